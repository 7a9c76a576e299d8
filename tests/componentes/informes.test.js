// The reports screen in a real browser over the service simulator, signed in as the administrator on
// a March day: last month's time-sheet export of one person chosen in the person filter, generated as CSV through
// the real file downloader and read back by a CSV parser; the spreadsheet dashboard, its export to the
// temporary CSV and its workbook downloaded from the service, and a workbook the service does not give.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { parse } from 'csv-parse/sync';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/informes.html';
const RELOJ = '2026-03-02T08:00:00Z';

async function conInformes(fn, preparar = () => {}) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  preparar(red.sim.simulador.estado);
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

const RECURSO = '/QuorviaWeb/gen/downloadResource';
const caja = (p) => p.locator('kelo-messagebox_panel');
const fila = (p, tipo) => panel(p).locator(`.fila[data-tipo="${tipo}"]`);
const botonCuadro = (p) => panel(p).locator('#cuadro_de_mando');

/** Last month's time-sheet export of one person, ready for its dashboard. */
async function exportacionDeUnaPersona(p) {
  await fila(p, 'INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO').click();
  await elegirEn(p, 'quorvia-filtro_periodo', '#predefinidos', 'MES_ANTERIOR');
  await elegirEn(p, 'quorvia-filtro_personal', '#persona', 2);
}

const esperarArchivos = (p, n) =>
  p.waitForFunction((n) => window.prueba.archivos().length >= n, n, { timeout: 20000 });

/** The company with the ICAC export, which the demo company lacks. */
const conIcac = (estado) =>
  estado.modulosEmpresa.find((m) => m.tipoModulo === 'PARTE_TIEMPOS').caracteristicas.push('ICAC');

describe('the spreadsheet dashboard', () => {
  test('is offered only for the exports a dashboard reads', async () => {
    await conInformes(async (p) => {
      assert.equal(await botonCuadro(p).getAttribute('disabled'), '', 'nothing is selected');
      for (const [tipo, habilitado] of [
        ['INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO', true],
        ['INFORME_TIEMPOS_EXPORTACION_PARTES_DE_TIEMPO_ICAC', true],
        ['INFORME_FICHAJE_REGISTRO_JORNADA', true],
        ['INFORME_NOTA_DE_GASTOS_EXPORTACION', false],
        ['INFORME_TIEMPOS_HORAS_Y_COSTES_PRESUPUESTADOS', false],
        ['INFORME_TIEMPOS_PARTES_DE_TIEMPO_INCOMPLETOS', false],
        ['INFORME_TIEMPOS_CENTROS_DE_COSTE_ASIGNADOS', false],
        ['INFORME_TIEMPOS_HORAS_POR_PERSONA', false],
      ]) {
        await fila(p, tipo).click();
        assert.equal(await botonCuadro(p).getAttribute('disabled'), habilitado ? null : '', tipo);
      }
    }, conIcac);
  });

  for (const { abrir, ruta } of [
    { abrir: false, ruta: '/descargas/cuadro-de-mando-Quorvia.xlsb' },
    { abrir: true, ruta: '/tmp/quorvia-downloads/cuadro-de-mando-Quorvia.xlsb' },
  ]) {
    test(`the time-sheet export goes to the temporary CSV and the workbook is ${abrir ? 'opened from the temporary folder' : 'saved where the user says'}`, async () => {
      await conInformes(async (p, red) => {
        await exportacionDeUnaPersona(p);
        if (!abrir) await panel(p).locator('#abrir').click();
        await botonCuadro(p).click();
        await esperarArchivos(p, 2);
        const archivos = await p.evaluate(() => window.prueba.archivos());
        const csv = archivos.find((a) => a.path.endsWith('.csv'));
        assert.equal(csv.path, '/tmp/quorvia-downloads/quorviaTmp.csv');
        assert.deepEqual(parse(csv.texto, { bom: true }), [
          ['Persona', 'Horas'],
          ['Ana García Martín', '152:00'],
        ]);
        const libro = archivos.find((a) => a.path.endsWith('.xlsb'));
        assert.equal(libro.path, ruta);
        const servido = await red.pedir({
          url: `http://localhost:8020${RECURSO}?res=CUADRO_DE_MANDO_QUORVIA`,
          method: 'GET',
        });
        assert.equal(servido.status, 200);
        assert.ok(Buffer.from(libro.datos, 'base64').equals(Buffer.from(servido.cuerpo64, 'base64')));
        assert.deepEqual(await p.evaluate(() => window.prueba.abiertos()), abrir ? [ruta] : []);
        assert.equal(await caja(p).count(), 0);
      });
    });
  }

  test('a workbook the service does not give is told, and the screen goes on working', async () => {
    await conInformes(async (p, red) => {
      await exportacionDeUnaPersona(p);
      red.forzar(RECURSO, { status: 404, cuerpo: 'No existe el recurso' });
      await botonCuadro(p).click();
      await caja(p).waitFor();
      assert.ok((await p.evaluate(() => window.prueba.titulos())).includes('Atención'));
      assert.equal(await caja(p).locator('.text').textContent(), 'No se ha podido realizar la operación.');
      await caja(p).locator('kelo-button').first().click();
      await esperarArchivos(p, 1);
      assert.deepEqual(
        (await p.evaluate(() => window.prueba.archivos())).map((a) => a.path),
        ['/tmp/quorvia-downloads/quorviaTmp.csv'],
      );
      await botonCuadro(p).click();
      await esperarArchivos(p, 3);
      const rutas = (await p.evaluate(() => window.prueba.archivos())).map((a) => a.path);
      assert.ok(rutas.includes('/tmp/quorvia-downloads/cuadro-de-mando-Quorvia.xlsb'), rutas.join());
    });
  });
});
