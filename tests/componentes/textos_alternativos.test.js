// The nouns per language in a real browser over the service simulator, opened from the time-sheet
// configuration as the administrator: the languages with texts, a new language saved with its nouns in
// order and trimmed, and a language deleted.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/tiempos.html';
const RELOJ = '2026-03-02T08:00:00Z';

const ventana = (p) => p.locator('quorvia-panel_textos_alternativos');
const caja = (p) => p.locator('kelo-messagebox_panel');
const responder = (p, texto) => caja(p).locator('kelo-button', { hasText: texto }).click();
const idiomas = (p) => ventana(p).evaluate((v) => v.idiomas);
const servidor = (p) =>
  p.evaluate(async () =>
    (await window.prueba.ServicioTiempos.getTextosAlternativos()).map(
      (t) => `${t.id.idioma} ${t.id.codigo} ${t.singular}/${t.plural}`,
    ),
  );

describe('alternative nouns per language', () => {
  test('a new language is saved with every noun in order and trimmed; a language deleted leaves the server', async () => {
    const red = await simuladorParaPagina({ reloj: RELOJ });
    const { pagina: p, errores, cerrar } = await abrirPagina(RUTA);
    try {
      await red.exponer(p);
      await p.waitForSelector('body[data-listo]');
      await red.identificarse('admin@demo.test');
      await p.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
      await p.evaluate(() => window.prueba.abrirConfiguracion());
      await p.locator('quorvia-panel_configuracion_tiempos #btnTextosAlternativos').click();
      await ventana(p).waitFor();
      await p.waitForFunction(
        () => document.querySelector('quorvia-panel_textos_alternativos').idiomas.length > 0,
      );
      assert.deepEqual(await idiomas(p), ['ca', 'en']);
      // the fields stay disabled until a language is chosen
      assert.equal(
        await ventana(p).locator('kelo-input_text#CENTRO_COSTE_singular').getAttribute('disabled'),
        '',
      );

      await ventana(p)
        .locator('kelo-select#nuevoIdioma')
        .evaluate((s) => s.setValue('fr'));
      await ventana(p).locator('#btnNuevo').click();
      const singular = ventana(p).locator('kelo-input_text#CENTRO_COSTE_singular');
      await singular.click();
      await p.keyboard.type(' Projet ');
      await ventana(p).locator('kelo-input_text#CENTRO_COSTE_plural').click();
      await p.keyboard.type('Projets');
      assert.equal(await ventana(p).evaluate((v) => v.existenCambios()), true);
      await ventana(p).locator('#btnGuardar').click();
      await p.waitForFunction(async () =>
        (await window.prueba.ServicioTiempos.getTextosAlternativos()).some((t) => t.id.idioma === 'fr'),
      );
      const fr = (await servidor(p)).filter((t) => t.startsWith('fr '));
      assert.deepEqual(fr, [
        'fr CENTRO_COSTE Projet/Projets',
        'fr ACTIVIDAD /',
        'fr CLIENTE /',
        'fr ETIQUETA /',
      ]);
      assert.equal(await ventana(p).evaluate((v) => v.existenCambios()), false);

      await ventana(p).locator('kelo-list .row', { hasText: 'ca' }).click();
      await ventana(p).locator('#btnEliminar').click();
      await responder(p, 'Sí');
      await p.waitForFunction(async () =>
        (await window.prueba.ServicioTiempos.getTextosAlternativos()).every((t) => t.id.idioma !== 'ca'),
      );
      assert.deepEqual(await idiomas(p), ['en', 'fr']);
      assert.deepEqual(errores, []);
    } finally {
      await cerrar();
      await red.close();
    }
  });
});
