// The mass changes of entries in a real browser over the service simulator, signed in as the
// administrator: a week of Ana's entries moves to another cost centre after a dry run and the others
// stay; the same cost centre as source and destination is refused before anything is sent; a week's
// entries take another tag, and a tag not chosen yet is asked for before anything is sent.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/tiempos.html';
const RELOJ = '2026-03-02T08:00:00Z';
const MOVIMIENTO = '/QuorviaWeb/restkelo/pts/partes/movimientoCentroCoste';
const ETIQUETADO = '/QuorviaWeb/restkelo/pts/partes/etiquetado';

async function conPanel(fn, abrir = 'abrirMoverPartes', tipo = 'quorvia-panel_mover_partes') {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse('admin@demo.test');
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await pagina.evaluate((abrir) => window.prueba[abrir](), abrir);
    await pagina.locator(tipo).waitFor();
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const panel = (p) => p.locator('quorvia-panel_mover_partes, quorvia-panel_etiquetar_partes');
const caja = (p) => p.locator('kelo-messagebox_panel');
const textoCaja = (p) => caja(p).locator('.text').textContent();
const responder = (p, texto) => caja(p).locator('kelo-button', { hasText: texto }).click();
const elegir = (p, id, valor) =>
  panel(p)
    .locator(`kelo-select#${id}`)
    .evaluate((s, v) => s.setValue(v), valor);
const ponerFecha = (p, id, valor) =>
  panel(p)
    .locator(`kelo-date_picker#${id}`)
    .evaluate((e, v) => e.setDate(new Date(`${v}T00:00:00`)), valor);
/** Ana's entries of February as the server holds them: date and cost centre (and tag). */
const partesAna = (p, conEtiqueta = false) =>
  p.evaluate(
    async (conEtiqueta) =>
      ((await window.prueba.ServicioTiempos.getPartes(2, '2026-02-01', '2026-02-28')) ?? [])
        .map((e) => `${e.fecha} ${e.idCentroCoste}${conEtiqueta ? ` ${e.idEtiqueta}` : ''}`)
        .sort(),
    conEtiqueta,
  );
/** Waits for the message box that says the entries were changed, and closes it. */
async function confirmarHecho(p) {
  await p.waitForFunction(() =>
    [...document.querySelectorAll('kelo-messagebox_panel')].some((c) =>
      /corregidos/.test(c.textContent + c.renderRoot?.textContent),
    ),
  );
  await responder(p, 'Aceptar');
}
const ejecutar = (p) => panel(p).locator('#btnEjecutar');

describe('moving entries between cost centres', () => {
  test("a week's entries move after a dry run; the other weeks keep theirs", () =>
    conPanel(async (p) => {
      const antes = await partesAna(p);
      await elegir(p, 'origen', 7);
      await elegir(p, 'destino', 8);
      await ponerFecha(p, 'desde', '2026-02-16');
      await ponerFecha(p, 'hasta', '2026-02-22');
      assert.equal(
        await panel(p)
          .locator('#periodo')
          .evaluate((r) => r.checked),
        true,
      );
      assert.equal(await ejecutar(p).getAttribute('disabled'), '');
      await panel(p).locator('#btnComprobar').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /Todo listo/);
      await responder(p, 'Aceptar');
      // nothing moved by the dry run
      assert.deepEqual(await partesAna(p), antes);
      await ejecutar(p).click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /no se puede deshacer/);
      await responder(p, 'Sí');
      await confirmarHecho(p);
      const esperado = antes
        .map((l) => {
          const [fecha, cc] = l.split(' ');
          return fecha >= '2026-02-16' && fecha <= '2026-02-22' && cc === '7' ? `${fecha} 8` : l;
        })
        .sort();
      const despues = await partesAna(p);
      assert.deepEqual(despues, esperado);
      assert.equal(despues.filter((l) => l.endsWith(' 8')).length, 4, 'Monday to Thursday moved');
      // once done, a new dry run is needed
      assert.equal(await ejecutar(p).getAttribute('disabled'), '');
    }));

  test('the same cost centre as source and destination is refused with a warning before anything is sent', () =>
    conPanel(async (p, red) => {
      await elegir(p, 'origen', 7);
      await elegir(p, 'destino', 7);
      const enviadas = red.peticiones.length;
      await panel(p).locator('#btnComprobar').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /destino debe ser distinto del de origen/);
      await responder(p, 'Aceptar');
      assert.deepEqual(
        red.peticiones.slice(enviadas).filter((r) => r.ruta.startsWith(MOVIMIENTO)),
        [],
      );
      assert.equal(await ejecutar(p).getAttribute('disabled'), '');
    }));

  test('a setting changed after a successful dry run asks for another one', () =>
    conPanel(async (p) => {
      await elegir(p, 'origen', 7);
      await elegir(p, 'destino', 8);
      await panel(p).locator('#btnComprobar').click();
      await caja(p).waitFor();
      await responder(p, 'Aceptar');
      assert.equal(await ejecutar(p).getAttribute('disabled'), null);
      await elegir(p, 'destino', 22);
      assert.equal(await ejecutar(p).getAttribute('disabled'), '');
    }));

  test("a week's entries of a cost centre take another tag, tagged ones too when asked; no tag chosen is asked for first", () =>
    conPanel(
      async (p, red) => {
        const antes = await partesAna(p, true);
        await elegir(p, 'centro', 7);
        await ponerFecha(p, 'desde', '2026-02-16');
        await ponerFecha(p, 'hasta', '2026-02-22');
        const enviadas = red.peticiones.length;
        await panel(p).locator('#btnComprobar').click();
        await caja(p).waitFor();
        // the demo company calls its tags "modalidades"
        assert.match(await textoCaja(p), /Es necesario indicar una modalidad/);
        await responder(p, 'Aceptar');
        assert.deepEqual(
          red.peticiones.slice(enviadas).filter((r) => r.ruta.startsWith(ETIQUETADO)),
          [],
        );
        await elegir(p, 'etiqueta', 3);
        await panel(p).locator('input#todos').check();
        await panel(p).locator('#btnComprobar').click();
        await caja(p).waitFor();
        assert.match(await textoCaja(p), /Todo listo/);
        await responder(p, 'Aceptar');
        await ejecutar(p).click();
        await caja(p).waitFor();
        await responder(p, 'Sí');
        await confirmarHecho(p);
        const esperado = antes
          .map((l) => {
            const [fecha, cc] = l.split(' ');
            return fecha >= '2026-02-16' && fecha <= '2026-02-22' && cc === '7' ? `${fecha} 7 3` : l;
          })
          .sort();
        assert.deepEqual(await partesAna(p, true), esperado);
        assert.notDeepEqual(esperado, antes);
      },
      'abrirEtiquetarPartes',
      'quorvia-panel_etiquetar_partes',
    ));
});
