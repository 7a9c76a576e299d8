// The editing-panel base in a real browser with a small list-plus-form panel: the question before
// pending edits are lost (changing the selection, closing the window), a failed save that keeps what
// was typed, the hot refresh that keeps the user's edits, deletions and the route state; then, over
// the service simulator, the disable-with-dependants flow and the clock-in groups screen.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/edicion.html';
const RELOJ = '2026-03-02T08:00:00Z';
const REGISTROS = [
  { id: 1, nombre: 'Alfa', nota: 'uno' },
  { id: 2, nombre: 'Beta', nota: 'dos' },
  { id: 3, nombre: 'Gamma', nota: 'tres' },
];

/** A page with a simulator behind it (signed in as `email` when given); no error may reach the page. */
async function conPagina(fn, { email } = {}) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    if (email) {
      // A support session (":staff;customer") cannot be remembered.
      await red.identificarse(email, 'demo', email.startsWith(':') ? { rm: 'false' } : {});
      await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    }
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const abrirPrueba = (p, registros = REGISTROS, opciones = {}) =>
  p.evaluate(async ([r, o]) => void (await window.prueba.abrirPrueba(r, o)), [registros, opciones]);
const panel = (p) => p.locator('prueba-panel_edicion');
const fila = (p, texto) => panel(p).locator('kelo-list .row', { hasText: texto });
const campo = (p, id) => panel(p).locator(`kelo-input_text#${id}`);
const valor = (p, id) => campo(p, id).evaluate((e) => e.value);
const estadoPanel = (p) =>
  p.evaluate(() => {
    const e = document.querySelector('prueba-panel_edicion');
    return {
      seleccionada: e.idSeleccionada,
      lista: e.lista.getData().map((r) => r.nombre),
      peticiones: window.prueba.servidor.peticiones.splice(0),
      avisos: e.avisos.splice(0),
      ventanas: window.prueba.escritorio.openedWindows.map((v) => v.windowTitle),
    };
  });

async function escribir(p, id, texto) {
  await campo(p, id).click();
  await p.keyboard.press('Control+A');
  await p.keyboard.type(texto);
}

const textoCaja = (p) => p.locator('kelo-messagebox_panel .text').textContent();
const responder = (p, resultado) =>
  p.locator(`kelo-messagebox_panel kelo-button[data-result="${resultado}"]`).click();
/** Closes the message box without pressing one of its buttons. */
const cerrarCaja = (p) => p.evaluate(() => window.prueba.escritorio.openedWindows.at(-1).requestClose());

describe('pending edits', () => {
  const CASOS = [
    // answer, form afterwards, selected id, list, requests
    ['YES', 'Beta', 2, ['Alfa editado', 'Beta', 'Gamma'], ['set 1 Alfa editado']],
    ['NO', 'Beta', 2, ['Alfa', 'Beta', 'Gamma'], []],
    ['cerrar', 'Alfa editado', 1, ['Alfa', 'Beta', 'Gamma'], []],
  ];
  for (const [respuesta, formulario, seleccionada, lista, peticiones] of CASOS) {
    test(`changing the selection with pending edits, answered ${respuesta}`, () =>
      conPagina(async (p) => {
        await abrirPrueba(p);
        await fila(p, 'Alfa').click();
        assert.equal(await valor(p, 'nombre'), 'Alfa');
        await escribir(p, 'nombre', 'Alfa editado');
        await fila(p, 'Beta').click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(await textoCaja(p), '¿Desea guardar los cambios?');
        if (respuesta === 'cerrar') await cerrarCaja(p);
        else await responder(p, respuesta);
        await p.waitForFunction(() => !document.querySelector('kelo-messagebox_panel'));
        await p.waitForFunction(
          (id) => document.querySelector('prueba-panel_edicion').idSeleccionada === id,
          seleccionada,
        );
        assert.equal(await valor(p, 'nombre'), formulario);
        const estado = await estadoPanel(p);
        assert.deepEqual(
          [estado.seleccionada, estado.lista, estado.peticiones],
          [seleccionada, lista, peticiones],
        );
        assert.deepEqual(
          estado.avisos,
          respuesta === 'YES' ? [{ panel: 'prueba-panel_edicion', accion: 'set', id: 1 }] : [],
        );
        const marcadas = await panel(p).locator('kelo-list .row[selected]').allTextContents();
        assert.deepEqual(
          marcadas.map((t) => t.trim()),
          [lista[seleccionada - 1]],
        );
      }));
  }

  for (const [respuesta, abierta, peticiones] of [
    ['YES', false, ['set 2 Beta editado']],
    ['NO', false, []],
    ['cerrar', true, []],
  ]) {
    test(`closing the window with pending edits, answered ${respuesta}`, () =>
      conPagina(async (p) => {
        await abrirPrueba(p);
        await fila(p, 'Beta').click();
        await escribir(p, 'nombre', 'Beta editado');
        await p.evaluate(() => window.prueba.escritorio.openedWindows[0].requestClose());
        await p.waitForSelector('kelo-messagebox_panel');
        if (respuesta === 'cerrar') await cerrarCaja(p);
        else await responder(p, respuesta);
        await p.waitForFunction(() => !document.querySelector('kelo-messagebox_panel'));
        await p.waitForFunction((n) => window.prueba.escritorio.openedWindows.length === n, abierta ? 1 : 0);
        assert.deepEqual(await p.evaluate(() => window.prueba.servidor.peticiones.splice(0)), peticiones);
        if (abierta) assert.equal(await valor(p, 'nombre'), 'Beta editado');
      }));
  }

  test('without pending edits nothing is asked: the selection changes and the window closes at once', () =>
    conPagina(async (p) => {
      await abrirPrueba(p);
      await fila(p, 'Alfa').click();
      await fila(p, 'Gamma').click();
      assert.equal(await valor(p, 'nota'), 'tres');
      await p.evaluate(() => window.prueba.escritorio.openedWindows[0].requestClose());
      assert.deepEqual(await p.evaluate(() => window.prueba.escritorio.openedWindows.length), 0);
    }));
});

describe('a multiple selection changed with pending edits', () => {
  for (const [respuesta, respondida, llamadas] of [
    ['NO', [1, 2], [[1, 2]]],
    ['cerrar', [1], []],
  ]) {
    test(`answered ${respuesta}`, () =>
      conPagina(async (p) => {
        await abrirPrueba(p);
        await fila(p, 'Alfa').click();
        await escribir(p, 'nombre', 'Alfa editado');
        const estado = await p.evaluateHandle(() => {
          const e = document.querySelector('prueba-panel_edicion');
          e.lista.extendedSelectionMode = true;
          e.lista.setSelectedValues([1, 2], true);
          const llamadas = [];
          const op = window.prueba.iniciarOperacion(() =>
            window.prueba.cambiarSeleccionListaPreguntandoCambios(e, e.lista, [1], (s) => llamadas.push(s)),
          );
          return { op, llamadas };
        });
        await p.waitForSelector('kelo-messagebox_panel');
        if (respuesta === 'cerrar') await cerrarCaja(p);
        else await responder(p, respuesta);
        await p.waitForFunction((e) => e.op.respondido, estado);
        const { op, llamadas: hechas } = await estado.jsonValue();
        assert.deepEqual([op.valor, hechas], [respondida, llamadas]);
        assert.deepEqual(await panel(p).evaluate((e) => e.lista.selected), respondida);
      }));
  }
});

describe('saving', () => {
  test('a server error is shown with its text and the form keeps what was typed; a refusal too', () =>
    conPagina(async (p) => {
      await abrirPrueba(p);
      await fila(p, 'Alfa').click();
      await escribir(p, 'nota', 'nota nueva');
      await p.evaluate(() => window.prueba.servidor.respuestas.push('El nombre ya existe'));
      await panel(p).locator('#btnGuardar').click();
      await p.waitForSelector('kelo-messagebox_panel');
      assert.equal(await textoCaja(p), 'No se ha podido guardar.\nEl nombre ya existe');
      await responder(p, 'OK');
      assert.equal(await p.locator('kelo-result:not([ok])').count(), 1);
      assert.equal(await valor(p, 'nota'), 'nota nueva');
      await p.evaluate(() => window.prueba.servidor.respuestas.push(false));
      await panel(p).locator('#btnGuardar').click();
      await p.waitForFunction(() => window.prueba.servidor.peticiones.length === 2);
      assert.equal(await valor(p, 'nota'), 'nota nueva');
      const estado = await estadoPanel(p);
      assert.deepEqual(estado.avisos, []);
      assert.equal(estado.seleccionada, 1);
    }));

  test('a new record is saved, selected and announced', () =>
    conPagina(async (p) => {
      await abrirPrueba(p);
      await panel(p).locator('#btnNuevo').click();
      await escribir(p, 'nombre', 'Delta');
      await panel(p).locator('#btnGuardar').click();
      await p.waitForFunction(() => document.querySelector('prueba-panel_edicion').idSeleccionada === 100);
      const estado = await estadoPanel(p);
      assert.deepEqual(estado.lista, ['Alfa', 'Beta', 'Delta', 'Gamma']);
      assert.deepEqual(estado.avisos, [{ panel: 'prueba-panel_edicion', accion: 'new', id: 100 }]);
      assert.equal(await p.locator('kelo-result[ok]').count(), 1);
    }));

  test('deleting three records where one fails: two marks of success, one warning', () =>
    conPagina(async (p) => {
      await abrirPrueba(p);
      await p.evaluate(() => {
        window.prueba.servidor.respuestas.push(true, 'Tiene registros vinculados', true);
        document.querySelector('prueba-panel_edicion').lista.selected = [1, 2, 3];
      });
      await panel(p).locator('#btnEliminar').click();
      assert.equal(await textoCaja(p), '¿Está seguro de querer eliminar los 3 registros?');
      await responder(p, 'YES');
      await p.waitForSelector('kelo-messagebox_panel');
      assert.equal(await textoCaja(p), 'No se ha podido eliminar.\nTiene registros vinculados');
      assert.equal(await p.locator('kelo-result[ok]').count(), 2);
      const estado = await estadoPanel(p);
      assert.deepEqual(estado.lista, ['Beta']);
      assert.deepEqual(estado.peticiones, ['del 1', 'del 2', 'del 3']);
      assert.deepEqual(estado.avisos.map((a) => a.id).sort(), [1, 3]);
    }));
});

describe('hot refresh', () => {
  test("another user's change shows in the list and in the untouched fields; the user's edit stays", () =>
    conPagina(async (p) => {
      await abrirPrueba(p);
      await fila(p, 'Beta').click();
      await escribir(p, 'nota', 'mi nota');
      await p.evaluate(() => {
        const e = document.querySelector('prueba-panel_edicion');
        const { Registro } = window.prueba;
        e.actualizarEntidadesEnCaliente([
          new Registro().update({ id: 1, nombre: 'Alfa', nota: 'uno' }),
          new Registro().update({ id: 2, nombre: 'Beta renombrado', nota: 'dos' }),
        ]);
      });
      await p.waitForFunction(
        () => document.querySelector('prueba-panel_edicion').lista.getData().length === 2,
      );
      assert.equal(await valor(p, 'nombre'), 'Beta renombrado');
      assert.equal(await valor(p, 'nota'), 'mi nota');
      assert.deepEqual((await estadoPanel(p)).lista, ['Alfa', 'Beta renombrado']);
      // Still a pending edit: the user's note.
      assert.equal(await panel(p).evaluate((e) => e.existenCambios()), true);
    }));

  test('the record in the form deleted elsewhere empties the form', () =>
    conPagina(async (p) => {
      await abrirPrueba(p);
      await fila(p, 'Gamma').click();
      await p.evaluate(() => {
        const { Registro } = window.prueba;
        document
          .querySelector('prueba-panel_edicion')
          .actualizarEntidadesEnCaliente([new Registro().update({ id: 1, nombre: 'Alfa', nota: 'uno' })]);
      });
      await p.waitForFunction(() => document.querySelector('prueba-panel_edicion').idSeleccionada === 0);
      assert.equal(await valor(p, 'nombre'), '');
    }));
});

describe('route state', () => {
  test('a state that is not a number selects nothing; one for a record not loaded yet is selected when it arrives', () =>
    conPagina(async (p) => {
      await abrirPrueba(p, REGISTROS.slice(0, 2));
      await panel(p).evaluate((e) => e.setEstadoRuta('abc'));
      assert.equal((await estadoPanel(p)).seleccionada, 0);
      await panel(p).evaluate((e) => e.setEstadoRuta('3'));
      assert.equal((await estadoPanel(p)).seleccionada, 0);
      await p.evaluate(() => {
        window.prueba.servidor.registros.push(
          new window.prueba.Registro().update({ id: 3, nombre: 'Gamma', nota: 'tres' }),
        );
        return document.querySelector('prueba-panel_edicion').cargarEntidades();
      });
      await p.waitForFunction(() => document.querySelector('prueba-panel_edicion').idSeleccionada === 3);
      assert.equal(await valor(p, 'nota'), 'tres');
      assert.equal(await panel(p).evaluate((e) => e.getEstadoRuta()), '3');
    }));
});

describe('editing over a tree', () => {
  const arbol = (p) => p.locator('prueba-panel_edicion_arbol');
  const item = (p, texto) => arbol(p).locator('kelo-tree .row', { hasText: texto });
  const campoArbol = (p, id) => arbol(p).locator(`kelo-input_text#${id}`);
  const estadoArbol = (p) =>
    arbol(p).evaluate((e) => ({
      formulario: e.formulario.nombre,
      seleccion: e.arbol.getSelectedItems().map((i) => i.name),
      items: e.arbol.getRoot().childItems.map((i) => i.name),
      peticiones: window.prueba.servidor.peticiones.splice(0),
    }));
  async function editarArbol(p, texto) {
    await campoArbol(p, 'nombre').click();
    await p.keyboard.press('Control+A');
    await p.keyboard.type(texto);
  }

  const CASOS = [
    // answer, name in the form, item selected, items, requests
    ['YES', 'Beta', ['Beta'], ['Alfa editado', 'Beta', 'Gamma'], ['set 1 Alfa editado']],
    ['NO', 'Beta', ['Beta'], ['Alfa', 'Beta', 'Gamma'], []],
    ['cerrar', 'Alfa editado', ['Alfa'], ['Alfa', 'Beta', 'Gamma'], []],
  ];
  for (const [respuesta, formulario, seleccion, items, peticiones] of CASOS) {
    test(`choosing another item with pending edits, answered ${respuesta}`, () =>
      conPagina(async (p) => {
        await abrirPrueba(p, REGISTROS, { arbol: true });
        await item(p, 'Alfa').click();
        await editarArbol(p, 'Alfa editado');
        await item(p, 'Beta').click();
        await p.waitForSelector('kelo-messagebox_panel');
        if (respuesta === 'cerrar') await cerrarCaja(p);
        else await responder(p, respuesta);
        await p.waitForFunction(() => !document.querySelector('kelo-messagebox_panel'));
        await p.waitForFunction(
          (n) => document.querySelector('prueba-panel_edicion_arbol').formulario.nombre === n,
          formulario,
        );
        assert.deepEqual(await estadoArbol(p), { formulario, seleccion, items, peticiones });
      }));
  }

  test('a refused or failed save keeps the edits and answers false; a new record joins the tree selected', () =>
    conPagina(async (p) => {
      await abrirPrueba(p, REGISTROS, { arbol: true });
      await item(p, 'Gamma').click();
      await editarArbol(p, 'Gamma editado');
      await p.evaluate(() => window.prueba.servidor.respuestas.push(false, 'El nombre ya existe'));
      assert.equal(await arbol(p).evaluate((e) => e.guardar()), false);
      const guardado = arbol(p).evaluate((e) => e.guardar());
      await p.waitForSelector('kelo-messagebox_panel');
      assert.equal(await textoCaja(p), 'No se ha podido guardar.\nEl nombre ya existe');
      await responder(p, 'OK');
      assert.equal(await guardado, false);
      assert.deepEqual(await estadoArbol(p), {
        formulario: 'Gamma editado',
        seleccion: ['Gamma'],
        items: ['Alfa', 'Beta', 'Gamma'],
        peticiones: ['set 3 Gamma editado', 'set 3 Gamma editado'],
      });
      assert.equal(await arbol(p).evaluate((e) => e.existenCambios()), true);
      await arbol(p).evaluate((e) => e.deshacer());
      await arbol(p).locator('#btnNuevo').click();
      await editarArbol(p, 'Delta');
      assert.equal(await arbol(p).evaluate((e) => e.guardar()), true);
      assert.deepEqual(await estadoArbol(p), {
        formulario: 'Delta',
        seleccion: ['Delta'],
        items: ['Alfa', 'Beta', 'Delta', 'Gamma'],
        peticiones: ['new Delta'],
      });
    }));

  test('deleting two items where one fails: the other leaves the tree and the form it held empties', () =>
    conPagina(async (p) => {
      await abrirPrueba(p, REGISTROS, { arbol: true });
      await item(p, 'Alfa').click();
      await item(p, 'Beta').click({ modifiers: ['Control'] });
      await p.evaluate(() => window.prueba.servidor.respuestas.push('Tiene registros vinculados', true));
      await arbol(p).locator('#btnEliminar').click();
      assert.equal(await textoCaja(p), '¿Está seguro de querer eliminar los 2 registros?');
      await responder(p, 'YES');
      await p.locator('kelo-messagebox_panel .text', { hasText: 'No se ha podido eliminar' }).waitFor();
      assert.equal(await textoCaja(p), 'No se ha podido eliminar.\nTiene registros vinculados');
      await responder(p, 'OK');
      await p.waitForFunction(() => window.prueba.servidor.peticiones.length === 2);
      await p.waitForFunction(
        () => document.querySelector('prueba-panel_edicion_arbol').entidades.length === 2,
      );
      const estado = await estadoArbol(p);
      assert.deepEqual(
        [estado.items, estado.peticiones, estado.formulario],
        [['Alfa', 'Gamma'], ['del 1', 'del 2'], ''],
      );
    }));

  test('read only: no buttons to change anything and no question when the selection changes', () =>
    conPagina(async (p) => {
      await abrirPrueba(p, REGISTROS, { arbol: true, modo: 0 });
      assert.equal(await arbol(p).locator('#btnGuardar, #btnNuevo, #btnEliminar').count(), 0);
      await item(p, 'Alfa').click();
      await editarArbol(p, 'Alfa editado');
      await item(p, 'Beta').click();
      await p.waitForFunction(
        () => document.querySelector('prueba-panel_edicion_arbol').formulario.nombre === 'Beta',
      );
      assert.equal(await p.locator('kelo-messagebox_panel').count(), 0);
    }));
});

describe('disabling with dependants', () => {
  const persona = (estado, email) => estado.personas.find((p) => p.email === email);
  const CASOS = [
    // option chosen, answer, Ana's department afterwards, Ana enabled, the department enabled
    ['Reasignar...', true, 7, true],
    ['Deshabilitar todo', true, 4, false],
    ['Cancelar', false, 4, true],
  ];
  for (const [opcion, respuesta, departamentoAna, anaHabilitada] of CASOS) {
    test(`a department with people, cost centres, work types and sub-departments: ${opcion}`, () =>
      conPagina(
        async (p, red) => {
          const estado = await p.evaluateHandle(() =>
            window.prueba.iniciarOperacion(() =>
              window.prueba.YqReasignacionEntidades.prepararDeshabilitado('DEPARTAMENTO', 3, 'Ingeniería'),
            ),
          );
          await p.waitForSelector('yq-panel_opciones');
          const mensaje = await p.locator('yq-panel_opciones .mensaje').textContent();
          assert.match(mensaje, /^'Ingeniería' tiene vinculados estos elementos habilitados:\n/);
          assert.match(mensaje, /· Usuarios: 5\n· Centro de coste: 22\n· Tipos de trabajo: 5\n/);
          assert.match(mensaje, /pasan a otro departamento/);
          assert.match(mensaje, /\n\nLos subdepartamentos se deshabilitan en cualquier caso$/);
          await p.locator('yq-panel_opciones kelo-button', { hasText: opcion }).click();
          if (opcion === 'Reasignar...') {
            await p.waitForSelector('yq-panel_seleccion_elemento');
            const filas = p.locator('yq-panel_seleccion_elemento kelo-list .row');
            assert.deepEqual(
              (await filas.allTextContents()).map((t) => t.trim()),
              ['Dirección', 'Administración', 'Administración > Recursos Humanos', 'Comercial'],
            );
            await p.locator('yq-panel_seleccion_elemento kelo-input_search').click();
            await p.keyboard.type('comer');
            await filas.filter({ hasText: 'Comercial' }).dblclick();
          }
          await p.waitForFunction((e) => e.respondido, estado);
          assert.equal((await estado.jsonValue()).valor, respuesta);
          const datos = red.sim.simulador.estado;
          const ana = persona(datos, 'ana@demo.test');
          assert.equal(ana.idDepartamento, departamentoAna);
          assert.equal(ana.habilitado !== false, anaHabilitada);
          const departamentos = datos.organizacion.departamentos;
          const habilitado = (id) => departamentos.find((d) => d.idDepartamento === id).habilitado !== false;
          assert.deepEqual([3, 4, 5].map(habilitado), respuesta ? [false, false, false] : [true, true, true]);
        },
        { email: 'admin@demo.test' },
      ));
  }

  test('a target disabled meanwhile: nothing is disabled and the flow answers false', () =>
    conPagina(
      async (p, red) => {
        const estado = await p.evaluateHandle(() =>
          window.prueba.iniciarOperacion(() =>
            window.prueba.YqReasignacionEntidades.prepararDeshabilitado('CENTRO_DE_TRABAJO', 1, 'Sede'),
          ),
        );
        await p.locator('yq-panel_opciones kelo-button', { hasText: 'Reasignar...' }).click();
        await p.waitForSelector('yq-panel_seleccion_elemento');
        const destino = p.locator('yq-panel_seleccion_elemento kelo-list .row').first();
        const nombre = (await destino.textContent()).trim();
        const centro = red.sim.simulador.estado.organizacion.centrosTrabajo.find((c) => c.nombre === nombre);
        centro.habilitado = false;
        await destino.click();
        await p.locator('yq-panel_seleccion_elemento kelo-button', { hasText: 'Aceptar' }).click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.match(await textoCaja(p), /está deshabilitado: elija otro destino/);
        await responder(p, 'OK');
        await p.waitForFunction((e) => e.respondido, estado);
        assert.equal((await estado.jsonValue()).valor, false);
        const sede = red.sim.simulador.estado.organizacion.centrosTrabajo.find(
          (c) => c.idCentroTrabajo === 1,
        );
        assert.notEqual(sede.habilitado, false);
      },
      { email: 'admin@demo.test' },
    ));
});

describe('selection dialogs', () => {
  const abrir = (p, cargador, argumentos) =>
    p.evaluateHandle(
      ([c, a]) => window.prueba.iniciarOperacion(async () => (await window.prueba[c]()).show(...a)),
      [cargador, argumentos],
    );
  const filas = (p, etiqueta) => p.locator(`${etiqueta} #lista .row`);
  const textos = async (p, etiqueta) => (await filas(p, etiqueta).allTextContents()).map((t) => t.trim());
  const filtrar = (p, id, valor) =>
    p
      .locator('yq-panel_seleccion_personal yq-filtros_personal')
      .evaluate((e, [i, v]) => e.renderRoot.querySelector(`#${i}`).setValue(v), [id, valor]);
  const respuesta = async (p, estado) => {
    await p.waitForFunction((e) => e.respondido, estado);
    return (await estado.jsonValue()).valor;
  };

  test('people: a department takes in its sub-departments, the centre and the search narrow, all visible are chosen', () =>
    conPagina(
      async (p) => {
        const estado = await abrir(p, 'cargarSeleccionPersonal', [
          'Equipo',
          'Elija a las personas',
          [4],
          true,
        ]);
        const etiqueta = 'yq-panel_seleccion_personal';
        await p.waitForSelector(etiqueta);
        // Carmen is disabled and Javier is left out by the caller.
        assert.equal((await textos(p, etiqueta)).length, 7);
        await filtrar(p, 'departamento', 3);
        assert.deepEqual(
          (await textos(p, etiqueta)).map((t) => t.split(' ')[0]),
          ['Ana', 'Óscar', 'Pablo', 'Raúl'],
        );
        await filtrar(p, 'centro', 1);
        assert.deepEqual(
          (await textos(p, etiqueta)).map((t) => t.split(' ')[0]),
          ['Ana', 'Raúl'],
        );
        await p.locator(`${etiqueta} #seleccionarTodo`).click();
        assert.equal(await p.locator(`${etiqueta} .mensaje`).textContent(), 'Elija a las personas (2)');
        await p.locator(`${etiqueta} kelo-button.confirm`).click();
        assert.deepEqual(await respuesta(p, estado), [2, 9]);
      },
      { email: 'admin@demo.test' },
    ));

  test('people: accepting with nothing chosen warns and keeps the dialog; the search finds by e-mail and a double click chooses', () =>
    conPagina(
      async (p) => {
        const estado = await abrir(p, 'cargarSeleccionPersonal', ['Responsable', 'Elija una persona']);
        const etiqueta = 'yq-panel_seleccion_personal';
        await p.waitForSelector(etiqueta);
        assert.equal(await p.locator(`${etiqueta} #seleccionarTodo`).count(), 0);
        await p.locator(`${etiqueta} kelo-button.confirm`).click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(await textoCaja(p), 'Ningún elemento seleccionado\nSeleccione algún usuario');
        await responder(p, 'OK');
        await p.locator(`${etiqueta} #buscar`).click();
        await p.keyboard.type('sanchez@');
        await p.waitForFunction((e) => document.querySelector(e).lista.getData().length === 1, etiqueta);
        await filas(p, etiqueta).first().dblclick();
        assert.deepEqual(await respuesta(p, estado), [6]);
      },
      { email: 'admin@demo.test' },
    ));

  test('work centres: the ignored one is not offered, nothing chosen warns, cancel answers nothing', () =>
    conPagina(
      async (p) => {
        const etiqueta = 'quorvia-panel_seleccion_centro_trabajo';
        let estado = await abrir(p, 'cargarSeleccionCentro', ['Centro', 'Elija un centro', [2]]);
        await p.waitForSelector(etiqueta);
        assert.deepEqual(await textos(p, etiqueta), ['Oficina central Madrid', 'Taller Zaragoza']);
        await p.locator(`${etiqueta} kelo-button.confirm`).click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(await textoCaja(p), 'Ningún elemento seleccionado\nSeleccione algún centro de trabajo');
        await responder(p, 'OK');
        await filas(p, etiqueta).filter({ hasText: 'Taller' }).click();
        await p.locator(`${etiqueta} kelo-button.confirm`).click();
        assert.deepEqual(await respuesta(p, estado), [3]);
        estado = await abrir(p, 'cargarSeleccionCentro', ['Centro', 'Elija un centro']);
        await p.locator(`${etiqueta} kelo-button.cancel`).click();
        assert.equal(await respuesta(p, estado), undefined);
      },
      { email: 'admin@demo.test' },
    ));
});

describe('extra-field definitions', () => {
  const editor = (p) => p.locator('yq-panel_edicion_propiedades_extra');
  const abrirEditor = (p) =>
    p.evaluateHandle(() => {
      const avisos = [];
      document.addEventListener('yq-propiedades-extra-redefinidas', (e) => avisos.push(e.detail));
      const op = window.prueba.iniciarOperacion(async () =>
        (await window.prueba.cargarEditorCampos()).show('PERSONAL'),
      );
      return { op, avisos };
    });
  async function teclear(p, id, texto) {
    await editor(p).locator(`kelo-input_text#${id}`).click();
    await p.keyboard.type(texto);
  }

  test('service staff define a field: a blank constant is refused, then it is saved, listed and announced; deleting asks first', () =>
    conPagina(
      async (p, red) => {
        const estado = await abrirEditor(p);
        await editor(p).waitFor();
        await teclear(p, 'nombre', 'Talla');
        await editor(p).locator('#btnGuardar').click();
        assert.equal(await textoCaja(p), 'Indique la constante del campo extra');
        await responder(p, 'OK');
        await teclear(p, 'constante', 'TALLA');
        await editor(p).locator('#btnGuardar').click();
        await p.waitForFunction(
          () => document.querySelector('yq-panel_edicion_propiedades_extra').idSeleccionada > 0,
        );
        const definidos = () => red.sim.simulador.estado.organizacion.camposExtra;
        assert.deepEqual(
          definidos().map((c) => [c.nombre, c.constante, c.tipoEntidad, c.tipoDato]),
          [['Talla', 'TALLA', 'PERSONAL', 'STRING']],
        );
        assert.deepEqual(
          (await editor(p).locator('kelo-list .row').allTextContents()).map((t) => t.trim()),
          ['1. Talla (Texto)'],
        );
        assert.equal(
          await editor(p)
            .locator('kelo-select#tipoDato')
            .evaluate((s) => s.disabled),
          true,
        );
        await editor(p).locator('#btnEliminar').click();
        assert.equal(await textoCaja(p), 'Se eliminará la definición del campo extra seleccionado');
        await responder(p, 'YES');
        await p.waitForFunction(
          () => document.querySelector('yq-panel_edicion_propiedades_extra').entidades.length === 0,
        );
        assert.deepEqual(definidos(), []);
        await editor(p).locator('#btnCerrar').click();
        await p.waitForFunction((e) => e.op.respondido, estado);
        const { op, avisos } = await estado.jsonValue();
        assert.equal(op.valor, true);
        assert.deepEqual(avisos, [{ tipoEntidad: 'PERSONAL' }, { tipoEntidad: 'PERSONAL' }]);
      },
      { email: ':soporte@quorvia.test;admin@demo.test' },
    ));

  test("outside a support session the server's refusal is shown with its text and the form keeps what was typed", () =>
    conPagina(
      async (p) => {
        await abrirEditor(p);
        await editor(p).waitFor();
        await teclear(p, 'nombre', 'Talla');
        await teclear(p, 'constante', 'TALLA');
        await editor(p).locator('#btnGuardar').click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(
          await textoCaja(p),
          'No se ha podido guardar.\nSolo el personal de servicio puede hacerlo',
        );
        await responder(p, 'OK');
        assert.equal(
          await editor(p)
            .locator('kelo-input_text#constante')
            .evaluate((e) => e.value),
          'TALLA',
        );
        assert.equal(await editor(p).evaluate((e) => e.idSeleccionada), 0);
      },
      { email: 'admin@demo.test' },
    ));
});

describe('the extra-field block', () => {
  const CAMPOS = [
    { nombre: 'Talla', constante: 'TALLA', tipoDato: 'STRING', maximo: '3', descripcion: 'Talla de ropa' },
    { nombre: 'Activo', tipoDato: 'boolean', porDefecto: '1' },
    { nombre: 'Fecha alta', tipoDato: 'DATE' },
    { nombre: 'Horas', constante: 'HORAS', tipoDato: 'DECIMAL' },
  ];
  const bloque = (p) => p.locator('yq-panel_propiedades_extra');

  test('stored values typed by their fields, numbers read the same for every user; a typed change is told and changes the text to store', () =>
    conPagina(async (p) => {
      await p.evaluate(async (campos) => {
        const b = await window.prueba.abrirBloque('PERSONAL');
        b.definirCampos(campos, 4);
        b.setPropiedades('{"Talla":"M","Horas":"1.5","Antiguo":1}');
        b.cambios = [];
        b.addEventListener('kelo-change', (e) => b.cambios.push(e.detail.propiedades));
        await b.updateComplete;
      }, CAMPOS);
      const leer = () =>
        bloque(p).evaluate((b) => ({
          cambios: b.existenCambios(),
          texto: b.getPropiedades(),
          altura: b.getAlturaMinima(),
          avisos: b.cambios,
        }));
      assert.deepEqual(await leer(), {
        cambios: false,
        texto: '{"Talla":"M","Activo":true,"Fecha alta":null,"Horas":1.5}',
        altura: 4 * 30 + 3 * 4,
        avisos: [],
      });
      // Ids: the constant, or the name made fit for an id; the text's width follows its length.
      assert.deepEqual(
        await bloque(p).evaluate((b) =>
          [...b.renderRoot.querySelectorAll('[id]')].map((e) => `${e.localName}#${e.id}`),
        ),
        [
          'kelo-input_text#TALLA',
          'kelo-switch#Activo',
          'kelo-date_picker#Fecha_alta',
          'kelo-input_number#HORAS',
        ],
      );
      await bloque(p).locator('kelo-input_text#TALLA').click();
      await p.keyboard.press('End');
      await p.keyboard.type('L');
      const despues = await leer();
      assert.equal(despues.cambios, true);
      assert.equal(despues.texto, '{"Talla":"ML","Activo":true,"Fecha alta":null,"Horas":1.5}');
      assert.deepEqual(despues.avisos.at(-1), { Talla: 'ML', Activo: true, 'Fecha alta': null, Horas: 1.5 });
      assert.equal(await bloque(p).locator('#btnEditarCampos').count(), 0);
    }));

  test('in a support session its fields are defined again from the block, which is rebuilt and announced', () =>
    conPagina(
      async (p) => {
        const estado = await p.evaluateHandle(async () => {
          const b = await window.prueba.abrirBloque('PERSONAL');
          b.definirCampos([]);
          const avisos = [];
          b.addEventListener('yq-propiedades-extra-redefinidas', (e) => avisos.push(e.detail));
          return { avisos };
        });
        await bloque(p).locator('#btnEditarCampos').click();
        const editor = p.locator('yq-panel_edicion_propiedades_extra');
        await editor.locator('kelo-input_text#nombre').click();
        await p.keyboard.type('Talla');
        await editor.locator('kelo-input_text#constante').click();
        await p.keyboard.type('TALLA');
        await editor.locator('#btnGuardar').click();
        await p.waitForFunction(
          () => document.querySelector('yq-panel_edicion_propiedades_extra').idSeleccionada > 0,
        );
        await editor.locator('#btnCerrar').click();
        await bloque(p).locator('kelo-input_text#TALLA').waitFor();
        assert.deepEqual((await estado.jsonValue()).avisos, [{ tipoEntidad: 'PERSONAL' }]);
        assert.equal(await bloque(p).evaluate((b) => b.getPropiedadesCompletas()), '{"Talla":""}');
      },
      { email: ':soporte@quorvia.test;admin@demo.test' },
    ));
});

describe('clock-in groups', () => {
  const abrirGrupos = (p) =>
    p.evaluate(async () => {
      const Clase = await window.prueba.cargarGrupos();
      const panel = await window.prueba.abrirVentana(() => Clase.getWindow());
      await new Promise((r) => setTimeout(r, 0));
      await panel.updateComplete;
    });
  const grupos = (p) => p.locator('quorvia-panel_grupos');
  const filasGrupos = (p) => grupos(p).locator('kelo-list .row');
  const grupoSim = (red, nombre) => red.sim.simulador.estado.fichaje.grupos.find((g) => g.nombre === nombre);

  test('a new group with a blank validator is saved with step 1 and validator 0; a blank name is refused', () =>
    conPagina(
      async (p, red) => {
        await abrirGrupos(p);
        await p.waitForFunction(
          () => document.querySelector('quorvia-panel_grupos').lista.getData().length === 2,
        );
        assert.deepEqual(
          (await filasGrupos(p).allTextContents()).map((t) => t.trim()),
          ['Oficinas: fichaje presencial', 'Taller: registro manual'],
        );
        await grupos(p).locator('#btnGuardar').click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(await textoCaja(p), 'Rellene los campos');
        // Only service staff are offered the change log.
        assert.equal(await grupos(p).locator('#btnVerLog').count(), 0);
        await responder(p, 'OK');
        await grupos(p).locator('kelo-input_text#nombre').click();
        await p.keyboard.type('Turno de noche');
        await grupos(p).locator('#btnGuardar').click();
        await p.waitForFunction(() => document.querySelector('quorvia-panel_grupos').idSeleccionada > 0);
        const nuevo = grupoSim(red, 'Turno de noche');
        assert.deepEqual(
          nuevo.pasos.map((paso) => [paso.paso, paso.idPersonal]),
          [[1, 0]],
        );
        assert.deepEqual(
          [nuevo.toleranciaEntrada, nuevo.toleranciaSalida, nuevo.toleranciaDuracion, nuevo.diasParaRevision],
          [30, 30, 15, 3],
        );
        assert.equal(await grupos(p).evaluate((e) => e.existenCambios()), false);
      },
      { email: 'admin@demo.test' },
    ));

  test('saving a register group keeps its clocking options as loaded; a pushed change refreshes the list', () =>
    conPagina(
      async (p, red) => {
        const taller = grupoSim(red, 'Taller: registro manual');
        const antes = { ...taller };
        await abrirGrupos(p);
        await p.waitForFunction(
          () => document.querySelector('quorvia-panel_grupos').lista.getData().length === 2,
        );
        await filasGrupos(p).filter({ hasText: 'Taller' }).click();
        assert.equal(await grupos(p).locator('kelo-switch#registrarGeolocalizacion').count(), 0);
        // Each option explains itself when the pointer rests on its label.
        await grupos(p).locator('label[for="sugerirHorario"]').hover();
        await p
          .locator('[role="tooltip"]', { hasText: 'se proponen las horas de entrada y salida' })
          .waitFor();
        await grupos(p).locator('kelo-switch#sugerirHorario').click();
        await grupos(p).locator('#btnGuardar').click();
        await p.waitForFunction(() => !document.querySelector('quorvia-panel_grupos').existenCambios());
        const despues = grupoSim(red, 'Taller: registro manual');
        assert.equal(despues.sugerirHorario, !antes.sugerirHorario);
        for (const campo of [
          'registrarGeolocalizacion',
          'registrarDireccionRed',
          'ubicacionDesconocida',
          'comidaAutomatico',
          'soloAppEscritorio',
        ])
          assert.equal(despues[campo], antes[campo], campo);
        // Another administrator renames the other group; the server's notice reloads the list in place.
        await p.evaluate(() => window.prueba.avisarCambioFichaje());
        grupoSim(red, 'Oficinas: fichaje presencial').nombre = 'Oficinas centrales';
        await p.evaluate(() => window.prueba.avisarCambioFichaje());
        await filasGrupos(p).filter({ hasText: 'Oficinas centrales' }).waitFor();
        assert.equal(await grupos(p).evaluate((e) => e.idSeleccionada), despues.idGrupo);
      },
      { email: 'admin@demo.test' },
    ));

  test("in a support session, a group's change log lists its changes, newest first, with each field before and after", () =>
    conPagina(
      async (p) => {
        await abrirGrupos(p);
        await p.waitForFunction(
          () => document.querySelector('quorvia-panel_grupos').lista.getData().length === 2,
        );
        await filasGrupos(p).filter({ hasText: 'Oficinas' }).click();
        await grupos(p).locator('kelo-input_number#toleranciaEntrada').click();
        await p.keyboard.press('Control+A');
        await p.keyboard.type('45');
        await p.keyboard.press('Enter');
        await grupos(p).locator('#btnGuardar').click();
        await p.waitForFunction(() => !document.querySelector('quorvia-panel_grupos').existenCambios());
        await grupos(p).locator('kelo-input_text#nombre').click();
        await p.keyboard.press('End');
        await p.keyboard.type(' centrales');
        await grupos(p).locator('#btnGuardar').click();
        await p.waitForFunction(() => !document.querySelector('quorvia-panel_grupos').existenCambios());
        await grupos(p).locator('#btnVerLog').click();
        const log = p.locator('yq-panel_log_entidades');
        await log.locator('#entradas .row').first().waitFor();
        assert.equal(await log.locator('#nombre').textContent(), 'Oficinas: fichaje presencial centrales');
        const filas = async (id) =>
          log.locator(`#${id} .row`).evaluateAll((rows) =>
            rows.map((r) =>
              r.innerText
                .split('\n')
                .map((t) => t.trim())
                .filter(Boolean),
            ),
          );
        const entradas = await filas('entradas');
        assert.deepEqual(
          entradas.map((f) => f.slice(-2)),
          [
            ['Marta López Serrano', 'Nombre'],
            ['Marta López Serrano', 'ToleranciaEntrada'],
          ],
        );
        assert.deepEqual(await filas('cambios'), [
          ['Nombre', 'Oficinas: fichaje presencial', 'Oficinas: fichaje presencial centrales'],
          ['Nombre', 'Oficinas: fichaje presencial centrales'],
        ]);
        await log.locator('#entradas .row').nth(1).click();
        assert.deepEqual((await filas('cambios'))[0], ['ToleranciaEntrada', '30', '45']);

        // exported: one line per change, the spreadsheet's separator for a decimal comma
        await log.locator('#btnExportar').click();
        await p.waitForFunction(() => window.__descargas.length === 1);
        const [descarga] = await p.evaluate(() => window.__descargas);
        assert.equal(descarga.filename, 'datos.csv');
        const lineas = descarga.content.split('\r\n').map((l) => l.split(';').slice(2));
        assert.deepEqual(lineas, [
          ['Operación', 'Nombre', 'Campo', 'Valor anterior', 'Valor posterior'],
          [
            'Modificado',
            '1: Oficinas: fichaje presencial centrales',
            'Nombre',
            'Oficinas: fichaje presencial',
            'Oficinas: fichaje presencial centrales',
          ],
          [
            'Modificado',
            '1: Oficinas: fichaje presencial centrales',
            'Nombre',
            '',
            'Oficinas: fichaje presencial centrales',
          ],
          ['Modificado', '1: Oficinas: fichaje presencial centrales', 'ToleranciaEntrada', '30', '45'],
          [
            'Modificado',
            '1: Oficinas: fichaje presencial centrales',
            'Nombre',
            '',
            'Oficinas: fichaje presencial',
          ],
        ]);
      },
      { email: ':soporte@quorvia.test;admin@demo.test' },
    ));
});

describe("each user's clock-in settings", () => {
  const usuarios = (p) => p.locator('quorvia-panel_configuracion_usuario');
  const configuracion = (red, email) => {
    const e = red.sim.simulador.estado;
    const id = e.personas.find((x) => x.email === email).idPersonal;
    return e.fichaje.configuracionesPersonal.find((c) => c.idPersonal === id);
  };
  const elegirGrupo = (p, idGrupo) =>
    usuarios(p).evaluate((e, id) => e.renderRoot.querySelector('#grupo').setValue(id), idGrupo);

  test('ana moves to another group and takes notifications off; group 2 hides the automatic switches', () =>
    conPagina(
      async (p, red) => {
        const antes = { ...configuracion(red, 'ana@demo.test') };
        await p.evaluate(async () => {
          const Clase = await window.prueba.cargarUsuarios();
          await window.prueba.abrirVentana(() => Clase.getWindow());
        });
        await p.waitForFunction(
          () => document.querySelector('quorvia-panel_configuracion_usuario').lista.getData().length > 0,
        );
        assert.equal(await usuarios(p).locator('#btnNuevo').count(), 0);
        await usuarios(p).locator('kelo-list .row', { hasText: 'ana@demo.test' }).click();
        await p.waitForFunction(
          () => document.querySelector('quorvia-panel_configuracion_usuario').idSeleccionada > 0,
        );
        const otro = antes.idGrupo === 1 ? 2 : 1;
        await elegirGrupo(p, 2);
        await usuarios(p).evaluate((e) => e.updateComplete);
        assert.equal(await usuarios(p).locator('kelo-switch#fichajeConInicio').count(), 0);
        assert.equal(await usuarios(p).locator('kelo-switch#fichajeCierreWindows').count(), 0);
        await elegirGrupo(p, otro);
        await usuarios(p).evaluate((e) => e.updateComplete);
        if (otro !== 2) assert.equal(await usuarios(p).locator('kelo-switch#fichajeConInicio').count(), 1);
        const notificaciones = await usuarios(p)
          .locator('kelo-switch#notificaciones')
          .evaluate((s) => s.checked);
        await usuarios(p).locator('kelo-switch#notificaciones').click();
        assert.equal(await usuarios(p).evaluate((e) => e.existenCambios()), true);
        await usuarios(p).locator('#btnGuardar').click();
        await p.waitForFunction(
          () => !document.querySelector('quorvia-panel_configuracion_usuario').existenCambios(),
        );
        const despues = configuracion(red, 'ana@demo.test');
        assert.deepEqual([despues.idGrupo, despues.notificaciones], [otro, !notificaciones]);
      },
      { email: 'admin@demo.test' },
    ));

  test('a new group made from her settings becomes hers; editing it comes back with it chosen', () =>
    conPagina(
      async (p, red) => {
        await p.evaluate(async () => {
          const Clase = await window.prueba.cargarUsuarios();
          await window.prueba.abrirVentana(() => Clase.getWindow());
        });
        await usuarios(p).locator('kelo-list .row', { hasText: 'ana@demo.test' }).click();
        await p.waitForFunction(
          () => document.querySelector('quorvia-panel_configuracion_usuario').idSeleccionada > 0,
        );
        await usuarios(p).locator('#btnNuevoGrupo').click();
        const grupos = p.locator('quorvia-panel_grupos');
        await grupos.locator('kelo-input_text#nombre').click();
        await p.keyboard.type('Turno de tarde');
        // Accepting saves the group typed as new.
        await grupos.locator('#btnAceptarSeleccion').click();
        await p.waitForFunction(() => !document.querySelector('quorvia-panel_grupos'));
        const nuevo = red.sim.simulador.estado.fichaje.grupos.find((g) => g.nombre === 'Turno de tarde');
        await p.waitForFunction(
          (id) => document.querySelector('quorvia-panel_configuracion_usuario').formulario.idGrupo === id,
          nuevo.idGrupo,
        );
        assert.equal(
          await usuarios(p).evaluate((e) => e.renderRoot.querySelector('#grupo').getValue()),
          String(nuevo.idGrupo),
        );
        await usuarios(p).locator('#btnGuardar').click();
        await p.waitForFunction(
          () => !document.querySelector('quorvia-panel_configuracion_usuario').existenCambios(),
        );
        assert.equal(configuracion(red, 'ana@demo.test').idGrupo, nuevo.idGrupo);
        // Editing opens the screen on her group; closing it without accepting changes nothing.
        await usuarios(p).locator('#btnEditarGrupo').click();
        await p.waitForFunction(
          (id) => document.querySelector('quorvia-panel_grupos')?.idSeleccionada === id,
          nuevo.idGrupo,
        );
        await p.evaluate(() => window.prueba.escritorio.openedWindows.at(-1).requestClose());
        await p.waitForFunction(() => !document.querySelector('quorvia-panel_grupos'));
        assert.equal(await usuarios(p).evaluate((e) => e.existenCambios()), false);
      },
      { email: 'admin@demo.test' },
    ));
});

describe('members of a clock-in group', () => {
  test('ana, in another group, is assigned after the question; accepting saves the whole list', () =>
    conPagina(
      async (p, red) => {
        const datos = red.sim.simulador.estado;
        const ana = datos.personas.find((x) => x.email === 'ana@demo.test');
        const taller = datos.fichaje.grupos.find((g) => g.nombre === 'Taller: registro manual');
        const config = datos.fichaje.configuracionesPersonal.find((c) => c.idPersonal === ana.idPersonal);
        assert.notEqual(config?.idGrupo, taller.idGrupo);
        const estado = await p.evaluateHandle(
          (id) => window.prueba.iniciarOperacion(async () => (await window.prueba.cargarMiembros()).show(id)),
          taller.idGrupo,
        );
        const miembros = p.locator('quorvia-panel_miembros_grupo');
        await miembros.locator('#usuarios .row', { hasText: 'ana@demo.test' }).click();
        const antes = await miembros.locator('#miembros .row').count();
        await miembros.locator('#asignar').click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.match(await textoCaja(p), /ya está asignado a otro grupo/);
        await responder(p, 'NO');
        assert.equal(await miembros.locator('#miembros .row').count(), antes);
        await miembros.locator('#asignar').click();
        await responder(p, 'YES');
        await miembros.locator('#miembros .row', { hasText: 'ana@demo.test' }).waitFor();
        await miembros.locator('kelo-button', { hasText: 'Aceptar' }).click();
        await p.waitForFunction((e) => e.respondido, estado);
        assert.equal((await estado.jsonValue()).valor, true);
        const despues = datos.fichaje.configuracionesPersonal.find((c) => c.idPersonal === ana.idPersonal);
        assert.equal(despues.idGrupo, taller.idGrupo);
      },
      { email: 'admin@demo.test' },
    ));

  test('the available people narrowed by centre and department; the context menu moves them both ways', () =>
    conPagina(
      async (p, red) => {
        const taller = red.sim.simulador.estado.fichaje.grupos.find(
          (g) => g.nombre === 'Taller: registro manual',
        );
        await p.evaluate(
          (id) => window.prueba.iniciarOperacion(async () => (await window.prueba.cargarMiembros()).show(id)),
          taller.idGrupo,
        );
        const miembros = p.locator('quorvia-panel_miembros_grupo');
        const disponibles = miembros.locator('#usuarios .row');
        await disponibles.first().waitFor();
        const filtrar = (id, valor) =>
          miembros
            .locator('yq-filtros_personal')
            .evaluate((e, [i, v]) => e.renderRoot.querySelector(`#${i}`).setValue(v), [id, valor]);
        const correos = () =>
          miembros.evaluate((e) =>
            e.renderRoot
              .querySelector('#usuarios')
              .getData()
              .map((x) => x.email)
              .sort(),
          );
        // Ingeniería takes in Proyectos and Calidad; then only the central office.
        await filtrar('departamento', 3);
        const deIngenieria = await correos();
        assert.ok(
          deIngenieria.includes('otp@demo.test') && deIngenieria.includes('ana@demo.test'),
          String(deIngenieria),
        );
        assert.ok(!deIngenieria.includes('admin@demo.test'));
        await filtrar('centro', 1);
        // Óscar works in Barcelona.
        assert.deepEqual(
          await correos(),
          deIngenieria.filter((c) => c !== 'otp@demo.test'),
        );
        await disponibles.filter({ hasText: 'raul.navarro@demo.test' }).click({ button: 'right' });
        await p.locator('kelo-context_menu_item', { hasText: 'Meter en el grupo' }).click();
        // Raúl is in the offices' group: asked first.
        await p.waitForSelector('kelo-messagebox_panel');
        await responder(p, 'YES');
        await miembros.locator('#miembros .row', { hasText: 'raul.navarro@demo.test' }).waitFor();
        await miembros
          .locator('#miembros .row', { hasText: 'raul.navarro@demo.test' })
          .click({ button: 'right' });
        assert.deepEqual(
          await p.locator('kelo-context_menu_item').evaluateAll((items) => items.map((i) => i.text)),
          ['Sacar del grupo', 'Editar...'],
        );
        await p.locator('kelo-context_menu_item', { hasText: 'Sacar del grupo' }).click();
        await disponibles.filter({ hasText: 'raul.navarro@demo.test' }).waitFor();
        assert.equal(await miembros.evaluate((e) => e.existenCambios()), false);
      },
      { email: 'admin@demo.test' },
    ));
});

/** The calendar editor with the named calendar chosen and its schedules in their grid. */
const abrirCalendario = (p, nombre) =>
  p.evaluate(async (n) => {
    const Clase = await window.prueba.cargarCalendario();
    const panel = await window.prueba.abrirVentana(() => Clase.getWindow());
    const esperar = async (condicion) => {
      while (!condicion()) await new Promise((r) => setTimeout(r, 20));
    };
    await esperar(() => panel.entidades.some((c) => c.calendario.nombre === n));
    panel.cargarEntidad(panel.entidades.find((c) => c.calendario.nombre === n));
    await esperar(() => panel.renderRoot.querySelector('#horarios').getData().length > 1);
  }, nombre);

describe('calendar duplication', () => {
  test('into another year the copy takes new public holidays from the importer, with its region', () =>
    conPagina(
      async (p, red) => {
        await abrirCalendario(p, 'Madrid 2026');
        const calendario = p.locator('quorvia-panel_calendario');
        await calendario.locator('#btnDuplicar').click();
        const dialogo = p.locator('quorvia-panel_duplicar');
        await dialogo.waitFor();
        const fiestas = () =>
          dialogo.evaluate((d) => ({
            elegida: d.getIdCalendarioFiestas(),
            generar: d.getGenerarNuevasFiestas(),
            opciones: d.renderRoot.querySelector('#fiestas').data.map((o) => o.name),
          }));
        assert.deepEqual((await fiestas()).opciones.slice(0, 1), ['Mantener']);
        await dialogo.evaluate(async (d) => {
          d.renderRoot.querySelector('#anio').setValue(2027);
          await d.updateComplete;
        });
        const otroAnio = await fiestas();
        assert.deepEqual(otroAnio.opciones.slice(0, 2), ['Generar nuevas fiestas', 'Mantener']);
        assert.equal(otroAnio.generar, true);
        const nombre = await dialogo.evaluate((d) => d.getNombre());
        await dialogo.locator('#aceptar').click();
        const importador = p.locator('quorvia-panel_importar_festivos');
        await importador.waitFor();
        const filas = await importador.evaluate(async (d) => {
          while (!d.regiones.length) await new Promise((r) => setTimeout(r, 20));
          d.renderRoot.querySelector('#pais').setValue('ES');
          d.renderRoot.querySelector('#region').setValue('ES-MD');
          await d.updateComplete;
          return [...d.renderRoot.querySelectorAll('tbody tr')].map((f) => f.dataset.fecha);
        });
        assert.ok(filas.length > 0 && filas.every((f) => f.startsWith('2027-')), filas.join(' '));
        await importador.locator('#importar').click();
        await p.waitForFunction((n) => {
          const e = document.querySelector('quorvia-panel_calendario');
          return e.getEntidad(e.idSeleccionada)?.calendario.nombre === n;
        }, nombre);
        const e = red.sim.simulador.estado;
        const copia = e.calendarios.calendarios.find((c) => c.nombre === nombre);
        assert.equal(copia.periodo, 2027);
        assert.equal(copia.region, 'ES-MD');
        assert.deepEqual(
          e.calendarios.fiestas
            .get(copia.idCalendario)
            .map((f) => f.fechaInicio)
            .sort(),
          [...filas].sort(),
        );
        assert.equal(e.calendarios.horarios.get(copia.idCalendario).length, 2);
      },
      { email: 'admin@demo.test' },
    ));

  test('the importer closed without holidays stops the duplication: nothing is created', () =>
    conPagina(
      async (p, red) => {
        await abrirCalendario(p, 'Madrid 2026');
        const antes = red.sim.simulador.estado.calendarios.calendarios.length;
        await p.locator('quorvia-panel_calendario #btnDuplicar').click();
        const dialogo = p.locator('quorvia-panel_duplicar');
        await dialogo.waitFor();
        await dialogo.evaluate(async (d) => {
          d.renderRoot.querySelector('#anio').setValue(2027);
          await d.updateComplete;
        });
        await dialogo.locator('#aceptar').click();
        const importador = p.locator('quorvia-panel_importar_festivos');
        await importador.waitFor();
        await importador.locator('#cancelar').click();
        await p.waitForFunction(() => !document.querySelector('quorvia-panel_importar_festivos'));
        assert.equal(await p.locator('kelo-messagebox_panel').count(), 0);
        assert.equal(red.sim.simulador.estado.calendarios.calendarios.length, antes);
        assert.equal(await p.locator('quorvia-panel_calendario').evaluate((e) => e.disabled), false);
      },
      { email: 'admin@demo.test' },
    ));
});

describe('the calendar editor refreshed by a change elsewhere', () => {
  test("the user's pending edits stay, field by field and row by row; the rest takes the new version", () =>
    conPagina(
      async (p, red) => {
        await abrirCalendario(p, 'Madrid 2026');
        const calendario = p.locator('quorvia-panel_calendario');
        const fiestasGrid = () =>
          calendario.evaluate((e) =>
            e.renderRoot
              .querySelector('#fiestas')
              .getData()
              .map((f) => `${f[1]} ${f[0]}`),
          );
        const [primera, segunda, tercera] = await fiestasGrid();
        // The user changes the description and the first holiday, and removes the third.
        await calendario.evaluate((e) => {
          e.poner('descripcion', 'Sede central');
          const rejilla = e.renderRoot.querySelector('#fiestas');
          rejilla.setCellValue(0, 0, 'Año Nuevo (oficina)');
          rejilla.removeRow(2);
        });
        // Meanwhile another administrator renames the calendar, changes the first two holidays and adds one.
        const e = red.sim.simulador.estado;
        const madrid = e.calendarios.calendarios.find((c) => c.nombre === 'Madrid 2026');
        madrid.nombre = 'Madrid 2026 (sede)';
        const fiestas = e.calendarios.fiestas.get(madrid.idCalendario);
        const ordenadas = [...fiestas].sort((a, b) => a.fechaInicio.localeCompare(b.fechaInicio));
        ordenadas[0].descripcion = 'Primero de año';
        ordenadas[1].descripcion = 'Epifanía';
        fiestas.push({
          idFiesta: 900,
          idCalendario: madrid.idCalendario,
          fechaInicio: '2026-06-10',
          fechaFin: '',
          descripcion: 'Fiesta local',
          esVacacion: false,
        });
        await p.evaluate(() => window.prueba.avisarCambioCalendarios());
        await p.waitForFunction(() => {
          const panel = document.querySelector('quorvia-panel_calendario');
          return panel.renderRoot
            .querySelector('#fiestas')
            .getData()
            .some((f) => f[0] === 'Fiesta local');
        });
        const formulario = await calendario.evaluate((e) => e.recogerDatosCampos().calendario);
        assert.equal(formulario.nombre, 'Madrid 2026 (sede)');
        assert.equal(formulario.descripcion, 'Sede central');
        const despues = await fiestasGrid();
        assert.equal(despues[0], `${primera.split(' ')[0]} Año Nuevo (oficina)`);
        assert.equal(despues[1], `${segunda.split(' ')[0]} Epifanía`);
        assert.ok(!despues.includes(tercera), despues.join(' | '));
        assert.ok(despues.includes('2026-06-10 Fiesta local'), despues.join(' | '));
        assert.equal(await calendario.evaluate((e) => e.existenCambios()), true);
        // Saved: the user's edits and the removal reach the server, the other changes stay.
        await calendario.locator('#btnGuardar').click();
        await p.waitForFunction(() => !document.querySelector('quorvia-panel_calendario').existenCambios());
        const guardadas = e.calendarios.fiestas
          .get(madrid.idCalendario)
          .map((f) => `${f.fechaInicio} ${f.descripcion}`)
          .sort();
        assert.deepEqual(guardadas, [...despues].sort());
        assert.equal(madrid.descripcion, 'Sede central');
        assert.equal(madrid.nombre, 'Madrid 2026 (sede)');
      },
      { email: 'admin@demo.test' },
    ));
});

describe('choosing a calendar', () => {
  test("only one of this year's is accepted; the chosen one closes the window with it", () =>
    conPagina(
      async (p) => {
        await p.evaluate(async () => {
          const Clase = await window.prueba.cargarCalendario();
          const ventana = Clase.getWindowSeleccion(12025);
          const panel = ventana.getPanel();
          window.__cerrada = new Promise((r) =>
            ventana.addEventListener('kelo-closeWindow', () => r([ventana.result, panel.getSeleccion()])),
          );
          await window.prueba.abrirVentana(() => ventana);
        });
        const calendario = p.locator('quorvia-panel_calendario');
        await p.waitForFunction(
          () => document.querySelector('quorvia-panel_calendario').idSeleccionada === 12025,
        );
        await calendario.locator('#btnAceptarSeleccion').click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(await textoCaja(p), 'Solo se pueden seleccionar calendarios del año 2026');
        await responder(p, 'OK');
        await calendario.locator('kelo-list .row', { hasText: 'Barcelona 2026' }).click();
        await calendario.locator('#btnAceptarSeleccion').click();
        assert.deepEqual(await p.evaluate(() => window.__cerrada), ['OK', 22026]);
      },
      { email: 'admin@demo.test' },
    ));
});

describe("the calendar's report", () => {
  const generaciones = (red) =>
    red.peticiones
      .filter((r) => r.ruta.endsWith('/birt-report/generate'))
      .map((r) => JSON.parse(r.body))
      .map((j) => [j.tipoInforme, j.formatoInforme, j.deAdministrador, JSON.parse(j.filtro)]);
  const INFORME = ['INFORME_ORGANIZACION_CALENDARIO', 'HTML', true, { idCalendario: 12026, idPersonal: 0 }];

  for (const [boton, pedidas, descargado] of [
    ['#btnVistaPrevia', [INFORME], false],
    ['#btnImprimir', [INFORME, INFORME], true],
  ]) {
    test(`${boton} previews the stored calendar's report${descargado ? ', and opens its HTML file' : ''}`, () =>
      conPagina(
        async (p, red) => {
          await abrirCalendario(p, 'Madrid 2026');
          await p.locator(`quorvia-panel_calendario ${boton}`).click();
          await p.locator('quorvia-panel_previsualizar_informe').waitFor();
          await p.waitForFunction((n) => window.__descargas.length === n, descargado ? 1 : 0, {
            timeout: 20000,
          });
          const ventanas = await p.evaluate(() =>
            window.prueba.escritorio.openedWindows.map((v) => v.windowTitle),
          );
          assert.equal(ventanas.at(-1), 'Informe: Calendario - Madrid 2026 (2026)');
          assert.deepEqual(generaciones(red), pedidas);
          if (!descargado) return;
          const [descarga] = await p.evaluate(() => window.__descargas);
          assert.equal(descarga.open, true);
          const archivo = await red.pedir({ url: descarga.url, method: 'GET' });
          assert.match(archivo.cuerpo, /<h2>Calendario - Madrid 2026 \(2026\)<\/h2>/);
          assert.match(archivo.cuerpo, /<td>Año Nuevo<\/td><td>2026-01-01<\/td>/);
        },
        { email: 'admin@demo.test' },
      ));
  }

  test('pending edits are saved first, so that the report shows them', () =>
    conPagina(
      async (p, red) => {
        await abrirCalendario(p, 'Madrid 2026');
        const calendario = p.locator('quorvia-panel_calendario');
        await calendario.locator('kelo-input_textarea#descripcion').click();
        await p.keyboard.press('Control+A');
        await p.keyboard.type('Sede de Madrid');
        await calendario.locator('#btnVistaPrevia').click();
        await p.waitForSelector('kelo-messagebox_panel');
        await responder(p, 'YES');
        await p.locator('quorvia-panel_previsualizar_informe').waitFor();
        assert.equal(red.sim.simulador.estado.calendario(12026).descripcion, 'Sede de Madrid');
        assert.equal(generaciones(red).length, 1);
      },
      { email: 'admin@demo.test' },
    ));
});

describe('schedule-hours sets', () => {
  const MADRID = 12026;
  const editorHoras = (p) => p.locator('quorvia-panel_horas_horario');
  const filaConjunto = (p, texto) => editorHoras(p).locator('kelo-list .row', { hasText: texto });
  const conjuntoSim = (red, nombre) => red.sim.simulador.estado.horaHorarios.find((h) => h.nombre === nombre);
  /** The week as the form shows it: per weekday its four times and its hours. */
  const semana = (p) =>
    editorHoras(p)
      .locator('#semana tbody tr')
      .evaluateAll((filas) =>
        filas.map((f) => [
          ...[...f.querySelectorAll('kelo-input_time')].map(
            (c) => c.shadowRoot.querySelector('kelo-input_text').value,
          ),
          f.querySelector('td.horas').textContent.trim(),
        ]),
      );
  const escribirHora = async (p, dia, marca, texto) => {
    await editorHoras(p)
      .locator(`#semana tr[data-dia="${dia}"] kelo-input_time[data-marca="${marca}"]`)
      .click();
    await p.keyboard.press('Control+A');
    await p.keyboard.type(texto);
    await p.keyboard.press('Enter');
  };
  /** The editor opened to choose a set for Madrid 2026; its answer is read later with `eleccion`. */
  const abrirEleccion = (p, idInicial = 0) =>
    p.evaluate(
      async ([id, idCalendario]) => {
        const Clase = await window.prueba.cargarHorasHorario();
        window.__eleccion = window.prueba.iniciarOperacion(() =>
          Clase.show(undefined, id, idCalendario, 'Madrid 2026'),
        );
        await new Promise((r) => setTimeout(r, 0));
        await document.querySelector('quorvia-panel_horas_horario').updateComplete;
      },
      [idInicial, MADRID],
    );
  const esperarConjuntos = (p) =>
    p.waitForFunction(
      () => document.querySelector('quorvia-panel_horas_horario')?.lista?.getData().length >= 4,
    );

  test('a shared set is read-only until edited after the warning; a changed exit and a copied day are saved as its lines', () =>
    conPagina(
      async (p, red) => {
        await abrirEleccion(p);
        await esperarConjuntos(p);
        await filaConjunto(p, 'Jornada partida').click();
        await p.waitForFunction(
          () => document.querySelector('quorvia-panel_horas_horario').recogerDatosCampos().marcas,
        );
        const [lunes, , , , viernes, sabado] = await semana(p);
        assert.deepEqual(lunes, ['9:00', '14:00', '15:00', '18:30', '8,50']);
        assert.deepEqual(viernes, ['8:00', '14:00', '', '', '6,00']);
        assert.deepEqual(sabado, ['', '', '', '', '0,00']);
        assert.equal(
          await editorHoras(p)
            .locator('kelo-input_text#nombre')
            .evaluate((e) => e.disabled),
          true,
        );
        assert.equal(
          await editorHoras(p)
            .locator('kelo-switch#compartido')
            .evaluate((e) => e.disabled),
          true,
        );
        await filaConjunto(p, 'Jornada partida').dblclick();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.match(await textoCaja(p), /podrían afectar a los horarios de otros calendarios/i);
        await responder(p, 'OK');
        await escribirHora(p, 0, 3, '18:00');
        await editorHoras(p).locator('#semana tr[data-dia="0"] kelo-button.copiar').click();
        await p.locator('kelo-context_menu_item', { hasText: 'Sábado' }).click();
        const despues = await semana(p);
        assert.deepEqual(despues[0], ['9:00', '14:00', '15:00', '18:00', '8,00']);
        assert.deepEqual(despues[5], despues[0]);
        await editorHoras(p).locator('#btnGuardar').click();
        await p.waitForFunction(
          () => !document.querySelector('quorvia-panel_horas_horario').existenCambios(),
        );
        const lineas = conjuntoSim(red, 'Jornada partida').detalles;
        assert.deepEqual(
          lineas.map((l) => [l.esEntrada, l.lunes, l.sabado, l.viernes]),
          [
            [true, 540, 540, 480],
            [false, 840, 840, 840],
            [true, 900, 900, -1],
            [false, 1080, 1080, -1],
          ],
        );
        // Saved, it is read-only again; closing the window answers no set.
        assert.equal(
          await editorHoras(p)
            .locator('kelo-input_text#nombre')
            .evaluate((e) => e.disabled),
          true,
        );
        await p.evaluate(() => window.prueba.escritorio.openedWindows.at(-1).requestClose());
        await p.waitForFunction(() => window.__eleccion.respondido);
        assert.equal(await p.evaluate(() => window.__eleccion.valor), undefined);
      },
      { email: 'admin@demo.test' },
    ));

  test('opened from a calendar: nothing chosen warns; a new set kept by that calendar is typed, saved and chosen in one go', () =>
    conPagina(
      async (p, red) => {
        await abrirEleccion(p);
        await esperarConjuntos(p);
        await editorHoras(p).locator('#btnAceptarSeleccion').click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(await textoCaja(p), 'Seleccione antes un horario de la lista');
        await responder(p, 'OK');
        await editorHoras(p).locator('kelo-input_text#nombre').click();
        await p.keyboard.type('Taller de verano');
        await editorHoras(p).locator('kelo-switch#compartido').click();
        assert.equal(
          (await editorHoras(p).locator('#exclusivo').textContent()).includes('Madrid 2026'),
          true,
        );
        await escribirHora(p, 0, 0, '7:00');
        await escribirHora(p, 0, 1, '15:00');
        assert.deepEqual((await semana(p))[0], ['7:00', '15:00', '', '', '8,00']);
        await editorHoras(p).locator('#btnAceptarSeleccion').click();
        await p.waitForFunction(() => window.__eleccion.respondido);
        const nuevo = conjuntoSim(red, 'Taller de verano');
        assert.equal(await p.evaluate(() => window.__eleccion.valor), nuevo.idHoraHorario);
        assert.equal(nuevo.idCalendario, MADRID);
        assert.deepEqual(
          nuevo.detalles.map((l) => [l.esEntrada, l.lunes, l.martes]),
          [
            [true, 420, -1],
            [false, 900, -1],
          ],
        );
        // Opened again on it: it is listed with the calendar's own sets, the chosen one loaded.
        await abrirEleccion(p, nuevo.idHoraHorario);
        await esperarConjuntos(p);
        await p.waitForFunction(
          (id) => document.querySelector('quorvia-panel_horas_horario').idSeleccionada === id,
          nuevo.idHoraHorario,
        );
        assert.equal(
          await editorHoras(p)
            .locator('kelo-input_text#nombre')
            .evaluate((e) => e.value),
          'Taller de verano',
        );
      },
      { email: 'admin@demo.test' },
    ));

  test("the calendar's schedule grid: the row's button chooses a set, which gives the row its hours", () =>
    conPagina(
      async (p) => {
        await abrirCalendario(p, 'Madrid 2026');
        const calendario = p.locator('quorvia-panel_calendario');
        const filaHorario = (i) =>
          calendario.evaluate((e, n) => e.renderRoot.querySelector('#horarios').getData()[n].slice(0, 12), i);
        const antes = await filaHorario(1);
        assert.equal(antes[11], '2');
        await calendario.locator('#horarios kelo-button.elegirConjunto').nth(1).click();
        await esperarConjuntos(p);
        await p.waitForFunction(
          () => document.querySelector('quorvia-panel_horas_horario').idSeleccionada === 2,
        );
        await filaConjunto(p, 'Jornada partida').click();
        await editorHoras(p).locator('#btnAceptarSeleccion').click();
        await p.waitForFunction(
          () =>
            document
              .querySelector('quorvia-panel_calendario')
              .renderRoot.querySelector('#horarios')
              .getData()[1][4] === 8.5,
        );
        const despues = await filaHorario(1);
        assert.deepEqual(despues.slice(4, 12), [8.5, 8.5, 8.5, 8.5, 6, 0, 0, '1']);
        assert.deepEqual(despues.slice(0, 3), antes.slice(0, 3));
        assert.equal(await calendario.evaluate((e) => e.existenCambios()), true);
      },
      { email: 'admin@demo.test' },
    ));
});

describe('absences and their types', () => {
  test('in a support session, a renamed absence type has its change in the log, the name before and after', () =>
    conPagina(
      async (p, red) => {
        await p.evaluate(async () => {
          const Clase = await window.prueba.cargarTipoAusencia();
          await window.prueba.abrirVentana(() => Clase.getWindow());
        });
        const tipos = p.locator('quorvia-panel_tipo_ausencia');
        await tipos.locator('kelo-list .row', { hasText: 'Matrimonio' }).click();
        await tipos.locator('kelo-input_text#nombre').click();
        await p.keyboard.press('End');
        await p.keyboard.type(' civil');
        await tipos.locator('#btnGuardar').click();
        await p.waitForFunction(
          () => !document.querySelector('quorvia-panel_tipo_ausencia').existenCambios(),
        );
        const tipo = red.sim.simulador.estado.organizacion.tiposAusencia.find((t) => t.idTipoAusencia === 5);
        assert.equal(tipo.nombre, 'Matrimonio civil');
        await tipos.locator('#btnVerLog').click();
        const log = p.locator('yq-panel_log_entidades');
        await log.locator('#entradas .row').first().waitFor();
        assert.equal(await log.locator('#nombre').textContent(), 'Matrimonio civil');
        const cambios = await log.locator('#cambios .row').evaluateAll((filas) =>
          filas.map((r) =>
            r.innerText
              .split('\n')
              .map((t) => t.trim())
              .filter(Boolean),
          ),
        );
        assert.deepEqual(cambios[0], ['Nombre', 'Matrimonio', 'Matrimonio civil']);
      },
      { email: ':soporte@quorvia.test;admin@demo.test' },
    ));

  test("several of ana's absences selected with Ctrl or Shift leave the form empty and locked; one left is loaded again", () =>
    conPagina(
      async (p, red) => {
        await p.evaluate(async () => {
          const Clase = await window.prueba.cargarAusencia();
          await window.prueba.abrirVentana(() => Clase.getWindow(2));
        });
        await p.waitForFunction(
          () => document.querySelector('quorvia-panel_ausencia')?.lista?.getData().length === 3,
        );
        const editor = p.locator('quorvia-panel_ausencia');
        const filas = editor.locator('kelo-list .row');
        const estado = () =>
          editor.evaluate((e) => ({
            seleccionada: e.idSeleccionada,
            elegidas: e.lista.selected.length,
            comentario: e.renderRoot.querySelector('#comentario').value,
            bloqueado: e.renderRoot.querySelector('#comentario').readOnly,
            tipoFijo: !!e.renderRoot.querySelector('#tipoFijo'),
            tipoBloqueado: e.renderRoot.querySelector('kelo-select#tipo')?.disabled ?? null,
          }));
        const ids = await editor.evaluate((e) => e.lista.getData().map((a) => a.idAusencia));
        await filas.nth(0).click();
        const primera = await estado();
        assert.equal(primera.seleccionada, ids[0]);
        assert.notEqual(primera.comentario, '');
        // In edit mode with a changed comment, adding a row asks first; No drops the edit.
        await filas.nth(0).dblclick();
        await editor.locator('#comentario').click();
        await p.keyboard.type(' (cambiado)');
        await filas.nth(1).click({ modifiers: ['Control'] });
        await p.waitForSelector('kelo-messagebox_panel');
        await responder(p, 'NO');
        await p.waitForFunction(
          () => document.querySelector('quorvia-panel_ausencia').lista.selected.length === 2,
        );
        assert.deepEqual(await estado(), {
          seleccionada: 0,
          elegidas: 2,
          comentario: '',
          bloqueado: true,
          tipoFijo: false,
          tipoBloqueado: true,
        });
        // Nothing is sent from the empty form.
        const antes = JSON.stringify(red.sim.simulador.estado.ausencias);
        await editor.locator('#btnGuardar').click();
        assert.equal(await editor.evaluate((e) => e.existenCambios()), false);
        assert.equal(JSON.stringify(red.sim.simulador.estado.ausencias), antes);
        // Shift takes the range; Ctrl takes rows out until one is left, which is loaded.
        await filas.nth(2).click({ modifiers: ['Shift'] });
        assert.equal((await estado()).elegidas, 3);
        assert.equal((await estado()).seleccionada, 0);
        await filas.nth(2).click({ modifiers: ['Control'] });
        await filas.nth(0).click({ modifiers: ['Control'] });
        await p.waitForFunction(
          (id) => document.querySelector('quorvia-panel_ausencia').idSeleccionada === id,
          ids[1],
        );
        const ultima = await estado();
        assert.equal(ultima.elegidas, 1);
        assert.equal(ultima.tipoFijo, true);
        assert.equal(
          ultima.comentario,
          red.sim.simulador.estado.ausencias.find((a) => a.idAusencia === ids[1]).comentario,
        );
      },
      { email: 'admin@demo.test' },
    ));
});

describe('administration hub and organisation editors', () => {
  const hub = (p) => p.locator('quorvia-panel_administrar');
  const abrirHub = (p) =>
    p.evaluate(async () => {
      const Clase = await window.prueba.cargarAdministrar();
      await window.prueba.abrirVentana(() => Clase.getWindow());
    });
  const menu = (p) =>
    hub(p)
      .locator('nav button')
      .evaluateAll((botones) => botones.map((b) => b.textContent.trim()));
  const abrirEntrada = async (p, grupo, entrada) => {
    if (grupo) await hub(p).locator(`button[data-grupo="${grupo}"]`).click();
    await hub(p).locator(`button[data-codigo="${entrada}"]`).click();
  };
  const titulo = (p) => p.evaluate(() => window.prueba.escritorio.openedWindows[0].windowTitle);
  const editor = (p, tag) => p.locator(tag);
  /** The editor, in the hub or in its own window. */
  const esperarLista = (p, tag) =>
    p.waitForFunction((t) => {
      const e =
        document.querySelector(t) ??
        document.querySelector('quorvia-panel_administrar')?.shadowRoot?.querySelector(t);
      return e?.lista?.getData().length > 0;
    }, tag);
  const escribirEn = async (p, tag, id, texto) => {
    await editor(p, tag).locator(`#${id}`).click();
    await p.keyboard.press('Control+A');
    await p.keyboard.type(texto);
  };

  test('the menu by the user’s rights: an administrator sees the organisation, a user without them only the reports', async () => {
    await conPagina(
      async (p) => {
        await abrirHub(p);
        assert.deepEqual(await menu(p), [
          'Organización',
          'Partes de tiempo',
          'Aplicación',
          'Notas de gasto',
          'Registro de jornada',
          'API',
          'Informes',
        ]);
        await hub(p).locator('button[data-grupo="ORGANIZACION"]').click();
        assert.deepEqual((await menu(p)).slice(1, 9), [
          'Empresa',
          'Centro de trabajo',
          'Departamento',
          'Tipo de trabajo',
          'Perfiles',
          'Personal',
          'Calendario',
          'Ausencias',
        ]);
        // Opening another group closes this one.
        await hub(p).locator('button[data-grupo="APLICACION"]').click();
        assert.deepEqual((await menu(p)).slice(0, 4), [
          'Organización',
          'Partes de tiempo',
          'Aplicación',
          'Permisos',
        ]);
      },
      { email: 'admin@demo.test' },
    );
    await conPagina(
      async (p) => {
        await abrirHub(p);
        assert.deepEqual(await menu(p), ['Informes']);
      },
      { email: 'pablo.sanchez@demo.test' },
    );
  });

  test('a screen opened from the menu grows the window to its smallest size beside the menu and centres it', () =>
    conPagina(
      async (p) => {
        await abrirHub(p);
        const caja = () =>
          p.evaluate(() => {
            const v = window.prueba.escritorio.openedWindows[0];
            const c = v.containerBox();
            const b = v.getBounds();
            const rem = parseFloat(getComputedStyle(document.documentElement).fontSize);
            return {
              ...b,
              anchoRem: b.width / rem,
              altoRem: b.height / rem,
              centroX: b.left + b.width / 2 - c.width / 2,
              centroY: b.top + b.height / 2 - c.height / 2,
            };
          });
        await p.evaluate(() => {
          const v = window.prueba.escritorio.openedWindows[0];
          v.setBounds(0, 0, 400, 200);
        });
        assert.deepEqual([(await caja()).left, (await caja()).top], [0, 0]);
        await abrirEntrada(p, 'ORGANIZACION', 'org_empresa');
        await p.locator('quorvia-panel_empresa #nombre').waitFor();
        const despues = await caja();
        // The company editor's smallest size is 30rem by 24rem, beside the menu's 16rem and 1rem more.
        assert.ok(despues.anchoRem >= 47 && despues.altoRem >= 24, JSON.stringify(despues));
        assert.ok(Math.abs(despues.centroX) <= 2 && Math.abs(despues.centroY) <= 2, JSON.stringify(despues));
      },
      { email: 'admin@demo.test' },
    ));

  test('the notice of pending calendars marks the organisation header and the calendar entry, and goes with it', () =>
    conPagina(
      async (p) => {
        await abrirHub(p);
        await hub(p).locator('button[data-grupo="ORGANIZACION"]').click();
        const marcadas = () =>
          hub(p)
            .locator('nav button:has(quorvia-aviso[activo])')
            .evaluateAll((botones) => botones.map((b) => b.dataset.grupo ?? b.dataset.codigo));
        const avisar = (aviso) =>
          p.evaluate(
            (a) =>
              window.prueba.store.dispatch({ type: 'core/setAvisos', payload: { calendariosPendientes: a } }),
            aviso,
          );
        await avisar({ nivel: 1, mensaje: 'Falta el calendario de 2027' });
        await p.waitForFunction(
          () =>
            document
              .querySelector('quorvia-panel_administrar')
              .shadowRoot.querySelectorAll('quorvia-aviso[activo]').length === 2,
        );
        assert.deepEqual(await marcadas(), ['ORGANIZACION', 'org_calendario']);
        await avisar(null);
        await p.waitForFunction(
          () =>
            document
              .querySelector('quorvia-panel_administrar')
              .shadowRoot.querySelectorAll('quorvia-aviso[activo]').length === 0,
        );
      },
      { email: 'admin@demo.test' },
    ));

  test('work centres: a second and a third with an existing name get (1) and (2); the title names the screen', () =>
    conPagina(
      async (p, red) => {
        await abrirHub(p);
        await abrirEntrada(p, 'ORGANIZACION', 'org_centro_trabajo');
        const tag = 'yq-panel_centro_trabajo';
        await esperarLista(p, tag);
        assert.equal(await titulo(p), 'Administrar - Centro de trabajo');
        for (const esperado of ['Taller Zaragoza (1)', 'Taller Zaragoza (2)']) {
          await editor(p, tag).locator('#btnNuevo').click();
          await escribirEn(p, tag, 'nombre', 'Taller Zaragoza');
          await editor(p, tag).locator('#btnGuardar').click();
          await editor(p, tag).locator('kelo-list .row[selected]', { hasText: esperado }).waitFor();
        }
        const nombres = red.sim.simulador.estado.organizacion.centrosTrabajo.map((c) => c.nombre);
        assert.deepEqual(nombres.slice(-3), [
          'Taller Zaragoza',
          'Taller Zaragoza (1)',
          'Taller Zaragoza (2)',
        ]);
        assert.match(await hub(p).evaluate((e) => e.getEstadoRuta()), /^org_centro_trabajo\/\d+$/);
      },
      { email: 'admin@demo.test' },
    ));

  test('work centres: the context menu duplicates one as a unique name, disables two at once after the question; several selected leave the form read-only; the options sort', () =>
    conPagina(
      async (p, red) => {
        await abrirHub(p);
        await abrirEntrada(p, 'ORGANIZACION', 'org_centro_trabajo');
        const tag = 'yq-panel_centro_trabajo';
        await esperarLista(p, tag);
        const centros = editor(p, tag);
        const filaCentro = (texto) => centros.locator('kelo-list .row', { hasText: texto });
        const nombres = () => centros.evaluate((e) => e.lista.getData().map((c) => c.nombre));
        const menu = () =>
          p.locator('kelo-context_menu_item').evaluateAll((items) => items.map((i) => i.text));
        const simulados = () => red.sim.simulador.estado.organizacion.centrosTrabajo;
        const [primero, segundo] = await nombres();
        await filaCentro(primero).click({ button: 'right' });
        assert.deepEqual(await menu(), ['Duplicar...', 'Deshabilitar', 'Eliminar']);
        await p.locator('kelo-context_menu_item', { hasText: 'Duplicar' }).click();
        const caja = p.locator('kelo-textbox_panel');
        await caja.waitFor();
        assert.equal(await caja.evaluate((e) => e.value ?? e.text), `${primero} (1)`);
        await p.keyboard.press('Enter');
        await centros.locator('kelo-list .row[selected]', { hasText: `${primero} (1)` }).waitFor();
        const copia = simulados().at(-1);
        const original = simulados().find((c) => c.nombre === primero);
        assert.equal(copia.nombre, `${primero} (1)`);
        assert.equal(copia.provincia, original.provincia);
        assert.notEqual(copia.idCentroTrabajo, original.idCentroTrabajo);
        // Two selected: the form is read-only; the context menu disables both after one question.
        await filaCentro(segundo).click({ modifiers: ['Control'] });
        assert.equal(await centros.locator('kelo-input_text#nombre').evaluate((e) => e.disabled), true);
        await filaCentro(segundo).click({ button: 'right' });
        await p.locator('kelo-context_menu_item', { hasText: 'Deshabilitar' }).click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.match(await textoCaja(p), /2 registros/);
        await responder(p, 'NO');
        assert.ok(simulados().every((c) => c.habilitado));
        // The options menu sorts by name, Z to A.
        await centros.locator('#btnOpciones').click();
        await p.locator('kelo-context_menu_item', { hasText: 'Ordenar de mayor a menor' }).hover();
        await p.locator('kelo-context_menu_item', { hasText: /^\s*Nombre\s*$/ }).click();
        const ordenados = await nombres();
        assert.deepEqual(
          ordenados,
          [...ordenados].sort((a, b) => b.localeCompare(a)),
        );
        // Exported as shown: the sheet's columns, then the centres in the list's order.
        await centros.locator('#btnOpciones').click();
        await p.locator('kelo-context_menu_item', { hasText: 'Exportar a Excel' }).click();
        await p.waitForFunction(() => window.__descargas.length === 1);
        const [descarga] = await p.evaluate(() => window.__descargas);
        const lineas = descarga.content.split('\r\n').map((l) => l.split(';'));
        assert.deepEqual(lineas[0].slice(0, 3), ['Nombre', 'Dirección', 'Código postal']);
        assert.deepEqual(
          lineas.slice(1).map((l) => l[0].replace(/^"|"$/g, '')),
          ordenados,
        );
      },
      { email: 'admin@demo.test' },
    ));

  test('work types: under their departments in the tree’s order, headers not selectable and gone while searching; a move out of the former department’s branch asks first', () =>
    conPagina(
      async (p, red) => {
        await abrirHub(p);
        await abrirEntrada(p, 'ORGANIZACION', 'org_tipo_trabajo');
        const tag = 'quorvia-panel_tipo_trabajo';
        await esperarLista(p, tag);
        const tipos = editor(p, tag);
        const lista = () =>
          tipos.evaluate((e) =>
            e.lista.getData().map((t) => (t.idTipoTrabajo < 0 ? `[${t.nombre}]` : t.nombre)),
          );
        assert.deepEqual(await lista(), [
          '[Administración]',
          'Contabilidad',
          '[Recursos Humanos]',
          '[Comercial]',
          'Preventa',
          '[Dirección]',
          '[Ingeniería]',
          'Cálculo de estructuras',
          'Diseño mecánico',
          '[Calidad]',
          'Auditoría interna',
          '[Proyectos]',
          'Dirección de obra',
          'Gestión de proyecto',
        ]);
        await tipos.locator('kelo-list .row', { hasText: 'Recursos Humanos' }).click();
        assert.equal(await tipos.evaluate((e) => e.idSeleccionada), 0);
        await tipos.locator('#buscar').click();
        await p.keyboard.type('dire');
        for (let i = 0; i < 50 && (await lista()).length !== 1; i++) await p.waitForTimeout(100);
        assert.deepEqual(await lista(), ['Dirección de obra']);
        // Dirección de obra from Proyectos to Calidad leaves Proyectos' branch: asked. Diseño mecánico from
        // Ingeniería to Proyectos stays inside Ingeniería's: not asked; then on to Comercial, asked.
        await tipos.locator('kelo-list .row', { hasText: 'Dirección de obra' }).click();
        await tipos.evaluate((e) => e.poner('idDepartamento', 5));
        await tipos.locator('#btnGuardar').click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.match(await textoCaja(p), /podría alterar el departamento/i);
        await responder(p, 'NO');
        await tipos.evaluate((e) => e.deshacer());
        await tipos.locator('#buscar').click();
        await p.keyboard.press('Control+A');
        await p.keyboard.press('Backspace');
        for (let i = 0; i < 50 && (await lista()).length === 1; i++) await p.waitForTimeout(100);
        await tipos.locator('kelo-list .row', { hasText: 'Diseño mecánico' }).click();
        await tipos.evaluate((e) => e.poner('idDepartamento', 4));
        await tipos.locator('#btnGuardar').click();
        await p.waitForFunction(() =>
          window.prueba.store
            .getState()
            .organizacion.tiposTrabajo.some((t) => t.idTipoTrabajo === 1 && t.idDepartamento === 4),
        );
        assert.equal(await p.locator('kelo-messagebox_panel').count(), 0);
        await tipos.evaluate((e) => e.poner('idDepartamento', 7));
        red.peticiones.length = 0;
        await tipos.locator('#btnGuardar').click();
        await p.waitForSelector('kelo-messagebox_panel');
        await responder(p, 'NO');
        assert.deepEqual(
          red.peticiones.filter((r) => r.method === 'PUT'),
          [],
        );
      },
      { email: 'admin@demo.test' },
    ));

  test('leaving a screen with pending edits asks first; closing the question keeps the screen and the edit', () =>
    conPagina(
      async (p) => {
        await abrirHub(p);
        await abrirEntrada(p, 'ORGANIZACION', 'org_perfiles');
        await esperarLista(p, 'quorvia-panel_perfil');
        await escribirEn(p, 'quorvia-panel_perfil', 'nombre', 'Delineante');
        await abrirEntrada(p, undefined, 'org_departamento');
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(await textoCaja(p), '¿Desea guardar los cambios?');
        await cerrarCaja(p);
        await p.waitForFunction(() => !document.querySelector('kelo-messagebox_panel'));
        assert.equal(await editor(p, 'quorvia-panel_perfil').count(), 1);
        assert.equal(
          await editor(p, 'quorvia-panel_perfil')
            .locator('#nombre')
            .evaluate((e) => e.value),
          'Delineante',
        );
        await abrirEntrada(p, undefined, 'org_departamento');
        await responder(p, 'NO');
        await esperarLista(p, 'quorvia-panel_departamento');
        assert.equal(await titulo(p), 'Administrar - Departamento');
      },
      { email: 'admin@demo.test' },
    ));

  const TAG_DEP = 'quorvia-panel_departamento';
  const abrirDepartamentos = (p) =>
    p.evaluate(async () => {
      const Clase = await window.prueba.cargarDepartamentos();
      await window.prueba.abrirVentana(() => Clase.getWindow());
    });
  const dep = (p) => p.locator(TAG_DEP);
  const filasDep = (p) => dep(p).locator('kelo-list .row');

  test('departments: a list in the tree’s order still offers its export and import in the options menu, and no sorting', () =>
    conPagina(
      async (p) => {
        await abrirDepartamentos(p);
        await esperarLista(p, TAG_DEP);
        await dep(p).locator('#btnOpciones').click();
        await p.locator('kelo-context_menu').waitFor();
        const entradas = await p
          .locator('kelo-context_menu kelo-context_menu_item')
          .evaluateAll((items) => items.map((i) => i.text));
        assert.deepEqual(entradas, ['Exportar a Excel', 'Importar']);
        await p.locator('kelo-context_menu_item', { hasText: 'Importar' }).click();
        await p.locator('yq-wizard_importacion').waitFor();
        assert.equal(
          await p.locator('yq-wizard_importacion').evaluate((w) => w.controlador.definicion.tipo),
          'DEPARTAMENTO',
        );
      },
      { email: 'admin@demo.test' },
    ));

  test('departments: the tree in order and indented; required name; a subtree moved too deep is refused and nothing is sent', () =>
    conPagina(
      async (p, red) => {
        await abrirDepartamentos(p);
        await esperarLista(p, TAG_DEP);
        const orden = await dep(p).evaluate((e) => e.lista.getData().map((d) => d.nombre));
        assert.deepEqual(orden.slice(0, 3), ['Administración', 'Recursos Humanos', 'Comercial']);
        const sangria = await filasDep(p)
          .filter({ hasText: 'Recursos Humanos' })
          .locator('span[style*="padding-left"]')
          .evaluate((s) => s.style.paddingLeft);
        assert.equal(sangria, '0.7rem');
        await dep(p).locator('#btnNuevo').click();
        await dep(p).locator('#btnGuardar').click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(await textoCaja(p), "El campo ''Nombre'' es obligatorio");
        await responder(p, 'OK');
        // A new department under Recursos Humanos (level 2), then Ingeniería (two levels) under it: 2 + 2 + 1 = 5.
        await escribirEn(p, TAG_DEP, 'nombre', 'Selección');
        await dep(p).evaluate((e) => e.poner('padre', 6));
        await dep(p).locator('#btnGuardar').click();
        await p.waitForFunction((t) => document.querySelector(t).idSeleccionada > 0, TAG_DEP);
        const seleccion = await dep(p).evaluate((e) => e.idSeleccionada);
        await filasDep(p).filter({ hasText: 'Ingeniería' }).click();
        await dep(p).evaluate((e, id) => e.poner('padre', id), seleccion);
        red.peticiones.length = 0;
        await dep(p).locator('#btnGuardar').click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(await textoCaja(p), 'El anidamiento máximo permitido es de 4');
        await responder(p, 'OK');
        assert.deepEqual(
          red.peticiones.filter((r) => r.method === 'PUT'),
          [],
        );
        const ingenieria = red.sim.simulador.estado.organizacion.departamentos.find(
          (d) => d.idDepartamento === 3,
        );
        assert.equal(ingenieria.padre, 0);
      },
      { email: 'admin@demo.test' },
    ));

  test('departments: the person in charge taken from one and given to two from the context menu, only to a manager; the expense notice while one has none; Ctrl+S saves', () =>
    conPagina(
      async (p, red) => {
        await abrirDepartamentos(p);
        await esperarLista(p, TAG_DEP);
        const departamentos = red.sim.simulador.estado.organizacion.departamentos;
        const responsables = () =>
          [5, 7].map((id) => departamentos.find((d) => d.idDepartamento === id).responsable);
        const filaDep = (nombre) => filasDep(p).filter({ hasText: nombre });
        const aviso = dep(p).locator('#avisoGastos');
        const menu = () =>
          p.locator('kelo-context_menu_item').evaluateAll((items) => items.map((i) => i.text));
        await filaDep('Comercial').click();
        assert.equal(await aviso.count(), 0);
        await filaDep('Comercial').click({ button: 'right' });
        assert.deepEqual(await menu(), [
          'Duplicar...',
          'Deshabilitar',
          'Asignar Responsable...',
          'Quitar responsable',
          'Eliminar',
        ]);
        await p.locator('kelo-context_menu_item', { hasText: 'Quitar responsable' }).click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(
          await textoCaja(p),
          'Se va a quitar el responsable asignado. ¿Está seguro de querer continuar?',
        );
        await responder(p, 'YES');
        // The company's expense chain has the note owner's supervisor validate.
        await aviso.waitFor();
        assert.equal((await aviso.textContent()).trim(), 'Notas de gastos: Debe definir un responsable');
        assert.deepEqual(responsables(), [3, 0]);
        await p.evaluate(() => {
          const { store } = window.prueba;
          const equipo = store.getState().gastos.equipo;
          store.dispatch({
            type: 'gastos/setEquipoGastos',
            payload: { ...equipo, tipoValidador: 'USUARIO', idValidador: 4 },
          });
        });
        await aviso.waitFor({ state: 'detached' });

        // Two departments, then someone who is not a manager: refused after the question, nothing sent.
        await filaDep('Calidad').click({ modifiers: ['Control'] });
        const elegir = async (filtro) => {
          await filaDep('Calidad').click({ button: 'right' });
          await p.locator('kelo-context_menu_item', { hasText: 'Asignar Responsable' }).click();
          const picker = p.locator('yq-panel_seleccion_personal');
          await picker.locator('#buscar').click();
          await p.keyboard.type(filtro);
          await p.waitForFunction(
            () => document.querySelector('yq-panel_seleccion_personal').lista.getData().length === 1,
          );
          await picker.locator('#lista .row').first().dblclick();
        };
        red.peticiones.length = 0;
        await elegir('navarro@');
        await p.waitForSelector('kelo-messagebox_panel');
        assert.match(await textoCaja(p), /^Para asignar a Raúl[^]*¿Desea modificar el rol/);
        await responder(p, 'NO');
        await p.locator('kelo-messagebox_panel .text', { hasText: 'Cambios anulados' }).waitFor();
        await responder(p, 'OK');
        assert.deepEqual(
          red.peticiones.filter((r) => r.method === 'PUT'),
          [],
        );
        await elegir('sergio');
        await p.waitForFunction(() =>
          document
            .querySelector('quorvia-panel_departamento')
            .entidades.filter((d) => [5, 7].includes(d.idDepartamento))
            .every((d) => d.responsable === 8),
        );
        assert.deepEqual(responsables(), [8, 8]);

        // One department and the keyboard's save.
        await filaDep('Comercial').click();
        await escribirEn(p, TAG_DEP, 'nombre', 'Ventas');
        await p.keyboard.press('Control+S');
        await p.waitForFunction((t) => document.querySelector(t).getEntidad(7)?.nombre === 'Ventas', TAG_DEP);
        assert.equal(departamentos.find((d) => d.idDepartamento === 7).nombre, 'Ventas');
      },
      { email: 'admin@demo.test' },
    ));

  test('departments: delegates are added from the picker without the current ones, removed, and kept by the server', () =>
    conPagina(
      async (p, red) => {
        await abrirDepartamentos(p);
        await esperarLista(p, TAG_DEP);
        await filasDep(p).filter({ hasText: 'Comercial' }).click();
        const caja = dep(p).locator('quorvia-delegados_departamento');
        const nombres = () =>
          caja
            .locator('kelo-list .row')
            .allTextContents()
            .then((t) => t.map((x) => x.trim()));
        const id = await dep(p).evaluate((e) => e.idSeleccionada);
        assert.deepEqual(await nombres(), []);
        const elegir = async (filtro) => {
          await caja.locator('#btnAnadirDelegado').click();
          const picker = p.locator('yq-panel_seleccion_personal');
          await picker.waitFor();
          await picker.locator('#buscar').click();
          await p.keyboard.type(filtro);
          await p.waitForFunction(
            () => document.querySelector('yq-panel_seleccion_personal').lista.getData().length === 1,
          );
          await picker.locator('#lista .row').first().dblclick();
        };
        await elegir('sanchez@');
        await caja.locator('kelo-list .row', { hasText: 'Pablo' }).waitFor();
        await elegir('navarro@');
        await caja.locator('kelo-list .row', { hasText: 'Raúl' }).waitFor();
        // Pablo is not offered again.
        await caja.locator('#btnAnadirDelegado').click();
        const picker = p.locator('yq-panel_seleccion_personal');
        await picker.waitFor();
        assert.equal(await picker.evaluate((e) => e.lista.getData().some((x) => x.idPersonal === 6)), false);
        await p.evaluate(() => window.prueba.escritorio.openedWindows.at(-1).requestClose());
        await caja.locator('kelo-list .row', { hasText: 'Pablo' }).click();
        await caja.locator('#btnQuitarDelegado').click();
        await p.waitForFunction(
          () =>
            document
              .querySelector('quorvia-panel_departamento')
              .shadowRoot.querySelector('quorvia-delegados_departamento').delegados.length === 1,
        );
        const servidor = await red.pedir({
          url: `${red.url}/QuorviaWeb/restkelo/org/departamento/delegado/${id}`,
          method: 'GET',
        });
        assert.deepEqual(JSON.parse(servidor.cuerpo), [9]);
      },
      { email: 'admin@demo.test' },
    ));

  test('a profile in use is not deleted: the server’s reason is shown and the profile stays', () =>
    conPagina(
      async (p, red) => {
        await abrirHub(p);
        await abrirEntrada(p, 'ORGANIZACION', 'org_perfiles');
        const perfiles = editor(p, 'quorvia-panel_perfil');
        await esperarLista(p, 'quorvia-panel_perfil');
        await perfiles.locator('kelo-list .row', { hasText: 'Ingeniero/a júnior' }).click();
        await perfiles.locator('#btnEliminar').click();
        await responder(p, 'YES');
        await p.locator('kelo-messagebox_panel .text', { hasText: 'No se ha podido eliminar' }).waitFor();
        assert.match(await textoCaja(p), /no se puede eliminar porque está en uso \(\d+ personas\)/);
        await responder(p, 'OK');
        assert.ok(red.sim.simulador.estado.organizacion.perfiles.some((x) => x.idPerfil === 2));
        assert.ok(await perfiles.evaluate((e) => e.getEntidad(2) !== undefined));
      },
      { email: 'admin@demo.test' },
    ));

  test('without the right the department editor is read-only: nothing is sent, nothing is asked', () =>
    conPagina(
      async (p, red) => {
        await abrirDepartamentos(p);
        await esperarLista(p, TAG_DEP);
        await filasDep(p).filter({ hasText: 'Comercial' }).click();
        assert.equal(
          await dep(p)
            .locator('kelo-input_text#nombre')
            .evaluate((e) => e.disabled),
          true,
        );
        assert.equal(
          await dep(p)
            .locator('#btnGuardar')
            .evaluate((e) => e.hasAttribute('disabled')),
          true,
        );
        red.peticiones.length = 0;
        await dep(p).evaluate(async (e) => {
          e.poner('nombre', 'Otro');
          await e.nuevo();
          await e.eliminar();
        });
        assert.equal(await dep(p).evaluate((e) => e.guardar()), false);
        assert.equal(await p.locator('kelo-messagebox_panel').count(), 0);
        assert.deepEqual(
          red.peticiones.filter((r) => r.method !== 'GET'),
          [],
        );
      },
      { email: 'javier.ruiz@demo.test' },
    ));

  const TAG_EMP = 'quorvia-panel_empresa';
  const emp = (p) => p.locator(TAG_EMP);
  const valorEmp = (p, id) =>
    emp(p)
      .locator(`#${id}`)
      .evaluate((e) => e.value);

  test('the company: a change from elsewhere keeps what the user typed; absences off and the policy saved, the menu follows', () =>
    conPagina(
      async (p, red) => {
        await abrirHub(p);
        await abrirEntrada(p, 'ORGANIZACION', 'org_empresa');
        await emp(p).locator('#nombre').waitFor();
        assert.equal(await titulo(p), 'Administrar - Empresa');
        assert.equal(await valorEmp(p, 'nombre'), 'Ingeniería Demo Ebro S.L.');
        assert.equal(await emp(p).locator('#husoHorario').textContent(), 'GMT+1');
        await escribirEn(p, TAG_EMP, 'nombre', 'Ebro Ingenieros');
        // Another administrator changes the description and the name meanwhile.
        await p.evaluate(() => {
          const { store } = window.prueba;
          const empresa = store.getState().core.empresa;
          store.dispatch({
            type: 'core/setEmpresa',
            payload: { ...empresa, nombre: 'Otro nombre', descripcion: 'Nueva descripción' },
          });
        });
        await p.waitForFunction(
          (t) =>
            document.querySelector('quorvia-panel_administrar').shadowRoot.querySelector(t).empresa
              .descripcion === 'Nueva descripción',
          TAG_EMP,
        );
        assert.equal(await valorEmp(p, 'nombre'), 'Ebro Ingenieros');
        await emp(p).locator('#habilitarAusencias').click();
        assert.match(
          await emp(p)
            .locator('.interruptor', { has: p.locator('#habilitarAusencias') })
            .textContent(),
          /Deshabilitado/,
        );
        await emp(p)
          .locator('#politicaSegundoFactor')
          .evaluate((s) => s.setValue('OBLIGATORIO'));
        await emp(p).locator('#btnGuardar').click();
        await p.waitForFunction(
          (t) =>
            !document.querySelector('quorvia-panel_administrar').shadowRoot.querySelector(t).existenCambios(),
          TAG_EMP,
        );
        const estado = red.sim.simulador.estado;
        assert.equal(estado.empresa.nombre, 'Ebro Ingenieros');
        assert.equal(estado.empresa.descripcion, 'Nueva descripción');
        assert.equal(estado.empresa.idPublico, 'DEMO-EBRO');
        assert.deepEqual(
          { ...estado.organizacion.configuracion },
          { id: 1, habilitarAusencias: false, politicaSegundoFactor: 'OBLIGATORIO' },
        );
        // The organisation group no longer offers absences.
        await p.waitForFunction(
          () =>
            ![
              ...document
                .querySelector('quorvia-panel_administrar')
                .shadowRoot.querySelectorAll('nav button'),
            ].some((b) => b.dataset.codigo === 'org_supervisar_ausencias'),
        );
        // Nothing pending: another screen opens without a question.
        await abrirEntrada(p, undefined, 'org_perfiles');
        await esperarLista(p, 'quorvia-panel_perfil');
        assert.equal(await p.locator('kelo-messagebox_panel').count(), 0);
      },
      { email: 'admin@demo.test' },
    ));

  test('the company: a blank name is refused and nothing is sent; without the right the form is read-only', async () => {
    const abrirEmpresa = (p) =>
      p.evaluate(async () => {
        const Clase = await window.prueba.cargarEmpresa();
        await window.prueba.abrirVentana(() => Clase.getWindow());
      });
    await conPagina(
      async (p, red) => {
        await abrirEmpresa(p);
        await escribirEn(p, TAG_EMP, 'nombre', '   ');
        red.peticiones.length = 0;
        await emp(p).locator('#btnGuardar').click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(await textoCaja(p), "El campo ''Nombre'' es obligatorio");
        await responder(p, 'OK');
        assert.deepEqual(
          red.peticiones.filter((r) => r.method !== 'GET'),
          [],
        );
        assert.equal(red.sim.simulador.estado.empresa.nombre, 'Ingeniería Demo Ebro S.L.');
      },
      { email: 'admin@demo.test' },
    );
    await conPagina(
      async (p, red) => {
        await abrirEmpresa(p);
        for (const id of ['nombre', 'habilitarAusencias', 'politicaSegundoFactor'])
          assert.equal(
            await emp(p)
              .locator(`#${id}`)
              .evaluate((e) => e.disabled),
            true,
            id,
          );
        assert.equal(await emp(p).locator('#btnGuardar').count(), 0);
        red.peticiones.length = 0;
        assert.equal(
          await emp(p).evaluate(async (e) => {
            e.ponerEmpresa('nombre', 'Otro');
            return e.guardar();
          }),
          false,
        );
        assert.equal(await emp(p).evaluate((e) => e.guardarCambiosPreguntando()), true);
        assert.deepEqual(
          red.peticiones.filter((r) => r.method !== 'GET'),
          [],
        );
      },
      { email: 'javier.ruiz@demo.test' },
    );
  });

  test('the company: the logo is refused when not an image of a kind taken or over 800 KB; an image goes up and shows, and deleting it brings back the generic logo', () =>
    conPagina(
      async (p, red) => {
        await p.evaluate(async () => {
          const Clase = await window.prueba.cargarEmpresa();
          await window.prueba.abrirVentana(() => Clase.getWindow());
        });
        const logo = emp(p).locator('yq-panel_logo');
        const imagen = logo.locator('img#imagen');
        const guardado = () => red.sim.simulador.estado.logoEmpresa;
        const PNG = Buffer.from(
          'iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNk+M9QDwADhgGAWjR9awAAAABJRU5ErkJggg==',
          'base64',
        );
        assert.equal(await imagen.count(), 0);
        const RECHAZOS = [
          [
            { name: 'notas.txt', mimeType: 'text/plain', buffer: Buffer.from('hola') },
            'Seleccione un archivo con formato JPG, PNG, GIF o BMP',
          ],
          [
            { name: 'grande.png', mimeType: 'image/png', buffer: Buffer.concat([PNG, Buffer.alloc(819200)]) },
            'El tamaño máximo permitido es de 800 KB',
          ],
        ];
        for (const [archivo, aviso] of RECHAZOS) {
          await emp(p).locator('#archivoLogo').setInputFiles(archivo);
          await p.waitForSelector('kelo-messagebox_panel');
          assert.equal(await textoCaja(p), aviso);
          await responder(p, 'OK');
        }
        assert.equal(guardado(), undefined);
        await emp(p)
          .locator('#archivoLogo')
          .setInputFiles({ name: 'logo.png', mimeType: 'image/png', buffer: PNG });
        await p.waitForFunction(
          () =>
            document
              .querySelector('quorvia-panel_empresa')
              .shadowRoot.querySelector('yq-panel_logo')
              .shadowRoot.querySelector('img#imagen')?.naturalWidth === 1,
        );
        assert.equal(Buffer.from(guardado().datos, 'base64').equals(PNG), true);
        await emp(p).locator('#btnBorrarLogo').click();
        await imagen.waitFor({ state: 'detached' });
        assert.equal(guardado(), undefined);
      },
      { email: 'admin@demo.test' },
    ));

  describe('the time-zone picker', () => {
    const TAG_ZH = 'quorvia-panel_seleccion_zona_horaria';
    const zh = (p) => p.locator(TAG_ZH);
    const enLista = (p) =>
      zh(p)
        .locator('kelo-select#zona')
        .evaluate((s) => s.getNumValue(99));
    const marcadas = (p) =>
      zh(p)
        .locator('#mapa g.seleccionado')
        .evaluateAll((gs) => gs.map((g) => g.id));
    const elegirEnLista = (p, zona) =>
      zh(p)
        .locator('kelo-select#zona')
        .evaluate((s, z) => s.setValue(z), zona);

    test('the map marks the zone of the offset given and of the one chosen in the list; a double click on a zone answers it', () =>
      conPagina(async (p) => {
        const estado = await p.evaluateHandle(() =>
          window.prueba.iniciarOperacion(async () => {
            const { QuorviaPanelSeleccionZonaHoraria } = await window.prueba.cargarZonaHoraria();
            return QuorviaPanelSeleccionZonaHoraria.show(-3);
          }),
        );
        await zh(p).locator('#mapa svg').waitFor();
        assert.equal(await zh(p).locator('#mapa g.zona').count(), 24);
        assert.deepEqual([await enLista(p), await marcadas(p)], [-3, ['tz_m03']]);
        assert.equal(
          await zh(p).locator('label').textContent(),
          'Indique la zona horaria principal de la empresa',
        );
        await elegirEnLista(p, 0);
        assert.deepEqual(await marcadas(p), ['tz_p00']);
        await zh(p).locator('#tz_p05').dblclick();
        await p.waitForFunction((e) => e.respondido, estado);
        assert.equal((await estado.jsonValue()).valor, 5);
      }));

    test('the company editor: with the map unreadable the list starts on the stored zone, so accepting keeps it; a zone chosen is saved, a cancelled choice changes nothing', () =>
      conPagina(
        async (p, red) => {
          const avisos = [];
          p.on('console', (m) => m.type() === 'warning' && avisos.push(m.text()));
          await p.evaluate(async () => {
            const { YqPanelSeleccionZonaHoraria } = await window.prueba.cargarZonaHoraria();
            YqPanelSeleccionZonaHoraria.registrarSvgUrl('/no-existe/zonas.svg');
            const Clase = await window.prueba.cargarEmpresa();
            await window.prueba.abrirVentana(() => Clase.getWindow());
          });
          const boton = emp(p).locator('#husoHorario');
          assert.equal(await boton.textContent(), 'GMT+1');
          await boton.click();
          await zh(p).waitFor();
          await p.waitForFunction((a) => a.length > 0, avisos);
          assert.deepEqual(avisos, [
            '[TZ] No se ha podido cargar el mapa de zonas horarias (404): /no-existe/zonas.svg',
          ]);
          assert.equal(await zh(p).locator('#mapa svg').count(), 0);
          assert.equal(await enLista(p), 1);
          await zh(p).locator('kelo-button.confirm').click();
          await zh(p).waitFor({ state: 'detached' });
          assert.equal(await boton.textContent(), 'GMT+1');
          assert.equal(await emp(p).evaluate((e) => e.existenCambios()), false);

          await boton.click();
          await elegirEnLista(p, -3);
          await zh(p).locator('kelo-button.confirm').click();
          assert.equal(await boton.textContent(), 'GMT-3');
          await boton.click();
          await elegirEnLista(p, 7);
          await zh(p).locator('kelo-button.cancel').click();
          await zh(p).waitFor({ state: 'detached' });
          assert.equal(await boton.textContent(), 'GMT-3');
          await emp(p).locator('#btnGuardar').click();
          await p.waitForFunction(() => window.prueba.store.getState().core.empresa.zonaHoraria === -3);
          assert.equal(red.sim.simulador.estado.empresa.zonaHoraria, -3);
        },
        { email: 'admin@demo.test' },
      ));
  });

  const TAG_PER = 'quorvia-panel_personal';
  const per = (p) => p.locator(TAG_PER);
  const NUEVA = {
    email: 'nuria.vidal@demo.test',
    nombre: 'Nuria',
    idPerfil: 2,
    idCentroTrabajo: 1,
    idDepartamento: 4,
  };
  const CASOS_PERSONA = [
    // case, what differs from a good new person, the warning, whether the e-mail question comes first
    ['no e-mail', { email: '' }, "El campo ''Email'' es obligatorio", false],
    [
      'an e-mail without domain',
      { email: 'nuria@' },
      'El email indicado no tiene un formato correcto.',
      false,
    ],
    ['no department', { idDepartamento: 0 }, "El campo ''Departamento'' es obligatorio", false],
    [
      'an e-mail someone else has, in other letters',
      { email: 'ANA@demo.test' },
      'No se ha podido guardar.\nYa existe un usuario con el email ANA@demo.test',
      true,
    ],
  ];
  for (const [caso, cambio, aviso, pregunta] of CASOS_PERSONA)
    test(`a new person with ${caso} is refused with its warning; nobody is added and the form keeps it`, () =>
      conPagina(
        async (p, red) => {
          await p.evaluate(async () => {
            const Clase = await window.prueba.cargarPersonal();
            await window.prueba.abrirVentana(() => Clase.getWindow());
          });
          await esperarLista(p, TAG_PER);
          const antes = red.sim.simulador.estado.personas.length;
          await per(p).evaluate(
            (e, datos) => {
              for (const [campo, valor] of Object.entries(datos)) e.poner(campo, valor);
            },
            { ...NUEVA, ...cambio },
          );
          await per(p).locator('#btnGuardar').click();
          if (pregunta) {
            assert.match(await textoCaja(p), /clave automática/);
            await responder(p, 'NO');
            await p.locator('kelo-messagebox_panel .text', { hasText: 'No se ha podido' }).waitFor();
          } else await p.waitForSelector('kelo-messagebox_panel');
          assert.equal(await textoCaja(p), aviso);
          await responder(p, 'OK');
          assert.equal(red.sim.simulador.estado.personas.length, antes);
          assert.equal(
            await per(p).evaluate((e) => e.recogerDatosCampos().email),
            cambio.email ?? NUEVA.email,
          );
        },
        { email: 'admin@demo.test' },
      ));

  const FECHAS_EFECTO = [
    // case, the person, what changes, the question, how it is answered, the date sent (none: nothing sent)
    ['a move to another department', 'Ana', { idDepartamento: 2 }, 'del cambio', 'dia 1', '2026-03-01'],
    ['a new profile', 'Ana', { idPerfil: 3 }, 'del cambio de perfil', 'cerrar', undefined],
    ['a new rate', 'Ana', { tarifa: 41 }, 'del cambio de tarifa', 'aceptar', '2026-03-02'],
    ['a move of someone hired today', 'Pablo', { idDepartamento: 2 }, undefined, undefined, '2026-03-02'],
    ['a new surname', 'Ana', { apellido2: 'Ortega' }, undefined, undefined, '0'],
  ];
  for (const [caso, quien, cambio, pregunta, respuesta, fecha] of FECHAS_EFECTO)
    test(`people: ${caso} ${pregunta ? 'asks for the day it applies from' : 'is sent without a question'}`, () =>
      conPagina(
        async (p, red) => {
          await p.evaluate(async () => {
            const Clase = await window.prueba.cargarPersonal();
            await window.prueba.abrirVentana(() => Clase.getWindow());
          });
          await esperarLista(p, TAG_PER);
          // Pablo was hired today.
          await p.evaluate(() => {
            const { store } = window.prueba;
            const pablo = store.getState().core.personal.find((x) => x.idPersonal === 6);
            store.dispatch({ type: 'core/updatePersonal', payload: { ...pablo, fechaAlta: '2026-03-02' } });
          });
          await per(p).locator('kelo-list .row', { hasText: quien }).click();
          red.peticiones.length = 0;
          await per(p).evaluate((e, datos) => {
            for (const [campo, valor] of Object.entries(datos)) e.poner(campo, valor);
          }, cambio);
          await per(p).locator('#btnGuardar').click();
          if (pregunta) {
            const caja = p.locator('kelo-datebox_panel');
            await caja.locator('kelo-calendar').waitFor();
            assert.equal(await caja.evaluate((e) => e.message), `Indique la fecha de efecto ${pregunta}`);
            // Ana was hired in 2021: nothing after today may be chosen.
            assert.equal(await caja.locator('.days button:not(.out)', { hasText: /^\s*3\s*$/ }).count(), 0);
            if (respuesta === 'dia 1')
              await caja.locator('.days button:not(.out)', { hasText: /^\s*1\s*$/ }).dblclick();
            else if (respuesta === 'aceptar') await caja.locator('kelo-button').click();
            else {
              await cerrarCaja(p);
              await p.locator('kelo-messagebox_panel .text', { hasText: 'Operación cancelada' }).waitFor();
              await responder(p, 'OK');
            }
          }
          if (fecha)
            await p.waitForFunction(
              (id) => window.prueba.store.getState().core.personal.find((x) => x.idPersonal === id),
              quien === 'Ana' ? 2 : 6,
            );
          await p.waitForTimeout(fecha ? 300 : 100);
          assert.deepEqual(
            red.peticiones
              .filter((r) => r.method === 'PUT')
              .map((r) => r.ruta.replace(/^.*\/personal\//, '')),
            fecha ? [fecha] : [],
          );
        },
        { email: 'admin@demo.test' },
      ));

  test('people: an automatic password mailed to the chosen person after the question; her second factor reset, never one’s own', () =>
    conPagina(
      async (p, red) => {
        await p.evaluate(async () => {
          const Clase = await window.prueba.cargarPersonal();
          await window.prueba.abrirVentana(() => Clase.getWindow());
        });
        await esperarLista(p, TAG_PER);
        await per(p).locator('kelo-list .row', { hasText: 'admin@demo.test' }).click();
        assert.equal(
          await per(p)
            .locator('#btnSegundoFactor')
            .evaluate((b) => b.hasAttribute('disabled')),
          true,
        );
        await per(p).locator('kelo-list .row', { hasText: 'ana@demo.test' }).click();
        const correos = () => red.sim.simulador.estado.correos.map((c) => c.para);
        const antes = correos().length;
        await per(p).locator('#btnClaveAutomatica').click();
        await p.waitForSelector('kelo-messagebox_panel');
        assert.match(
          await textoCaja(p),
          /Se generará una nueva clave[^]*¿Está seguro de querer continuar\?$/,
        );
        await responder(p, 'NO');
        assert.equal(correos().length, antes);
        await per(p).locator('#btnClaveAutomatica').click();
        await responder(p, 'YES');
        await p.locator('kelo-messagebox_panel .text', { hasText: 'Clave cambiada con éxito' }).waitFor();
        await responder(p, 'OK');
        assert.deepEqual(correos().slice(antes), ['ana@demo.test']);
        red.peticiones.length = 0;
        await per(p).locator('#btnSegundoFactor').click();
        await p.waitForSelector('kelo-messagebox_panel');
        await responder(p, 'YES');
        await p
          .locator('kelo-messagebox_panel .text', { hasText: 'Verificación en dos pasos restablecida' })
          .waitFor();
        assert.deepEqual(
          red.peticiones.filter((r) => r.method === 'DELETE').map((r) => r.ruta.split('/core/').pop()),
          ['segundoFactor/2'],
        );
      },
      { email: 'admin@demo.test' },
    ));

  test('people: the context menu gives two people a supervisor from the picker and takes it away, resets both passwords, and opens one person’s absences', () =>
    conPagina(
      async (p, red) => {
        await p.evaluate(async () => {
          const Clase = await window.prueba.cargarPersonal();
          await window.prueba.abrirVentana(() => Clase.getWindow());
        });
        await esperarLista(p, TAG_PER);
        const estado = red.sim.simulador.estado;
        const supervisores = () => [2, 9].map((id) => estado.persona(id).supervisor);
        const filaPer = (email) => per(p).locator('kelo-list .row', { hasText: email });
        const menu = () =>
          p.locator('kelo-context_menu_item').evaluateAll((items) => items.map((i) => i.text));
        const elegirEnMenu = (texto) =>
          p.locator('kelo-context_menu_item', { hasText: new RegExp(`^\\s*${texto}\\s*$`) }).click();
        await filaPer('ana@demo.test').click();
        await filaPer('raul.navarro@demo.test').click({ modifiers: ['Control'] });
        await filaPer('raul.navarro@demo.test').click({ button: 'right' });
        assert.deepEqual(await menu(), [
          'Dar de baja',
          'Asignar supervisor',
          'Quitar supervisor',
          'Restablecer clave',
          'Eliminar',
        ]);
        await elegirEnMenu('Asignar supervisor');
        const picker = p.locator('yq-panel_seleccion_personal');
        await picker.waitFor();
        // The chosen people are not offered as their own supervisor.
        assert.deepEqual(
          await picker.evaluate((e) => e.lista.getData().filter((x) => [2, 9].includes(x.idPersonal))),
          [],
        );
        await picker.locator('#buscar').click();
        await p.keyboard.type('sergio');
        await p.waitForFunction(
          () => document.querySelector('yq-panel_seleccion_personal').lista.getData().length === 1,
        );
        await picker.locator('#lista .row').first().dblclick();
        await p.waitForFunction(() =>
          [2, 9].every(
            (id) =>
              window.prueba.store.getState().core.personal.find((x) => x.idPersonal === id).supervisor === 8,
          ),
        );
        assert.deepEqual(supervisores(), [8, 8]);

        await filaPer('raul.navarro@demo.test').click({ button: 'right' });
        await elegirEnMenu('Quitar supervisor');
        await p.waitForSelector('kelo-messagebox_panel');
        assert.equal(
          await textoCaja(p),
          'Se va a quitar el supervisor asignado. ¿Está seguro de querer continuar?',
        );
        await responder(p, 'NO');
        assert.deepEqual(supervisores(), [8, 8]);
        await filaPer('raul.navarro@demo.test').click({ button: 'right' });
        await elegirEnMenu('Quitar supervisor');
        await responder(p, 'YES');
        await p.waitForFunction(() =>
          [2, 9].every(
            (id) =>
              window.prueba.store.getState().core.personal.find((x) => x.idPersonal === id).supervisor === 0,
          ),
        );
        assert.deepEqual(supervisores(), [0, 0]);

        const correos = () => estado.correos.map((c) => c.para);
        const antes = correos().length;
        await filaPer('raul.navarro@demo.test').click({ button: 'right' });
        await elegirEnMenu('Restablecer clave');
        await p.waitForSelector('kelo-messagebox_panel');
        assert.match(await textoCaja(p), /\(2\)\. ¿Está seguro de querer continuar\?$/);
        await responder(p, 'YES');
        await p.locator('kelo-messagebox_panel .text', { hasText: 'Clave cambiada con éxito' }).waitFor();
        await responder(p, 'OK');
        assert.deepEqual(correos().slice(antes).sort(), ['ana@demo.test', 'raul.navarro@demo.test']);

        // Both lose their access today after one question, and get it back after another.
        const altas = () => [2, 9].map((id) => [estado.persona(id).habilitado, estado.persona(id).fechaBaja]);
        await filaPer('raul.navarro@demo.test').click({ button: 'right' });
        await elegirEnMenu('Dar de baja');
        await p.waitForSelector('kelo-messagebox_panel');
        assert.match(await textoCaja(p), /ya no podrá acceder al sistema \(2\)\. ¿Está seguro/);
        await responder(p, 'YES');
        await p.waitForFunction(() =>
          [2, 9].every(
            (id) => !window.prueba.store.getState().core.personal.find((x) => x.idPersonal === id).habilitado,
          ),
        );
        assert.deepEqual(altas(), [
          [false, '2026-03-02'],
          [false, '2026-03-02'],
        ]);
        await per(p).locator('#ocultarDeshabilitados').click();
        await filaPer('ana@demo.test').click();
        await filaPer('raul.navarro@demo.test').click({ modifiers: ['Control'] });
        await filaPer('raul.navarro@demo.test').click({ button: 'right' });
        assert.deepEqual((await menu()).slice(0, 2), ['Dar de alta', 'Asignar supervisor']);
        await elegirEnMenu('Dar de alta');
        await p.waitForSelector('kelo-messagebox_panel');
        assert.match(await textoCaja(p), /2 registros/);
        await responder(p, 'YES');
        await p.waitForFunction(() =>
          [2, 9].every(
            (id) => window.prueba.store.getState().core.personal.find((x) => x.idPersonal === id).habilitado,
          ),
        );
        assert.deepEqual(altas(), [
          [true, ''],
          [true, ''],
        ]);

        // One person: her absences open in their own window.
        await filaPer('ana@demo.test').click();
        await filaPer('ana@demo.test').click({ button: 'right' });
        assert.deepEqual(await menu(), [
          'Duplicar...',
          'Dar de baja',
          'Asignar supervisor',
          'Quitar supervisor',
          'Ausencias',
          'Restablecer clave',
          'Eliminar',
        ]);
        await elegirEnMenu('Ausencias');
        await p.waitForFunction(() => document.querySelector('quorvia-panel_ausencia')?.idPersonal === 2);
      },
      { email: 'admin@demo.test' },
    ));

  test('people: the department, work centre and profile are chosen in their editors opened to select one; cancelling changes nothing', () =>
    conPagina(
      async (p, red) => {
        await p.evaluate(async () => {
          const Clase = await window.prueba.cargarPersonal();
          await window.prueba.abrirVentana(() => Clase.getWindow());
        });
        await esperarLista(p, TAG_PER);
        await per(p).locator('kelo-list .row', { hasText: 'ana@demo.test' }).click();
        const enFormulario = () =>
          per(p).evaluate((e) => {
            const f = e.recogerDatosCampos();
            return [f.idDepartamento, f.idCentroTrabajo, f.idPerfil];
          });
        assert.deepEqual(await enFormulario(), [4, 1, 2]);
        red.peticiones.length = 0;
        // The department editor opens on hers; another is chosen and accepted.
        await per(p).locator('#btnEditor_idDepartamento').click();
        const dep = p.locator('quorvia-panel_departamento');
        await dep.locator('kelo-list .row[selected]', { hasText: 'Proyectos' }).waitFor();
        await dep.locator('kelo-list .row', { hasText: 'Calidad' }).click();
        await dep.locator('#btnAceptarSeleccion').click();
        await dep.waitFor({ state: 'detached' });
        // A double click chooses a work centre.
        await per(p).locator('#btnEditor_idCentroTrabajo').click();
        const centros = p.locator('yq-panel_centro_trabajo');
        await centros.locator('kelo-list .row', { hasText: 'Barcelona' }).dblclick();
        await centros.waitFor({ state: 'detached' });
        // The profile editor closed without accepting.
        await per(p).locator('#btnEditor_idPerfil').click();
        const perfiles = p.locator('quorvia-panel_perfil');
        await perfiles.locator('kelo-list .row', { hasText: 'Dirección' }).click();
        await perfiles.locator('.aceptarSeleccion kelo-button.cancel').click();
        await perfiles.waitFor({ state: 'detached' });
        assert.deepEqual(await enFormulario(), [5, 2, 2]);
        assert.equal(await per(p).evaluate((e) => e.existenCambios()), true);
        assert.deepEqual(
          red.peticiones.filter((r) => r.method !== 'GET'),
          [],
        );
      },
      { email: 'admin@demo.test' },
    ));

  test("people: the extra fields hold the person's stored values; a typed one is a pending edit and is saved with her", () =>
    conPagina(
      async (p, red) => {
        const estado = red.sim.simulador.estado;
        estado.organizacion.camposExtra.push({
          idCampoExtra: 1,
          tipoEntidad: 'PERSONAL',
          nombre: 'Talla',
          constante: 'TALLA',
          descripcion: '',
          tipoDato: 'STRING',
          orden: 1,
          porDefecto: '',
          minimo: '',
          maximo: '3',
          fija: false,
        });
        estado.persona(2).propiedadesExtra = '{"Talla":"M"}';
        await p.evaluate(() => window.prueba.iniciar('2026-03-02T08:00:00Z'));
        await p.evaluate(async () => {
          const Clase = await window.prueba.cargarPersonal();
          await window.prueba.abrirVentana(() => Clase.getWindow());
        });
        await esperarLista(p, TAG_PER);
        const talla = per(p).locator('yq-panel_propiedades_extra kelo-input_text#TALLA');
        await per(p).locator('kelo-list .row', { hasText: 'ana@demo.test' }).click();
        await p.waitForFunction(
          () =>
            document
              .querySelector('quorvia-panel_personal')
              .shadowRoot.querySelector('yq-panel_propiedades_extra')
              ?.shadowRoot.querySelector('#TALLA')?.value === 'M',
        );
        await per(p).locator('kelo-list .row', { hasText: 'pablo.sanchez@demo.test' }).click();
        assert.equal(await talla.evaluate((e) => e.value), '');
        assert.equal(await per(p).evaluate((e) => e.existenCambios()), false);
        await per(p).locator('kelo-list .row', { hasText: 'ana@demo.test' }).click();
        await talla.click();
        await p.keyboard.press('End');
        await p.keyboard.type('L');
        assert.equal(await per(p).evaluate((e) => e.existenCambios()), true);
        await per(p).locator('#btnGuardar').click();
        await p.waitForFunction(() => !document.querySelector('quorvia-panel_personal').existenCambios());
        assert.deepEqual(JSON.parse(estado.persona(2).propiedadesExtra), { Talla: 'ML' });
        assert.equal(await talla.evaluate((e) => e.value), 'ML');
      },
      { email: 'admin@demo.test' },
    ));

  test("people: the ICAC button with the feature only, marked for a reported person; the data's checks, then it is stored", () =>
    conPagina(
      async (p, red) => {
        const estado = red.sim.simulador.estado;
        const abrirPersonal = () =>
          p.evaluate(async () => {
            const Clase = await window.prueba.cargarPersonal();
            await window.prueba.abrirVentana(() => Clase.getWindow());
          });
        const elegir = (email) => per(p).locator('kelo-list .row', { hasText: email }).click();
        await abrirPersonal();
        await esperarLista(p, TAG_PER);
        await elegir('ana@demo.test');
        assert.equal(await per(p).locator('#btnIcac').count(), 0);
        await p.evaluate(() => window.prueba.escritorio.openedWindows.at(-1).requestClose());

        estado.modulosEmpresa.find((m) => m.tipoModulo === 'PARTE_TIEMPOS').caracteristicas.push('ICAC');
        estado.reglasTiempos.t.icacPersonal[4] = {
          idPersonal: 4,
          seReporta: true,
          tipoPersonal: 'NO_AUDITOR',
          numeroROAC: '',
          fechaAlta: null,
        };
        await p.evaluate(() => window.prueba.iniciar('2026-03-02T08:00:00Z'));
        await abrirPersonal();
        await esperarLista(p, TAG_PER);
        const boton = per(p).locator('#btnIcac');
        await elegir('javier');
        await p.waitForFunction(() =>
          document
            .querySelector('quorvia-panel_personal')
            .shadowRoot.querySelector('#btnIcac')
            .textContent.includes('✓'),
        );
        await elegir('ana@demo.test');
        await p.waitForFunction(
          () =>
            !document
              .querySelector('quorvia-panel_personal')
              .shadowRoot.querySelector('#btnIcac')
              .textContent.includes('✓'),
        );
        await boton.click();
        const icac = p.locator('quorvia-panel_personal_icac');
        await icac.locator('#seReporta').waitFor();
        const bloqueados = () =>
          icac.evaluate((e) =>
            ['#tipoPersonal', '#numeroROAC', '#fechaAlta'].map((s) => e.renderRoot.querySelector(s).disabled),
          );
        assert.deepEqual(await bloqueados(), [true, true, true]);
        await icac.locator('#seReporta').click();
        assert.deepEqual(await bloqueados(), [false, true, true]);
        for (const [paso, aviso] of [
          [() => {}, 'Es necesario indicar un tipo de personal'],
          [
            () => icac.evaluate((e) => e.renderRoot.querySelector('#tipoPersonal').setValue('AUDITOR')),
            'Es necesario indicar una fecha de alta',
          ],
        ]) {
          await paso();
          await icac.locator('#aceptar').click();
          await p.waitForSelector('kelo-messagebox_panel');
          assert.equal(await textoCaja(p), aviso);
          await responder(p, 'OK');
        }
        assert.deepEqual(await bloqueados(), [false, false, false]);
        await icac.locator('kelo-input_text#numeroROAC').click();
        await p.keyboard.type('S2471');
        await icac.evaluate((e) => e.renderRoot.querySelector('#fechaAlta').setDate(new Date(2019, 8, 16)));
        await icac.locator('#aceptar').click();
        await icac.waitFor({ state: 'detached' });
        assert.deepEqual(estado.reglasTiempos.t.icacPersonal[2], {
          idPersonal: 2,
          seReporta: true,
          tipoPersonal: 'AUDITOR',
          numeroROAC: 'S2471',
          fechaAlta: '2019-09-16',
        });
        await p.waitForFunction(() =>
          document
            .querySelector('quorvia-panel_personal')
            .shadowRoot.querySelector('#btnIcac')
            .textContent.includes('✓'),
        );
      },
      { email: 'admin@demo.test' },
    ));

  test("profiles: a new rate applies from the chosen day, and the rate's tooltip lists its history newest first", () =>
    conPagina(
      async (p, red) => {
        await abrirHub(p);
        await abrirEntrada(p, 'ORGANIZACION', 'org_perfiles');
        const tag = 'quorvia-panel_perfil';
        await esperarLista(p, tag);
        const perfiles = editor(p, tag);
        await perfiles.locator('kelo-list .row', { hasText: 'Ingeniero/a júnior' }).click();
        await perfiles.evaluate((e) => e.poner('tarifa', 38));
        await perfiles.locator('#btnGuardar').click();
        const caja = p.locator('kelo-datebox_panel');
        await caja.locator('kelo-calendar').waitFor();
        assert.equal(
          await caja.evaluate((e) => e.message),
          'Indique la fecha de efecto del cambio de tarifa',
        );
        await caja.locator('.days button:not(.out)', { hasText: /^\s*1\s*$/ }).dblclick();
        await p.waitForFunction(() =>
          window.prueba.store
            .getState()
            .organizacion.perfiles.some((x) => x.idPerfil === 2 && x.tarifa === 38),
        );
        assert.ok(red.peticiones.some((r) => r.method === 'PUT' && r.ruta.endsWith('/perfil/2026-03-01')));
        await p.waitForFunction((t) => {
          const e = document.querySelector('quorvia-panel_administrar').shadowRoot.querySelector(t);
          return e.historicos.tarifa?.split('\n').length === 3;
        }, tag);
        const lineas = await perfiles.evaluate((e) => e.historicos.tarifa.split('\n'));
        assert.equal(lineas[0], 'Histórico de tarifas');
        assert.match(lineas[1], /^01\/03\/(20)?26\s+38[,.]00$/);
        assert.match(lineas[2], /^35[,.]00$/);
        await perfiles.locator('label[for="tarifa"]').hover();
        await p.locator('[role="tooltip"]', { hasText: 'Histórico de tarifas' }).waitFor();
      },
      { email: 'admin@demo.test' },
    ));

  test('permissions: the person’s departments and work centres and the people they give, narrowed by the chosen ones; the list filtered by centre and disabled people', () =>
    conPagina(
      async (p) => {
        await abrirHub(p);
        await abrirEntrada(p, 'APLICACION', 'permisos');
        const tag = 'quorvia-panel_permiso';
        await esperarLista(p, tag);
        const permisos = p.locator(tag);
        const datos = (id) =>
          permisos.locator(`kelo-list#${id}`).evaluate((l) => l.getData().map((x) => x.nombre ?? x.email));
        const textos = (id) =>
          permisos
            .locator(`kelo-list#${id} .row`)
            .allTextContents()
            .then((t) => t.map((x) => x.trim()));
        const modo = () => permisos.locator('#modoAdministrados').evaluate((s) => s.data.map((o) => o.name));
        await permisos.locator('kelo-list#lista .row', { hasText: 'Javier' }).click();
        await permisos.locator('kelo-list#responsabilidades .row', { hasText: 'Proyectos' }).waitFor();
        assert.deepEqual(await textos('responsabilidades'), ['Ingeniería', 'Proyectos']);
        assert.deepEqual(await modo(), ['Usuarios administrados (4)', 'Solo usuarios supervisados (4)']);
        assert.deepEqual(
          (await textos('administrados')).map((t) => t.split(' ')[0]),
          ['Ana', 'Óscar', 'Pablo', 'Raúl'],
        );
        // Proyectos alone: its people and those he supervises.
        await permisos.locator('kelo-list#responsabilidades .row', { hasText: 'Proyectos' }).click();
        await p.waitForFunction(
          (t) =>
            document
              .querySelector('quorvia-panel_administrar')
              .shadowRoot.querySelector(t)
              .shadowRoot.querySelector('kelo-list#administrados')
              .getData().length === 3,
          tag,
        );
        assert.deepEqual(await modo(), ['Usuarios administrados (3)', 'Solo usuarios supervisados (3)']);
        // Lucía, a local administrator: her departments, then her work centre.
        await permisos.locator('kelo-list#lista .row', { hasText: 'Lucía' }).click();
        await permisos
          .locator('kelo-list#responsabilidades .row', { hasText: 'Oficina central Madrid' })
          .waitFor();
        assert.deepEqual(await textos('responsabilidades'), [
          'Administración',
          'Recursos Humanos',
          'Oficina central Madrid',
        ]);
        await permisos.locator('#filtroCentro').evaluate((s) => s.setValue(2));
        await p.waitForFunction(
          (t) =>
            document.querySelector('quorvia-panel_administrar').shadowRoot.querySelector(t).lista.getData()
              .length === 2,
          tag,
        );
        assert.deepEqual(
          (await datos('lista')).map((n) => n.split(' ')[0]),
          ['Óscar', 'Sergio'],
        );
        await permisos.locator('#filtroCentro').evaluate((s) => s.setValue(0));
        assert.equal(
          (await datos('lista')).some((n) => n.startsWith('Carmen')),
          false,
        );
        await permisos.locator('#ocultarDeshabilitados').click();
        assert.equal(
          (await datos('lista')).some((n) => n.startsWith('Carmen')),
          true,
        );
      },
      { email: 'admin@demo.test' },
    ));

  test('permissions: the cost centres the person is partner or in charge of, with their state; none for a plain member', () =>
    conPagina(
      async (p) => {
        await abrirHub(p);
        await abrirEntrada(p, 'APLICACION', 'permisos');
        const tag = 'quorvia-panel_permiso';
        await esperarLista(p, tag);
        const permisos = p.locator(tag);
        const CASOS = [
          [
            'Javier',
            [
              'Asistencia técnica a obra municipal (Responsable)',
              'Cubierta del pabellón multiusos (Responsable)',
              'Línea de corte por láser (Responsable)',
              'Mantenimiento de instalaciones hospitalarias (Responsable)',
              'Nave logística Plaza (Responsable)',
              'Pasarela del Canal Imperial (fase I) (Responsable) · Cerrado',
              'Pasarela peatonal sobre el Gállego (Responsable)',
              'Puente sobre el barranco de la Violada (Responsable)',
            ],
          ],
          [
            'Sergio',
            [
              'Oferta nave logística Fuentes de Ebro (Responsable)',
              'Oferta pasarela del Canal Imperial (Responsable)',
              'Parque eólico La Muela III (Socio)',
            ],
          ],
          ['Ana García', []],
        ];
        for (const [persona, esperados] of CASOS) {
          await permisos.locator('kelo-list#lista .row', { hasText: persona }).click();
          await permisos.evaluate(async (e, n) => {
            const lista = () => e.shadowRoot.querySelector('kelo-list#centrosDirigidos');
            for (let i = 0; i < 250 && lista()?.getData().length !== n; i++)
              await new Promise((r) => setTimeout(r, 20));
          }, esperados.length);
          assert.deepEqual(
            (await permisos.locator('kelo-list#centrosDirigidos .row').allTextContents()).map((t) =>
              t.trim(),
            ),
            esperados,
            persona,
          );
        }
        assert.equal(
          await permisos.locator('label[for="centrosDirigidos"]').textContent(),
          'Socio o responsable de centros de coste',
        );
      },
      { email: 'admin@demo.test' },
    ));

  test('permissions: a USER made MANAGER gets the manager defaults and is saved; SADMIN is asked about and No keeps the role', () =>
    conPagina(
      async (p, red) => {
        await abrirHub(p);
        await abrirEntrada(p, 'APLICACION', 'permisos');
        const tag = 'quorvia-panel_permiso';
        await esperarLista(p, tag);
        const permisos = p.locator(tag);
        await permisos.locator('kelo-list#lista .row', { hasText: 'Pablo' }).click();
        await p.waitForFunction(
          (t) =>
            document.querySelector('quorvia-panel_administrar').shadowRoot.querySelector(t).formulario
              .cargado,
          tag,
        );
        const asignados = () =>
          permisos.locator('kelo-list#asignados .row').evaluateAll((f) => f.map((x) => x.textContent.trim()));
        assert.deepEqual(await asignados(), []);
        await permisos.evaluate((e) => e.cambiarRol('MANAGER'));
        await p.waitForFunction(
          (t) =>
            document.querySelector('quorvia-panel_administrar').shadowRoot.querySelector(t).existenCambios(),
          tag,
        );
        assert.deepEqual((await asignados()).sort(), [
          'Administrar centros de coste y clientes',
          'Asignación de equipos',
          'Mostrar horas',
          'Supervisar y corregir partes de tiempo',
        ]);
        await permisos.locator('#btnGuardar').click();
        await permisos
          .locator('kelo-result[ok]')
          .waitFor()
          .catch(() => undefined);
        await p.waitForFunction(
          (t) =>
            !document.querySelector('quorvia-panel_administrar').shadowRoot.querySelector(t).existenCambios(),
          tag,
        );
        const pablo = red.sim.simulador.estado.personaPorEmail('pablo.sanchez@demo.test');
        assert.equal(pablo.rol, 'MANAGER');
        assert.deepEqual(pablo.cuenta.permisos, [
          'PT_ASIGNACION_EQUIPOS',
          'PT_CENTRO_COSTE',
          'PT_CORREGIR_PARTES',
          'PT_MOSTRAR_HORAS',
        ]);
        const cambio = permisos.evaluate((e) => e.cambiarRol('SADMIN'));
        assert.match(await textoCaja(p), /superadministrador/i);
        await responder(p, 'NO');
        await cambio;
        assert.equal(await permisos.evaluate((e) => e.formulario.rol), 'MANAGER');
      },
      { email: 'admin@demo.test' },
    ));
});
