// The router in a real browser over a test desktop: a reload at a deep route, the URL following the
// window in front, back and forward, a link given at start, panel windows and the reset at logout.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno, entorno } from './soporte/navegador.js';

after(cerrarEntorno);

const BASE = '/qvkelo-dev';
const PAGINA = '/tests/componentes/paginas/router.html';

/**
 * A page of its own at `ruta` under the router's base path (the test page is served for every path
 * there, as the host serves the program's page), with the modules, language and start links given.
 */
async function abrir(ruta, configuracion, fn) {
  const { base, navegador } = await entorno();
  const contexto = await navegador.newContext({ viewport: { width: 1280, height: 800 } });
  await contexto.addInitScript((c) => (window.configuracionPrueba = c), configuracion);
  await contexto.route(
    (url) => url.pathname === BASE || url.pathname.startsWith(`${BASE}/`),
    async (peticion) => peticion.fulfill({ response: await peticion.fetch({ url: base + PAGINA }) }),
  );
  const pagina = await contexto.newPage();
  const errores = [];
  pagina.on('pageerror', (e) => errores.push(e));
  try {
    await cargar(pagina, () => pagina.goto(base + ruta));
    await fn(pagina);
    assert.deepEqual(errores, []);
  } finally {
    await contexto.close();
  }
}

/** Runs a navigation and waits until the page has started and its routes have settled. */
async function cargar(pagina, navegar) {
  await navegar();
  await pagina.waitForSelector('body[data-listo]');
  await asentado(pagina);
}

/** Waits until two frames pass without a change of the windows or the URL. */
async function asentado(pagina) {
  await pagina.evaluate(async () => {
    const foto = () => JSON.stringify([location.href, window.prueba.ventanas()]);
    const frame = () => new Promise((r) => window.requestAnimationFrame(() => setTimeout(r, 0)));
    let antes;
    let ahora = foto();
    do {
      antes = ahora;
      await frame();
      await frame();
      ahora = foto();
    } while (ahora !== antes);
  });
}

const estado = (pagina) =>
  pagina.evaluate(() => ({
    url: location.pathname + location.search,
    /** Entries added since the page started. */
    historial: window.history.length - window.prueba.historialInicial,
    ventanas: window.prueba
      .ventanas()
      .map(({ tipo, estado, activa, ventana }) => ({ tipo, estado, activa, ventana })),
  }));

const TIEMPOS = { modulos: ['PARTE_TIEMPOS', 'FICHAJE', 'NOTA_GASTOS'] };
const principal = (estadoRuta = '') => ({
  tipo: 'quorvia-panel_tiempos',
  estado: estadoRuta,
  activa: false,
  ventana: 'SMASHED',
});

/** Clicks a window's title bar. */
async function pulsarTitulo(pagina, indice) {
  const ventana = pagina.locator('kelo-desktop_raw > kelo-window').nth(indice);
  const caja = await ventana.boundingBox();
  await pagina.mouse.click(caja.x + caja.width / 2, caja.y + 8);
}

describe('routing at start', () => {
  test('a reload at a deep route opens the principal panel, then the route window with its state', async () => {
    await abrir(`${BASE}/pts_cc/12`, TIEMPOS, async (pagina) => {
      const esperado = {
        url: `${BASE}/pts_cc/12`,
        historial: 0,
        ventanas: [
          principal(),
          { tipo: 'quorvia-panel_centro_coste', estado: '12', activa: true, ventana: 'RESTORED' },
        ],
      };
      assert.deepEqual(await estado(pagina), esperado);
      await cargar(pagina, () => pagina.reload());
      assert.deepEqual(await estado(pagina), esperado);
    });
  });

  test('a time-sheet link given at start opens the time sheets with its cost centre after the principal panel', async () => {
    await abrir(`${BASE}/`, { ...TIEMPOS, enlaces: ['quorvia://tiempos/nuevo/42'] }, async (pagina) => {
      assert.deepEqual(await estado(pagina), {
        url: `${BASE}/pts/42`,
        historial: 0,
        ventanas: [{ ...principal('42'), activa: true }],
      });
    });
  });

  test('a panel window shows its route panel alone, filling the page, and keeps its marker', async () => {
    await abrir(`${BASE}/pts_cc/5?ventana=panel`, TIEMPOS, async (pagina) => {
      assert.deepEqual((await estado(pagina)).ventanas, [
        { tipo: 'quorvia-panel_centro_coste', estado: '5', activa: true, ventana: 'SMASHED' },
      ]);
      await pagina.evaluate(() => window.prueba.escritorio().lastElementChild.getPanel().cambiarEstado('6'));
      assert.equal((await estado(pagina)).url, `${BASE}/pts_cc/6?ventana=panel`);
    });
  });

  test('a screen not built yet says so in the user language', async () => {
    await abrir(`${BASE}/sin_hacer/3`, { ...TIEMPOS, idioma: 'de' }, async (pagina) => {
      const [tiempos, grupos] = await pagina.evaluate(() => window.prueba.ventanas());
      assert.deepEqual(
        [tiempos.texto, grupos.tipo, grupos.estado, grupos.titulo, grupos.texto],
        [
          'Diese Ansicht ist noch nicht verfügbar.',
          'quorvia-panel_sin_hacer',
          '3',
          'Ansicht nicht verfügbar',
          'Diese Ansicht ist noch nicht verfügbar.',
        ],
      );
    });
  });
});

describe('the URL follows the window in front', () => {
  test('opening windows from the program pushes their routes, a window that cannot come forward nothing; back reopens', async () => {
    await abrir(`${BASE}/`, TIEMPOS, async (pagina) => {
      const inicio = (await estado(pagina)).historial;
      const paso = async () => {
        await asentado(pagina);
        const { url, historial } = await estado(pagina);
        return [url, historial - inicio];
      };
      await pagina.evaluate(() => window.prueba.abrirVentana('inf'));
      assert.deepEqual(await paso(), [`${BASE}/inf`, 1]);
      await pagina.evaluate(() => window.prueba.abrirVentana('pts_cc'));
      assert.deepEqual(await paso(), [`${BASE}/pts_cc`, 2]);
      await pagina.evaluate(() => window.prueba.escritorio().lastElementChild.getPanel().cambiarEstado('7'));
      assert.deepEqual(await paso(), [`${BASE}/pts_cc/7`, 3]);
      // The cost centres were opened from the reports, which own them: the reports cannot come forward.
      await pulsarTitulo(pagina, 1);
      assert.deepEqual(await paso(), [`${BASE}/pts_cc/7`, 3]);
      await pagina.evaluate(() => window.prueba.escritorio().lastElementChild.requestClose());
      assert.deepEqual(await paso(), [`${BASE}/inf`, 4]);
      // Back names the cost-centre panel again: it opens with that state.
      await pagina.goBack();
      assert.deepEqual(await paso(), [`${BASE}/pts_cc/7`, 4]);
      const { ventanas } = await estado(pagina);
      assert.deepEqual(
        ventanas.map(({ tipo, activa, estado: delPanel }) => [tipo, activa, delPanel]),
        [
          ['quorvia-panel_tiempos', false, ''],
          ['quorvia-panel_informes', false, ''],
          ['quorvia-panel_centro_coste', true, '7'],
        ],
      );
    });
  });
});

describe('logout', () => {
  test('resets the base path, so the next session opens only its principal panel', async () => {
    await abrir(`${BASE}/pts_cc/12`, TIEMPOS, async (pagina) => {
      assert.equal((await estado(pagina)).ventanas.length, 2);
      await cargar(pagina, () =>
        Promise.all([pagina.waitForEvent('load'), pagina.evaluate(() => window.prueba.cerrarSesion())]),
      );
      assert.deepEqual(await estado(pagina), { url: `${BASE}/`, historial: 0, ventanas: [] });
      await pagina.evaluate(() => window.prueba.iniciarSesion());
      await asentado(pagina);
      assert.deepEqual(await estado(pagina), {
        url: `${BASE}/`,
        historial: 0,
        ventanas: [{ ...principal(), activa: true }],
      });
    });
  });
});
