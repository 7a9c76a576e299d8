// Message boxes and the progress box in a real browser: answers, focus, abort, size and texts shown as text.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';

after(cerrarEntorno);

const REM = 13;

async function conPagina(fn, ruta = 'tests/componentes/paginas/escritorio.html') {
  const { pagina, errores, cerrar } = await abrirPagina(ruta);
  try {
    await pagina.waitForSelector('body[data-listo]');
    await fn(pagina);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
  }
}

/** Opens a box of the given kind (a static of KeloMessageBox) and answers a handle to its answer. */
async function mostrar(pagina, tipo, ...argumentos) {
  const respuesta = await pagina.evaluateHandle(
    ([t, a]) => {
      const estado = { respondida: false, valor: undefined };
      void window.prueba.KeloMessageBox[t](...a).then((valor) =>
        Object.assign(estado, { respondida: true, valor }),
      );
      return estado;
    },
    [tipo, argumentos],
  );
  await pagina.waitForSelector('kelo-messagebox_panel kelo-button:focus');
  return async () => {
    await pagina.waitForFunction((e) => e.respondida, respuesta);
    return (await respuesta.jsonValue()).valor;
  };
}

const botones = (pagina) =>
  pagina.evaluate(() =>
    [...document.querySelector('kelo-messagebox_panel').shadowRoot.querySelectorAll('kelo-button')].map(
      (b) => [b.textContent, b.className],
    ),
  );

describe('answers', () => {
  const casos = [
    { tipo: 'showInfo', botones: ['Ok'], pulsar: 'Ok', respuesta: 'OK' },
    { tipo: 'showWarning', botones: ['Ok'], pulsar: 'Enter', respuesta: 'OK' },
    { tipo: 'showQuestionYesNo', botones: ['Yes', 'No'], pulsar: 'Yes', respuesta: 'YES' },
    { tipo: 'showQuestionYesNo', botones: ['Yes', 'No'], pulsar: 'No', respuesta: 'NO' },
    { tipo: 'showQuestionYesNo', botones: ['Yes', 'No'], foco: 'NO', pulsar: 'Enter', respuesta: 'NO' },
    {
      tipo: 'showQuestionYesNoCancel',
      botones: ['Yes', 'No', 'Cancel'],
      pulsar: 'Cancel',
      respuesta: 'CANCEL',
    },
    {
      tipo: 'showQuestionYesNoCancel',
      botones: ['Yes', 'No', 'Cancel'],
      foco: 'CANCEL',
      pulsar: ' ',
      respuesta: 'CANCEL',
    },
    { tipo: 'showQuestionOkCancel', botones: ['Ok', 'Cancel'], pulsar: 'Enter', respuesta: 'OK' },
    { tipo: 'showQuestionYesNo', botones: ['Yes', 'No'], pulsar: 'Escape', respuesta: undefined },
    { tipo: 'showQuestionOkCancel', botones: ['Ok', 'Cancel'], pulsar: 'cerrar', respuesta: undefined },
  ];
  for (const caso of casos) {
    test(`${caso.tipo}${caso.foco ? ` (focus ${caso.foco})` : ''}: ${JSON.stringify(caso.pulsar)} answers ${caso.respuesta}`, async () => {
      await conPagina(async (pagina) => {
        const foco = caso.tipo === 'showInfo' || caso.tipo === 'showWarning' ? [] : [undefined, caso.foco];
        const respuesta = await mostrar(pagina, caso.tipo, 'Title', 'Text', ...foco);
        const mostrados = await botones(pagina);
        assert.deepEqual(
          mostrados.map(([texto]) => texto),
          caso.botones,
        );
        assert.deepEqual(
          mostrados.map(([, clase]) => clase),
          caso.botones.map((_, i) => (i === 0 ? 'confirm' : 'cancel')),
        );
        if (caso.pulsar === 'cerrar') await pagina.locator('kelo-window .control.close').click();
        else if (caso.botones.includes(caso.pulsar))
          await pagina.locator('kelo-messagebox_panel kelo-button', { hasText: caso.pulsar }).click();
        else await pagina.keyboard.press(caso.pulsar === ' ' ? 'Space' : caso.pulsar);
        assert.equal(await respuesta(), caso.respuesta);
        assert.equal(await pagina.locator('kelo-window').count(), 0);
      });
    });
  }

  test('an abort signal answers its reason: at once when already aborted, else by closing the open box', async () => {
    await conPagina(async (pagina) => {
      const ya = await pagina.evaluate(async () => {
        const r = await window.prueba.KeloMessageBox.showQuestionYesNo(
          'T',
          'x',
          undefined,
          undefined,
          false,
          window.AbortSignal.abort('NO'),
        );
        return { r, ventanas: document.querySelectorAll('kelo-window').length };
      });
      assert.deepEqual(ya, { r: 'NO', ventanas: 0 });

      const despues = await pagina.evaluate(async () => {
        const control = new window.AbortController();
        const respuesta = window.prueba.KeloMessageBox.showQuestionYesNo(
          'T',
          'x',
          undefined,
          undefined,
          false,
          control.signal,
        );
        await new Promise((r) => setTimeout(r, 20));
        const abierta = document.querySelectorAll('kelo-window').length;
        control.abort('YES');
        return { r: await respuesta, abierta, ventanas: document.querySelectorAll('kelo-window').length };
      });
      assert.deepEqual(despues, { r: 'YES', abierta: 1, ventanas: 0 });
    });
  });
});

describe('look', () => {
  test('title and message from a server are shown as text, never as markup', async () => {
    await conPagina(async (pagina) => {
      const marcado = '<img src="x" onerror="window.atacado = true"><b>negrita</b>';
      await mostrar(pagina, 'showWarning', marcado, marcado);
      const vista = await pagina.evaluate(() => {
        const ventana = document.querySelector('kelo-window');
        const panel = ventana.firstElementChild;
        const mensaje = panel.shadowRoot.querySelector('.message');
        return {
          titulo: ventana.shadowRoot.querySelector('.title').textContent,
          mensaje: mensaje.textContent.trim(),
          elementos:
            mensaje.querySelectorAll('img, b').length +
            ventana.shadowRoot.querySelectorAll('.title *').length,
          atacado: window.atacado === true,
        };
      });
      assert.deepEqual(vista, { titulo: marcado, mensaje: marcado, elementos: 0, atacado: false });
    });
  });

  test('the box is as high as its text plus 9.25rem; a long text scrolls inside 20rem and 70 % caps the box', async () => {
    await conPagina(async (pagina) => {
      const medidas = async (texto) => {
        await mostrar(pagina, 'showInfo', 'T', texto);
        const m = await pagina.evaluate(() => {
          const ventana = document.querySelector('kelo-window');
          const mensaje = ventana.firstElementChild.shadowRoot.querySelector('.message');
          return {
            ancho: ventana.offsetWidth,
            alto: ventana.pixelBounds.height,
            texto: mensaje.getBoundingClientRect().height,
            desborda: mensaje.scrollHeight > mensaje.clientHeight,
            arriba: ventana.offsetTop,
            izquierda: ventana.offsetLeft,
          };
        });
        await pagina.keyboard.press('Escape');
        return m;
      };
      const corta = await medidas('Una línea');
      assert.equal(corta.ancho, 35 * REM);
      assert.ok(
        Math.abs(corta.alto - Math.max(10 * REM, corta.texto + 9.25 * REM)) < 1,
        `${corta.alto} for ${corta.texto}`,
      );
      assert.equal(corta.izquierda, Math.round(640 - (35 * REM) / 2));
      assert.equal(corta.desborda, false);

      const larga = await medidas(Array.from({ length: 60 }, (_, i) => `Línea ${i}`).join('\n'));
      assert.equal(larga.texto, 20 * REM);
      assert.equal(larga.desborda, true);
      assert.ok(Math.abs(larga.alto - (20 * REM + 9.25 * REM)) < 1);

      // A short desktop: 70 % of its height caps the box.
      await pagina.setViewportSize({ width: 1280, height: 400 });
      const baja = await medidas(Array.from({ length: 60 }, (_, i) => `Línea ${i}`).join('\n'));
      assert.ok(Math.abs(baja.alto - 0.7 * 400) < 0.01);
    });
  });

  test('without a desktop a box lies on the body over a backdrop, and a click on the backdrop answers nothing', async () => {
    await conPagina(async (pagina) => {
      const respuesta = await mostrar(pagina, 'showQuestionYesNo', 'T', 'x');
      const fondo = await pagina.evaluate(() => {
        const ventana = document.querySelector('kelo-window');
        return {
          padre: ventana.parentElement.localName,
          fondo: !!ventana.shadowRoot.querySelector('.backdrop'),
        };
      });
      assert.deepEqual(fondo, { padre: 'body', fondo: true });
      await pagina.mouse.click(5, 5);
      assert.equal(await respuesta(), undefined);
    }, 'tests/componentes/paginas/escritorio.html?sinEscritorio');
  });
});

describe('progress', () => {
  test('the progress box shows its message and bar, takes values before it renders, and closes', async () => {
    await conPagina(async (pagina) => {
      const vista = await pagina.evaluate(async () => {
        const progreso = new window.prueba.KeloProgress('ico_info', 'Cargando', 10, '  Leyendo  ');
        progreso.setValue(3, 4);
        progreso.setSize({ width: '20rem', height: '8rem' });
        const cerrada = progreso.show();
        const panel = progreso.getPanel();
        await panel.updateComplete;
        const barra = panel.shadowRoot.querySelector('kelo-progress_bar');
        await barra.updateComplete;
        const antes = {
          mensaje: panel.shadowRoot.querySelector('.message').textContent,
          valor: barra.value,
          ancho: panel.owner.offsetWidth,
          titulo: panel.owner.windowTitle,
        };
        progreso.setMessage('');
        progreso.setPercent(150);
        await panel.updateComplete;
        const despues = { mensaje: panel.shadowRoot.querySelector('.message'), valor: barra.value };
        progreso.close();
        await cerrada;
        return {
          antes,
          despues: { ...despues, mensaje: despues.mensaje === null },
          ventanas: document.querySelectorAll('kelo-window').length,
        };
      });
      assert.deepEqual(vista, {
        antes: { mensaje: 'Leyendo', valor: 75, ancho: 20 * REM, titulo: 'Cargando' },
        despues: { mensaje: true, valor: 100 },
        ventanas: 0,
      });
    });
  });
});
