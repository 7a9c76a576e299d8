// The virtual list in a real browser: selection by clicks with Ctrl and Shift and by keys, unselectable
// rows, double clicks, the context menu, data replaced under a selection and the rows kept in the document.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, eventos } from './soporte/controles.js';

after(cerrarEntorno);

const EVENTOS = ['kelo-selected', 'kelo-selection_change', 'kelo-click', 'kelo-dblclick', 'kelo-contextmenu'];

/** A list of people in the bench (record ids are row + 1), recording its events. */
function crearLista(pagina, { propiedades = {}, filas = 10, noSeleccionables = [] } = {}) {
  return pagina.evaluate(
    async ([p, n, u, tipos]) => {
      const lista = await window.prueba.crear('kelo-list', { id: 'control', ...p });
      Object.assign(lista.style, { width: '20rem', height: '12rem' });
      lista.setItemRender((persona) => window.prueba.html`<span>${persona.nombre}</span>`);
      lista.setData(window.prueba.personas(n));
      lista.setUnselectables(u);
      window.prueba.registrar(lista, ...tipos);
      await lista.getUpdateComplete();
    },
    [propiedades, filas, noSeleccionables, EVENTOS],
  );
}

const estado = (pagina) =>
  pagina.evaluate(() => {
    const lista = document.getElementById('control');
    return {
      seleccion: lista.getSelectedValues(),
      actual: lista.lastSelected?.index ?? null,
      ancla: lista.startGroupSelection?.index ?? null,
    };
  });

const fila = (pagina, indice) => pagina.locator(`#control #rowIndex${indice}`);

/** Runs the steps: a click on a row with modifiers, or keys pressed in the focused list. */
async function hacer(pagina, pasos) {
  for (const paso of pasos) {
    if (paso.tecla) await pagina.keyboard.press(paso.tecla);
    else await fila(pagina, paso.fila).click({ modifiers: paso.con ?? [] });
  }
}

describe('selection by clicks', () => {
  const casos = [
    {
      nombre:
        'extended: Shift takes the range from the anchor minus the unselectable rows; Ctrl takes one out',
      propiedades: { extendedSelectionMode: true },
      noSeleccionables: [5],
      pasos: [{ fila: 2 }, { fila: 5, con: ['Shift'] }, { fila: 3, con: ['Control'] }],
      // ids are row + 1: rows 2..5 without row 4 (id 5), then row 3 (id 4) out
      esperado: { seleccion: [3, 6], actual: 3, ancla: 2 },
    },
    {
      nombre: 'extended: Ctrl adds rows and keeps the anchor',
      propiedades: { extendedSelectionMode: true },
      pasos: [{ fila: 1 }, { fila: 4, con: ['Control'] }, { fila: 6, con: ['Control'] }],
      esperado: { seleccion: [2, 5, 7], actual: 6, ancla: 1 },
    },
    {
      nombre: 'single: Ctrl and Shift do not extend',
      propiedades: {},
      pasos: [{ fila: 2 }, { fila: 5, con: ['Shift'] }, { fila: 7, con: ['Control'] }],
      esperado: { seleccion: [8], actual: 7, ancla: 7 },
    },
    {
      nombre: 'toggling: a plain click on the selected row empties the selection and the anchor',
      propiedades: { toggleSelection: true },
      pasos: [{ fila: 2 }, { fila: 2 }],
      esperado: { seleccion: [], actual: 2, ancla: null },
    },
    {
      nombre: 'a click on an unselectable row does nothing',
      propiedades: {},
      noSeleccionables: [3],
      pasos: [{ fila: 1 }, { fila: 2 }],
      esperado: { seleccion: [2], actual: 1, ancla: 1 },
    },
  ];
  for (const caso of casos) {
    test(caso.nombre, () =>
      conPagina(async (pagina) => {
        await crearLista(pagina, caso);
        await hacer(pagina, caso.pasos);
        assert.deepEqual(await estado(pagina), caso.esperado);
      }),
    );
  }

  test('toggling off fires the change of the set but not "kelo-selected"', () =>
    conPagina(async (pagina) => {
      await crearLista(pagina, { propiedades: { toggleSelection: true } });
      await hacer(pagina, [{ fila: 2 }, { fila: 2 }]);
      assert.deepEqual(
        (await eventos(pagina)).map((e) => e.tipo),
        ['kelo-selected', 'kelo-selection_change', 'kelo-click', 'kelo-selection_change', 'kelo-click'],
      );
    }));

  test('Ctrl taking a row out of an extended selection changes the set without "kelo-selected"', () =>
    conPagina(async (pagina) => {
      await crearLista(pagina, { propiedades: { extendedSelectionMode: true } });
      await hacer(pagina, [{ fila: 1 }, { fila: 3, con: ['Control'] }]);
      await eventos(pagina);
      await fila(pagina, 1).click({ modifiers: ['Control'] });
      assert.deepEqual(await eventos(pagina), [
        { tipo: 'kelo-selection_change', detalle: 2 },
        { tipo: 'kelo-click', detalle: 2, teclas: 'ctrl' },
      ]);
    }));

  test('clicks carry their modifier keys; a double click fires two clicks and one double click', () =>
    conPagina(async (pagina) => {
      await crearLista(pagina, { propiedades: { extendedSelectionMode: true } });
      await fila(pagina, 1).click();
      await fila(pagina, 3).click({ modifiers: ['Shift'] });
      await eventos(pagina);
      await fila(pagina, 4).dblclick();
      const hechos = await eventos(pagina);
      assert.deepEqual(
        hechos.filter((e) => e.tipo.includes('click')),
        [
          { tipo: 'kelo-click', detalle: 5, teclas: '' },
          { tipo: 'kelo-click', detalle: 5, teclas: '' },
          { tipo: 'kelo-dblclick', detalle: 5, teclas: '' },
        ],
      );
    }));
});

describe('keys', () => {
  const casos = [
    [
      'Down with nothing selected takes the first selectable row',
      { noSeleccionables: [1] },
      ['ArrowDown'],
      1,
    ],
    ['Up with nothing selected takes the last selectable row', { noSeleccionables: [10] }, ['ArrowUp'], 8],
    ['Down on the last row wraps to the first', {}, ['End', 'ArrowDown'], 0],
    ['Up on the first row wraps to the last', {}, ['Home', 'ArrowUp'], 9],
    ['Home and End skip unselectable ends', { noSeleccionables: [1, 10] }, ['End', 'Home'], 1],
    ['Down skips an unselectable row', { noSeleccionables: [3] }, ['Home', 'ArrowDown', 'ArrowDown'], 3],
    ['PageDown stops at the last row', { filas: 5 }, ['Home', 'PageDown'], 4],
    ['PageUp stops at the first row', { filas: 5 }, ['End', 'PageUp'], 0],
    ['PageUp from the end moves a page', { filas: 100 }, ['End', 'PageUp'], 'página'],
  ];
  for (const [nombre, opciones, teclas, esperado] of casos) {
    test(nombre, () =>
      conPagina(async (pagina) => {
        await crearLista(pagina, opciones);
        await pagina.focus('#control');
        await hacer(
          pagina,
          teclas.map((tecla) => ({ tecla })),
        );
        const { actual } = await estado(pagina);
        if (esperado === 'página') {
          const porPagina = await pagina.evaluate(() => document.getElementById('control').rowsPerPage);
          assert.ok(porPagina > 1, `${porPagina} rows per page`);
          assert.equal(actual, 99 - porPagina);
        } else assert.equal(actual, esperado);
      }),
    );
  }

  test('Shift+End in extended mode takes the range from the anchor; Ctrl+A takes every selectable row', () =>
    conPagina(async (pagina) => {
      await crearLista(pagina, { propiedades: { extendedSelectionMode: true }, noSeleccionables: [9] });
      await fila(pagina, 6).click();
      await pagina.keyboard.press('Shift+End');
      assert.deepEqual(await estado(pagina), { seleccion: [7, 8, 10], actual: 9, ancla: 6 });
      await pagina.keyboard.press('Control+a');
      assert.deepEqual(await estado(pagina), {
        seleccion: [1, 2, 3, 4, 5, 6, 7, 8, 10],
        actual: null,
        ancla: null,
      });
    }));

  test('Enter fires a click on the current row; a key from a drop-down moves it without the focus', () =>
    conPagina(async (pagina) => {
      await crearLista(pagina);
      await fila(pagina, 2).click();
      await eventos(pagina);
      await pagina.keyboard.press('Enter');
      assert.deepEqual(await eventos(pagina), [{ tipo: 'kelo-click', detalle: 3, teclas: '' }]);
      await pagina.evaluate(() => document.activeElement.blur());
      await pagina.evaluate(() =>
        document
          .getElementById('control')
          .dispatchEvent(new window.CustomEvent('kelo-key', { detail: { key: 'ArrowDown' } })),
      );
      assert.equal((await estado(pagina)).actual, 3);
      assert.equal(
        await pagina.evaluate(() => document.activeElement === document.getElementById('control')),
        false,
      );
    }));
});

describe('rows that cannot be selected, and a disabled list', () => {
  for (const [nombre, opciones] of [
    ['every row unselectable', { filas: 4, noSeleccionables: [1, 2, 3, 4] }],
    ['a disabled list', { filas: 4, propiedades: { disabled: true } }],
  ]) {
    test(`${nombre}: arrows, Home, End and clicks select nothing and fire nothing`, () =>
      conPagina(async (pagina) => {
        await crearLista(pagina, opciones);
        await pagina.focus('#control');
        await hacer(pagina, [
          { tecla: 'ArrowDown' },
          { tecla: 'ArrowUp' },
          { tecla: 'Home' },
          { tecla: 'End' },
        ]);
        await fila(pagina, 1).click();
        await fila(pagina, 2).dblclick();
        assert.deepEqual((await estado(pagina)).seleccion, []);
        assert.deepEqual(await eventos(pagina), []);
      }));
  }
});

describe('the selection across data changes and by value', () => {
  test('new data that still holds the selected value keeps it without events; gone values leave', () =>
    conPagina(async (pagina) => {
      await crearLista(pagina, { propiedades: { extendedSelectionMode: true } });
      await fila(pagina, 2).click();
      await fila(pagina, 4).click({ modifiers: ['Control'] });
      await eventos(pagina);
      const tras = await pagina.evaluate(() => {
        const lista = document.getElementById('control');
        // fresh records: the same ids, in another order, without id 3
        lista.setData(
          window.prueba
            .personas(10)
            .reverse()
            .filter((p) => p.id !== 3),
        );
        return { seleccion: lista.getSelectedValues(), actual: lista.lastSelected };
      });
      assert.deepEqual(tras, { seleccion: [5], actual: { index: 5, id: 5 } });
      assert.deepEqual(await eventos(pagina), []);
    }));

  test('values given by code: only the first valid one without extended selection; one change event', () =>
    conPagina(async (pagina) => {
      await crearLista(pagina, { noSeleccionables: [2] });
      const seleccion = await pagina.evaluate(() => {
        const lista = document.getElementById('control');
        lista.setSelectedValues([99, 2, 4, 5]);
        return lista.getSelectedValues();
      });
      assert.deepEqual(seleccion, [4]);
      assert.deepEqual(await eventos(pagina), [{ tipo: 'kelo-selection_change', detalle: 4 }]);
      await pagina.evaluate(() => document.getElementById('control').setSelectedValues([]));
      assert.deepEqual(await eventos(pagina), [{ tipo: 'kelo-selection_change', detalle: null }]);
    }));

  test('the number and text readings of the selected value', () =>
    conPagina(async (pagina) => {
      const lecturas = await pagina.evaluate(async () => {
        const lista = await window.prueba.crear('kelo-list', { id: 'control' });
        lista.setValueAtt('codigo');
        lista.setData([{ codigo: '0042' }, { codigo: 'x' }]);
        const leer = () => [lista.getSelectedNumValue(), lista.getSelectedStrValue(), lista.someSelected()];
        const vacia = leer();
        lista.setSelectedValue('0042');
        const numero = leer();
        lista.setSelectedValue('x');
        return [vacia, numero, leer(), lista.getSelectedNumValue(7)];
      });
      assert.deepEqual(lecturas, [[-1, '', false], [42, '0042', true], [-1, 'x', true], 7]);
    }));
});

describe('context menu', () => {
  test('selects the row under the pointer and tells the owner alone; Ctrl+Alt leaves the browser its menu', () =>
    conPagina(async (pagina) => {
      await crearLista(pagina);
      const vistosFuera = () => pagina.evaluate(() => window.vistosFuera);
      await pagina.evaluate(() => {
        window.vistosFuera = 0;
        document.getElementById('banco').addEventListener('contextmenu', () => window.vistosFuera++);
      });
      await fila(pagina, 3).click({ button: 'right' });
      assert.deepEqual(await estado(pagina), { seleccion: [4], actual: 3, ancla: 3 });
      assert.deepEqual(
        (await eventos(pagina)).map((e) => [e.tipo, e.detalle]),
        [
          ['kelo-selected', 4],
          ['kelo-selection_change', 4],
          ['kelo-contextmenu', 'contextmenu'],
        ],
      );
      assert.equal(await vistosFuera(), 0);
      await fila(pagina, 5).click({ button: 'right', modifiers: ['Control', 'Alt'] });
      assert.deepEqual(await eventos(pagina), []);
      assert.equal(await vistosFuera(), 1);
      assert.equal((await estado(pagina)).actual, 3);
    }));
});

describe('virtual rows', () => {
  test('100,000 rows: only the visible rows and 8 more are in the document, wherever the list is scrolled', () =>
    conPagina(async (pagina) => {
      await crearLista(pagina, { filas: 100000 });
      const cuentas = await pagina.evaluate(async () => {
        const lista = document.getElementById('control');
        const medir = async (hacia) => {
          lista.setScroll(hacia);
          await lista.getUpdateComplete();
          const filas = lista.shadowRoot.querySelectorAll('.row');
          const visibles = Math.ceil(lista.clientHeight / lista.itemHeight) + 1;
          const primera = Number(filas[0].id.slice('rowIndex'.length));
          const arriba = Math.floor(lista.scrollTop / lista.itemHeight);
          return { filas: filas.length, visibles, cubre: primera <= arriba };
        };
        return [await medir(0), await medir(lista.scrollHeight / 2), await medir(lista.scrollHeight)];
      });
      for (const { filas, visibles, cubre } of cuentas) {
        assert.ok(filas <= visibles + 8, `${filas} rows for ${visibles} visible`);
        assert.ok(cubre);
      }
    }));

  test('records that shrink under a list scrolled to the end: the rows left in view are drawn at once', () =>
    conPagina(async (pagina) => {
      await crearLista(pagina, { filas: 1000 });
      const dibujo = await pagina.evaluate(async () => {
        const lista = document.getElementById('control');
        lista.setScroll(lista.scrollHeight);
        await lista.getUpdateComplete();
        await new Promise((r) => window.requestAnimationFrame(() => window.setTimeout(r, 0)));
        lista.setData(window.prueba.personas(20));
        await lista.getUpdateComplete();
        // read before the engine's scroll event can draw them again
        const indices = [...lista.shadowRoot.querySelectorAll('.row')].map((f) =>
          Number(f.id.slice('rowIndex'.length)),
        );
        const primeraVista = Math.floor(lista.scrollTop / lista.itemHeight);
        return { primera: Math.min(...indices), ultima: Math.max(...indices), primeraVista };
      });
      assert.ok(dibujo.primera <= dibujo.primeraVista, JSON.stringify(dibujo));
      assert.equal(dibujo.ultima, 19);
    }));

  test('a long row widens the canvas for a sideways scroll; shorter rows give the width back', () =>
    conPagina(async (pagina) => {
      await crearLista(pagina, { filas: 5 });
      const anchos = await pagina.evaluate(async () => {
        const lista = document.getElementById('control');
        const medir = async (nombres) => {
          lista.setData(nombres.map((nombre, n) => ({ ...window.prueba.personas(1)[0], id: n + 1, nombre })));
          await lista.getUpdateComplete();
          const texto = lista.shadowRoot.querySelector('.row span').getBoundingClientRect().width;
          return {
            texto,
            contenido: lista.getContentWidth(),
            desborda: lista.scrollWidth > lista.clientWidth,
          };
        };
        return [await medir(['W'.repeat(120), 'Ana']), await medir(['Ana', 'Luis'])];
      });
      const [largo, corto] = anchos;
      assert.ok(largo.desborda && largo.contenido > largo.texto, JSON.stringify(largo));
      assert.ok(largo.contenido - largo.texto < 40, 'the row is measured from its own contents');
      assert.ok(!corto.desborda && corto.contenido < largo.contenido, JSON.stringify(corto));
    }));

  test('a row selected before the list is drawn, or while it is hidden, is in view once it shows', () =>
    conPagina(async (pagina) => {
      const vistas = await pagina.evaluate(async () => {
        const enVista = (lista, indice) => {
          const fila = lista.shadowRoot.getElementById(`rowIndex${indice}`);
          if (!fila) return false;
          const caja = lista.getBoundingClientRect();
          const suya = fila.getBoundingClientRect();
          return suya.top >= caja.top - 1 && suya.bottom <= caja.bottom + 1;
        };
        const crear = async (estilo) => {
          const lista = await window.prueba.crear('kelo-list', {});
          Object.assign(lista.style, { width: '20rem', height: '12rem', ...estilo });
          lista.setItemRender((persona) => window.prueba.html`<span>${persona.nombre}</span>`);
          lista.setData(window.prueba.personas(1000));
          lista.setSelectedValue(801, true);
          await lista.getUpdateComplete();
          return lista;
        };
        const antes = await crear({});
        const oculta = await crear({ display: 'none' });
        oculta.style.display = 'block';
        for (let i = 0; i < 3; i++) await new Promise((r) => window.requestAnimationFrame(r));
        await oculta.getUpdateComplete();
        return { antes: enVista(antes, 800), oculta: enVista(oculta, 800) };
      });
      assert.deepEqual(vistas, { antes: true, oculta: true });
    }));

  test('scrolling to a row: the nearest edge, the centre, the end', () =>
    conPagina(async (pagina) => {
      await crearLista(pagina, { filas: 1000 });
      const posiciones = await pagina.evaluate(() => {
        const lista = document.getElementById('control');
        const alto = lista.itemHeight;
        const vista = lista.clientHeight;
        const en = (indice, donde) => {
          lista.scrollToIndex(indice, donde);
          return Math.round(lista.scrollTop);
        };
        return {
          arriba: en(100, 'start') === Math.round(100 * alto),
          cercana: en(120, 'nearest') === Math.round(121 * alto - vista),
          quieta: en(119, 'nearest') === Math.round(121 * alto - vista),
          centro: en(500, 'center') === Math.round(500 * alto - (vista - alto) / 2),
          final: Math.abs(en(999, 'end') - (1000 * alto - vista)) < 1,
        };
      });
      assert.deepEqual(posiciones, { arriba: true, cercana: true, quieta: true, centro: true, final: true });
    }));
});
