// Switches, toggles, image, chevron and choice buttons, the slider, the containers and the result badge
// in a real browser: input, keys, the state left and the events.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, crear, eventos, leer } from './soporte/controles.js';

after(cerrarEntorno);

const foco = (pagina) => pagina.$eval('#control', (c) => c.focus());

describe('switch', () => {
  const casos = [
    { nombre: 'a click turns it on', accion: 'click', checked: true, eventos: [{ checked: true }] },
    { nombre: 'Space turns it on', accion: ' ', checked: true, eventos: [{ checked: true }] },
    { nombre: 'Enter turns it on', accion: 'Enter', checked: true, eventos: [{ checked: true }] },
    {
      nombre: 'read-only: a click changes nothing',
      propiedades: { readOnly: true },
      accion: 'click',
      checked: false,
      eventos: [],
    },
    {
      nombre: 'read-only: Space changes nothing',
      propiedades: { readOnly: true },
      accion: ' ',
      checked: false,
      eventos: [],
    },
    {
      nombre: 'disabled: a click changes nothing',
      propiedades: { disabled: true },
      accion: 'click',
      checked: false,
      eventos: [],
    },
  ];
  for (const caso of casos) {
    test(caso.nombre, () =>
      conPagina(async (pagina) => {
        await crear(pagina, 'kelo-switch', { propiedades: caso.propiedades ?? {}, eventos: ['kelo-change'] });
        if (caso.accion === 'click') await pagina.click('#control', { force: true });
        else {
          await foco(pagina);
          await pagina.keyboard.press(caso.accion);
        }
        assert.equal(await leer(pagina, 'checked'), caso.checked);
        const vistos = await eventos(pagina);
        assert.deepEqual(
          vistos.map((e) => e.detalle),
          caso.eventos,
        );
      }),
    );
  }

  test('a change by code is told unless made silently; one that starts on is told at the first render', () =>
    conPagina(async (pagina) => {
      const vistos = await pagina.evaluate(async () => {
        const vistos = [];
        const interruptor = document.createElement('kelo-switch');
        interruptor.addEventListener('kelo-change', (e) => vistos.push(e.detail.checked));
        interruptor.checked = true;
        document.getElementById('banco').append(interruptor);
        await interruptor.updateComplete;
        interruptor.checked = false;
        await interruptor.updateComplete;
        interruptor.setChecked(true, true);
        await interruptor.updateComplete;
        interruptor.setChecked(false);
        await interruptor.updateComplete;
        return vistos;
      });
      assert.deepEqual(vistos, [true, false, false]);
    }));

  test('the linked element takes the state; a switch state beside it acts as its label', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-switch_state', {
        id: 'etiqueta',
        propiedades: { on: 'On', off: 'Off', for: 'control', fit: true },
      });
      await crear(pagina, 'kelo-switch', { propiedades: { for: 'etiqueta' } });
      await pagina.click('#etiqueta');
      assert.equal(await leer(pagina, 'checked'), true);
      assert.equal(await leer(pagina, 'state', 'etiqueta'), true);
      assert.equal(await pagina.$eval('#control', (c) => c.matches(':focus-within')), true);
      const activo = await pagina.$eval(
        '#etiqueta',
        async (e) => (await e.updateComplete, e.shadowRoot.querySelector('[active]').textContent),
      );
      assert.equal(activo, 'On');
    }));
});

describe('toggle, image and chevron buttons', () => {
  test('a toggle button flips on each click and tells it; disabled, the click is cancelled', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-toggle_button', { propiedades: { text: 'Bold' }, eventos: ['kelo-change'] });
      await pagina.click('#control');
      await foco(pagina);
      await pagina.keyboard.press('Space');
      assert.deepEqual(
        (await eventos(pagina)).map((e) => e.detalle),
        [{ active: true }, { active: false }],
      );
      await pagina.$eval('#control', async (b) => ((b.disabled = true), await b.updateComplete));
      await pagina.click('#control', { force: true });
      assert.deepEqual(await eventos(pagina), []);
      assert.deepEqual(
        await pagina.$eval('#control', (b) => [b.tabIndex, b.getAttribute('aria-disabled'), b.active]),
        [-1, 'true', false],
      );
    }));

  const pulsaciones = [
    { etiqueta: 'kelo-image_button', tecla: 'Enter' },
    { etiqueta: 'kelo-image_button', tecla: ' ' },
    { etiqueta: 'kelo-chevron_button', tecla: 'Enter' },
    { etiqueta: 'kelo-chevron_button', tecla: ' ' },
  ];
  for (const { etiqueta, tecla } of pulsaciones) {
    test(`${etiqueta}: ${JSON.stringify(tecla)} pressed and released clicks it; disabled it swallows clicks`, () =>
      conPagina(async (pagina) => {
        await crear(pagina, etiqueta, { eventos: ['click'] });
        await foco(pagina);
        await pagina.keyboard.down(tecla);
        assert.equal((await eventos(pagina)).length, 0, 'not yet on the press');
        await pagina.keyboard.up(tecla);
        assert.equal((await eventos(pagina)).length, 1);
        assert.equal(await pagina.$eval('#control', (b) => b.getAttribute('role')), 'button');
        await pagina.$eval('#control', async (b) => ((b.disabled = true), await b.updateComplete));
        await pagina.click('#control', { force: true });
        assert.equal((await eventos(pagina)).length, 0);
      }));
  }

  test('an image button with a shortcut adds its label to the tooltip and announces it', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-image_button', { propiedades: { tooltip: 'Save', shortcut: 'Ctrl+S' } });
      const [anuncio, texto] = await pagina.$eval('#control', (b) => {
        const tooltip = b.composeTooltip();
        return [
          b.getAttribute('aria-keyshortcuts'),
          typeof tooltip === 'string' ? tooltip : tooltip.values.join('|'),
        ];
      });
      assert.equal(anuncio, 'Ctrl+S');
      assert.equal(texto, 'Save|Ctrl+S');
      const solo = await pagina.$eval(
        '#control',
        async (b) => ((b.tooltip = ''), await b.updateComplete, b.composeTooltip()),
      );
      assert.equal(solo, 'Ctrl+S');
    }));
});

describe('choice button', () => {
  const HIJOS = '<kelo-context_menu_item></kelo-context_menu_item>'.repeat(3);

  async function elegir(pagina, propiedades = {}) {
    await crear(pagina, 'kelo-choice_button', { propiedades, hijos: HIJOS });
    await pagina.$eval('#control', async (b) => {
      window.pulsados = [];
      ['Export', 'Print', 'Send'].forEach((texto, n) => {
        const item = b.children[n];
        item.text = texto;
        item.tag = n;
        if (n !== 2)
          item.callback = (_e, copia) =>
            window.pulsados.push(`${copia.text}:${copia === item ? 'own' : 'copy'}`);
      });
      b.requestUpdate();
      await b.updateComplete;
    });
  }
  const principal = (pagina) => pagina.locator('#control [part=main]').click();
  const flecha = (pagina) => pagina.locator('#control [part=arrow]').click();
  const menu = (pagina) =>
    pagina.evaluate(() => [...(document.querySelector('kelo-context_menu')?.items ?? [])].map((i) => i.text));

  test('the main part runs the active item with a copy; the arrow opens and closes a menu of copies', () =>
    conPagina(async (pagina) => {
      await elegir(pagina);
      assert.equal(
        await pagina.$eval('#control', (b) => b.shadowRoot.querySelector('.main').textContent.trim()),
        'Export',
      );
      await principal(pagina);
      await foco(pagina);
      await pagina.keyboard.press('Enter');
      assert.deepEqual(await pagina.evaluate(() => window.pulsados), ['Export:copy', 'Export:copy']);
      await flecha(pagina);
      assert.deepEqual(await menu(pagina), ['Export', 'Print', 'Send']);
      assert.equal(await pagina.$eval('#control', (b) => b.isMenuOpen()), true);
      await flecha(pagina);
      assert.equal(await pagina.$eval('#control', (b) => b.isMenuOpen()), false);
    }));

  test('with remember-last the item chosen from the menu becomes the active one; an item without callback opens the menu', () =>
    conPagina(async (pagina) => {
      await elegir(pagina, { rememberLast: true });
      await flecha(pagina);
      await pagina.locator('kelo-context_menu kelo-context_menu_item', { hasText: 'Print' }).click();
      assert.deepEqual(await pagina.evaluate(() => window.pulsados), ['Print:copy']);
      assert.equal(await leer(pagina, 'value'), 1);
      await pagina.$eval('#control', async (b) => ((b.value = 2), await b.updateComplete));
      await principal(pagina);
      assert.equal(await pagina.$eval('#control', (b) => b.isMenuOpen()), true);
    }));
});

describe('slider', () => {
  test('a value of 0 at the first render stays; a missing one is the minimum; values stay within the range', () =>
    conPagina(async (pagina) => {
      const valores = await pagina.evaluate(async () => {
        const crearDeslizador = async (propiedades) => {
          const d = Object.assign(document.createElement('kelo-slider'), propiedades);
          document.getElementById('banco').append(d);
          await d.updateComplete;
          await d.updateComplete;
          return d.value;
        };
        return [
          await crearDeslizador({ min: -10, max: 10, value: 0 }),
          await crearDeslizador({ min: 5, max: 10 }),
          await crearDeslizador({ min: 5, max: 10, value: 'abc' }),
          await crearDeslizador({ min: 5, max: 10, value: 50 }),
        ];
      });
      assert.deepEqual(valores, [0, 5, 5, 10]);
    }));

  test('dragging the handle fires every new value, rounded to the step, and the end of the drag once', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-slider', {
        propiedades: { value: 0, step: 10, style: 'width: 108px' },
        eventos: ['kelo-value_change', 'kelo-change'],
      });
      await pagina.$eval('#control', (d) => (d.style.width = '108px'));
      const asa = await pagina.$eval('#control', (d) =>
        d.shadowRoot.querySelector('.handle').getBoundingClientRect().toJSON(),
      );
      const y = asa.y + asa.height / 2;
      await pagina.mouse.move(asa.x + 2, y);
      await pagina.mouse.down();
      await pagina.mouse.move(asa.x + 2 + 44, y);
      assert.equal(await leer(pagina, 'value'), 40);
      await pagina.mouse.move(asa.x + 2 + 46, y);
      assert.equal(await leer(pagina, 'value'), 50);
      assert.equal(await pagina.evaluate(() => document.body.style.userSelect), 'none');
      await pagina.mouse.move(asa.x + 2 + 400, y);
      await pagina.mouse.up();
      assert.equal(await leer(pagina, 'value'), 100);
      assert.equal(await pagina.evaluate(() => document.body.style.userSelect), '');
      const vistos = await eventos(pagina);
      assert.deepEqual(
        vistos.map((e) => `${e.tipo}:${e.detalle.value}`),
        ['kelo-value_change:40', 'kelo-value_change:50', 'kelo-value_change:100', 'kelo-change:100'],
      );
    }));

  test('the wheel moves a vertical slider one step, up towards the minimum', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-slider', {
        propiedades: { vertical: true, value: 50, step: 5 },
        eventos: ['kelo-value_change'],
      });
      await pagina.hover('#control');
      await pagina.mouse.wheel(0, -100);
      await pagina.mouse.wheel(0, 100);
      await pagina.mouse.wheel(0, 100);
      assert.equal(await leer(pagina, 'value'), 55);
      assert.deepEqual(
        (await eventos(pagina)).map((e) => e.detalle.value),
        [45, 50, 55],
      );
    }));
});

describe('containers', () => {
  test('an expander flips on a click of its header and tells each change; opening also says "kelo-expanded"', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-expander', {
        propiedades: { header: 'More' },
        hijos: '<p>Inside</p>',
        eventos: ['kelo-change', 'kelo-expanded'],
      });
      const contenido = () => pagina.$eval('#control', (e) => e.shadowRoot.querySelector('.content').hidden);
      assert.equal(await contenido(), true);
      await pagina.locator('#control .header').click();
      assert.equal(await contenido(), false);
      await pagina.$eval('#control', (e) => e.shadowRoot.querySelector('.header').focus());
      await pagina.keyboard.press('Enter');
      await pagina.waitForFunction(() => !document.getElementById('control').isUpdatePending);
      assert.deepEqual(
        (await eventos(pagina)).map((e) => `${e.tipo}:${JSON.stringify(e.detalle)}`),
        ['kelo-change:{"checked":true}', 'kelo-expanded:"kelo-expander"', 'kelo-change:{"checked":false}'],
      );
    }));

  test('a group box shows its legend only when it has one', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-group_box', { propiedades: { text: 'Data' } });
      assert.equal(
        await pagina.$eval('#control', (g) => g.shadowRoot.querySelector('legend')?.textContent),
        'Data',
      );
      await pagina.$eval('#control', async (g) => ((g.text = ''), await g.updateComplete));
      assert.equal(await pagina.$eval('#control', (g) => g.shadowRoot.querySelector('legend')), null);
    }));

  async function divisor(pagina, propiedades) {
    await crear(pagina, 'kelo-splitter', {
      propiedades: { ...propiedades, style: 'width: 400px; height: 100px' },
      hijos: '<div slot="panel1">one</div><div slot="panel2">two</div>',
    });
    await pagina.waitForFunction(
      () => document.getElementById('control').shadowRoot.querySelector('.panel1').offsetWidth > 0,
    );
  }
  const primero = (pagina) =>
    pagina.$eval('#control', (s) => s.shadowRoot.querySelector('.panel1').getBoundingClientRect().width);
  const ancho = (pagina, px) =>
    pagina.$eval(
      '#control',
      async (s, w) => ((s.style.width = `${w}px`), await new Promise((r) => setTimeout(r, 50))),
      px,
    );

  test('dragging the separator sizes panel 1 within the minimums', () =>
    conPagina(async (pagina) => {
      await divisor(pagina, { minPanel1: '50px', minPanel2: '100px', startSizePanel1: '150px' });
      assert.equal(Math.round(await primero(pagina)), 150);
      const barra = await pagina.$eval('#control', (s) =>
        s.shadowRoot.querySelector('.separator').getBoundingClientRect().toJSON(),
      );
      const y = barra.y + barra.height / 2;
      await pagina.mouse.move(barra.x + 2, y);
      await pagina.mouse.down();
      await pagina.mouse.move(barra.x + 2 + 60, y);
      assert.equal(Math.round(await primero(pagina)), 210);
      await pagina.mouse.move(barra.x + 400, y);
      assert.equal(Math.round(await primero(pagina)), Math.round(400 - 100 - 6.5));
      await pagina.mouse.move(barra.x - 400, y);
      await pagina.mouse.up();
      assert.equal(Math.round(await primero(pagina)), 50);
    }));

  const reglas = [
    ['proportional', 150],
    ['grow-panel-2', 100],
    ['grow-panel-1', 300],
  ];
  for (const [regla, esperado] of reglas) {
    test(`when the splitter grows from 400 to 600 pixels, ${regla} gives panel 1 ${esperado} pixels`, () =>
      conPagina(async (pagina) => {
        await divisor(pagina, { startSizePanel1: '100px', resizeGrow: regla });
        await ancho(pagina, 600);
        assert.equal(Math.round(await primero(pagina)), esperado);
      }));
  }

  test('a book shows one page at a time, keeps its index when pages change and tells each change', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-book', {
        hijos: ['General', 'Details', 'More']
          .map((n) => `<kelo-book_page name="${n}"><p>${n}</p></kelo-book_page>`)
          .join(''),
        eventos: ['kelo-pageChange'],
      });
      await pagina.waitForFunction(() => document.getElementById('control').getCurrentPage() === 0);
      const mostradas = () =>
        pagina.$eval('#control', (l) =>
          [...l.querySelectorAll('kelo-book_page')].filter((p) => p.selected).map((p) => p.name),
        );
      assert.deepEqual(await mostradas(), ['General']);
      await pagina.locator('#control button', { hasText: 'More' }).click();
      await pagina.$eval('#control', (l) => l.setPage(99));
      assert.deepEqual(await mostradas(), ['More']);
      await pagina.$eval('#control', (l) => l.setPage(-3));
      assert.equal(await pagina.$eval('#control', (l) => l.getCurrentPage()), 0);
      await pagina.$eval('#control', async (l) => {
        l.firstElementChild.remove();
        await new Promise((r) => setTimeout(r, 50));
      });
      assert.deepEqual(await mostradas(), ['Details']);
      await pagina.$eval('#control', async (l) => {
        l.replaceChildren();
        await new Promise((r) => setTimeout(r, 50));
      });
      assert.equal(await pagina.$eval('#control', (l) => l.getCurrentPage()), -1);
      const cambios = (await eventos(pagina)).map((e) => e.detalle.index);
      assert.deepEqual(cambios, [0, 2, 0, -1]);
    }));
});

describe('result badge', () => {
  test('without an element nothing is shown; with one, a badge beside it that fades and goes', () =>
    conPagina(async (pagina) => {
      await crear(pagina, 'kelo-input_text');
      const colocacion = await pagina.evaluate(() => {
        const { KeloResult } = window.prueba;
        const nada = KeloResult.show(true, null);
        const campo = document.getElementById('control').getBoundingClientRect();
        const norte = KeloResult.showNorth(
          true,
          document.getElementById('control'),
          '16px',
        ).getBoundingClientRect();
        const este = KeloResult.showInnerEast(
          false,
          document.getElementById('control'),
        ).getBoundingClientRect();
        return { nada: nada ?? null, campo: campo.toJSON(), norte: norte.toJSON(), este: este.toJSON() };
      });
      assert.equal(colocacion.nada, null);
      const { campo, norte, este } = colocacion;
      assert.equal(Math.round(norte.bottom), Math.round(campo.top - 0.25 * 13));
      assert.equal(Math.round(norte.left + 8), Math.round(campo.left + campo.width / 2));
      assert.equal(Math.round(este.right), Math.round(campo.right - 0.25 * 13));
      assert.equal(await pagina.evaluate(() => document.querySelectorAll('kelo-result').length), 2);
      await pagina.waitForFunction(() => document.querySelectorAll('kelo-result').length === 0, null, {
        timeout: 5000,
      });
    }));
});
