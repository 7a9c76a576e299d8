// The client, activity and tag pickers and the time-sheet grid's search buttons that open them, in a
// real browser over the service simulator, signed in as ana on Monday 2 March 2026.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/tiempos.html';
const RELOJ = '2026-03-02T08:00:00Z';
const ANA = 2;

/** A page signed in as ana with the store loaded; no error may reach the page. */
async function comoAna(fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse('ana@demo.test');
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const caja = (p) => p.locator('kelo-messagebox_panel');
const textoCaja = (p) => caja(p).locator('.text').textContent();
const responder = (p, texto) => caja(p).locator('kelo-button', { hasText: texto }).click();
/** The picker's rows as it draws them: two blanks per level, records marked with "*". */
const arbol = (selector) =>
  selector.evaluate((e) =>
    e.lista.getData().map((f) => `${'  '.repeat(f.nivel)}${e.idDe(f) === undefined ? '' : '* '}${f.texto}`),
  );
async function buscar(p, selector, texto) {
  await selector.locator('#buscar').click();
  await p.keyboard.type(texto);
  await p.waitForTimeout(200);
}
const eleccion = (p) => p.evaluate(() => window.prueba.eleccion);

describe('the pickers', () => {
  const actividades = (p) => p.locator('quorvia-panel_seleccion_actividad');

  test('activities: the tree by kind and department, a search that keeps parents, Enter confirms', () =>
    comoAna(async (p) => {
      await p.evaluate(() => window.prueba.elegirActividad(undefined, 0));
      await actividades(p).locator('kelo-list .row').first().waitFor();
      const todo = await arbol(actividades(p));
      assert.equal(todo[0], 'Actividades (Común)', todo.join('\n'));
      assert.ok(todo.includes('  * REU - Reuniones'), todo.join('\n'));
      assert.ok(todo.includes('Inactividad'), todo.join('\n'));
      assert.ok(!todo.some((f) => f.includes('Delineación (antigua)')), 'no disabled activity');
      await buscar(p, actividades(p), 'inspe');
      const buscados = await arbol(actividades(p));
      assert.ok(buscados.length > 1, buscados.join('\n'));
      assert.ok(
        buscados.filter((f) => f.includes('* ')).every((f) => f.endsWith('INS - Inspección')),
        buscados.join('\n'),
      );
      assert.ok(!buscados.includes('Actividades (Común)'), 'an empty heading goes');
      // a department is no choice
      await actividades(p).locator('kelo-list .row').first().click();
      await actividades(p).locator('#aceptar').click();
      await caja(p).waitFor();
      assert.equal(await textoCaja(p), 'Seleccione antes un actividad de la lista');
      await responder(p, 'Aceptar');
      await actividades(p).locator('#buscar').click();
      await p.keyboard.press('ArrowDown');
      await p.keyboard.press('Enter');
      assert.equal(await eleccion(p), 5);
    }));

  test('a fixed list of activities is all that is offered; a disabled one is refused', () =>
    comoAna(async (p) => {
      const fijas = [
        { idActividad: 9, codigo: 'DEL', nombre: 'Delineación (antigua)', habilitada: false },
        { idActividad: 2, codigo: 'CAL', nombre: 'Cálculo' },
      ];
      await p.evaluate((f) => window.prueba.elegirActividad(f, 9), fijas);
      await actividades(p).locator('kelo-list .row').first().waitFor();
      assert.deepEqual(await arbol(actividades(p)), ['* CAL - Cálculo', '* DEL - Delineación (antigua)']);
      // it starts on the current one
      await actividades(p).locator('#aceptar').click();
      await caja(p).waitFor();
      assert.equal(await textoCaja(p), 'Seleccionar actividad habilitada');
      await responder(p, 'Aceptar');
      await actividades(p).locator('kelo-list .row', { hasText: 'Cálculo' }).dblclick();
      assert.equal(await eleccion(p), 2);
    }));

  test('tags: by name, searched by name; a disabled one is refused, space confirms another', () =>
    comoAna(async (p) => {
      const etiquetas = p.locator('quorvia-panel_seleccion_etiqueta');
      const fijas = [
        { idEtiqueta: 2, nombre: 'Teletrabajo' },
        { idEtiqueta: 4, nombre: 'Antigua', deshabilitada: true },
        { idEtiqueta: 1, nombre: 'Presencial' },
      ];
      await p.evaluate((f) => window.prueba.elegirEtiqueta(f, 4), fijas);
      await etiquetas.locator('kelo-list .row').first().waitFor();
      assert.deepEqual(await arbol(etiquetas), ['* Antigua', '* Presencial', '* Teletrabajo']);
      await etiquetas.locator('#aceptar').click();
      await caja(p).waitFor();
      assert.equal(await textoCaja(p), 'Modalidad deshabilitada');
      await responder(p, 'Aceptar');
      await buscar(p, etiquetas, 'tele');
      assert.deepEqual(await arbol(etiquetas), ['* Teletrabajo']);
      await p.keyboard.press('ArrowDown');
      await p.keyboard.press(' ');
      assert.equal(await eleccion(p), 2);
    }));

  test("clients: ana's clients under their groups, found by the group's name; nothing chosen is warned", () =>
    comoAna(async (p) => {
      const clientes = p.locator('quorvia-panel_seleccion_cliente');
      await p.evaluate((ana) => window.prueba.elegirCliente(ana, 0), ANA);
      await clientes.locator('kelo-list .row').first().waitFor();
      const todo = await arbol(clientes);
      assert.deepEqual(todo, [
        'Sector público',
        '  * Ayuntamiento de Villanueva de Gállego',
        '  * Diputación Provincial de Huesca',
        '  * Hospital Universitario Demo',
      ]);
      await clientes.locator('#aceptar').click();
      await caja(p).waitFor();
      assert.equal(await textoCaja(p), 'Seleccione antes un cliente de la lista');
      await responder(p, 'Aceptar');
      await buscar(p, clientes, 'pub');
      assert.deepEqual(await arbol(clientes), todo, 'all of the group by its code');
      await p.keyboard.press('Control+A');
      await p.keyboard.type('huesca');
      await p.waitForTimeout(200);
      assert.deepEqual(await arbol(clientes), ['Sector público', '  * Diputación Provincial de Huesca']);
      await clientes.locator('kelo-list .row', { hasText: 'Huesca' }).dblclick();
      assert.equal(await eleccion(p), 5);
    }));
});

describe("the grid's search buttons", () => {
  const linea = (p) => p.locator('quorvia-fila_partes_tiempo').last();
  const boton = (p, clase) => linea(p).locator(`kelo-button.buscar.${clase}`);
  const ultima = (p) => p.evaluate(() => window.prueba.leerRejilla().at(-1));
  const enfocado = (l) => l.evaluate((e) => e.getRootNode().activeElement === e);
  /** Opens the picker from the button and double-clicks the row holding `texto`. */
  async function elegir(p, clase, etiqueta, texto) {
    await boton(p, clase).click();
    const selector = p.locator(etiqueta);
    await selector.locator('kelo-list .row').first().waitFor();
    const filas = await arbol(selector);
    await selector.locator('kelo-list .row', { hasText: texto }).dblclick();
    await selector.waitFor({ state: 'detached' });
    await p.waitForTimeout(200);
    return filas;
  }

  test('each opens its picker; a choice is the select changed, and the focus goes back to the button', () =>
    comoAna(async (p) => {
      await p.evaluate(() => window.prueba.abrirTiempos());
      await p.locator('quorvia-partes_tiempo kelo-button.nueva').click();
      await p.evaluate(() => window.prueba.panel().rejilla.updateComplete);
      const antes = await ultima(p);
      // cancelling changes nothing
      await boton(p, 'centro').click();
      await p.locator('quorvia-panel_seleccion_centro_coste #cancelar').click();
      assert.deepEqual(await ultima(p), antes);

      await linea(p).locator('select.cliente').selectOption('0');
      await elegir(p, 'centro', 'quorvia-panel_seleccion_centro_coste', 'Puente sobre el barranco');
      assert.equal((await ultima(p)).idCentroCoste, 7);
      assert.ok(await enfocado(boton(p, 'centro')), 'the focus is back on the button');
      // the client select showed every client: it follows the cost centre's
      assert.equal(await linea(p).locator('select.cliente').inputValue(), '5');

      // the cost centre's activity group: only the select's choices are offered
      const actividades = await elegir(p, 'actividad', 'quorvia-panel_seleccion_actividad', 'Inspección');
      assert.deepEqual(actividades, ['* CAL - Cálculo', '* DOB - Dirección de obra', '* INS - Inspección']);
      assert.equal((await ultima(p)).idActividad, 5);

      const etiquetas = await elegir(p, 'etiqueta', 'quorvia-panel_seleccion_etiqueta', 'Teletrabajo');
      assert.deepEqual(etiquetas, ['* Presencial', '* Teletrabajo']);
      assert.equal((await ultima(p)).idEtiqueta, 2);
      assert.equal(await linea(p).locator('select.etiqueta').inputValue(), '2');

      // another client's: the cost centre is no longer offered and goes
      await elegir(p, 'cliente', 'quorvia-panel_seleccion_cliente', 'Ayuntamiento');
      assert.equal(await linea(p).locator('select.cliente').inputValue(), '1');
      assert.equal((await ultima(p)).idCentroCoste, 0);
      assert.ok(
        await boton(p, 'actividad').evaluate((b) => b.disabled),
        'no activity search without cost centre',
      );
    }));
});
