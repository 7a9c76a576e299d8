// The lazy tree in a real browser: children asked for once per expansion, check boxes that propagate up
// and down, the tree's keys, the reverse order, the filter, and the events it passes on from its list.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, eventos } from './soporte/controles.js';

after(cerrarEntorno);

const EVENTOS = [
  'kelo-loadTreeItems',
  'kelo-check_change',
  'kelo-selected',
  'kelo-selection_change',
  'kelo-click',
  'kelo-dblclick',
  'kelo-contextmenu',
];

/**
 * A tree in the bench: years 2024 and 2025, each with the months January to March (loaded); a month asks
 * for its days when expanded and the page answers with five days unless told to wait (`window.esperar`).
 */
function crearArbol(pagina, propiedades = {}) {
  return pagina.evaluate(
    async ([p, tipos]) => {
      const arbol = await window.prueba.crear('kelo-tree', { id: 'control', ...p });
      Object.assign(arbol.style, { width: '20rem', height: '16rem' });
      window.prueba.registrar(arbol, ...tipos);
      window.prueba.arbolCalendario(arbol, false);
      arbol.addEventListener('kelo-loadTreeItems', (e) => {
        if (!window.esperar) arbol.loadItems(window.prueba.diasDe(e.detail), e.detail);
      });
      await arbol.updateComplete;
    },
    [propiedades, EVENTOS],
  );
}

/** The visible rows: the name, with "+"/"-" for a closed/open expander and the check state. */
const filas = (pagina) =>
  pagina.evaluate(() =>
    [...document.getElementById('control').listElement().shadowRoot.querySelectorAll('.row')]
      .sort((a, b) => parseFloat(a.style.top) - parseFloat(b.style.top))
      .map((fila) => {
        const expansor = fila.querySelector('.expander');
        const marca = expansor.classList.contains('open')
          ? '-'
          : expansor.classList.contains('closed')
            ? '+'
            : ' ';
        const caja = fila.querySelector('.check');
        const estado = caja ? ` [${caja.getAttribute('aria-checked')}]` : '';
        return `${marca}${fila.querySelector('.text').textContent.trim()}${estado}`;
      }),
  );

/** Runs code on the tree's items by path: `item('2024', 'January')`. */
const enArbol = (pagina, cuerpo, ...args) =>
  pagina.evaluate(
    ([c, a]) => {
      const arbol = document.getElementById('control');
      const item = (...nombres) => arbol.findByPathNames(nombres);
      return new Function('arbol', 'item', 'args', c)(arbol, item, a);
    },
    [cuerpo, args],
  );

const fila = (pagina, texto) =>
  pagina.locator('#control .row', { has: pagina.locator(`.text:text-is("${texto}")`) });

describe('lazy loading', () => {
  test('expanding a node without children asks for them once per expansion', () =>
    conPagina(async (pagina) => {
      await crearArbol(pagina);
      await pagina.evaluate(() => (window.esperar = true));
      await enArbol(pagina, "arbol.setExpanded(item('2024'), true);");
      await fila(pagina, 'January').locator('.expander').click();
      // expanding it again while it is open asks nothing; closing and opening asks again
      await enArbol(pagina, "arbol.setExpanded(item('2024', 'January'), true);");
      await fila(pagina, 'January').locator('.expander').click();
      await fila(pagina, 'January').locator('.expander').click();
      const pedidos = (await eventos(pagina)).filter((e) => e.tipo === 'kelo-loadTreeItems');
      assert.deepEqual(pedidos, [
        { tipo: 'kelo-loadTreeItems', detalle: 'January' },
        { tipo: 'kelo-loadTreeItems', detalle: 'January' },
      ]);
      await pagina.evaluate(() => (window.esperar = false));
      await fila(pagina, 'January').locator('.expander').click();
      await fila(pagina, 'January').locator('.expander').click();
      assert.deepEqual(
        (await eventos(pagina)).filter((e) => e.tipo === 'kelo-loadTreeItems'),
        [{ tipo: 'kelo-loadTreeItems', detalle: 'January' }],
      );
      assert.deepEqual((await filas(pagina)).slice(0, 4), ['-2024', '-January', ' January 1', ' January 2']);
    }));

  test('an empty answer makes the node a leaf that counts as loaded', () =>
    conPagina(async (pagina) => {
      await crearArbol(pagina);
      const cargado = await enArbol(
        pagina,
        `const marzo = item('2024', 'March');
         arbol.setExpanded(item('2024'), true);
         arbol.loadItems([], marzo);
         arbol.setExpanded(marzo, true);
         return marzo.childrenLoaded();`,
      );
      assert.equal(cargado, true);
      assert.deepEqual(await filas(pagina), ['-2024', '+January', '+February', ' March', '+2025']);
      assert.equal((await eventos(pagina)).filter((e) => e.tipo === 'kelo-loadTreeItems').length, 0);
    }));
});

describe('check boxes', () => {
  const casos = [
    {
      nombre: 'one month checked among unchecked siblings: its year is mixed',
      pasos: "arbol.setChecked(item('2024', 'January'), true);",
      esperado: ['-2024 [mixed]', '+January [true]', '+February [false]', '+March [false]', '+2025 [false]'],
    },
    {
      nombre: 'every month checked: the year is checked',
      pasos: "for (const m of ['January', 'February', 'March']) arbol.setChecked(item('2024', m), true);",
      esperado: ['-2024 [true]', '+January [true]', '+February [true]', '+March [true]', '+2025 [false]'],
    },
    {
      nombre: 'unchecking the year clears its whole subtree',
      pasos: `arbol.setChecked(item('2024', 'January'), true);
              arbol.setChecked(item('2024', 'February'), true);
              arbol.setChecked(item('2024'), false);`,
      esperado: ['-2024 [false]', '+January [false]', '+February [false]', '+March [false]', '+2025 [false]'],
    },
    {
      nombre: 'checking the year checks every month',
      pasos: "arbol.setChecked(item('2024'), true);",
      esperado: ['-2024 [true]', '+January [true]', '+February [true]', '+March [true]', '+2025 [false]'],
    },
  ];
  for (const caso of casos) {
    test(caso.nombre, () =>
      conPagina(async (pagina) => {
        await crearArbol(pagina, { checkable: true });
        await enArbol(pagina, `${caso.pasos}; arbol.setExpanded(item('2024'), true);`);
        await pagina.locator('#control').evaluate((a) => a.updateComplete);
        assert.deepEqual(await filas(pagina), caso.esperado);
      }),
    );
  }

  test('children loaded into a checked node take its state; into a mixed one they stay without one', () =>
    conPagina(async (pagina) => {
      await crearArbol(pagina, { checkable: true });
      const estados = await enArbol(
        pagina,
        `const enero = item('2024', 'January');
         arbol.setChecked(enero, true, true);
         arbol.setExpanded(enero, true);
         const dias = enero.childItems.map((d) => d.checked);
         const anio = item('2024');
         const mixto = anio.indeterminate;
         const { KeloTreeItem } = window.prueba;
         arbol.loadItems([new KeloTreeItem('A'), new KeloTreeItem('B')], anio);
         return {
           dias, mixto, nuevos: anio.childItems.map((i) => i.checked ?? 'none'),
           anio: [anio.checked, anio.indeterminate],
         };`,
      );
      assert.deepEqual(estados, {
        dias: [true, true, true, true, true],
        mixto: true,
        nuevos: ['none', 'none'],
        anio: [false, false],
      });
    }));

  test('a click on a box toggles it without selecting the row; Space on the selected row too', () =>
    conPagina(async (pagina) => {
      await crearArbol(pagina, { checkable: true });
      await fila(pagina, '2025').locator('.check').click();
      assert.deepEqual(await eventos(pagina), [{ tipo: 'kelo-check_change', detalle: '2025' }]);
      assert.equal(await enArbol(pagina, 'return arbol.someSelected();'), false);
      await fila(pagina, '2024').click();
      await eventos(pagina);
      await pagina.keyboard.press('Space');
      assert.deepEqual(await eventos(pagina), [{ tipo: 'kelo-check_change', detalle: '2024' }]);
      assert.deepEqual(await filas(pagina), ['+2024 [true]', '+2025 [true]']);
      assert.equal(await enArbol(pagina, 'return arbol.getRoot().checked;'), true);
    }));

  test('a disabled tree ignores clicks on its boxes', () =>
    conPagina(async (pagina) => {
      await crearArbol(pagina, { checkable: true, disabled: true });
      await fila(pagina, '2025').locator('.check').click();
      assert.deepEqual(await eventos(pagina), []);
      assert.deepEqual(await filas(pagina), ['+2024 [false]', '+2025 [false]']);
    }));
});

describe('keys and the mouse', () => {
  const casos = [
    [
      'ArrowRight expands the selected node one level',
      ['ArrowRight'],
      ['-2024', '+January', '+February', '+March', '+2025'],
    ],
    ['ArrowLeft collapses it', ['ArrowRight', 'ArrowLeft'], ['+2024', '+2025']],
    ['Enter toggles it', ['Enter'], ['-2024', '+January', '+February', '+March', '+2025']],
    [
      '"*" expands the whole subtree',
      ['*'],
      [
        '-2024',
        '-January',
        ' January 1',
        ' January 2',
        ' January 3',
        ' January 4',
        ' January 5',
        '-February',
      ],
    ],
    ['"-" collapses it', ['*', '-'], ['+2024', '+2025']],
  ];
  for (const [nombre, teclas, esperado] of casos) {
    test(nombre, () =>
      conPagina(async (pagina) => {
        await crearArbol(pagina);
        await fila(pagina, '2024').click();
        for (const tecla of teclas) await pagina.keyboard.press(tecla);
        assert.deepEqual((await filas(pagina)).slice(0, 8), esperado);
      }),
    );
  }

  test('a double click toggles the row and is passed on; selection and clicks come from the list', () =>
    conPagina(async (pagina) => {
      await crearArbol(pagina);
      await fila(pagina, '2025').dblclick();
      assert.deepEqual((await filas(pagina)).slice(0, 3), ['+2024', '-2025', '+January']);
      assert.deepEqual(
        (await eventos(pagina)).map((e) => [e.tipo, e.detalle]),
        [
          ['kelo-selected', '2025'],
          ['kelo-selection_change', '2025'],
          ['kelo-click', '2025'],
          ['kelo-selected', '2025'],
          ['kelo-click', '2025'],
          ['kelo-dblclick', '2025'],
        ],
      );
    }));

  test('the context menu names the item under the pointer, which it selects', () =>
    conPagina(async (pagina) => {
      await crearArbol(pagina);
      await fila(pagina, '2025').click({ button: 'right' });
      assert.deepEqual((await eventos(pagina)).at(-1), {
        tipo: 'kelo-contextmenu',
        detalle: { item: '2025' },
      });
    }));

  test('the context menu of a tree without selection names the row under the pointer', () =>
    conPagina(async (pagina) => {
      await crearArbol(pagina, { disableSelection: true });
      await fila(pagina, '2024').click({ button: 'right' });
      assert.deepEqual(await eventos(pagina), [{ tipo: 'kelo-contextmenu', detalle: { item: '2024' } }]);
    }));
});

describe('order, filter and lookups', () => {
  test('reverse order lists the children before their node, except a node in inverted mode', () =>
    conPagina(async (pagina) => {
      await crearArbol(pagina, { reverse: true });
      await enArbol(
        pagina,
        `item('2025').invertTreeMode = true;
         arbol.setExpanded(item('2024'), true);
         arbol.setExpanded(item('2025'), true);`,
      );
      assert.deepEqual(await filas(pagina), [
        '+January',
        '+February',
        '+March',
        '-2024',
        '-2025',
        '+January',
        '+February',
        '+March',
      ]);
    }));

  test('the filter leaves out a node with its whole subtree', () =>
    conPagina(async (pagina) => {
      await crearArbol(pagina);
      await enArbol(
        pagina,
        `arbol.expandAll();
         arbol.setItemFilter((i) => i.name !== 'January' && i.name !== '2025');`,
      );
      assert.deepEqual(await filas(pagina), [
        '-2024',
        '-February',
        ' February 1',
        ' February 2',
        ' February 3',
        ' February 4',
        ' February 5',
        '-March',
        ' March 1',
        ' March 2',
        ' March 3',
        ' March 4',
        ' March 5',
      ]);
    }));

  test('select by value reveals the item; paths, expanded ids and unselectable rows', () =>
    conPagina(async (pagina) => {
      await crearArbol(pagina, { valueAtt: 'name' });
      const leido = await enArbol(
        pagina,
        `arbol.select('February');
         const elegido = arbol.getSelectedItem();
         item('2025').unselectable = true;
         arbol.refresh();
         arbol.setSelected(item('2025'));
         const tras = arbol.getSelectedItem();
         arbol.select('nothing');
         return {
           elegido: elegido?.name, tras: tras?.name, vacia: arbol.someSelected(),
           ruta: arbol.getTreePath(elegido, ' / '), ids: arbol.getExpandedIds(),
         };`,
      );
      assert.deepEqual(leido, {
        elegido: 'February',
        tras: 'February',
        vacia: false,
        ruta: '2024 / February',
        ids: [2024],
      });
    }));
});

test('20,000 nodes: expand all, then the list draws only the rows near the view', () =>
  conPagina(async (pagina) => {
    const cuentas = await pagina.evaluate(async () => {
      const { KeloTreeItem } = window.prueba;
      const arbol = await window.prueba.crear('kelo-tree', { id: 'control' });
      arbol.style.height = '16rem';
      const raices = Array.from({ length: 200 }, (_, r) => {
        const nodo = new KeloTreeItem(`Node ${r}`, undefined, true);
        nodo.childItems = Array.from({ length: 99 }, (_, h) => new KeloTreeItem(`Leaf ${r}.${h}`));
        return nodo;
      });
      arbol.loadItems(raices);
      arbol.expandAll();
      await arbol.updateComplete;
      return [
        arbol.listElement().getData().length,
        arbol.listElement().shadowRoot.querySelectorAll('.row').length,
      ];
    });
    assert.equal(cuentas[0], 20000);
    assert.ok(cuentas[1] < 40, `${cuentas[1]} rows`);
  }));
