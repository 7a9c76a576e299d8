// The activity groups editor in a real browser over the service simulator, signed in as the
// administrator: members moved between the two lists, a change stored meanwhile merged with the
// user's, the members saved.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/tiempos.html';
const RELOJ = '2026-03-02T08:00:00Z';

/** A page signed in as the administrator with the activity groups open; no error may reach the page. */
async function conGrupos(fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse('admin@demo.test');
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await pagina.evaluate(() => window.prueba.abrirGruposActividad());
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const editor = (p) => p.locator('quorvia-panel_grupos_actividad');
const textos = (p, id) =>
  editor(p).evaluate(
    (e, id) =>
      e.renderRoot
        .querySelector(`#${id}`)
        .getData()
        .map((f) => f.texto),
    id,
  );
const servidor = (p) =>
  p.evaluate(async () =>
    (await window.prueba.ServicioTiempos.getGruposActividad(true)).find((g) => g.idGrupoActividad === 1),
  );

describe('activity groups', () => {
  test("the group's members and the enabled others; moves, a stored change merged, the save", () =>
    conGrupos(async (p) => {
      await editor(p).locator('kelo-list .row', { hasText: 'Actividades de obra' }).click();
      await p.waitForTimeout(200);
      assert.deepEqual(await textos(p, 'delGrupo'), [
        'CAL - Cálculo',
        'DOB - Dirección de obra',
        'INS - Inspección',
      ]);
      const disponibles = await textos(p, 'disponibles');
      assert.ok(disponibles.includes('DIS - Diseño'), disponibles.join(', '));
      assert.ok(!disponibles.some((t) => t.includes('antigua')), 'a disabled activity is not offered');
      assert.ok(!disponibles.includes('CAL - Cálculo'), 'nor one the group holds');

      // the user adds Design and removes Inspection
      await editor(p).locator('#disponibles .row', { hasText: 'Diseño' }).dblclick();
      await editor(p).locator('#delGrupo .row', { hasText: 'Inspección' }).click();
      await editor(p).locator('#quitar').click();
      // meanwhile another administrator adds Documentation and removes Calculation
      await p.evaluate(() => window.prueba.cambiarGrupoActividad(1, [3, 5, 4]));
      await p.waitForTimeout(200);
      assert.deepEqual(await textos(p, 'delGrupo'), [
        'DOB - Dirección de obra',
        'DIS - Diseño',
        'DOC - Documentación',
      ]);

      await editor(p).locator('#btnGuardar').click();
      await p.waitForTimeout(400);
      assert.deepEqual([...(await servidor(p)).idActividades].sort(), [1, 3, 4]);

      // the search narrows the available ones; assigning all takes what it shows
      await editor(p).locator('#buscarDisponibles').click();
      await p.keyboard.type('reu');
      await p.waitForTimeout(200);
      assert.deepEqual(await textos(p, 'disponibles'), ['REU - Reuniones']);
      await editor(p).locator('#asignarTodas').click();
      await editor(p).locator('#btnGuardar').click();
      await p.waitForTimeout(400);
      assert.deepEqual([...(await servidor(p)).idActividades].sort(), [1, 3, 4, 6]);
    }));
});

describe("each department's activities", () => {
  const panel = (p) => p.locator('quorvia-panel_asignacion_actividad');
  const lista = (p, id) =>
    panel(p).evaluate(
      (e, id) =>
        e.renderRoot
          .querySelector(`#${id}`)
          .getData()
          .map((a) => a.nombre),
      id,
    );
  const caja = (p) => p.locator('kelo-messagebox_panel');

  test('without a department nothing moves; moves, a stored change merged, the save and undo', () =>
    conGrupos(async (p) => {
      await p.evaluate(() => window.prueba.abrirAsignacionActividad());
      await panel(p).locator('#departamentos .row').first().waitFor();
      await panel(p).locator('#asignarTodas').click();
      await caja(p).waitFor();
      assert.equal(await caja(p).locator('.text').textContent(), 'Seleccione antes un departamento');
      await caja(p).locator('kelo-button').click();

      await panel(p).locator('#departamentos .row', { hasText: 'Calidad' }).click();
      await p.waitForTimeout(200);
      assert.deepEqual(await lista(p, 'asignadas'), ['Documentación', 'Inspección']);
      // only normal, enabled activities are offered while disabled ones are hidden
      assert.deepEqual(await lista(p, 'disponibles'), ['Cálculo', 'Dirección de obra', 'Diseño']);
      await panel(p).locator('#ocultarDeshabilitadas').click();
      assert.ok((await lista(p, 'disponibles')).includes('Delineación (antigua)'));

      await panel(p).locator('#disponibles .row', { hasText: 'Diseño' }).dblclick();
      // meanwhile the department loses Documentation elsewhere
      await p.evaluate(() => window.prueba.cambiarActividadesDepartamento(5, [5]));
      await p.waitForTimeout(200);
      assert.deepEqual(await lista(p, 'asignadas'), ['Diseño', 'Inspección']);
      await panel(p).locator('#btnGuardar').click();
      await p.waitForTimeout(400);
      const guardadas = await p.evaluate(
        async () => (await window.prueba.ServicioTiempos.getActividadesDepartamento(true))[5],
      );
      assert.deepEqual([...guardadas].sort(), [1, 5]);
      assert.deepEqual(
        [
          ...(await p.evaluate(() => window.prueba.store.getState().tiempos.actividadesDepartamento[5])),
        ].sort(),
        [1, 5],
      );

      // undo brings back what is stored
      await panel(p).locator('#quitarTodas').click();
      assert.deepEqual(await lista(p, 'asignadas'), []);
      await panel(p).locator('#btnDeshacer').click();
      assert.deepEqual(await lista(p, 'asignadas'), ['Diseño', 'Inspección']);
    }));
});
