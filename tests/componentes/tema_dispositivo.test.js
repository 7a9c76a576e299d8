// Themes and device detection against a real engine's media queries and viewport.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';

after(cerrarEntorno);

const abrir = async (opciones) => {
  const p = await abrirPagina('tests/componentes/paginas/tema_dispositivo.html', opciones);
  await p.pagina.waitForFunction(() => window.listo);
  return p;
};
const fondo = (pagina) =>
  pagina.evaluate(() =>
    getComputedStyle(document.documentElement).getPropertyValue('--kelo-backgroundDesktop').trim(),
  );

test('AUTO follows the system colour scheme, also when it changes', async () => {
  const { pagina, errores, cerrar } = await abrir({ colorScheme: 'dark' });
  try {
    await pagina.evaluate(() => window.KeloTheme.applyTheme('AUTO'));
    assert.equal(await pagina.evaluate(() => document.documentElement.dataset.keloTheme), 'dark');
    assert.equal(await fondo(pagina), '#1c1c1c');
    await pagina.emulateMedia({ colorScheme: 'light' });
    await pagina.waitForFunction(() => document.documentElement.dataset.keloTheme === 'default');
    assert.equal(await fondo(pagina), '#fafafa');
    // an explicit theme stays put whatever the system does
    await pagina.evaluate(() => window.KeloTheme.applyTheme('BRIGHT'));
    await pagina.emulateMedia({ colorScheme: 'dark' });
    await pagina.waitForTimeout(100);
    assert.equal(await pagina.evaluate(() => document.documentElement.dataset.keloTheme), 'bright');
    assert.equal(await fondo(pagina), '#ffffff');
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
  }
});

test('device type by viewport width with a mouse, and its root-element marks', async () => {
  for (const [ancho, tipo] of [
    [800, 'tablet'],
    [1280, 'desktop'],
  ]) {
    const { pagina, cerrar } = await abrir({ viewport: { width: ancho, height: 700 } });
    try {
      const info = await pagina.evaluate(() => window.KeloDevice.detect());
      assert.equal(info.type.toLowerCase(), tipo, `${ancho} px`);
      assert.equal(info.pointer.toLowerCase(), 'mouse');
      assert.equal(await pagina.evaluate(() => document.documentElement.dataset.keloDevice), tipo);
    } finally {
      await cerrar();
    }
  }
});

test('a resize is detected and reported to listeners', async () => {
  const { pagina, cerrar } = await abrir({ viewport: { width: 1280, height: 800 } });
  try {
    await pagina.evaluate(() => {
      window.cambios = [];
      window.KeloDevice.detect();
      window.KeloDevice.onChange((i) => window.cambios.push(i.type));
    });
    await pagina.setViewportSize({ width: 800, height: 800 });
    await pagina.waitForFunction(() => window.cambios.length > 0);
    assert.equal((await pagina.evaluate(() => window.cambios.at(-1))).toLowerCase(), 'tablet');
  } finally {
    await cerrar();
  }
});
