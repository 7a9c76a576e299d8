// The floating chat widget and the chart element in a real browser: the remembered corner, moving and
// resizing the panel, its frame, and charts drawn from series, empty, bad and changing.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, crear, eventos, leer } from './soporte/controles.js';

after(cerrarEntorno);

const GALERIA = { ruta: 'tests/componentes/paginas/calendarios.html?seccion=fechas' };

describe('kelo-chat_widget', () => {
  const widget = (pagina, propiedades = {}) =>
    crear(pagina, 'kelo-chat_widget', {
      propiedades,
      hijos: '<p>Hello</p>',
      eventos: ['kelo-chatWidget_toggle'],
    });
  const rectangulo = (pagina, selector) =>
    pagina.evaluate(
      (s) => document.getElementById('control').shadowRoot.querySelector(s).getBoundingClientRect().toJSON(),
      selector,
    );

  for (const [guardado, esperado] of [
    ['top-left', 'top-left'],
    ['middle', 'bottom-right'],
    ['', 'bottom-right'],
    ['{"corner":"top-left"}', 'bottom-right'],
  ]) {
    test(`a remembered corner "${guardado}" starts the widget at ${esperado}`, () =>
      conPagina(async (pagina) => {
        await pagina.evaluate((v) => localStorage.setItem('kelo-chatWidget-position', v), guardado);
        await widget(pagina, { rememberPosition: true });
        assert.equal(await leer(pagina, 'position'), esperado);
      }, GALERIA));
  }

  test('the move buttons swap side and edge, the corner is remembered under the storage key', () =>
    conPagina(async (pagina) => {
      await widget(pagina, { rememberPosition: true, storageKey: 'chat-de-prueba' });
      await pagina.locator('#control').hover();
      await pagina.locator('#control .move.side').click();
      assert.equal(await leer(pagina, 'position'), 'bottom-left');
      await pagina.locator('#control .move.vertical').click();
      assert.equal(await leer(pagina, 'position'), 'top-left');
      assert.equal(await pagina.evaluate(() => localStorage.getItem('chat-de-prueba')), 'top-left');
      await pagina.waitForFunction(() => document.getElementById('control').style.transition === '', null, {
        timeout: 1000,
      });
      const caja = await pagina.evaluate(() =>
        document.getElementById('control').getBoundingClientRect().toJSON(),
      );
      assert.ok(caja.left < 100 && caja.top < 100, JSON.stringify(caja));
    }, GALERIA));

  test('the floating button opens and closes the panel and tells it each time', () =>
    conPagina(async (pagina) => {
      await widget(pagina);
      const boton = pagina.locator('#control .launcher');
      assert.equal(await boton.getAttribute('aria-label'), 'Open chat');
      await boton.click();
      assert.equal(await boton.getAttribute('aria-expanded'), 'true');
      assert.equal(await pagina.locator('#control .panel .title').textContent(), 'Chat assistant');
      await pagina.locator('#control header .close').click();
      assert.deepEqual(
        (await eventos(pagina)).map((e) => e.detalle.open),
        [true, false],
      );
    }, GALERIA));

  test('dragging the corner of a bottom-right panel up and to the left makes it taller and wider', () =>
    conPagina(async (pagina) => {
      await widget(pagina, { open: true });
      const antes = await rectangulo(pagina, '.panel');
      const esquina = await rectangulo(pagina, '.corner');
      await pagina.mouse.move(esquina.x + 4, esquina.y + 4);
      await pagina.mouse.down();
      await pagina.mouse.move(esquina.x - 96, esquina.y - 56, { steps: 4 });
      assert.equal(
        await pagina.evaluate(() => document.getElementById('control').hasAttribute('resizing')),
        true,
      );
      await pagina.mouse.up();
      const despues = await rectangulo(pagina, '.panel');
      assert.equal(Math.round(despues.width - antes.width), 100);
      assert.equal(Math.round(despues.height - antes.height), 60);
      assert.equal(Math.round(despues.right), Math.round(antes.right));
      const variables = await pagina.evaluate(() => document.getElementById('control').style.cssText);
      assert.match(variables, /--kelo-chatWidget-panelWidth: \d+px; --kelo-chatWidget-panelHeight: \d+px/);
      assert.equal(
        await pagina.evaluate(() => document.getElementById('control').hasAttribute('resizing')),
        false,
      );
    }, GALERIA));

  test('a maximised panel covers the window and has no resize handles', () =>
    conPagina(async (pagina) => {
      await widget(pagina, { open: true });
      await pagina.locator('#control header .maximize').click();
      const caja = await rectangulo(pagina, '.panel');
      assert.deepEqual([caja.x, caja.y, caja.width, caja.height], [0, 0, 1280, 800]);
      assert.equal(await pagina.locator('#control .handle').count(), 0);
      assert.equal(await pagina.locator('#control header .maximize').getAttribute('aria-label'), 'Restore');
    }, GALERIA));

  test('with src the frame is created on the first opening and kept when closed and opened again', () =>
    conPagina(async (pagina) => {
      await widget(pagina, { src: 'about:blank' });
      assert.equal(await pagina.locator('#control iframe').count(), 0);
      await pagina.evaluate(() => document.getElementById('control').openPanel());
      await pagina.locator('#control iframe').waitFor({ state: 'attached' });
      await pagina.evaluate(
        () => (document.getElementById('control').shadowRoot.querySelector('iframe').marca = 1),
      );
      await pagina.evaluate(async () => {
        const w = document.getElementById('control');
        w.close();
        await w.updateComplete;
        w.toggle();
        await w.updateComplete;
      });
      const frame = await pagina.evaluate(() => {
        const f = document.getElementById('control').shadowRoot.querySelector('iframe');
        return { marca: f.marca, allow: f.getAttribute('allow') };
      });
      assert.deepEqual(frame, { marca: 1, allow: 'clipboard-write' });
    }, GALERIA));
});

describe('kelo-graphic', () => {
  const grafico = (pagina, propiedades) => crear(pagina, 'kelo-graphic', { propiedades });
  const chart = (pagina) =>
    pagina.evaluate(() => {
      const canvas = document.getElementById('control').shadowRoot.querySelector('canvas');
      const c = window.prueba.Chart.getChart(canvas);
      window.ultimo ??= c;
      return {
        mismo: window.ultimo === c,
        tipo: c.config.type,
        eje: c.options.indexAxis,
        titulo: [c.options.plugins.title.display, c.options.plugins.title.text],
        etiquetas: c.data.labels,
        series: c.data.datasets.map((d) => [
          d.label,
          d.data,
          d.backgroundColor,
          d.borderColor,
          d.borderWidth,
        ]),
        lienzo: [canvas.width / window.devicePixelRatio, canvas.height / window.devicePixelRatio],
      };
    });

  test('a graphic without series draws an empty chart with its title', () =>
    conPagina(async (pagina) => {
      await grafico(pagina, { graphicsTitle: 'Nothing yet' });
      const c = await chart(pagina);
      assert.deepEqual(
        [c.tipo, c.titulo, c.etiquetas, c.series, c.lienzo],
        ['bar', [true, 'Nothing yet'], [], [], [400, 400]],
      );
    }, GALERIA));

  test('new series redraw the same chart with only the new data; a new type replaces it', () =>
    conPagina(async (pagina) => {
      const serie = (name, color, valores) => ({
        name,
        color,
        data: valores.map((value, n) => ({ label: `L${n}`, value })),
      });
      await grafico(pagina, { datasets: [serie('A', 'red', [1, 2]), serie('B', 'blue', [3, 4])] });
      await chart(pagina);
      await pagina.evaluate(
        (s) => Object.assign(document.getElementById('control'), { datasets: s, graphicsTitle: 'Week' }),
        [serie('C', 'green', [5, 6, 7])],
      );
      await pagina.evaluate(() => document.getElementById('control').updateComplete);
      const c = await chart(pagina);
      assert.equal(c.mismo, true);
      assert.deepEqual(
        [c.titulo[1], c.etiquetas, c.series],
        ['Week', ['L0', 'L1', 'L2'], [['C', [5, 6, 7], 'green', 'green', 1]]],
      );
      await pagina.evaluate(() =>
        Object.assign(document.getElementById('control'), { type: 'line', horizontal: true }),
      );
      await pagina.evaluate(() => document.getElementById('control').updateComplete);
      const linea = await chart(pagina);
      assert.deepEqual([linea.mismo, linea.tipo, linea.eje, linea.series.length], [false, 'line', 'y', 1]);
    }, GALERIA));

  test('values that are no numbers are gaps, missing labels empty, an unknown type bars: nothing breaks', () =>
    conPagina(async (pagina) => {
      await grafico(pagina, {
        type: 'pyramid',
        datasets: [
          { name: 'Bad', color: '', data: [{ value: Number.NaN }, { label: 'b', value: 'x' }, null] },
        ],
      });
      const c = await chart(pagina);
      assert.deepEqual([c.tipo, c.etiquetas, c.series[0][1]], ['bar', ['', 'b', ''], [null, null, null]]);
    }, GALERIA));
});
