// The start page as a person first sees it, before the application's elements are defined.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';

after(cerrarEntorno);

test('the start page shows the fading "Quorvia" heading on grey, with the root element mounted', async () => {
  const { pagina, errores, cerrar } = await abrirPagina('web/index.html');
  try {
    assert.equal(await pagina.title(), 'Quorvia');
    assert.equal(await pagina.locator('quorvia-main').count(), 1);
    const titulo = pagina.locator('.qv-arranque h1');
    assert.equal(await titulo.textContent(), 'Quorvia');
    const estilo = await titulo.evaluate((h) => {
      const s = getComputedStyle(h);
      return { nombre: s.animationName, retraso: s.animationDelay, duracion: s.animationDuration };
    });
    assert.deepEqual(estilo, { nombre: 'qv-aparecer', retraso: '0.15s', duracion: '0.3s' });
    const fondo = await pagina.evaluate(() => getComputedStyle(document.body).backgroundColor);
    assert.match(fondo, /^rgb\((\d+), \1, \1\)$/, 'a grey background');
    // Outside the host the entry stops at its first step, and the start page stays as it is.
    assert.deepEqual(
      errores.map((e) => e.message),
      ['The host bridge is not available in this page.'],
    );
  } finally {
    await cerrar();
  }
});
