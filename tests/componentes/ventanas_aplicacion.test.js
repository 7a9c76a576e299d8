// The application's window helpers in a real browser, over a stand-in for the host's bridge: the page of
// a panel window, growth of the native window (the viewport grows as the host would grow its window)
// and the update flow's boxes.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';

after(cerrarEntorno);

const PAGINA = 'tests/componentes/paginas/ventanas_aplicacion.html';
const REM = 13;
const VIEWPORT = { width: 1280, height: 800 };

/** A fresh page (`busqueda` is its query), with the warnings it logs. */
async function conPagina(fn, busqueda = '') {
  const { pagina, errores, cerrar } = await abrirPagina(PAGINA + busqueda, { viewport: VIEWPORT });
  const avisos = [];
  pagina.on('console', (mensaje) => {
    // the first line: an error's stack follows it
    if (mensaje.type() === 'warning') avisos.push(mensaje.text().split('\n')[0]);
  });
  await pagina.exposeFunction('crecer', (width, height) => pagina.setViewportSize({ width, height }));
  try {
    await pagina.waitForSelector('body[data-listo]');
    await fn(pagina, avisos);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
  }
}

/** Waits until `condicion` holds, for 10 s at most. */
async function hasta(condicion, que) {
  for (let t = 0; !condicion(); t += 20) {
    if (t > 10000) throw new Error(`timed out waiting for ${que}`);
    await new Promise((resolver) => setTimeout(resolver, 20));
  }
}

/** The host commands the page sent, with their arguments; `filtro` keeps those of some commands. */
const llamadas = (pagina, ...filtro) =>
  pagina.evaluate(
    (f) => window.prueba.falso.llamadas.filter(([cmd]) => f.length === 0 || f.includes(cmd)),
    filtro,
  );

const caja = (elemento) =>
  elemento.evaluate((e) => {
    const { left, top, width, height } = e.getBoundingClientRect();
    return { left, top, width, height };
  });

describe('the page of a panel window', () => {
  test('its one window fills the page, cannot be minimised or resized, and the native window follows it', async () => {
    await conPagina(async (pagina) => {
      assert.equal(await pagina.evaluate(() => window.prueba.VentanaPanel.Activa), true);
      const ventana = await pagina.evaluateHandle(() => window.prueba.abrir('Vista previa del informe'));
      assert.deepEqual(await caja(ventana), { left: 0, top: 0, ...VIEWPORT });
      const vista = await ventana.evaluate((v) => ({
        estado: v.state,
        sinMinimizar: v.disableMinimize,
        sinRedimensionar: v.disableResize,
        controles: [...v.shadowRoot.querySelectorAll('.control')].map((c) => c.classList[1]),
      }));
      assert.deepEqual(vista, {
        estado: 'SMASHED',
        sinMinimizar: true,
        sinRedimensionar: true,
        controles: ['close'],
      });

      // A later window of the page is an ordinary one.
      const otra = await pagina.evaluateHandle(() => window.prueba.abrir('Detalle'));
      assert.equal(await otra.evaluate((v) => v.state), 'RESTORED');
      await otra.evaluate((v) => v.close());

      await ventana.evaluate(async (v) => {
        v.windowTitle = 'Informe de horas';
        await v.updateComplete;
      });
      await ventana.evaluate((v) => v.requestClose());
      await pagina.waitForFunction(() => window.prueba.falso.comandos().includes('window|close'));
      assert.deepEqual(await llamadas(pagina, 'window|set_title', 'window|close'), [
        ['window|set_title', { title: 'Vista previa del informe' }],
        ['window|set_title', { title: 'Informe de horas' }],
        ['window|close', undefined],
      ]);
    }, '?ventana=panel');
  });

  test('in the main window the same window stays as it was and the native window is left alone', async () => {
    await conPagina(async (pagina) => {
      const ventana = await pagina.evaluateHandle(() => window.prueba.abrir('Vista previa del informe'));
      assert.equal(await ventana.evaluate((v) => v.state), 'RESTORED');
      assert.notDeepEqual(await caja(ventana), { left: 0, top: 0, ...VIEWPORT });
      await ventana.evaluate((v) => v.close());
      assert.deepEqual(await llamadas(pagina, 'window|set_title', 'window|close'), []);
    });
  });
});

describe('growing the native window for a panel', () => {
  test('a panel that fits asks for nothing; one that does not grows the window, which then centres it', async () => {
    await conPagina(async (pagina, avisos) => {
      await pagina.evaluate(() => window.prueba.abrir('Cabe', { width: '600px', height: '400px' }));
      const grande = await pagina.evaluateHandle(() =>
        window.prueba.abrir('Ancho', { width: '1400px', height: '700px' }),
      );
      // 1400 + 2 × 2rem − 1280 more in width; 700 + 2 × 2rem fits in 800 − 3 already.
      const ancho = VIEWPORT.width + 1400 + 4 * REM - VIEWPORT.width;
      await pagina.waitForFunction(
        (w) => window.innerWidth === w && window.prueba.escritorio.openedWindows[1].offsetWidth >= 1400,
        ancho,
      );
      assert.deepEqual(await llamadas(pagina, 'ampliar_ventana'), [
        ['ampliar_ventana', { ancho, alto: VIEWPORT.height }],
      ]);
      await pagina.waitForFunction(
        (w) => Math.round(window.prueba.escritorio.openedWindows[1].getBoundingClientRect().left) === w,
        Math.round((ancho - 1400) / 2),
      );
      const { width, top, height } = await caja(grande);
      assert.equal(width, 1400);
      assert.equal(Math.round(top), Math.round(Math.max(0, (VIEWPORT.height - height) / 2)));
      assert.deepEqual(avisos, []);
    });
  });

  test('a failure of the host is only logged, and the window stays where it was', async () => {
    await conPagina(async (pagina, avisos) => {
      await pagina.evaluate(() => {
        window.prueba.falso.respuestas.ampliar_ventana = () => {
          throw 'the window has no monitor';
        };
      });
      const ventana = await pagina.evaluateHandle(() =>
        window.prueba.abrir('Ancho', { width: '1400px', height: '700px' }),
      );
      const antes = await caja(ventana);
      await hasta(() => avisos.length > 0, 'the warning');
      assert.deepEqual(avisos, [
        'No se pudo agrandar la ventana para el panel: Error: the window has no monitor',
      ]);
      assert.deepEqual(await caja(ventana), antes);
    });
  });
});

describe('the update flow', () => {
  const OFERTA = {
    rid: 4,
    version: '1.2.0',
    currentVersion: '1.1.6',
    date: '2024-05-01T10:00:00Z',
    body: 'Informes nuevos',
    rawJson: {},
  };

  /** The open box's title, text and whether its window stays above the others. */
  const cajaMensaje = (pagina) =>
    pagina.evaluate(() => {
      const panel = document.querySelector('kelo-messagebox_panel');
      return panel
        ? {
            titulo: panel.owner.windowTitle,
            texto: panel.shadowRoot.querySelector('.message').innerText,
            encima: panel.owner.topMost,
          }
        : null;
    });

  const progreso = (pagina) =>
    pagina.evaluate(async () => {
      const panel = document.querySelector('kelo-progress_panel');
      if (!panel) return null;
      await panel.updateComplete;
      return {
        titulo: panel.owner.windowTitle,
        mensaje: panel.shadowRoot.querySelector('.message')?.textContent,
        valor: panel.value,
        ancho: panel.owner.offsetWidth,
        alto: panel.owner.offsetHeight,
        encima: panel.owner.topMost,
      };
    });

  /** Offers the update, starts the check, and closes the offer once it is shown; answers the state. */
  async function aceptarOferta(pagina, oferta = OFERTA) {
    const estado = await pagina.evaluateHandle((o) => {
      window.prueba.falso.respuestas['updater|check'] = o;
      window.descarga = window.prueba.descargaControlada();
      return window.prueba.comprobarActualizaciones();
    }, oferta);
    await pagina.waitForSelector('kelo-messagebox_panel');
    const mensaje = await cajaMensaje(pagina);
    await pagina.keyboard.press('Enter');
    await pagina.waitForFunction(() => window.descarga.empezada());
    return { estado, mensaje };
  }

  const emitir = (pagina, ...eventos) =>
    pagina.evaluate((es) => es.forEach((e) => window.descarga.emitir(e)), eventos);

  test('the offer, then the download with its progress, the installation and the restart', async () => {
    await conPagina(async (pagina, avisos) => {
      await pagina.evaluate(() => (window.prueba.falso.respuestas['process|restart'] = null));
      const { estado, mensaje } = await aceptarOferta(pagina);
      assert.deepEqual(mensaje, {
        titulo: 'Actualización disponible',
        texto:
          'Hay una nueva versión de la aplicación: 1.2.0 (tienes instalada la 1.1.6).\n\n' +
          'Al aceptar se descargará e instalará, y la aplicación se reiniciará. Solo tardará unos segundos.\n\n' +
          'Novedades: Informes nuevos',
        encima: true,
      });
      assert.equal(await cajaMensaje(pagina), null);
      assert.deepEqual(await progreso(pagina), {
        titulo: 'Actualización disponible',
        mensaje: 'Descargando actualización...',
        valor: 0,
        ancho: 20 * REM,
        alto: 8 * REM,
        encima: true,
      });

      await emitir(
        pagina,
        { event: 'Started', data: { contentLength: 2000 } },
        { event: 'Progress', data: { chunkLength: 500 } },
      );
      assert.equal((await progreso(pagina)).valor, 25);
      await emitir(pagina, { event: 'Progress', data: { chunkLength: 1001 } });
      assert.equal((await progreso(pagina)).valor, 75);
      await emitir(pagina, { event: 'Finished' });
      assert.deepEqual(await progreso(pagina).then(({ mensaje, valor }) => ({ mensaje, valor })), {
        mensaje: 'Instalando actualización...',
        valor: 100,
      });

      await pagina.evaluate(() => window.descarga.terminar());
      await pagina.waitForFunction((e) => e.respuesta !== undefined, estado);
      assert.equal(await estado.evaluate((e) => e.respuesta), true);
      assert.deepEqual(
        (await llamadas(pagina, 'updater|check', 'process|restart')).map(([cmd, args]) => [cmd, args]),
        [
          ['updater|check', { timeout: 10000 }],
          ['process|restart', undefined],
        ],
      );
      assert.deepEqual(avisos, []);
    });
  });

  test('notes that only name the version are not shown', async () => {
    await conPagina(async (pagina) => {
      const { mensaje } = await aceptarOferta(pagina, { ...OFERTA, body: ' v1.2.0 ' });
      assert.equal(mensaje.texto.includes('Novedades'), false);
      assert.match(mensaje.texto, /Solo tardará unos segundos\.$/);
    });
  });

  test('a refused download closes the progress box and shows the warning box', async () => {
    await conPagina(async (pagina, avisos) => {
      const { estado } = await aceptarOferta(pagina);
      await emitir(pagina, { event: 'Started', data: {} }, { event: 'Progress', data: { chunkLength: 500 } });
      assert.equal((await progreso(pagina)).valor, 0);
      await pagina.evaluate(() => window.descarga.terminar('The signature verification failed'));
      await pagina.waitForFunction((e) => e.respuesta !== undefined, estado);
      assert.equal(await estado.evaluate((e) => e.respuesta), false);
      assert.equal(await progreso(pagina), null);
      assert.deepEqual(await cajaMensaje(pagina), {
        titulo: 'Actualización disponible',
        texto: 'No se ha podido actualizar la aplicación. Se volverá a intentar la próxima vez que la abras.',
        encima: true,
      });
      assert.deepEqual(avisos, [
        'No se pudo instalar la actualización: Error: The signature verification failed',
      ]);
      assert.deepEqual(await llamadas(pagina, 'process|restart'), []);
    });
  });

  test('no update, or a failed check, shows nothing', async () => {
    await conPagina(async (pagina, avisos) => {
      for (const respuesta of [null, 'falla']) {
        const r = await pagina.evaluate(async (valor) => {
          window.prueba.falso.respuestas['updater|check'] =
            valor === 'falla'
              ? () => {
                  throw 'Could not fetch a valid release JSON from the remote';
                }
              : valor;
          return await window.prueba.checkUpdates();
        }, respuesta);
        assert.equal(r, false);
      }
      assert.equal(await pagina.evaluate(() => document.querySelectorAll('kelo-window').length), 0);
      assert.deepEqual(avisos, [
        'No se pudo comprobar actualizaciones: Error: Could not fetch a valid release JSON from the remote',
      ]);
    });
  });
});
