// The pre-blocking list in a real browser over the service simulator, opened from the time-sheet
// configuration as the administrator: its people, a save of the list, and its conversion into a global
// block, which the server may refuse (the list stays) or take (the list empties and the window closes).
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/tiempos.html';
const RELOJ = '2026-03-02T08:00:00Z';
const CONFIGURACION = '/QuorviaWeb/restkelo/pts/configuracionTiempos';

const lista = (p) => p.locator('quorvia-panel_prebloqueo_partes');
const caja = (p) => p.locator('kelo-messagebox_panel');
const responder = (p, texto) => caja(p).locator('kelo-button', { hasText: texto }).click();

async function conLista(fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina(RUTA);
  try {
    await red.exponer(pagina);
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse('admin@demo.test');
    await pagina.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await pagina.evaluate(() => window.prueba.abrirConfiguracion());
    // a later pre-blocking date, saved when the list asks for it
    await pagina
      .locator('quorvia-panel_configuracion_tiempos kelo-date_picker#fechaPrebloqueo')
      .evaluate((e) => e.setDate(new Date('2026-02-15T00:00:00')));
    await pagina.locator('quorvia-panel_configuracion_tiempos #btnPrebloqueo').click();
    await responder(pagina, 'Sí');
    await lista(pagina).locator('kelo-list .row').first().waitFor();
    await fn(pagina, red);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const filas = (p) => lista(p).locator('kelo-list .row').allTextContents();
const servidor = (p) =>
  p.evaluate(async () => ({
    personas: await window.prueba.ServicioTiempos.getPersonalPrebloqueo(),
    global: (await window.prueba.ServicioTiempos.getConfiguracionTiempos()).fechaBloqueoGlobal,
  }));

describe('the pre-blocking list', () => {
  test('shows the pre-blocked people; a person added is stored with them', () =>
    conLista(async (p) => {
      const [pablo, ...otras] = await filas(p);
      assert.deepEqual(otras, []);
      assert.match(pablo, /Pablo Sánchez Ortega\s*pablo\.sanchez@demo\.test/);
      await lista(p).locator('#btnNuevo').click();
      const selector = p.locator('yq-panel_seleccion_personal');
      await selector.locator('kelo-list .row', { hasText: 'ana@demo.test' }).click();
      await selector.locator('kelo-button.confirm').click();
      await p.waitForFunction(
        () => document.querySelector('quorvia-panel_prebloqueo_partes').existenCambios() === true,
      );
      await lista(p).locator('#btnGuardar').click();
      await p.waitForFunction(
        async () => (await window.prueba.ServicioTiempos.getPersonalPrebloqueo()).length === 2,
      );
      assert.deepEqual((await servidor(p)).personas.sort(), [2, 6]);
    }));

  test('a conversion the server refuses leaves the list; one it takes empties it and closes the window', () =>
    conLista(async (p, red) => {
      red.forzar(CONFIGURACION, {
        status: 409,
        cabeceras: [['content-type', 'application/json']],
        cuerpo: JSON.stringify({ codigo: 218, mensaje: 'Otro usuario ha cambiado la configuración' }),
      });
      await lista(p).locator('#btnConvertir').click();
      await caja(p).waitFor();
      await responder(p, 'Aceptar');
      assert.deepEqual(await servidor(p), { personas: [6], global: '2026-01-25' });
      assert.equal((await filas(p)).length, 1);

      await lista(p).locator('#btnConvertir').click();
      await lista(p).waitFor({ state: 'detached' });
      assert.deepEqual(await servidor(p), { personas: [], global: '2026-02-15' });
      // the store has the new global date: the configuration editor shows it
      assert.equal(
        await p.evaluate(
          () => window.prueba.store.getState().tiempos.configuracionTiempos.fechaBloqueoGlobal,
        ),
        '2026-02-15',
      );
    }));
});
