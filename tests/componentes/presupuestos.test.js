// The budgets of a cost centre in a real browser over the service simulator, signed in as the
// administrator: the server's refusal of an overlapping period, the rule against entries outside the
// budgets, duplicating a budget with its lines and locking it, and the lines with their CSV export.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { parse } from 'csv-parse/sync';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/tiempos.html';
const RELOJ = '2026-03-02T08:00:00Z';
/** "Pasarela peatonal sobre el Gállego": a locked budget of last year and an open one of this year, both with lines. */
const CENTRO = 1;

async function conPresupuestos(fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse('admin@demo.test');
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await pagina.evaluate((id) => window.prueba.abrirPresupuestos(id), CENTRO);
    await fn(pagina);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const editor = (p) => p.locator('quorvia-panel_presupuesto');
const caja = (p) => p.locator('kelo-messagebox_panel');
const textoCaja = (p) => caja(p).locator('.text').textContent();
const responder = (p, texto) => caja(p).locator('kelo-button', { hasText: texto }).click();
const fechas = (p) =>
  p.evaluate(() =>
    window.prueba
      .presupuestos()
      .lista.getData()
      .map((b) => b.fechaInicio),
  );
const servidor = (p, id) =>
  p.evaluate(async (id) => (await window.prueba.ServicioTiempos.getPresupuestos(id, null, null)) ?? [], id);
const formulario = (p) => p.evaluate(() => window.prueba.presupuestos().formulario.obj());
/** Sets a date field through its picker, as a pick in its calendar does. */
const ponerFecha = (p, id, valor) =>
  editor(p)
    .locator(`kelo-date_picker#${id}`)
    .evaluate((e, v) => e.setDate(new Date(`${v}T00:00:00`)), valor);
const fila = (p, texto) => editor(p).locator('kelo-list .row', { hasText: texto });

describe('budgets of a cost centre', () => {
  test('newest first; an overlapping period is refused with the server message and nothing is added; the range rule reaches the cost centre', () =>
    conPresupuestos(async (p) => {
      assert.deepEqual(await fechas(p), ['2026-01-01', '2025-02-03']);
      await editor(p).locator('#btnNuevo').click();
      assert.equal((await formulario(p)).fechaInicio, '2026-03-02');
      await ponerFecha(p, 'fechaFin', '2026-06-30');
      await editor(p).locator('#btnGuardar').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /se solapa con el presupuesto 2026-01-01 - 2026-12-31/);
      await responder(p, 'Aceptar');
      assert.equal((await servidor(p, CENTRO)).length, 2);
      assert.deepEqual(await fechas(p), ['2026-01-01', '2025-02-03']);
      // the form keeps what the user typed
      assert.equal((await formulario(p)).fechaFin, '2026-06-30');

      await editor(p).locator('#btnDeshacer').click();
      await fila(p, '01/01/26').click();
      await editor(p).locator('kelo-switch#impedirFuera').click();
      await editor(p).locator('#btnGuardar').click();
      await p.waitForFunction(
        async () =>
          (await window.prueba.ServicioTiempos.getCentrosCoste(true)).find((c) => c.idCentroCoste === 1)
            .impedirFueraPresupuesto === true,
      );
      assert.equal(await editor(p).evaluate((e) => e.existenCambios()), false);
    }));

  test('duplicating copies a budget and its lines into the new dates; locking it makes the form read-only', () =>
    conPresupuestos(async (p) => {
      await editor(p).locator('#btnNuevo').click();
      await ponerFecha(p, 'fechaInicio', '2027-01-01');
      await ponerFecha(p, 'fechaFin', '2027-12-31');
      await editor(p).locator('#btnDuplicar').click();
      const picker = p.locator('quorvia-panel_seleccion_presupuesto');
      await picker.waitFor();
      // the cost centre is preselected with its newest budget
      await p.waitForFunction(
        () => document.querySelector('quorvia-panel_seleccion_presupuesto').idPresupuesto === 2,
      );
      await picker.locator('#aceptar').click();
      await p.waitForFunction(() => window.prueba.presupuestos().formulario.tarifa === 48);
      const copia = await formulario(p);
      assert.deepEqual(
        [copia.idPresupuesto, copia.fechaInicio, copia.fechaFin, copia.tipoDetalle, copia.bloqueado],
        [0, '2027-01-01', '2027-12-31', 'POR_ACTIVIDAD', false],
      );
      await editor(p).locator('#btnGuardar').click();
      // per-activity rates of a copy may be out of date: keeping them is offered
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /copiado/);
      await responder(p, 'No');
      await p.waitForFunction(() => window.prueba.presupuestos().idSeleccionada > 3);
      const id = await editor(p).evaluate((e) => e.idSeleccionada);
      const lineas = await p.evaluate((id) => window.prueba.ServicioTiempos.getDetallesPresupuesto(id), id);
      assert.deepEqual(
        lineas.map((l) => [l.idActividad, l.minutos, l.tarifa]),
        [
          [1, 30000, 50],
          [3, 60000, 47],
        ],
      );
      assert.deepEqual(await fechas(p), ['2027-01-01', '2026-01-01', '2025-02-03']);

      await editor(p).locator('#btnBloqueo').click();
      await p.waitForFunction(() => window.prueba.presupuestos().formulario.bloqueado);
      const guardado = (await servidor(p, CENTRO)).find((b) => b.idPresupuesto === id);
      assert.equal(guardado.bloqueado, true);
      assert.equal(await editor(p).locator('kelo-date_picker#fechaInicio').getAttribute('disabled'), '');
    }));

  test('the lines: an incomplete line is dropped, the budget takes their minutes, and the CSV reads back', () =>
    conPresupuestos(async (p) => {
      await fila(p, '01/01/26').click();
      await editor(p).locator('#btnDetalle').click();
      const lineas = p.locator('quorvia-panel_detalle_presupuesto');
      await lineas.locator('tbody tr').nth(1).waitFor();
      // each line's select shows its activity, the lines by activity name
      await p.waitForFunction(() =>
        [
          ...document
            .querySelector('quorvia-panel_detalle_presupuesto')
            .renderRoot.querySelectorAll('kelo-select'),
        ].every((s) => s.getNumValue(0) > 0),
      );
      assert.deepEqual(
        await lineas.locator('kelo-select.idActividad').evaluateAll((l) => l.map((s) => s.getNumValue(0))),
        [3, 1],
      );
      // a new line with hours and no activity
      await lineas.locator('#btnNuevaLinea').click();
      const horas = lineas.locator('tbody tr').nth(2).locator('quorvia-input_tiempo input');
      await horas.click();
      await p.keyboard.type('8');
      await p.keyboard.press('Enter');
      // lines are sorted by activity name: "Dirección de obra" (1000 hours) comes first; 8 hours more
      const primera = lineas.locator('tbody tr').nth(0).locator('quorvia-input_tiempo input');
      await primera.click();
      await p.keyboard.press('Control+A');
      await p.keyboard.type('1008');
      await p.keyboard.press('Enter');
      await lineas.locator('#btnGuardar').click();
      await p.waitForFunction(
        async () => (await window.prueba.ServicioTiempos.getPresupuesto(2)).minutos === 90480,
      );
      const guardadas = await p.evaluate(() => window.prueba.ServicioTiempos.getDetallesPresupuesto(2));
      assert.deepEqual(
        guardadas.map((l) => [l.idActividad, l.minutos]).sort((a, b) => a[0] - b[0]),
        [
          [1, 30000],
          [3, 60480],
        ],
      );
      const presupuesto = await p.evaluate(() => window.prueba.ServicioTiempos.getPresupuesto(2));
      // the average rate of the lines: (500 x 50 + 1008 x 47) / 1508
      assert.equal(presupuesto.tarifa, Math.round(((500 * 50 + 1008 * 47) / 1508) * 1e6) / 1e6);

      await lineas.locator('#btnExportar').click();
      await p.waitForFunction(() => window.prueba.descargas.length === 1);
      const [descarga] = await p.evaluate(() => window.prueba.descargas);
      assert.equal(descarga.filename, 'detalles.csv');
      const leidas = parse(descarga.content, { delimiter: ';' });
      assert.deepEqual(leidas[0], ['Actividad', 'Horas', 'Tarifa', 'Coste']);
      assert.equal(leidas.length, 3);
      assert.deepEqual(leidas.slice(1), [
        ['Dirección de obra', '1008.00', '47.00', '47376.00'],
        ['Diseño', '500.00', '50.00', '25000.00'],
      ]);
      assert.ok(descarga.content.split('\n')[1].startsWith('"'), 'names are quoted');
    }));
});
