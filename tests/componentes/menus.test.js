// Context menus, the menu bar, buttons and icons in a real browser.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';

after(cerrarEntorno);

const MARGEN = 0.5 * 13;

async function conPagina(fn) {
  const { pagina, errores, cerrar } = await abrirPagina('tests/componentes/paginas/escritorio.html');
  const avisos = [];
  pagina.on('console', (mensaje) => {
    if (mensaje.type() === 'warning') avisos.push(mensaje.text());
  });
  try {
    await pagina.waitForSelector('body[data-listo]');
    await fn(pagina, avisos);
    assert.deepEqual(errores, []);
  } finally {
    await cerrar();
  }
}

/** Opens a test context menu at the point; answers the list its items write their text to. */
async function menuEn(pagina, x, y, textos = ['Uno', 'Dos', 'Tres']) {
  const pulsados = await pagina.evaluateHandle(
    ([t, px, py]) => {
      const lista = [];
      window.prueba
        .menuContextual(t, lista)
        .showOnMouseEvent(new window.MouseEvent('contextmenu', { clientX: px, clientY: py }));
      return lista;
    },
    [textos, x, y],
  );
  await pagina.waitForFunction(() => {
    const menu = document.querySelector('kelo-context_menu');
    return menu && menu.style.visibility === '';
  });
  return pulsados;
}

const cajaMenu = (pagina, indice = 0) =>
  pagina.evaluate((i) => {
    const caja = document.querySelectorAll('kelo-context_menu')[i].getBoundingClientRect();
    return {
      left: caja.left,
      top: caja.top,
      right: caja.right,
      bottom: caja.bottom,
      width: caja.width,
      height: caja.height,
    };
  }, indice);

async function centroItem(pagina, texto) {
  return pagina.evaluate((t) => {
    const item = [...document.querySelectorAll('kelo-context_menu_item')].find((i) => i.text === t);
    const caja = item.getBoundingClientRect();
    return { x: caja.left + caja.width / 2, y: caja.top + caja.height / 2 };
  }, texto);
}

describe('context menu', () => {
  test('opens at the pointer, and near the right or bottom edge moves to fit inside the viewport', async () => {
    await conPagina(async (pagina) => {
      const casos = [
        { x: 100, y: 100, junto: true },
        { x: 1275, y: 100 },
        { x: 100, y: 795 },
        { x: 1279, y: 799 },
      ];
      for (const { x, y, junto } of casos) {
        await menuEn(pagina, x, y);
        const caja = await cajaMenu(pagina);
        assert.equal(await pagina.locator('kelo-context_menu').count(), 1, 'one menu at a time');
        if (junto) assert.deepEqual([caja.left, caja.top], [x, y]);
        assert.ok(caja.right <= 1280 - MARGEN + 0.01, `right edge ${caja.right} for ${x}/${y}`);
        assert.ok(caja.bottom <= 800 - MARGEN + 0.01, `bottom edge ${caja.bottom} for ${x}/${y}`);
        assert.ok(caja.left >= 0 && caja.top >= 0);
      }
    });
  });

  test('a menu shown on an element near the bottom opens above it', async () => {
    await conPagina(async (pagina) => {
      const caja = await pagina.evaluate(async () => {
        const boton = document.createElement('button');
        boton.textContent = 'Abajo';
        Object.assign(boton.style, { position: 'fixed', left: '40px', bottom: '4px' });
        document.body.append(boton);
        window.prueba.menuContextual(['Uno', 'Dos', 'Tres'], []).showOnElement(boton);
        await new Promise((r) => setTimeout(r, 20));
        const menu = document.querySelector('kelo-context_menu').getBoundingClientRect();
        return { menu: menu.bottom, boton: boton.getBoundingClientRect().top, izquierda: menu.left };
      });
      assert.deepEqual(caja, { menu: caja.boton, boton: caja.boton, izquierda: 40 });
    });
  });

  test('a click on an item runs it and closes the menu; an item without action does nothing', async () => {
    await conPagina(async (pagina) => {
      const pulsados = await menuEn(pagina, 200, 200, ['Uno', '*Inerte', 'Dos']);
      const inerte = await centroItem(pagina, '*Inerte');
      await pagina.mouse.click(inerte.x, inerte.y);
      assert.equal(await pagina.locator('kelo-context_menu').count(), 1);
      const dos = await centroItem(pagina, 'Dos');
      await pagina.mouse.click(dos.x, dos.y);
      assert.deepEqual(await pulsados.jsonValue(), ['Dos']);
      assert.equal(await pagina.locator('kelo-context_menu').count(), 0);
    });
  });

  test('hovering an item opens its sub-menu beside it, on the left when there is no room on the right', async () => {
    await conPagina(async (pagina) => {
      for (const [x, lado] of [
        [200, 'right'],
        [1200, 'left'],
      ]) {
        const pulsados = await menuEn(pagina, x, 200, ['Uno', ['Más', ['Hijo A', 'Hijo B']], 'Tres']);
        const mas = await centroItem(pagina, 'Más');
        await pagina.mouse.move(mas.x, mas.y);
        await pagina.waitForFunction(() => document.querySelectorAll('kelo-context_menu').length === 2);
        await pagina.waitForFunction(
          () => document.querySelectorAll('kelo-context_menu')[1].style.visibility === '',
        );
        const [padre, hijo] = [await cajaMenu(pagina, 0), await cajaMenu(pagina, 1)];
        if (lado === 'right')
          assert.ok(Math.abs(hijo.left - padre.right) < 8, `${hijo.left} beside ${padre.right}`);
        else assert.ok(hijo.right <= padre.left + 8, `${hijo.right} left of ${padre.left}`);
        // Moving to a sibling closes the sub-menu; coming back and clicking a child runs it.
        const uno = await centroItem(pagina, 'Uno');
        await pagina.mouse.move(uno.x, uno.y);
        await pagina.waitForFunction(() => document.querySelectorAll('kelo-context_menu').length === 1);
        await pagina.mouse.move(mas.x, mas.y);
        await pagina.waitForFunction(() => document.querySelectorAll('kelo-context_menu').length === 2);
        const hijoB = await centroItem(pagina, 'Hijo B');
        await pagina.mouse.move(hijoB.x, mas.y);
        await pagina.mouse.click(hijoB.x, hijoB.y);
        assert.deepEqual(await pulsados.jsonValue(), ['Hijo B']);
        assert.equal(await pagina.locator('kelo-context_menu').count(), 0);
      }
    });
  });

  test('a press outside or a right click closes the menu, and no shortcut runs while it is open', async () => {
    await conPagina(async (pagina) => {
      const ventana = await pagina.evaluateHandle(() => window.prueba.abrir());
      const corridos = await pagina.evaluateHandle((v) => {
        const lista = [];
        v.addShortcut('Mod+K', () => lista.push('K'));
        return lista;
      }, ventana);
      for (const cerrar of [
        () => pagina.mouse.click(900, 600),
        () => pagina.mouse.click(900, 600, { button: 'right' }),
      ]) {
        await menuEn(pagina, 300, 300);
        await pagina.keyboard.press('Control+K');
        await cerrar();
        assert.equal(await pagina.locator('kelo-context_menu').count(), 0);
      }
      await ventana.evaluate((v) => v.focus());
      await pagina.keyboard.press('Control+K');
      assert.deepEqual(await corridos.jsonValue(), ['K']);
    });
  });
});

describe('menu bar', () => {
  /** A bar "Archivo" (Nuevo, Abrir ▸ {Reciente}, a separator, Salir disabled) and "Editar" (Copiar). */
  async function barra(pagina) {
    return pagina.evaluateHandle(() => {
      const { KeloMenuBar, KeloMenuBarItem } = window.prueba;
      const registro = [];
      const item = (texto, hijos = [], desactivado = false) =>
        new KeloMenuBarItem(
          texto,
          undefined,
          hijos.length ? undefined : () => registro.push(texto),
          hijos,
          desactivado,
        );
      const archivo = item('Archivo', [
        item('Nuevo').setShortcut('Mod+Y'),
        item('Abrir', [item('Reciente')]),
        item('Salir', [], true),
      ]);
      const editar = item('Editar', [item('Copiar').setShortcut('Mod+Y')]);
      const bar = new KeloMenuBar([archivo, editar]);
      document.body.prepend(bar);
      return { bar, registro };
    });
  }

  const abiertos = (pagina) =>
    pagina.evaluate(() =>
      [...document.querySelectorAll('kelo-menu_bar[is-child]')].map((menu) => [
        menu.children[0].text,
        [...menu.children].filter((i) => i.highlighted).map((i) => i.text)[0] ?? null,
      ]),
    );

  test('Alt opens the bar; arrows, Enter and Escape walk it level by level; an item runs and resets it', async () => {
    await conPagina(async (pagina, avisos) => {
      const estado = await barra(pagina);
      assert.ok(
        avisos.includes(
          "KeloMenuBar: the shortcut Ctrl+Y is registered by 'Nuevo' and 'Copiar'; only the first one will be triggered",
        ),
      );
      await pagina.keyboard.press('Alt');
      assert.deepEqual(
        await pagina.evaluate(() => document.querySelector('kelo-menu_bar_item[selected]').text),
        'Archivo',
      );
      assert.deepEqual(await abiertos(pagina), []);
      await pagina.keyboard.press('ArrowDown');
      await pagina.waitForFunction(() => document.querySelector('kelo-menu_bar[is-child] [highlighted]'));
      assert.deepEqual(await abiertos(pagina), [['Nuevo', 'Nuevo']]);
      // Up wraps to the last enabled item, skipping the disabled "Salir".
      await pagina.keyboard.press('ArrowUp');
      assert.deepEqual(await abiertos(pagina), [['Nuevo', 'Abrir']]);
      await pagina.keyboard.press('ArrowRight');
      await pagina.waitForFunction(
        () => document.querySelectorAll('kelo-menu_bar[is-child] [highlighted]').length === 2,
      );
      assert.deepEqual(await abiertos(pagina), [
        ['Nuevo', 'Abrir'],
        ['Reciente', 'Reciente'],
      ]);
      await pagina.keyboard.press('Escape');
      assert.deepEqual(await abiertos(pagina), [['Nuevo', 'Abrir']]);
      await pagina.keyboard.press('ArrowRight');
      await pagina.waitForFunction(
        () => document.querySelectorAll('kelo-menu_bar[is-child] [highlighted]').length === 2,
      );
      await pagina.keyboard.press('Enter');
      assert.deepEqual(await estado.evaluate((e) => e.registro), ['Reciente']);
      assert.equal(await pagina.locator('kelo-menu_bar[is-child]').count(), 0);
      assert.equal(await pagina.locator('kelo-menu_bar_item[selected]').count(), 0);

      // Only the first of two items sharing a shortcut fires.
      await pagina.keyboard.press('Control+Y');
      assert.deepEqual(await estado.evaluate((e) => e.registro), ['Reciente', 'Nuevo']);
    });
  });

  test('pressing an item opens its drop-down, moving to another opens that one, a press outside resets', async () => {
    await conPagina(async (pagina) => {
      await barra(pagina);
      const centro = (texto) =>
        pagina.evaluate((t) => {
          const item = [...document.querySelectorAll('kelo-menu_bar_item')].find((i) => i.text === t);
          const caja = item.getBoundingClientRect();
          return [caja.left + caja.width / 2, caja.top + caja.height / 2];
        }, texto);
      await pagina.mouse.click(...(await centro('Archivo')));
      await pagina.waitForSelector('kelo-menu_bar[is-child]');
      await pagina.mouse.move(...(await centro('Editar')));
      await pagina.waitForFunction(
        () => document.querySelector('kelo-menu_bar[is-child] kelo-menu_bar_item')?.text === 'Copiar',
      );
      await pagina.mouse.click(700, 500);
      assert.equal(await pagina.locator('kelo-menu_bar[is-child]').count(), 0);
      assert.equal(await pagina.locator('kelo-menu_bar[open]').count(), 0);
    });
  });
});

describe('button', () => {
  test('disabling keeps each tab index to give it back, so no button jumps to the front of the Tab order', async () => {
    await conPagina(async (pagina) => {
      const indices = await pagina.evaluate(async () => {
        const botones = ['-1', null, '3'].map((indice, n) => {
          const boton = new window.prueba.KeloButton();
          boton.text = `B${n}`;
          if (indice !== null) boton.setAttribute('tabindex', indice);
          document.body.append(boton);
          return boton;
        });
        const leer = () => botones.map((b) => b.getAttribute('tabindex'));
        await Promise.all(botones.map((b) => b.updateComplete));
        const antes = leer();
        botones.forEach((b) => (b.disabled = true));
        await Promise.all(botones.map((b) => b.updateComplete));
        const desactivados = leer();
        botones.forEach((b) => (b.disabled = false));
        await Promise.all(botones.map((b) => b.updateComplete));
        return { antes, desactivados, despues: leer(), aria: botones[0].getAttribute('aria-disabled') };
      });
      assert.deepEqual(indices, {
        antes: ['-1', '0', '3'],
        desactivados: ['-1', '-1', '-1'],
        despues: ['-1', '0', '3'],
        aria: 'false',
      });
    });
  });

  test('Space and Enter click on release; a disabled button swallows clicks and loses the focus', async () => {
    await conPagina(async (pagina) => {
      const clics = await pagina.evaluateHandle(async () => {
        const boton = new window.prueba.KeloButton();
        boton.text = 'Aceptar';
        boton.id = 'boton';
        const lista = [];
        boton.addEventListener('click', () => lista.push('clic'));
        document.body.append(boton);
        await boton.updateComplete;
        boton.focus();
        return lista;
      });
      await pagina.keyboard.down('Enter');
      assert.deepEqual(await clics.jsonValue(), []);
      await pagina.keyboard.up('Enter');
      await pagina.keyboard.press('Space');
      assert.deepEqual(await clics.jsonValue(), ['clic', 'clic']);
      const desactivado = await pagina.evaluate(async () => {
        const boton = document.getElementById('boton');
        boton.disabled = true;
        await boton.updateComplete;
        boton.click();
        return document.activeElement === boton;
      });
      await pagina.keyboard.press('Enter');
      assert.equal(desactivado, false);
      assert.deepEqual(await clics.jsonValue(), ['clic', 'clic']);
    });
  });
});

describe('icon', () => {
  test('inline SVG only from code: a text that looks like SVG is shown as an image, never as markup', async () => {
    await conPagina(async (pagina) => {
      const vistas = await pagina.evaluate(async () => {
        const { KeloIcon, KeloSvgIcon } = window.prueba;
        const fuentes = {
          texto: '<svg xmlns="http://www.w3.org/2000/svg" onload="window.atacado=1"><circle r="4"/></svg>',
          codigo: new KeloSvgIcon('<svg viewBox="0 0 8 8"><circle cx="4" cy="4" r="4"/></svg>'),
          nombre: 'ico_info',
          url: '/favicon.ico',
        };
        const vista = {};
        for (const [clave, fuente] of Object.entries(fuentes)) {
          const icono = new KeloIcon(fuente, '1rem');
          document.body.append(icono);
          await icono.updateComplete;
          const raiz = icono.shadowRoot;
          vista[clave] = {
            svg: raiz.querySelectorAll('svg').length,
            img: raiz.querySelector('img')?.getAttribute('src')?.slice(0, 19) ?? null,
            css: raiz.querySelector('.css-icon')?.className ?? null,
          };
        }
        return { vista, atacado: window.atacado === 1 };
      });
      assert.deepEqual(vistas, {
        vista: {
          texto: { svg: 0, img: 'data:image/svg+xml;', css: null },
          codigo: { svg: 1, img: null, css: null },
          nombre: { svg: 0, img: null, css: 'css-icon ico_info' },
          url: { svg: 0, img: '/favicon.ico', css: null },
        },
        atacado: false,
      });
    });
  });
});
