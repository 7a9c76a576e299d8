// The holiday importer's question about a town through the real host against the simulator's AI
// stand-in: the town's local holidays join the country's as "Local" rows, only real dates of the
// calendar's year and names of at most 50 characters, and the chosen ones are imported.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { paginaContraSimulador } from '../soporte/paginaEmpaquetada.js';
import { control } from '../soporte/simulador.js';

let sim, en, cerrar;
const RELOJ = '2026-03-02T08:00:00Z';

before(async () => {
  ({ sim, en, cerrar } = await paginaContraSimulador(
    'tests/e2e/soporte/paginaFestivosLocales.js',
    'paginaFestivosLocales',
    RELOJ,
  ));
  await control('reiniciar');
});
after(() => cerrar?.());

test("a town's local holidays are offered beside the country's and imported into the calendar", async () => {
  const { locales, filas } = await en(
    `await P.entrar('admin@demo.test', args[0]);
     const panel = await P.abrirCalendario('Madrid 2026');
     panel.renderRoot.querySelector('#btnImportarFiestas').click();
     const dialogo = await P.esperarElemento('quorvia-panel_importar_festivos');
     await P.esperarElemento(() => dialogo.regiones.length > 0);
     const caja = dialogo.renderRoot.querySelector('#localidad');
     caja.value = 'Villa de Pruebas';
     caja.dispatchEvent(new Event('input', { bubbles: true, composed: true }));
     dialogo.renderRoot.querySelector('#buscarLocales').click();
     const origen = (f) => f.querySelectorAll('td')[2].textContent.trim();
     const filasLocales = () => [...dialogo.renderRoot.querySelectorAll('tbody tr')].filter((f) => origen(f) === 'Local');
     await P.esperarElemento(() => filasLocales().length > 0);
     const locales = filasLocales().map((f) => [f.dataset.fecha, f.querySelector('kelo-input_text').value]);
     const filas = [...dialogo.renderRoot.querySelectorAll('tbody tr')].map((f) => f.dataset.fecha);
     const antes = P.rejilla('fiestas').getData().length;
     dialogo.renderRoot.querySelector('#importar').click();
     await P.esperarElemento(() => P.rejilla('fiestas').getData().length > antes);
     await P.guardarCalendario();
     return { locales, filas };`,
    RELOJ,
  );
  assert.deepEqual(locales, [
    ['2026-02-03', 'San Blas'],
    ['2026-08-16', 'Fiestas patronales en honor de San Roque y de la V'],
  ]);
  assert.ok(filas.length > 2, filas.join(' '));
  const madrid = sim.simulador.estado.calendarios.calendarios.find((c) => c.nombre === 'Madrid 2026');
  const fiestas = sim.simulador.estado.calendarios.fiestas.get(madrid.idCalendario);
  const sanRoque = fiestas.find((f) => f.fechaInicio === '2026-08-16');
  assert.equal(sanRoque.descripcion, 'Fiestas patronales en honor de San Roque y de la V');
  assert.equal(madrid.localidad, 'Villa de Pruebas');
});
