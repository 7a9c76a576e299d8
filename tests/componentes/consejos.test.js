// Tips and guided tours, the about panel and the QR element in a real browser against the service
// simulator, with a session opened for the test: a weekly tip shown once and again a week later, the
// acknowledgements the server receives, a tour run page by page, the language of the tip documents,
// hostile link texts, the versions of the about panel, and QR codes that hold exactly their value.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import QRCode from 'qrcode';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';
import { simuladorParaPagina } from './soporte/simulador.js';

after(cerrarEntorno);

const RELOJ = '2026-03-02T08:00:00Z';
const DIA = 86_400_000;
const REM = 13;
/** The page's clock at the start of each test. */
const AHORA = Date.parse('2026-03-02T09:00:00Z');
const DESCARGA = '/QuorviaWeb/ext/gen/download';

/** A page signed in as `email` with the store loaded in `locale`; `consola` collects its console lines. */
async function conSesion(fn, { email = 'ana@demo.test', locale = 'es_ES' } = {}) {
  const red = await simuladorParaPagina({ reloj: RELOJ });
  const { pagina, errores, cerrar } = await abrirPagina('tests/componentes/paginas/consejos.html');
  const consola = [];
  pagina.on('console', (m) => consola.push(m.text()));
  try {
    await red.exponer(pagina);
    // The pictures of the tips are loaded by the page itself, not fetched: they come from the simulator too.
    await pagina.route('http://localhost:8020/**', async (ruta) => {
      const r = await red.pedir({ url: ruta.request().url(), method: 'GET' });
      await ruta.fulfill({ status: r.status, headers: Object.fromEntries(r.cabeceras), body: r.cuerpo });
    });
    await pagina.waitForSelector('body[data-listo]');
    await red.identificarse(email);
    await pagina.evaluate(
      async ([l, ahora]) => {
        window.prueba.KeloClock.set(ahora);
        await window.prueba.iniciarSesion(l);
      },
      [locale, AHORA],
    );
    await fn(pagina, red, consola);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
    await red.close();
  }
}

/** Waits until the condition on the test's side holds, polling. */
async function hasta(condicion) {
  for (let i = 0; i < 100 && !condicion(); i++) await new Promise((r) => setTimeout(r, 50));
  assert.ok(condicion(), 'the condition never held');
}

const visor = (p) => p.locator('yq-panel_consejo');
const enVisor = (p, selector) => p.locator(`yq-panel_consejo ${selector}`);
/** The picture of the page the wizard shows. */
const imagenMostrada = (p) => enVisor(p, 'kelo-wizard_page[shown] yq-pagina_consejo img').getAttribute('src');
const imagenes = (p) =>
  p.evaluate(() =>
    [...document.querySelector('yq-panel_consejo').shadowRoot.querySelectorAll('yq-pagina_consejo')].map(
      (pagina) => new URL(pagina.imagen).search,
    ),
  );
const pulsarEnCaja = (p, resultado) =>
  p.locator(`kelo-messagebox_panel kelo-button[data-result="${resultado}"]`).click();
const textoCaja = (p) => p.locator('kelo-messagebox_panel .text').textContent();
const llamar = (p, metodo, ...args) =>
  p.evaluate(([m, a]) => window.prueba.LogicaConsejos[m](...a), [metodo, args]);
const moverReloj = (p, ms) => p.evaluate((t) => window.prueba.KeloClock.set(t), AHORA + ms);
const mostrando = (p) => p.evaluate(() => window.prueba.LogicaConsejos.mostrandoConsejo);

/** The simulator's log of the requests to a path: method and query. */
const registro = (red, ruta) =>
  red.sim.simulador.registro.entradas
    .filter((e) => e.ruta.startsWith(ruta))
    .map((e) => {
      const query = Object.entries(e.query)
        .map(([k, v]) => `${k}=${v}`)
        .join('&');
      return `${e.metodo} ${e.ruta.slice(ruta.length)}${query ? `?${query}` : ''}`;
    });
const enterados = (red) =>
  registro(red, '/QuorviaWeb/restkelo/core/consejos/').filter((e) => e.startsWith('PUT'));

describe('tips', () => {
  test('a weekly tip shows once, with its pictures for this user and its link, and again a week later', async () => {
    await conSesion(async (p, red) => {
      await p.evaluate(() => window.prueba.abrirPantalla('PRINCIPAL'));
      await visor(p).waitFor();
      assert.equal(await visor(p).getAttribute('codigo'), 'BIENVENIDA');
      // the third picture is for administrators only
      assert.deepEqual(await imagenes(p), [
        '?res=CONSEJO_BIENVENIDA_1&i=es',
        '?res=CONSEJO_BIENVENIDA_2&i=es',
      ]);
      assert.match(await imagenMostrada(p), /CONSEJO_BIENVENIDA_1/);
      await enVisor(p, 'kelo-wizard_page[shown] img').click();
      assert.match(await imagenMostrada(p), /CONSEJO_BIENVENIDA_2/);

      await enVisor(p, '.vinculo kelo-button').click();
      assert.equal(await enVisor(p, '.vinculo kelo-button').textContent(), 'Ver la ayuda');
      assert.deepEqual(await p.evaluate(() => window.prueba.abiertas), [
        'https://ayuda.quorvia.example/primeros-pasos',
      ]);

      await enVisor(p, 'kelo-wizard kelo-button.cancel').click();
      assert.equal(await visor(p).count(), 0);
      assert.equal(await textoCaja(p), '¿Mostrar la próxima vez?');
      await pulsarEnCaja(p, 'YES');
      await p.waitForFunction(() => !window.prueba.LogicaConsejos.mostrandoConsejo);

      // the same screen opened again and brought to the front: nothing within the week
      await p.evaluate(() => window.prueba.abrirPantalla('PRINCIPAL'));
      assert.equal(await llamar(p, 'mostrarConsejo', 'PRINCIPAL'), false);
      await moverReloj(p, 6 * DIA);
      assert.equal(await llamar(p, 'mostrarConsejo', 'PRINCIPAL'), false);
      assert.equal(await visor(p).count(), 0);
      // an hour beyond the week, whatever summer time the browser's zone changes to
      await moverReloj(p, 7 * DIA + 3_600_000);
      await p.evaluate(() => window.prueba.abrirPantalla('PRINCIPAL'));
      await visor(p).waitFor();
      assert.deepEqual(enterados(red), []);
    });
  });

  test('a press outside "show next time?" closes it unanswered: the tip stays pending and the page goes on', async () => {
    await conSesion(async (p, red) => {
      assert.equal(await llamar(p, 'mostrarConsejo', 'PRINCIPAL'), true);
      await enVisor(p, 'kelo-wizard kelo-button.cancel').click();
      await p.locator('kelo-messagebox_panel kelo-button:focus').waitFor();
      await p.mouse.click(20, 600);
      await p.locator('kelo-messagebox_panel').waitFor({ state: 'detached' });
      await p.waitForFunction(() => !window.prueba.LogicaConsejos.mostrandoConsejo);
      assert.deepEqual(enterados(red), []);
      const pendientes = await p.evaluate(() =>
        window.prueba.store.getState().core.consejosPendientes.map((c) => c.codigo),
      );
      assert.ok(pendientes.includes('BIENVENIDA'));
      // the next screen with a tip shows its tip at once
      assert.equal(await llamar(p, 'mostrarConsejo', 'PRINCIPAL_PARTES_DE_TIEMPO'), true);
    });
  });

  test('the link of a tip is a button below the pictures, as wide as its text', async () => {
    await conSesion(async (p) => {
      assert.equal(await llamar(p, 'mostrarConsejo', 'PRINCIPAL'), true);
      const [asistente, vinculo] = await p.evaluate(() => {
        const raiz = document.querySelector('yq-panel_consejo').shadowRoot;
        const caja = (s) => raiz.querySelector(s).getBoundingClientRect().toJSON();
        return [caja('kelo-wizard'), caja('.vinculo kelo-button')];
      });
      assert.ok(vinculo.top >= asistente.bottom, 'below the wizard');
      assert.ok(vinculo.width < asistente.width / 2, 'not stretched');
      assert.ok(vinculo.height < 4 * REM, 'one line high');
    });
  });

  test('"show next time?" no sends the acknowledgement; confirming does so without asking', async () => {
    await conSesion(async (p, red) => {
      assert.equal(await llamar(p, 'mostrarConsejo', 'PRINCIPAL'), true);
      await enVisor(p, 'kelo-wizard kelo-button.cancel').click();
      await pulsarEnCaja(p, 'NO');
      await p.waitForFunction(() => !window.prueba.LogicaConsejos.mostrandoConsejo);
      assert.deepEqual(enterados(red), ['PUT BIENVENIDA/enterado']);

      // the daily tip of the time sheets has one page: confirming there acknowledges it
      assert.equal(await llamar(p, 'mostrarConsejo', 'PRINCIPAL_PARTES_DE_TIEMPO'), true);
      await enVisor(p, 'kelo-wizard kelo-button.confirm:not([disabled])').click();
      await p.waitForFunction(() => !window.prueba.LogicaConsejos.mostrandoConsejo);
      assert.equal(await p.locator('kelo-messagebox_panel').count(), 0);
      assert.deepEqual(enterados(red), ['PUT BIENVENIDA/enterado', 'PUT IMPUTAR_HORAS/enterado']);

      // the server no longer lists them
      const pendientes = JSON.parse(
        (await red.pedir({ url: 'http://localhost:8020/QuorviaWeb/restkelo/core/consejos', method: 'GET' }))
          .cuerpo,
      ).map((c) => c.codigo);
      assert.deepEqual(pendientes, ['NUEVAS_NOTAS_DE_GASTOS']);
    });
  });

  test('two screens with tips opened at once show only the first tip', async () => {
    await conSesion(async (p) => {
      await p.evaluate(() =>
        Promise.all([
          window.prueba.abrirPantalla('PRINCIPAL_PARTES_DE_TIEMPO'),
          window.prueba.abrirPantalla('PRINCIPAL'),
        ]),
      );
      await visor(p).waitFor();
      // every later call found the first tip on screen and answered at once
      assert.equal(await mostrando(p), true);
      assert.equal(await visor(p).count(), 1);
      assert.equal(await visor(p).getAttribute('codigo'), 'IMPUTAR_HORAS');
    });
  });

  test('a tour runs its pages in order and asks nothing when it ends', async () => {
    await conSesion(async (p, red) => {
      assert.equal(await llamar(p, 'mostrarTutorial', 'CONSEJO_PRIMER_ACCESO_QUORVIA_USER'), true);
      await visor(p).waitFor();
      assert.equal(await llamar(p, 'mostrarTutorial', 'CONSEJO_PRIMER_ACCESO_QUORVIA_USER'), false);
      const confirmar = enVisor(p, 'kelo-wizard kelo-button.confirm');
      for (const paso of [1, 2, 3]) {
        assert.match(await imagenMostrada(p), new RegExp(`CONSEJO_TOUR_USER_${paso}&`));
        assert.equal(await confirmar.getAttribute('disabled'), paso === 3 ? null : '');
        if (paso < 3) await enVisor(p, 'kelo-wizard_page[shown] img').click();
      }
      await confirmar.click();
      assert.equal(await visor(p).count(), 0);
      assert.equal(await mostrando(p), false);
      assert.equal(await p.locator('kelo-messagebox_panel').count(), 0);
      assert.deepEqual(enterados(red), []);
    });
  });

  for (const [locale, pedidos, pagina] of [
    ['en_GB', ['?res=BIENVENIDA&i=en'], '?res=CONSEJO_BIENVENIDA_1&i=en'],
    // no German document: the English one
    ['de_DE', ['?res=BIENVENIDA&i=de', '?res=BIENVENIDA&i=en'], '?res=CONSEJO_BIENVENIDA_1&i=en'],
  ]) {
    test(`the tip documents are asked for in the user's language: ${locale}`, async () => {
      await conSesion(
        async (p, red) => {
          assert.equal(await llamar(p, 'mostrarConsejo', 'PRINCIPAL'), true);
          await visor(p).waitFor();
          assert.deepEqual(
            registro(red, DESCARGA).filter((e) => e.includes('res=BIENVENIDA')),
            pedidos.map((q) => `GET ${q}`),
          );
          assert.equal((await imagenes(p))[0], pagina);
        },
        { locale },
      );
    });
  }

  test('markup in a tip document stays text on the link button', async () => {
    await conSesion(async (p, red) => {
      red.forzar(DESCARGA, {
        status: 200,
        cabeceras: [['content-type', 'application/xml']],
        cuerpo: `<?xml version="1.0"?><consejo idioma="es"><imagenes><imagen codigo="CONSEJO_TOUR_USER_1"/></imagenes>
          <vinculo><texto><![CDATA[<img src=x onerror="window.inyectado=1">Ayuda]]></texto>
          <url>https://ayuda.quorvia.example</url></vinculo></consejo>`,
      });
      assert.equal(await llamar(p, 'mostrarTutorial', 'HOSTIL'), true);
      const boton = enVisor(p, '.vinculo kelo-button');
      assert.equal(await boton.textContent(), '<img src=x onerror="window.inyectado=1">Ayuda');
      assert.equal(await boton.locator('img').count(), 0);
      assert.equal(await p.evaluate(() => window.inyectado), undefined);
    });
  });
});

describe('quorvia-panel_acercade', () => {
  test('shows the program and server versions in one fixed window', async () => {
    await conSesion(async (p, red) => {
      await p.evaluate(() => window.prueba.abrirAcercaDe());
      const panel = p.locator('quorvia-panel_acercade');
      await p.waitForFunction(
        () =>
          document.querySelector('quorvia-panel_acercade')?.shadowRoot.querySelector('.version')?.textContent,
      );
      assert.equal(
        await panel.locator('.version').textContent(),
        `1.1.6 / ${red.sim.simulador.estado.version}`,
      );
      assert.equal(await panel.locator('.empresa').textContent(), 'Varnok');
      await panel.locator('a.producto').click();
      assert.deepEqual(await p.evaluate(() => window.prueba.abiertas), ['https://www.quorvia.example']);

      await p.evaluate(() => window.prueba.abrirAcercaDe());
      assert.equal(await p.locator('kelo-window:has(quorvia-panel_acercade)').count(), 1);
      const caja = await p.evaluate(() => {
        const { width, height } = document
          .querySelector('quorvia-panel_acercade')
          .closest('kelo-window')
          .getBounds();
        return [width, height];
      });
      assert.deepEqual(caja, [30 * REM, 20 * REM]);
    });
  });
});

/**
 * The dark modules the SVG path draws, read back from it: "M x y" and "m dx" place a run, "h n" draws n
 * modules (the margin taken off), so the code can be compared with the matrix of the value.
 */
function modulosDelTrazo(d, margen) {
  const oscuros = new Set();
  let x = 0;
  let y = 0;
  for (const [, orden, a, b] of d.matchAll(/([Mmh])(-?[\d.]+)(?: (-?[\d.]+))?/g)) {
    if (orden === 'M') [x, y] = [Number(a), Math.floor(Number(b))];
    else if (orden === 'm') x += Number(a);
    else for (let i = 0; i < Number(a); i++) oscuros.add(`${x++ - margen},${y - margen}`);
  }
  return oscuros;
}

describe('quorvia-qr', () => {
  test('draws an SVG code of its size and colours that holds exactly its value; nothing for no value or a failure', async () => {
    await conSesion(async (p, _red, consola) => {
      const valor = 'http://localhost:8020/qr/upload/9f1c2e7a-token/es/ES';
      await p.evaluate(
        (v) => window.prueba.montarQr({ value: v, size: 200, margin: 2, colorDark: '#112233' }),
        valor,
      );
      await p.waitForFunction(() => document.querySelector('quorvia-qr').shadowRoot.querySelector('svg'));
      const svg = await p.evaluate(() => {
        const e = document.querySelector('quorvia-qr').shadowRoot.querySelector('.qr svg');
        const { width, height } = e.getBoundingClientRect();
        return {
          espacio: e.namespaceURI,
          caja: [width, height],
          viewBox: e.getAttribute('viewBox'),
          fondo: e.querySelector('path[fill]').getAttribute('fill'),
          trazo: e.querySelector('path[stroke]').getAttribute('stroke'),
          d: e.querySelector('path[stroke]').getAttribute('d'),
        };
      });
      const esperado = QRCode.create(valor).modules;
      assert.deepEqual(
        { ...svg, d: undefined },
        {
          espacio: 'http://www.w3.org/2000/svg',
          caja: [200, 200],
          viewBox: `0 0 ${esperado.size + 4} ${esperado.size + 4}`,
          fondo: '#ffffff',
          trazo: '#112233',
          d: undefined,
        },
      );
      const oscuros = new Set();
      for (let i = 0; i < esperado.data.length; i++)
        if (esperado.data[i]) oscuros.add(`${i % esperado.size},${Math.floor(i / esperado.size)}`);
      assert.deepEqual(modulosDelTrazo(svg.d, 2), oscuros);

      await p.evaluate(() => window.prueba.montarQr({ value: '' }));
      await p.waitForFunction(() => !document.querySelector('quorvia-qr').shadowRoot.querySelector('svg'));

      await p.evaluate(() => window.prueba.montarQr({ value: 'x'.repeat(8000) }));
      await hasta(() => consola.some((linea) => linea.includes('Error generando QR')));
      assert.equal(
        await p.evaluate(() => document.querySelector('quorvia-qr').shadowRoot.querySelector('svg')),
        null,
      );
    });
  });
});
