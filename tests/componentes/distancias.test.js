// The route distance calculator in a real browser, signed in as ana over the service simulator, with the
// maps loaded from the simulator's stand-in of the provider: the origin starts as her work centre's
// address, a route between two known places is 12.345 km, and an address the stand-in does not know
// gets the message that asks for more precise addresses.
import { after, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RELOJ = '2026-03-02T08:00:00Z';
const panel = (p) => p.locator('quorvia-panel_distancias');

async function conCalculadora(fn) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina: p, errores, cerrar } = await abrirPagina('tests/componentes/paginas/edicion.html');
  try {
    await red.exponer(p);
    await p.waitForSelector('body[data-listo]');
    await red.identificarse('ana@demo.test');
    await p.evaluate((reloj) => window.prueba.iniciar(reloj), RELOJ);
    await p.evaluate(async (url) => {
      const { despliegue } = await import('/web/boot/despliegue.ts');
      // The test pages are built without the deployment settings: the maps' own are given here.
      Object.defineProperty(despliegue, 'urlMapas', { value: url });
      Object.defineProperty(despliegue, 'idMapa', { value: '0123456789abcdef' });
      const { QuorviaPanelDistancias } = await import('/web/fichaje/paneles/QuorviaPanelDistancias.ts');
      window.resultado = window.prueba.iniciarOperacion(() => QuorviaPanelDistancias.show());
    }, red.url);
    await p.waitForFunction(() =>
      document.querySelector('quorvia-panel_distancias')?.shadowRoot.querySelector('[data-mapa="marcador"]'),
    );
    await fn(p);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

const escribir = async (p, id, texto) => {
  await panel(p).locator(`kelo-input_text#${id}`).click();
  await p.keyboard.press('Control+A');
  await p.keyboard.type(texto);
};
const km = (p) => panel(p).locator('#km').textContent();

test('from her work centre to a known place: 24.69 km there and back, 12.35 one way, accepted', () =>
  conCalculadora(async (p) => {
    assert.equal(await panel(p).evaluate((e) => e.desde), 'Calle de Alcalá, 120, 3.º, 28009, Madrid, España');
    await escribir(p, 'hasta', 'Zaragoza');
    await p.keyboard.press('Enter');
    await p.waitForFunction(() => document.querySelector('quorvia-panel_distancias').kmIda !== undefined);
    assert.equal((await km(p)).trim(), '24,69 Km');
    assert.equal(await panel(p).locator('[data-mapa="ruta"]').getAttribute('data-metros'), '12345');
    await panel(p).locator('kelo-switch#idaYVuelta').click();
    assert.equal((await km(p)).trim(), '12,35 Km');
    await panel(p).locator('kelo-button#aceptar').click();
    await p.waitForFunction(() => window.resultado.respondido);
    assert.equal(await p.evaluate(() => window.resultado.valor), 12.35);
  }));

test('an unknown destination: the message asks for precise addresses and nothing is computed', () =>
  conCalculadora(async (p) => {
    await escribir(p, 'hasta', 'Rue de Rivoli, Paris');
    await panel(p).locator('kelo-button#comprobar').click();
    const texto = await p.locator('kelo-messagebox_panel .text').textContent();
    assert.match(texto, /Revisa los parámetros de origen y destino/i);
    assert.equal((await km(p)).trim(), '');
  }));
