// The expense notes panel in a real browser over the service simulator: ana edits her draft in the lines
// grid (a stored mileage line keeps its own price per km, a new one takes today's), saves and sends it;
// a sent note is read-only for her; javier validates in the administrator view, where the authorising
// step is not his; the administrator authorises and undoes it within the undo window.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/gastos.html';
const RELOJ = '2026-03-02T08:00:00Z';

async function conPanel(email, fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    // a support session (":staff;customer") cannot be remembered
    await red.identificarse(email, 'demo', email.startsWith(':') ? { rm: 'false' } : {});
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const panel = (p) => p.locator('quorvia-panel_notas_gastos, quorvia-panel_gestion_gastos');
const fila = (p, texto) => panel(p).locator('kelo-list .row', { hasText: texto });
const caja = (p) => p.locator('kelo-messagebox_panel');
const textoCaja = (p) => caja(p).locator('.text').textContent();
/** Answers the message box by its result (YES, NO, OK…), whatever the language. */
const responder = (p, resultado) => caja(p).locator(`kelo-button[data-result="${resultado}"]`).click();
/** A cell of the lines grid by row and column (the delete column comes first while editing). */
const celda = (p, fila, columna, editando = true) =>
  panel(p).locator(`kelo-datagrid .row[data-row="${fila}"] > .cell >> nth=${columna + (editando ? 1 : 0)}`);
const filas = (p) => p.evaluate(() => window.prueba.filas());
const texto = (p, id) => panel(p).locator(`#${id}`).textContent();
const nota = (p, id) =>
  p.evaluate(async (id) => {
    const notas = await window.prueba.ServicioNotaGastos.getNotasGastos({
      idPersonal: 0,
      idCentroTrabajo: 0,
      soloSiAccionRequerida: false,
    });
    return notas.find((n) => n.idNotaGastos === id);
  }, id);
const t = (p, clave) => p.evaluate((clave) => window.prueba.translate(clave), clave);
const lineas = (p, id) => p.evaluate((id) => window.prueba.ServicioNotaGastos.getDetallesNotaGastos(id), id);

async function escribir(p, fila, columna, teclas) {
  await celda(p, fila, columna).click();
  await p.keyboard.type(teclas);
  await p.keyboard.press('Tab');
}

describe("the employee's notes", () => {
  test("lists her active notes; a stored mileage line keeps its price, a new one takes today's; saved and sent", () =>
    conPanel('ana@demo.test', async (p) => {
      await p.evaluate(() => window.prueba.abrirNotas());
      await fila(p, 'Visita de obra').waitFor();
      const lista = await panel(p).locator('kelo-list .row').allTextContents();
      assert.ok(
        lista.some((l) => l.includes('Curso de cálculo')),
        'a settled note is active',
      );
      assert.ok(!lista.some((l) => l.includes('Replanteo')), 'a received note is not');
      assert.ok(!lista.some((l) => l.includes('Taxi al aeropuerto')), 'an archived note is not');

      // the company's price per km rises after the draft's mileage line was stored at 0.26
      await p.evaluate(() => window.prueba.precioKm(0.3));
      await fila(p, 'Visita de obra').click();
      await p.waitForFunction(() => window.prueba.filas().length === 2);
      assert.deepEqual(
        (await filas(p)).map((f) => [f[0], f[3], f[4]]),
        [
          ['DIETAS', 18.6, 0],
          ['KILOMETRAJE', 29.9, 115],
        ],
      );
      assert.equal(await texto(p, 'total'), '48,50');

      // a new line: its description starts it; then a mileage line of 10 km at today's price
      await escribir(p, 2, 1, 'Aparcamiento');
      await escribir(p, 2, 3, '4,5');
      await escribir(p, 3, 1, 'Visita a la obra de Zuera');
      await celda(p, 3, 0).click();
      await p.keyboard.press('ArrowDown');
      await p.locator('kelo-select_context').getByText('Kilometraje en vehículo propio').click();
      await p.waitForFunction(() => window.prueba.filas()[3][0] === 'KILOMETRAJE');
      await escribir(p, 3, 4, '10');
      const nuevas = (await filas(p)).slice(2).map((f) => [f[0], f[3], f[4], f[2]]);
      // the new rows take the cost centre of the row above
      assert.deepEqual(nuevas, [
        ['DIETAS', 4.5, 0, '1'],
        ['KILOMETRAJE', 3, 10, '1'],
      ]);
      assert.equal(await texto(p, 'total'), '56,00');

      await panel(p).locator('#btnGuardar').click();
      await p.waitForFunction(
        async () => (await window.prueba.ServicioNotaGastos.getDetallesNotaGastos(1)).length === 4,
      );
      const guardadas = (await lineas(p, 1)).sort((a, b) => a.idDetalle - b.idDetalle);
      assert.deepEqual(
        guardadas.map((l) => [l.tipo, l.importe, l.distancia, l.costeUd]),
        [
          ['DIETAS', 18.6, 0, 0],
          ['KILOMETRAJE', 0, 115, 0.26],
          ['DIETAS', 4.5, 0, 0],
          ['KILOMETRAJE', 0, 10, 0.3],
        ],
      );
      assert.equal((await nota(p, 1)).total, 56);

      await panel(p).locator('#btnAvance', { hasText: 'Enviar' }).click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /validación/);
      await responder(p, 'YES');
      await p.waitForFunction(
        async () =>
          (
            await window.prueba.ServicioNotaGastos.getNotasGastos({
              idPersonal: 2,
              idCentroTrabajo: 0,
              soloSiAccionRequerida: false,
            })
          ).find((n) => n.idNotaGastos === 1).estado === 'ENVIADO',
      );
      // now sent: read-only, no flow button, no delete column
      await panel(p).locator('#btnAvance').waitFor({ state: 'detached' });
      assert.equal(
        await panel(p)
          .locator('#descripcionNota')
          .evaluate((e) => e.hasAttribute('readonly')),
        true,
      );
      assert.equal(await panel(p).locator('#btnRetroceso').count(), 0);
      assert.equal(
        await panel(p)
          .locator('kelo-datagrid')
          .evaluate((g) => g.isEditModeActive()),
        false,
      );
    }));

  test('a note without description is not saved, and sending a draft with no lines is refused before any question', () =>
    conPanel('ana@demo.test', async (p) => {
      await p.evaluate(() => window.prueba.abrirNotas());
      await fila(p, 'Visita de obra').waitFor();
      await panel(p).locator('#btnNuevo').click();
      await escribir(p, 0, 1, 'Taxi');
      await panel(p).locator('#btnGuardar').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /Descripción de la nota de gastos/);
      await responder(p, 'OK');
      assert.equal(
        await panel(p)
          .locator('#descripcionNota')
          .evaluate((e) => e.matches(':focus-within')),
        true,
      );

      // an empty draft: new again (its line dropped), a description only, saved, then sent
      await panel(p).locator('#btnNuevo').click();
      await caja(p).waitFor();
      await responder(p, 'NO');
      assert.deepEqual(await filas(p), []);
      await panel(p).locator('#descripcionNota').click();
      await p.keyboard.type('Nota vacía');
      await panel(p).locator('#btnGuardar').click();
      await p.waitForFunction(() => window.prueba.panel().idSeleccionada > 10);
      const id = await p.evaluate(() => window.prueba.panel().idSeleccionada);
      await panel(p).locator('#btnAvance').click();
      await caja(p).waitFor();
      assert.match(await textoCaja(p), /sin ningún detalle/);
      await responder(p, 'OK');
      assert.equal((await nota(p, id)).estado, 'BORRADOR');
    }));
});

describe('the distance calculator of a mileage line', () => {
  test("its button in the distance cell; the route's km accepted become the distance and the amount", () =>
    conPanel('ana@demo.test', async (p, red) => {
      await p.evaluate(async (url) => {
        const { despliegue } = await import('/web/boot/despliegue.ts');
        // the test pages are built without the deployment settings: the maps' own are given here
        Object.defineProperty(despliegue, 'urlMapas', { value: url });
        Object.defineProperty(despliegue, 'idMapa', { value: '0123456789abcdef' });
        await window.prueba.abrirNotas();
      }, red.url);
      await fila(p, 'Visita de obra').click();
      await p.waitForFunction(() => window.prueba.filas().length === 2);
      // a meal line has no calculator
      await celda(p, 0, 4).click();
      assert.equal(await celda(p, 0, 4).locator('button.action').count(), 0);
      await celda(p, 1, 4).click();
      await celda(p, 1, 4).locator('button.action').click();
      const calculadora = p.locator('quorvia-panel_distancias');
      await calculadora.locator('kelo-input_text#hasta').click();
      await p.keyboard.press('Control+A');
      await p.keyboard.type('Zaragoza');
      await p.keyboard.press('Enter');
      await p.waitForFunction(() => document.querySelector('quorvia-panel_distancias')?.kmIda !== undefined);
      await calculadora.locator('kelo-button#aceptar').click();
      await p.waitForFunction(() => window.prueba.filas()[1][4] === 24.69);
      // 24.69 km at the line's own 0.26 per km
      assert.equal((await filas(p))[1][3], 6.42);
      assert.equal(await texto(p, 'total'), '25,02');
    }));
});

describe("the employee's expense options", () => {
  test('the options button shows her page, with the client option since she keeps time sheets; a click elsewhere hides it', () =>
    conPanel('ana@demo.test', async (p) => {
      await p.evaluate(() => window.prueba.abrirNotas());
      await fila(p, 'Visita de obra').waitFor();
      const opciones = panel(p).locator('quorvia-opciones_usuario_gastos');
      await panel(p).locator('kelo-button.opciones').click();
      await p.waitForFunction(
        () => window.prueba.panel().renderRoot.querySelector('quorvia-opciones_usuario_gastos').visible,
      );
      await opciones.locator('.mostrar-cliente').waitFor();
      await panel(p).locator('#total').click();
      await p.waitForFunction(
        () => !window.prueba.panel().renderRoot.querySelector('quorvia-opciones_usuario_gastos').visible,
      );
    }));
});

describe('the administrator view', () => {
  test("beside the mode switch, the notice of the other side's pending notes: the ones he manages, then his own", () =>
    conPanel('javier.ruiz@demo.test', async (p) => {
      await p.evaluate(() => window.prueba.abrirNotas());
      const aviso = panel(p).locator('quorvia-aviso#avisoPendientes');
      // ana's sent note waits for his validation
      await p.waitForFunction(
        () => window.prueba.panel().renderRoot.querySelector('#avisoPendientes')?.activo === true,
      );
      assert.match(
        await aviso.locator('.icono').getAttribute('aria-label'),
        new RegExp(`^${await t(p, 'AVISO_NOTAS_DE_GASTOS_POR_GESTIONAR')}: \\d+$`),
      );
      await panel(p).locator('#btnModo').click();
      await p.waitForFunction(() => window.prueba.panel().administrador);
      assert.equal(await aviso.evaluate((a) => a.avisos), 'notasGastosUsuarioPendientes');
    }));

  // javier reads German
  test('javier validates a sent note; the authorising step on another note is not his', () =>
    conPanel('javier.ruiz@demo.test', async (p) => {
      await p.evaluate(() => window.prueba.abrirGestion());
      await fila(p, 'Congreso').waitFor();
      assert.match(await fila(p, 'Congreso').textContent(), /Ana/);
      // his active notes are those waiting for his step; the filter shows those waiting for authorisation
      assert.equal(await fila(p, 'Inspección de la cubierta').count(), 0);
      await panel(p).locator('#btnFiltro').click();
      await panel(p).locator('#filtroEstado').click();
      await p.locator('kelo-select_context').getByText('Genehmigung ausstehend').click();
      await panel(p).locator('#btnAplicar').click();
      await fila(p, 'Inspección de la cubierta').click();
      const autorizar = panel(p).locator('#btnAvance', { hasText: await t(p, 'AUTORIZAR') });
      await autorizar.waitFor();
      await p.waitForFunction(() => window.prueba.panel().responsables);
      assert.equal(await autorizar.evaluate((b) => b.disabled), true);
      const noAsignado = await t(p, 'NO_ES_EL_AUTORIZADOR_ASIGNADO_A_ESTA_NOTA');
      assert.ok((await autorizar.evaluate((b) => b.tooltip)).endsWith(`\n${noAsignado}`));

      await panel(p).locator('#filtroEstado').click();
      await p.locator('kelo-select_context').getByText('Aktive').click();
      await panel(p).locator('#btnAplicar').click();
      await fila(p, 'Congreso').click();
      const validar = panel(p).locator('#btnAvance', { hasText: await t(p, 'VALIDAR') });
      await p.waitForFunction(() => window.prueba.panel().responsables);
      await p.waitForFunction(() => !window.prueba.panel().renderRoot.querySelector('#btnAvance').disabled);
      await validar.click();
      await caja(p).waitFor();
      await responder(p, 'YES');
      await p.waitForFunction(
        async () =>
          (
            await window.prueba.ServicioNotaGastos.getNotasGastos({
              idPersonal: 0,
              idCentroTrabajo: 0,
              soloSiAccionRequerida: false,
            })
          ).find((n) => n.idNotaGastos === 2).estado === 'VALIDADO',
      );
      await panel(p)
        .locator('#estado', { hasText: await t(p, 'PDTE_AUTORIZACION') })
        .waitFor();
    }));

  test('the administrator authorises and undoes it while the window counts down', () =>
    conPanel('admin@demo.test', async (p) => {
      await p.evaluate(() => window.prueba.abrirGestion());
      await fila(p, 'Inspección de la cubierta').click();
      await p.waitForFunction(() => window.prueba.panel().responsables);
      await panel(p).locator('#btnAvance', { hasText: 'Autorizar' }).click();
      await caja(p).waitFor();
      await responder(p, 'YES');
      const deshacer = panel(p).locator('#btnRetroceso', { hasText: /Deshacer \(\d+\)/ });
      await deshacer.waitFor();
      assert.equal((await nota(p, 4)).estado, 'AUTORIZADO');
      await deshacer.click();
      await p.waitForFunction(
        async () =>
          (
            await window.prueba.ServicioNotaGastos.getNotasGastos({
              idPersonal: 0,
              idCentroTrabajo: 0,
              soloSiAccionRequerida: false,
            })
          ).find((n) => n.idNotaGastos === 4).estado === 'VALIDADO',
      );
      await panel(p).locator('#btnAvance', { hasText: 'Autorizar' }).waitFor();
    }));
});

describe("the company's expense settings", () => {
  test('the example number follows the start of the expense year; a pushed price merges into an edited form', () =>
    conPanel('admin@demo.test', async (p) => {
      await p.evaluate(() => window.prueba.abrirConfiguracion());
      const cfg = p.locator('quorvia-panel_configuracion_gastos');
      await cfg.locator('#ejemplo', { hasText: '2026/0037' }).waitFor();
      // the expense year from 1 September: on 2 March 2026 it began in 2025
      await cfg.locator('#mesReinicio').click();
      await p.locator('kelo-select_context').getByText('Septiembre').click();
      await cfg.locator('#ejemplo', { hasText: '25_26/0037' }).waitFor();
      // the validator is now the employee's department head: no named person
      await cfg.locator('#tipoValidador').click();
      await p.locator('kelo-select_context').getByText('Responsable del departamento (Usuario)').click();
      assert.equal(await cfg.locator('#idValidador').evaluate((s) => s.disabled), true);

      // another administrator changes the price meanwhile: the form shows it and keeps the month
      await p.evaluate(() => window.prueba.precioKm(0.33));
      await p.waitForFunction(() => window.prueba.configuracion().formulario.costeKilometraje === 0.33);
      assert.equal(await p.evaluate(() => window.prueba.configuracion().formulario.mesReinicio), 9);

      await cfg.locator('#btnGuardar').click();
      await p.waitForFunction(async () => {
        const c = await window.prueba.ServicioNotaGastos.getConfiguracionNotasGastos();
        return c.mesReinicio === 9;
      });
      const [c, e] = await p.evaluate(() =>
        Promise.all([
          window.prueba.ServicioNotaGastos.getConfiguracionNotasGastos(),
          window.prueba.ServicioNotaGastos.getEquipoNotaGastos(),
        ]),
      );
      assert.deepEqual(
        [c.formatoNS, c.diaReinicio, e.tipoValidador, e.idValidador, e.idAutorizador],
        ['{añoPQ1L2}_{añoPQ2L2}/{numSerieL4}', 1, 'SUPERVISOR_USUARIO', 0, 1],
      );
    }));

  test('service staff read the change logs of the settings and of the price per km from its menu', () =>
    conPanel(':soporte@quorvia.test;admin@demo.test', async (p) => {
      await p.evaluate(() => window.prueba.abrirConfiguracion());
      const cfg = p.locator('quorvia-panel_configuracion_gastos');
      await cfg.locator('#usarIa').click();
      await cfg.locator('#costeKilometraje').click();
      await p.keyboard.press('Control+A');
      await p.keyboard.type('0,31');
      await p.keyboard.press('Tab');
      await cfg.locator('#btnGuardar').click();
      await p.waitForFunction(
        async () => (await window.prueba.ServicioNotaGastos.getConfiguracionNotasGastos()).usarIa,
      );
      const log = p.locator('yq-panel_log_entidades');
      const cambios = () =>
        log.locator('#cambios .row').evaluateAll((rows) =>
          rows.map((r) =>
            r.innerText
              .split('\n')
              .map((t) => t.trim())
              .filter(Boolean),
          ),
        );
      for (const [entrada, campo] of [
        ['Ver log: Kilometraje', ['CosteUnitario', '0.26', '0.31']],
        ['Ver log: Configuración', ['UsarIa', 'No', 'Sí']],
      ]) {
        await cfg.locator('#btnVerLog').click();
        await p.locator('kelo-context_menu').getByText(entrada).click();
        await log.locator('#entradas .row').first().waitFor();
        assert.ok(
          (await cambios()).some((f) => f.join('|') === campo.join('|')),
          JSON.stringify(await cambios()),
        );
        await p.keyboard.press('Escape');
        await log.waitFor({ state: 'detached' });
      }
    }));
});
