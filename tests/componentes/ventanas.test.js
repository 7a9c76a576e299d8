// The desktop and its inner windows in a real browser: cascade, activation with owners and top-most
// windows, bounds, snap zones, resize limits, states, system menu, Escape and the closing protocol.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { abrirPagina, cerrarEntorno } from './soporte/navegador.js';

after(cerrarEntorno);

const PAGINA = 'tests/componentes/paginas/escritorio.html';
const REM = 13;

/** A fresh page with its own desktop (the cascade lives as long as the desktop). */
async function escritorio(fn) {
  const { pagina, errores, cerrar } = await abrirPagina(PAGINA);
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

const abrir = (pagina, opciones = {}) => pagina.evaluateHandle((o) => window.prueba.abrir(o), opciones);

/** The titles of the desktop's windows from bottom to top. */
const orden = (pagina) =>
  pagina.evaluate(() => [...window.prueba.escritorio.children].map((ventana) => ventana.windowTitle));

/** Clicks the open context menu's item with that text. */
async function pulsarItem(pagina, texto) {
  const punto = await pagina.evaluate((t) => {
    const item = [...document.querySelectorAll('kelo-context_menu_item')].find((i) => i.text === t);
    const caja = item.getBoundingClientRect();
    return { x: caja.left + caja.width / 2, y: caja.top + caja.height / 2 };
  }, texto);
  await pagina.mouse.click(punto.x, punto.y);
}

const textosMenu = (pagina) =>
  pagina.evaluate(() =>
    [...document.querySelectorAll('kelo-context_menu kelo-context_menu_item')].map((i) => i.text),
  );

/** A point near a window's bottom-left corner, left uncovered by the cascade's later windows. */
const esquina = (ventana) =>
  ventana.evaluate((v) => {
    const caja = v.getBoundingClientRect();
    return [caja.left + 6, caja.bottom - 6];
  });

/** The centre of a part of the window's shadow tree, in viewport pixels. */
async function centro(ventana, selector) {
  return ventana.evaluate((v, s) => {
    const caja = v.shadowRoot.querySelector(s).getBoundingClientRect();
    return { x: caja.left + caja.width / 2, y: caja.top + caja.height / 2 };
  }, selector);
}

async function arrastrar(pagina, desde, ...puntos) {
  await pagina.mouse.move(desde.x, desde.y);
  await pagina.mouse.down();
  for (const punto of puntos) await pagina.mouse.move(punto.x, punto.y, { steps: 4 });
  await pagina.mouse.up();
}

const limites = (ventana) => ventana.evaluate((v) => ({ ...v.pixelBounds, state: v.state }));

describe('cascade', () => {
  test('twenty windows at a 13px root font: the 19th at 257/252, the 20th back at 23/5, then 1rem lower', async () => {
    await escritorio(async (pagina) => {
      const posiciones = await pagina.evaluate(async () => {
        const lista = [];
        for (let i = 0; i < 21; i++) {
          const ventana = await window.prueba.abrir({ titulo: `V${i}` });
          lista.push([ventana.offsetTop, ventana.offsetLeft]);
        }
        return lista;
      });
      assert.deepEqual(posiciones.slice(0, 3), [
        [23, 18],
        [36, 31],
        [49, 44],
      ]);
      assert.deepEqual(posiciones[18], [257, 252]);
      assert.deepEqual(posiciones[19], [23, 5]);
      assert.deepEqual(posiciones[20], [36, 18]);
    });
  });
});

describe('activation', () => {
  test('clicking a window whose dialog is open brings the dialog forward and shakes it, once', async () => {
    await escritorio(async (pagina) => {
      const a = await abrir(pagina, { titulo: 'A' });
      await abrir(pagina, { titulo: 'B' });
      const d = await pagina.evaluateHandle(
        (owner) =>
          window.prueba.abrir({
            titulo: 'D',
            owner,
            posicion: 'CENTER_OWNER',
            tamano: { width: '10rem', height: '5rem' },
          }),
        a,
      );
      assert.deepEqual(await orden(pagina), ['B', 'A', 'D']);
      const b = await pagina.evaluateHandle(() => [...window.prueba.escritorio.children][0]);
      await pagina.mouse.click(...(await esquina(b)));
      assert.deepEqual(await orden(pagina), ['A', 'D', 'B']);
      assert.equal(await d.evaluate((v) => v.classList.contains('modal')), false);

      // A press on A, whose dialog D is open: D comes forward with its owner and shakes.
      await pagina.mouse.click(...(await esquina(a)));
      assert.deepEqual(await orden(pagina), ['B', 'A', 'D']);
      assert.equal(await d.evaluate((v) => v.active && v.classList.contains('modal')), true);
      await pagina.waitForFunction((v) => !v.classList.contains('modal'), d);
      await pagina.mouse.click(...Object.values(await centro(d, '.content')));
      assert.equal(await d.evaluate((v) => v.classList.contains('modal')), false);
    });
  });

  test('an owned top-most box stays above a window activated after it, and shakes on a click elsewhere', async () => {
    await escritorio(async (pagina) => {
      const a = await abrir(pagina, { titulo: 'A' });
      await abrir(pagina, { titulo: 'B' });
      await abrir(pagina, { titulo: 'C' });
      await pagina.evaluate((owner) => {
        void window.prueba.KeloMessageBox.showInfo('M', 'top-most', owner, true);
      }, a);
      await pagina.waitForSelector('kelo-window[top-most]');
      assert.deepEqual(await orden(pagina), ['B', 'C', 'A', 'M']);

      const b = await pagina.evaluateHandle(() => [...window.prueba.escritorio.children][0]);
      await pagina.mouse.click(...(await esquina(b)));
      assert.deepEqual(await orden(pagina), ['C', 'B', 'A', 'M']);
      const arriba = await pagina.evaluate(() => {
        const activa = window.prueba.escritorio.getActivedWindow();
        return { titulo: activa.windowTitle, tiembla: activa.classList.contains('modal') };
      });
      assert.deepEqual(arriba, { titulo: 'M', tiembla: true });

      // Activated by the program (no blink): same order, no shake.
      await pagina.waitForFunction(() => !document.querySelector('kelo-window.modal'));
      await pagina.evaluate(() => window.prueba.escritorio.activate(window.prueba.escritorio.children[0]));
      assert.deepEqual(await orden(pagina), ['B', 'C', 'A', 'M']);
      assert.equal(await pagina.locator('kelo-window.modal').count(), 0);
    });
  });

  test('a box activated while the desktop is blocked stays above the others until activated after the block', async () => {
    await escritorio(async (pagina) => {
      const a = await abrir(pagina, { titulo: 'A', posicion: 'CENTER' });
      await pagina.evaluate(() => {
        window.prueba.escritorio.blocked = true;
        void window.prueba.KeloMessageBox.showInfo('Sesión', 'Bloqueada');
      });
      await pagina.waitForSelector('kelo-window[slot="block"]');
      const encima = () =>
        pagina.evaluate(() => {
          const arriba = document.elementFromPoint(640, 400);
          return arriba.closest('kelo-window')?.windowTitle ?? arriba.localName;
        });
      await pagina.evaluate(() => (window.prueba.escritorio.blocked = false));
      await pagina.evaluate((v) => window.prueba.escritorio.activate(v), a);
      assert.deepEqual(await orden(pagina), ['Sesión', 'A']);
      assert.equal(await encima(), 'Sesión');
      await pagina.evaluate(() =>
        window.prueba.escritorio.activate(document.querySelector('kelo-window[slot]')),
      );
      await pagina.evaluate((v) => window.prueba.escritorio.activate(v), a);
      assert.equal(await pagina.locator('kelo-window[slot]').count(), 0);
      assert.equal(await encima(), 'A');
    });
  });

  test('an owner chain with a cycle stops with a warning; a unique panel opens once', async () => {
    await escritorio(async (pagina, avisos) => {
      const a = await abrir(pagina, { titulo: 'A' });
      const b = await abrir(pagina, { titulo: 'B' });
      await abrir(pagina, { titulo: 'C' });
      await pagina.evaluate(
        ([x, y]) => {
          x.owner = y;
          y.owner = x;
          window.prueba.escritorio.activateWindow(x, true);
        },
        [a, b],
      );
      assert.ok(avisos.includes('activateWindow: owner chain cycle detected, activation aborted'));

      await abrir(pagina, { titulo: 'U', unico: true });
      await abrir(pagina, { titulo: 'V' });
      await abrir(pagina, { titulo: 'U2', unico: true });
      assert.deepEqual((await orden(pagina)).slice(-2), ['V', 'U']);
    });
  });
});

describe('bounds', () => {
  test('setBounds keeps a sized window inside the working area, cutting what is too large', async () => {
    await escritorio(async (pagina) => {
      const ventana = await abrir(pagina);
      const casos = [
        { pedido: [10, 0, 2000, 100], esperado: { top: 10, left: 0, width: 1280, height: 100 } },
        { pedido: [10, 300, 2000, 100], esperado: { top: 10, left: 0, width: 1280, height: 100 } },
        { pedido: [10, 1200, 200, 100], esperado: { top: 10, left: 1080, width: 200, height: 100 } },
        { pedido: [-40, 10, 200, 900], esperado: { top: 0, left: 10, width: 200, height: 797 } },
        { pedido: [700, 10, 200, 200], esperado: { top: 597, left: 10, width: 200, height: 200 } },
      ];
      for (const { pedido, esperado } of casos) {
        const obtenido = await ventana.evaluate((v, p) => {
          v.setBounds(...p);
          return { ...v.pixelBounds };
        }, pedido);
        assert.deepEqual(obtenido, esperado, `setBounds(${pedido})`);
      }
      // Without a size only the top is held at 0: a window may hang off the left edge.
      assert.deepEqual(
        await ventana.evaluate((v) => {
          v.setBounds(-20, -100);
          return [v.pixelBounds.top, v.pixelBounds.left];
        }),
        [0, -100],
      );
    });
  });

  test('CENTER and CENTER_OWNER place a window in the middle of the desktop or of its owner', async () => {
    await escritorio(async (pagina) => {
      const centrada = await abrir(pagina, {
        posicion: 'CENTER',
        tamano: { width: '40rem', height: '20rem' },
      });
      assert.deepEqual(await centrada.evaluate((v) => [v.offsetTop, v.offsetLeft]), [400 - 130, 640 - 260]);
      const duena = await abrir(pagina, { tamano: { width: '30rem', height: '30rem' } });
      const dialogo = await pagina.evaluateHandle(
        (owner) =>
          window.prueba.abrir({
            owner,
            posicion: 'CENTER_OWNER',
            tamano: { width: '10rem', height: '10rem' },
          }),
        duena,
      );
      const centros = await pagina.evaluate(
        ([x, y]) => [x, y].map((v) => [v.offsetTop + v.offsetHeight / 2, v.offsetLeft + v.offsetWidth / 2]),
        [duena, dialogo],
      );
      assert.deepEqual(centros[1], centros[0]);
    });
  });
});

describe('moving and snapping', () => {
  test('dropping a window in a corner or on an edge gives it a quarter or a half of the desktop', async () => {
    const casos = [
      { destino: { x: 3, y: 3 }, esperado: { top: 0, left: 0, width: 640, height: 400 - 1.3 } },
      { destino: { x: 1277, y: 797 }, esperado: { top: 797 - 398.7, left: 640, width: 640, height: 398.7 } },
      { destino: { x: 1277, y: 400 }, esperado: { top: 0, left: 640, width: 640, height: 797 } },
      { destino: { x: 2, y: 400 }, esperado: { top: 0, left: 0, width: 640, height: 797 } },
    ];
    await escritorio(async (pagina) => {
      for (const { destino, esperado } of casos) {
        const ventana = await abrir(pagina);
        const titulo = await centro(ventana, '.title');
        await pagina.mouse.move(titulo.x, titulo.y);
        await pagina.mouse.down();
        await pagina.mouse.move(destino.x, destino.y, { steps: 5 });
        const marco = await ventana.evaluate((v) => {
          const caja = v.shadowRoot.querySelector('.snap').getBoundingClientRect();
          return [caja.left, caja.top, caja.width, caja.height].map(Math.round);
        });
        await pagina.mouse.up();
        const obtenido = await limites(ventana);
        assert.equal(obtenido.state, 'RESTORED');
        for (const lado of ['top', 'left', 'width', 'height'])
          assert.ok(
            Math.abs(obtenido[lado] - esperado[lado]) < 0.01,
            `${lado} of ${JSON.stringify(destino)}: ${obtenido[lado]}`,
          );
        // The suggestion frame showed the same box (its outer size, a half or a quarter).
        assert.deepEqual(marco, [
          esperado.left,
          Math.round(esperado.top) === 0 ? 0 : 400,
          640,
          Math.round(esperado.height) === 797 ? 800 : 400,
        ]);
        assert.equal(await ventana.evaluate((v) => v.shadowRoot.querySelector('.snap').style.display), '');
      }
    });
  });

  test('pushing a window on past the top maximises it; dragging a maximised window restores it under the pointer', async () => {
    await escritorio(async (pagina) => {
      const ventana = await abrir(pagina);
      await ventana.evaluate((v) => {
        v.setBounds(200, 300, 260, 130);
        v.updateRestoreBounds();
      });
      const titulo = await centro(ventana, '.title');
      await arrastrar(
        pagina,
        titulo,
        { x: titulo.x, y: 100 },
        { x: titulo.x, y: titulo.y - 200 },
        { x: titulo.x, y: 1 },
      );
      assert.equal((await limites(ventana)).state, 'MAXIMIZED');

      await arrastrar(pagina, { x: 700, y: 12 }, { x: 700, y: 300 });
      const despues = await limites(ventana);
      assert.equal(despues.state, 'RESTORED');
      assert.equal(despues.width, 260);
      assert.ok(despues.left <= 700 && despues.left + 260 >= 700, 'the window is under the pointer');
      assert.ok(despues.top > 0);
    });
  });

  test('a dragged window keeps 6rem inside horizontally and its top 1rem above the bottom, then follows again', async () => {
    await escritorio(async (pagina) => {
      // Only the close control, so the whole title bar but its last 2rem can be grabbed.
      const ventana = await abrir(pagina, { tamano: { width: '8rem', height: '8rem' } });
      await ventana.evaluate((v) => {
        Object.assign(v, { disableMinimize: true, disableMaximize: true });
        v.enableResize(false);
        return v.updateComplete;
      });
      const inicio = await limites(ventana);
      const agarre = { x: inicio.left + 60, y: inicio.top + 3 };
      await pagina.mouse.move(agarre.x, agarre.y);
      await pagina.mouse.down();
      const casos = [
        { a: { x: 2, y: 400 }, esperado: { left: 6 * REM - 104, top: 400 - 3 } },
        { a: { x: 1279, y: 799 }, esperado: { left: 1280 - 6 * REM, top: 800 - REM } },
        { a: { x: 640, y: 300 }, esperado: { left: 640 - 60, top: 300 - 3 } },
      ];
      for (const { a, esperado } of casos) {
        await pagina.mouse.move(a.x, a.y, { steps: 3 });
        const b = await limites(ventana);
        assert.deepEqual({ left: b.left, top: b.top }, esperado, `pointer at ${a.x}/${a.y}`);
      }
      await pagina.mouse.up();
      assert.deepEqual(await limites(ventana), { ...inicio, left: 580, top: 297, state: 'RESTORED' });
    });
  });
});

describe('resizing', () => {
  const casos = [
    { grip: 'e', dx: -65, dy: 0, ancho: 325, alto: 195, por: 'exactly the minimum width is refused' },
    { grip: 'e', dx: -64, dy: 0, ancho: 261, alto: 195, por: 'one pixel above the minimum is taken' },
    { grip: 'e', dx: 65, dy: 0, ancho: 325, alto: 195, por: 'exactly the maximum width is refused' },
    { grip: 'e', dx: 64, dy: 0, ancho: 389, alto: 195, por: 'one pixel below the maximum is taken' },
    { grip: 'se', dx: 20, dy: 30, ancho: 345, alto: 225, por: 'a corner changes both' },
    {
      grip: 'w',
      dx: 30,
      dy: 0,
      ancho: 295,
      alto: 195,
      izquierda: 330,
      por: 'the west edge follows the pointer',
    },
    {
      grip: 'n',
      dx: 0,
      dy: -30,
      ancho: 325,
      alto: 225,
      arriba: 10,
      inicio: 40,
      por: 'the north edge moves the top',
    },
    {
      grip: 'n',
      dx: 0,
      dy: -50,
      ancho: 325,
      alto: 195,
      arriba: 40,
      inicio: 40,
      por: 'the north edge never goes above 0',
    },
  ];
  for (const caso of casos) {
    test(`${caso.grip} grip by ${caso.dx}/${caso.dy}: ${caso.por}`, async () => {
      await escritorio(async (pagina) => {
        const ventana = await abrir(pagina, {
          min: { width: '20rem', height: '10rem' },
          max: { width: '30rem', height: '20rem' },
          tamano: { width: '25rem', height: '15rem' },
        });
        await ventana.evaluate((v, arriba) => v.setBounds(arriba, 300, 325, 195), caso.inicio ?? 100);
        const agarre = await centro(ventana, `.grip.${caso.grip}`);
        await ventana.evaluate((v) => v.addEventListener('kelo-resize', () => (v.dataset.avisada = 'si')));
        await pagina.mouse.move(agarre.x, agarre.y);
        await pagina.mouse.down();
        await pagina.mouse.move(agarre.x + caso.dx, agarre.y + caso.dy);
        await pagina.mouse.up();
        const b = await limites(ventana);
        assert.equal(b.width, caso.ancho);
        assert.equal(b.height, caso.alto);
        if (caso.izquierda !== undefined) assert.equal(b.left, caso.izquierda);
        if (caso.arriba !== undefined) assert.equal(b.top, caso.arriba);
        assert.equal(await ventana.getAttribute('data-avisada'), 'si');
      });
    });
  }

  test('the grip of a window behind another resizes it at the first press, bringing it forward', async () => {
    await escritorio(async (pagina) => {
      const atras = await abrir(pagina, { titulo: 'Atrás' });
      await abrir(pagina, { titulo: 'Delante' });
      await atras.evaluate((v) => v.setBounds(300, 300, 260, 130));
      const agarre = await centro(atras, '.grip.s');
      await arrastrar(pagina, agarre, { x: agarre.x, y: agarre.y + 40 });
      assert.deepEqual((await orden(pagina)).at(-1), 'Atrás');
      assert.equal((await limites(atras)).height, 170);
    });
  });

  test('grips are hidden while maximised and on a window that cannot be resized', async () => {
    await escritorio(async (pagina) => {
      const ventana = await abrir(pagina);
      const visibles = () =>
        ventana.evaluate((v) => getComputedStyle(v.shadowRoot.querySelector('.grip.e')).display !== 'none');
      assert.equal(await visibles(), true);
      await ventana.evaluate((v) => v.maximize());
      assert.equal(await visibles(), false);
      await ventana.evaluate((v) => {
        v.restore();
        v.enableResize(false);
      });
      await ventana.evaluate((v) => v.updateComplete);
      assert.equal(await visibles(), false);
    });
  });
});

describe('states', () => {
  test('controls, title double-click and the state property move between the states', async () => {
    await escritorio(async (pagina) => {
      const ventana = await abrir(pagina);
      const antes = await limites(ventana);
      await pagina.mouse.click(...Object.values(await centro(ventana, '.control.maximize')));
      assert.deepEqual(
        await ventana.evaluate((v) => [v.state, v.offsetTop, v.offsetLeft, v.offsetWidth, v.offsetHeight]),
        ['MAXIMIZED', 0, 0, 1280, 800],
      );
      await pagina.mouse.click(...Object.values(await centro(ventana, '.control.restore')));
      assert.deepEqual(await limites(ventana), antes);

      await pagina.mouse.dblclick(...Object.values(await centro(ventana, '.title')));
      assert.equal((await limites(ventana)).state, 'MAXIMIZED');
      await pagina.mouse.dblclick(...Object.values(await centro(ventana, '.title')));
      assert.deepEqual(await limites(ventana), antes);

      const cambios = await ventana.evaluate((v) => {
        const vistos = [];
        v.addEventListener('kelo-stateChange', () => vistos.push(v.state));
        v.state = 'SMASHED';
        const aplastada = [v.offsetTop, v.offsetLeft, v.offsetWidth, v.offsetHeight];
        const tituloOculto = getComputedStyle(v.shadowRoot.querySelector('.titlebar')).display === 'none';
        v.state = 'MINIMIZED';
        const oculta = getComputedStyle(v).display === 'none';
        v.restore();
        return { vistos, aplastada, tituloOculto, oculta };
      });
      assert.deepEqual(cambios, {
        vistos: ['SMASHED', 'MINIMIZED', 'RESTORED'],
        aplastada: [0, 0, 1280, 800],
        tituloOculto: true,
        oculta: true,
      });
      assert.deepEqual(await limites(ventana), antes);
    });
  });

  test('the system menu offers what the state allows and acts on it', async () => {
    await escritorio(async (pagina) => {
      const ventana = await abrir(pagina);
      await ventana.evaluate((v) => {
        const control = document.createElement('div');
        control.spellcheckable = true;
        v.firstElementChild.append(control);
      });
      const titulo = await centro(ventana, '.title');
      await pagina.mouse.click(titulo.x, titulo.y, { button: 'right' });
      assert.deepEqual(await textosMenu(pagina), ['Minimize', 'Maximize', 'Close', 'Spell check']);
      await pulsarItem(pagina, 'Spell check');
      assert.equal(await ventana.getAttribute('kelo-spellcheck'), 'true');

      await pagina.mouse.click(...Object.values(await centro(ventana, '.title-icon')));
      assert.deepEqual(await textosMenu(pagina), ['Minimize', 'Maximize', 'Close', 'Spell check']);
      await pulsarItem(pagina, 'Maximize');
      assert.equal((await limites(ventana)).state, 'MAXIMIZED');
      await pagina.mouse.click(10, 10, { button: 'right' });
      assert.deepEqual((await textosMenu(pagina)).slice(0, 3), ['Restore', 'Minimize', 'Close']);
      await pagina.keyboard.press('Escape');

      await pagina.mouse.dblclick(...Object.values(await centro(ventana, '.title-icon')));
      assert.equal(await ventana.evaluate((v) => v.isConnected), false);
      assert.equal(await pagina.locator('kelo-context_menu').count(), 0);
    });
  });
});

describe('keyboard', () => {
  test('Escape closes the context menu first, then the window; never a smashed or protected one', async () => {
    await escritorio(async (pagina) => {
      const ventana = await abrir(pagina);
      const pulsados = await pagina.evaluateHandle(() => []);
      await pagina.evaluate(
        ([v, p]) => {
          const caja = v.getBoundingClientRect();
          window.prueba
            .menuContextual(['Uno'], p)
            .showOnMouseEvent(
              new window.MouseEvent('contextmenu', { clientX: caja.left + 20, clientY: caja.top + 40 }),
            );
        },
        [ventana, pulsados],
      );
      await pagina.waitForSelector('kelo-context_menu');
      await pagina.keyboard.press('Escape');
      assert.equal(await pagina.locator('kelo-context_menu').count(), 0);
      assert.equal(await ventana.evaluate((v) => v.isConnected), true);
      await pagina.keyboard.press('Escape');
      assert.equal(await ventana.evaluate((v) => v.isConnected), false);

      for (const preparar of [(v) => v.smash(), (v) => (v.disableCloseOnEscape = true)]) {
        const otra = await abrir(pagina);
        await otra.evaluate(preparar);
        await otra.evaluate((v) => v.focus());
        await pagina.keyboard.press('Escape');
        assert.equal(await otra.evaluate((v) => v.isConnected), true);
      }
    });
  });

  test('window shortcuts reach the active window only, and skip editable fields when asked', async () => {
    await escritorio(async (pagina) => {
      const registro = await pagina.evaluateHandle(() => []);
      const a = await abrir(pagina, { titulo: 'A' });
      const b = await abrir(pagina, { titulo: 'B' });
      await pagina.evaluate(
        ([x, y, r]) => {
          x.addShortcut('Mod+K', () => r.push('A'));
          y.addShortcut('Mod+K', () => r.push('B'));
          y.addShortcut('Delete', () => r.push('B-del'), true);
        },
        [a, b, registro],
      );
      await pagina.keyboard.press('Control+K');
      await pagina.evaluate((x) => window.prueba.escritorio.activate(x), a);
      await pagina.keyboard.press('Control+K');
      await pagina.evaluate((y) => window.prueba.escritorio.activate(y), b);
      await pagina.keyboard.press('Delete');
      await b.evaluate((v) => v.firstElementChild.shadowRoot.querySelector('input').focus());
      await pagina.keyboard.press('Delete');
      assert.deepEqual(await registro.jsonValue(), ['B', 'A', 'B-del']);
    });
  });
});

describe('closing', () => {
  const respuestas = [
    { pulsar: 'Yes', cerrada: true },
    { pulsar: 'No', cerrada: true },
    { pulsar: 'Escape', cerrada: false },
  ];
  for (const { pulsar, cerrada } of respuestas) {
    test(`a panel with unsaved changes asks first; "${pulsar}" ${cerrada ? 'closes' : 'keeps the window'}`, async () => {
      await escritorio(async (pagina) => {
        const ventana = await abrir(pagina, { titulo: 'Editor', cambios: true });
        await ventana.evaluate((v) => v.requestClose());
        await pagina.waitForSelector('kelo-messagebox_panel');
        // Mended: a second request while the question is open does not ask again.
        await ventana.evaluate((v) => v.requestClose());
        assert.equal(await pagina.locator('kelo-messagebox_panel').count(), 1);
        if (pulsar === 'Escape') await pagina.keyboard.press('Escape');
        else await pagina.locator('kelo-messagebox_panel kelo-button', { hasText: pulsar }).click();
        await pagina.waitForFunction(() => !document.querySelector('kelo-messagebox_panel'));
        await ventana.evaluate(() => new Promise((r) => setTimeout(r)));
        assert.deepEqual(
          await ventana.evaluate((v) => [v.isConnected, v.isClosing(), v.firstElementChild.preguntas]),
          [!cerrada, cerrada, 1],
        );
      });
    });
  }

  test('closeWindows closes the deepest owned window first and stops for good at a refusal', async () => {
    await escritorio(async (pagina) => {
      const a = await abrir(pagina, { titulo: 'A' });
      await pagina.evaluate((owner) => window.prueba.abrir({ titulo: 'D', owner }), a);
      await abrir(pagina, { titulo: 'E', cambios: true });
      await abrir(pagina, { titulo: 'F' });
      const estado = await pagina.evaluateHandle(() => {
        const e = { cerradas: [], terminado: false };
        const escritorio = window.prueba.escritorio;
        escritorio.addEventListener('kelo-closedWindow', (ev) => e.cerradas.push(ev.detail.windowTitle));
        void escritorio.closeWindows().then(() => (e.terminado = true));
        return e;
      });
      await pagina.waitForSelector('kelo-messagebox_panel');
      await pagina.keyboard.press('Escape');
      await pagina.waitForFunction(() => !document.querySelector('kelo-messagebox_panel'));
      assert.deepEqual(await orden(pagina), ['F', 'E']);
      // The refused window closed by hand later does not resume the sequence.
      await pagina.evaluate(() => {
        const e = window.prueba.escritorio.getActivedWindow();
        e.firstElementChild.cambios = false;
        e.requestClose();
      });
      await pagina.evaluate(() => new Promise((r) => setTimeout(r, 50)));
      assert.deepEqual(await orden(pagina), ['F']);
      assert.deepEqual(await estado.jsonValue(), { cerradas: ['D', 'A', 'GUARDAR', 'E'], terminado: false });
    });
  });

  test('closeWindows resolves when every window closed, the one that asked answered "No"', async () => {
    await escritorio(async (pagina) => {
      await abrir(pagina, { titulo: 'A', cambios: true });
      await abrir(pagina, { titulo: 'B' });
      const hecho = pagina.evaluate(() => window.prueba.escritorio.closeWindows().then(() => 'hecho'));
      await pagina.locator('kelo-messagebox_panel kelo-button', { hasText: 'No' }).click();
      assert.equal(await hecho, 'hecho');
      assert.deepEqual(await orden(pagina), []);
    });
  });
});
