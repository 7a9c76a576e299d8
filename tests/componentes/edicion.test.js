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
      await red.identificarse(email);
      await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    }
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const abrirPrueba = (p, registros = REGISTROS) =>
  p.evaluate(async (r) => void (await window.prueba.abrirPrueba(r)), registros);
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
