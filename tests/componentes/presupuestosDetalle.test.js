// The budget lines and the budget editor's summary in a real browser over the service simulator, signed
// in as the administrator: the options for unbudgeted hours saved with the budget and undone, the
// offer to add people in lines to the team (its failure told and the lines saved all the same), the
// new-line shortcuts and the grid's keys, the activity picker beside the select, the budget's PDF read
// back by pdftotext and a refused generation told, and the audit engagement's progress.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/tiempos.html';
const RELOJ = '2026-03-02T08:00:00Z';

/** Signs in as the administrator (after `preparar` has set the simulator up) and opens the cost centre's budgets. */
async function conPresupuestos(centro, fn, { preparar, antes } = {}) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await preparar?.(red);
    await red.identificarse('admin@demo.test');
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await antes?.(pagina);
    await pagina.evaluate((id) => window.prueba.abrirPresupuestos(id), centro);
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const control = (red, ruta, cuerpo) =>
  red.pedir({
    url: `${red.url}/__sim${ruta}`,
    method: 'POST',
    headers: { 'content-type': 'application/json' },
    body: JSON.stringify(cuerpo),
  });
const editor = (p) => p.locator('quorvia-panel_presupuesto');
const lineas = (p) => p.locator('quorvia-panel_detalle_presupuesto');
const caja = (p) => p.locator('kelo-messagebox_panel');
const textoCaja = (p) => caja(p).locator('.text').textContent();
const responder = (p, texto) => caja(p).locator('kelo-button', { hasText: texto }).click();
const fila = (p, texto) => editor(p).locator('kelo-list .row', { hasText: texto });
const servidor = (p, id) => p.evaluate((id) => window.prueba.ServicioTiempos.getPresupuesto(id), id);
const detalles = (p, id) => p.evaluate((id) => window.prueba.ServicioTiempos.getDetallesPresupuesto(id), id);
const equipo = (p, id) =>
  p.evaluate(
    async (id) =>
      (await window.prueba.ServicioTiempos.getEquipo(id, false)).map((m) => [m.idPersonal, m.rol]),
    id,
  );

/** Opens the lines of the budget whose list row holds `texto`; answers once they are drawn. */
async function abrirLineas(p, texto, filas) {
  await fila(p, texto).click();
  await editor(p).locator('#btnDetalle').click();
  await lineas(p).locator('#btnGuardar').waitFor();
  if (filas)
    await lineas(p)
      .locator('tbody tr')
      .nth(filas - 1)
      .waitFor();
}

/** The choices of each line's selects, by field. */
const elegidos = (p, campo) =>
  lineas(p)
    .locator(`kelo-select.${campo}`)
    .evaluateAll((l) => l.map((s) => s.getNumValue(0)));

describe('budget lines', () => {
  test('the options for unbudgeted hours: the text follows the switch, a fixed rate is saved with the budget, undo restores them', () =>
    conPresupuestos(1, async (p) => {
      // without the audit link the summary has no engagement
      await fila(p, '01/01/26').click();
      await editor(p).locator('#horasImputadas').waitFor();
      assert.equal(await editor(p).locator('#referenciasRealizadas').count(), 0);
      await abrirLineas(p, '01/01/26', 2);
      const opciones = lineas(p).locator('quorvia-opciones_detalle_presupuesto');
      await lineas(p).locator('#btnOpciones').click();
      assert.equal(
        await opciones.locator('#textoBusqueda').textContent(),
        'Buscar una tarifa alternativa en las fichas de actividad, persona o perfil.\nY si no está indicada la tarifa en la ficha:',
      );
      assert.ok(await opciones.locator('#usarMedia').isChecked());
      assert.ok(
        await opciones.locator('#tarifaFija').evaluate((e) => e.disabled),
        'no fixed rate with the average',
      );

      await opciones.locator('kelo-switch#buscarTarifa').click();
      assert.equal(
        await opciones.locator('#textoBusqueda').textContent(),
        'No buscar alternativas y aplicar:',
      );
      await opciones.locator('#usarFija').check();
      const tarifa = opciones.locator('kelo-input_number#tarifaFija');
      await tarifa.click();
      await p.keyboard.press('Control+A');
      await p.keyboard.type('35,5');
      await p.keyboard.press('Enter');
      assert.equal(await lineas(p).evaluate((e) => e.existenCambios()), true);
      // undo puts back what was loaded
      await lineas(p).locator('#btnDeshacer').click();
      assert.ok(await opciones.locator('#usarMedia').isChecked());
      assert.equal(await lineas(p).evaluate((e) => e.existenCambios()), false);

      await opciones.locator('kelo-switch#buscarTarifa').click();
      await opciones.locator('#usarFija').check();
      await tarifa.click();
      await p.keyboard.press('Control+A');
      await p.keyboard.type('35,5');
      await p.keyboard.press('Enter');
      await lineas(p).locator('#btnGuardar').click();
      await p.waitForFunction(
        async () => (await window.prueba.ServicioTiempos.getPresupuesto(2)).tarifaNoPresupuestados === 35.5,
      );
      const b = await servidor(p, 2);
      assert.deepEqual([b.buscarTarifa, b.usarTarifaMediaNoPresupuestados, b.minutos], [false, false, 90000]);
      assert.equal((await detalles(p, 2)).length, 2, 'the lines are as they were');
      assert.equal(await lineas(p).evaluate((e) => e.existenCambios()), false);
    }));

  test('Ctrl+N and Ctrl+Alt+N add a line with its select focused; arrows and Tab move over the lines; the picker fills the activity', () =>
    conPresupuestos(1, async (p) => {
      await abrirLineas(p, '01/01/26', 2);
      await lineas(p).locator('tbody tr').nth(0).locator('quorvia-input_tiempo input').click();
      await p.keyboard.press('Control+n');
      await lineas(p).locator('tbody tr').nth(2).waitFor();
      await p.keyboard.press('Control+Alt+n');
      await lineas(p).locator('tbody tr').nth(3).waitFor();
      const enfocado = () =>
        p.evaluate(() => {
          const panel = document.querySelector('quorvia-panel_detalle_presupuesto');
          const filas = [...panel.renderRoot.querySelectorAll('tbody tr')];
          let e = panel.renderRoot.activeElement;
          const fila = filas.findIndex((f) => f.contains(e));
          return [fila, e?.localName === 'input' ? e.getRootNode().host.localName : e?.localName];
        });
      assert.deepEqual(await enfocado(), [3, 'kelo-select']);
      await p.keyboard.press('Tab');
      assert.deepEqual(await enfocado(), [3, 'kelo-button'], 'the picker button beside the select');
      await p.keyboard.press('Tab');
      await p.keyboard.press('ArrowUp');
      assert.deepEqual(await enfocado(), [2, 'quorvia-input_tiempo']);
      await p.keyboard.press('ArrowUp');
      await p.keyboard.press('ArrowUp');
      assert.deepEqual(await enfocado(), [0, 'quorvia-input_tiempo']);

      // the picker beside the last line's select offers every activity and answers the one chosen
      await lineas(p).locator('tbody tr').nth(3).locator('kelo-button.buscar').click();
      const selector = p.locator('quorvia-panel_seleccion_actividad');
      await selector.locator('kelo-list .row', { hasText: 'Inspección' }).dblclick();
      await selector.waitFor({ state: 'detached' });
      await p.waitForFunction(
        () =>
          document
            .querySelector('quorvia-panel_detalle_presupuesto')
            .renderRoot.querySelectorAll('kelo-select')[3]
            .getNumValue(0) === 5,
      );
      // choosing an activity another line has is undone with a warning
      await lineas(p).locator('tbody tr').nth(2).locator('kelo-button.buscar').click();
      await selector.locator('kelo-list .row', { hasText: 'Diseño' }).first().dblclick();
      await caja(p).waitFor();
      assert.equal(await textoCaja(p), 'No se permiten detalles duplicados');
      await responder(p, 'Aceptar');
      assert.deepEqual(await elegidos(p, 'idActividad'), [3, 1, 0, 5]);
    }));

  test('people in lines outside the team: a failed team change is told and the lines saved; two more are listed and added as members', () =>
    conPresupuestos(
      19,
      async (p, red) => {
        await abrirLineas(p, '01/09/25');
        const ponerLinea = async (n, idPersonal, horas) => {
          await lineas(p).locator('#btnNuevaLinea').click();
          const tr = lineas(p).locator('tbody tr').nth(n);
          await tr.locator('kelo-select.idPersonal').evaluate((s, id) => s.setValue(id), idPersonal);
          await tr.locator('quorvia-input_tiempo input').click();
          await p.keyboard.type(String(horas));
          await p.keyboard.press('Enter');
        };
        await ponerLinea(0, 3, 10);
        // choosing a person fills the line's rate from their record
        assert.deepEqual(
          await lineas(p)
            .locator('kelo-input_number.tarifa')
            .evaluateAll((l) => l.map((e) => e.value)),
          [55],
        );
        red.forzar('/QuorviaWeb/restkelo/pts/equipo/19/true', { status: 500, cuerpo: '' });
        await lineas(p).locator('#btnGuardar').click();
        await caja(p).waitFor();
        assert.equal(
          await textoCaja(p),
          'Óscar Torres Pérez no forma parte del equipo.\n¿Desea agregarlo para que pueda imputar horas al proyecto?',
        );
        await responder(p, 'Sí');
        await caja(p).locator('.text', { hasText: 'notificación' }).waitFor();
        await responder(p, 'Sí');
        await caja(p).locator('.text', { hasText: 'equipo' }).waitFor();
        assert.equal(await textoCaja(p), 'No se ha podido modificar el equipo');
        await responder(p, 'Aceptar');
        await p.waitForFunction(
          async () => (await window.prueba.ServicioTiempos.getDetallesPresupuesto(3)).length === 1,
        );
        assert.deepEqual(await equipo(p, 19), [
          [4, 'MANAGER'],
          [2, 'USUARIO'],
        ]);

        await ponerLinea(1, 8, 4);
        await lineas(p).locator('#btnGuardar').click();
        await caja(p).waitFor();
        assert.equal(
          await textoCaja(p),
          '2 usuarios no forman parte del equipo:\n\tÓscar Torres Pérez\n\tSergio Moreno Castro\n¿Desea agregarlos para que puedan imputar horas al proyecto?',
        );
        await responder(p, 'Sí');
        await caja(p).locator('.text', { hasText: 'notificación' }).waitFor();
        await responder(p, 'No');
        await p.waitForFunction(
          async () => (await window.prueba.ServicioTiempos.getEquipo(19, false)).length === 4,
        );
        assert.deepEqual(await equipo(p, 19), [
          [4, 'MANAGER'],
          [2, 'USUARIO'],
          [3, 'USUARIO'],
          [8, 'USUARIO'],
        ]);
        await p.waitForFunction(
          async () => (await window.prueba.ServicioTiempos.getDetallesPresupuesto(3)).length === 2,
        );
        assert.equal((await servidor(p, 3)).minutos, 14 * 60);
      },
      {
        // the cost centre's open budget by person, with its rates
        antes: (p) =>
          p.evaluate(async () => {
            const b = await window.prueba.ServicioTiempos.getPresupuesto(3);
            await window.prueba.ServicioTiempos.setPresupuesto({
              ...b,
              tipoDetalle: 'POR_PERSONA',
              tipoTarifa: 'TARIFA_HORA_POR_PERSONA',
            });
          }),
      },
    ));

  test('PDF: the budget report read back by pdftotext; a generation the server refuses is told', () =>
    conPresupuestos(1, async (p, red) => {
      await abrirLineas(p, '01/01/26', 2);
      await lineas(p).locator('#btnPdf').click();
      await p.waitForFunction(() => window.prueba.descargas.length === 1, null, { timeout: 20000 });
      const [descarga] = await p.evaluate(() => window.prueba.descargas);
      assert.equal(descarga.filename, 'Detalles de presupuesto.pdf');
      const archivo = await red.pedir({ url: descarga.url, method: 'GET' });
      assert.equal(archivo.status, 200);
      const texto = execFileSync('pdftotext', ['-layout', '-', '-'], {
        input: Buffer.from(archivo.cuerpo64, 'base64'),
      }).toString();
      assert.match(texto, /Proyecto: Pasarela peatonal sobre el Gállego/);
      assert.match(texto, /Periodo: 2026-01-01 - 2026-12-31/);
      assert.match(texto, /Dirección de obra\s+1000:00\s+\d+:\d\d\s+47,00\s+47000,00/);
      const generacion = red.peticiones.find((r) => r.ruta.endsWith('/birt-report/generate'));
      const cuerpo = JSON.parse(generacion.body);
      assert.equal(cuerpo.deAdministrador, true);
      assert.deepEqual(
        JSON.parse(cuerpo.filtro).map((x) => [x.nombre, x.valor]),
        [
          ['filtroCentroCoste', '{"centroCoste":1,"cliente":1}'],
          ['filtroPresupuesto', '{"personal":0,"responsable":0,"presupuesto":2}'],
          ['mostrarCliente', 'TRUE'],
        ],
      );

      red.forzar('/QuorviaWeb/restkelo/birt-report/generate', {
        status: 400,
        cuerpo: JSON.stringify({ codigo: 206, mensaje: 'TipoInforme no reconocido' }),
      });
      await lineas(p).locator('#btnPdf').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /^Error al generar el informe\.\n/);
      await responder(p, 'Aceptar');
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /^Error al generar el informe\.\n/);
      await responder(p, 'Aceptar');
      assert.equal((await p.evaluate(() => window.prueba.descargas)).length, 1);
    }));
});

describe('budget summary', () => {
  test('with the audit link: done and verified references with their share; a budget without engagement shows 0 %', () =>
    conPresupuestos(
      1,
      async (p) => {
        await fila(p, '01/01/26').click();
        await editor(p).locator('#referenciasRealizadas').waitFor();
        assert.equal((await editor(p).locator('#referenciasRealizadas').textContent()).trim(), '25 62,50 %');
        assert.equal((await editor(p).locator('#referenciasVerificadas').textContent()).trim(), '10 25,00 %');
        await fila(p, '03/02/25').click();
        await p.waitForFunction(
          () =>
            document
              .querySelector('quorvia-panel_presupuesto')
              .renderRoot.querySelector('#referenciasRealizadas')
              ?.textContent.trim() === '0 0,00 %',
        );
      },
      {
        preparar: (red) =>
          control(red, '/caracteristicas', {
            modulo: 'PARTE_TIEMPOS',
            caracteristica: 'PAVEX_2008',
            activa: true,
          }),
      },
    ));
});
