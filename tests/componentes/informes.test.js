// The reports screen in a real browser over the service simulator, signed in as the administrator on
// a March day: last month's time-sheet export of one person chosen in the person filter, generated as CSV through
// the real file downloader and read back by a CSV parser.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { parse } from 'csv-parse/sync';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/informes.html';
const RELOJ = '2026-03-02T08:00:00Z';

async function conInformes(fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse('admin@demo.test');
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const panel = (p) => p.locator('quorvia-panel_informes');

/** Chooses a value in a list of one of the filters, as a choice of the user tells it. */
const elegirEn = (p, filtro, lista, valor) =>
  panel(p).evaluate(
    async (panel, [filtro, lista, valor]) => {
      const f = panel.renderRoot.querySelector(filtro);
      f.renderRoot.querySelector(lista).setValue(valor);
      await f.updateComplete;
    },
    [filtro, lista, valor],
  );

describe('the reports screen', () => {
  test("one person's time-sheet export of last month as CSV, saved through the downloader and read back", async () => {
    await conInformes(async (p) => {
      await panel(p).locator('.fila[data-tipo="INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO"]').click();
      await elegirEn(p, 'quorvia-filtro_periodo', '#predefinidos', 'MES_ANTERIOR');
      await elegirEn(p, 'quorvia-filtro_personal', '#persona', 2);
      await panel(p).locator('#abrir').click();
      await panel(p).locator('#csv').click();
      await p.waitForFunction(() => window.prueba.archivos().length > 0, null, { timeout: 20000 });
      const [archivo] = await p.evaluate(() => window.prueba.archivos());
      assert.equal(archivo.path, '/descargas/Partes de tiempo.csv');
      assert.deepEqual(parse(archivo.texto, { bom: true }), [
        ['Persona', 'Horas'],
        ['Ana García Martín', '152:00'],
      ]);
    });
  });
});
