// The tree grid in a real browser: rows moved in both modes with their totals and sum lines, accumulated
// columns after edits, outline numbers, sorting by a header, the rules on the rows it takes, and the
// focused cell kept across redraws.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina } from './soporte/controles.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/rejillaArbol.html';
const FILAS = [
  ['A', 1],
  [
    'B',
    undefined,
    [
      ['b1', 0.1],
      ['b2', 0.2],
    ],
  ],
  ['C', 2],
];

/** Runs `fn` on a page with a grid of the rows and the properties. */
const conRejilla = (filas, propiedades, fn) =>
  conPagina(
    async (pagina) => {
      await pagina.evaluate(([f, p]) => window.prueba.crear(f, p), [filas, propiedades]);
      await fn(pagina);
    },
    { ruta: RUTA },
  );
const dibujadas = (pagina) => pagina.evaluate(() => window.prueba.dibujadas());
const textos = async (pagina) => (await dibujadas(pagina)).map((f) => f.texto);
const eventos = (pagina) => pagina.evaluate(() => window.prueba.eventos());

describe('kelo-treegrid', () => {
  for (const [caso, propiedades, pasos, esperado, movimiento] of [
    [
      'outside tree mode, in makes a row the first child of its next sibling, the total after it',
      {},
      [['moveRowIn', 'A']],
      ['1.1 A [1]', '1.2 b1 [0.1]', '1.3 b2 [0.2]', '1 B 1.30', '2 C [2]'],
      { fila: 'A', padre: 'B', antes: 'root' },
    ],
    [
      'in tree mode, in makes a row the last child of its previous sibling',
      { treeMode: true },
      [['moveRowIn', 'C']],
      ['1 A [1]', '2 B 2.30', '2.1 b1 [0.1]', '2.2 b2 [0.2]', '2.3 C [2]'],
      { fila: 'C', padre: 'B', antes: 'root' },
    ],
    [
      'outside tree mode, out places a row right before its former parent',
      {},
      [['moveRowOut', 'b2']],
      ['1 A [1]', '2 b2 [0.2]', '3.1 b1 [0.1]', '3 B 0.10', '4 C [2]'],
      { fila: 'b2', padre: 'root', antes: 'B' },
    ],
    [
      'in tree mode, out places a row right after its former parent',
      { treeMode: true },
      [['moveRowOut', 'b1']],
      ['1 A [1]', '2 B 0.20', '2.1 b2 [0.2]', '3 b1 [0.1]', '4 C [2]'],
      { fila: 'b1', padre: 'root', antes: 'B' },
    ],
    [
      'out of the last child leaves its parent a plain row, with the sum it had',
      { treeMode: true },
      [
        ['moveRowOut', 'b1'],
        ['moveRowOut', 'b2'],
      ],
      ['1 A [1]', '2 B [0.2]', '3 b2 [0.2]', '4 b1 [0.1]', '5 C [2]'],
      { fila: 'b1', padre: 'root', antes: 'B' },
    ],
    [
      'up swaps a row with its previous sibling',
      {},
      [['moveRowUp', 'b2']],
      ['1 A [1]', '2.1 b2 [0.2]', '2.2 b1 [0.1]', '2 B 0.30', '3 C [2]'],
      { fila: 'b2', padre: 'B', antes: 'B' },
    ],
    ['down at the end of its siblings does nothing', {}, [['moveRowDown', 'C']], undefined, undefined],
    [
      'in tree mode, in for a first row does nothing',
      { treeMode: true },
      [['moveRowIn', 'A']],
      undefined,
      undefined,
    ],
    ['out for a top row does nothing', {}, [['moveRowOut', 'A']], undefined, undefined],
  ]) {
    test(caso, () =>
      conRejilla(FILAS, propiedades, async (pagina) => {
        const antes = await textos(pagina);
        for (const [accion, fila] of pasos)
          await pagina.evaluate(
            ([a, f]) => window.prueba.rejilla()[a](window.prueba.fila(f)),
            [accion, fila],
          );
        const filas = await dibujadas(pagina);
        assert.deepEqual(
          filas.map((f) => f.texto),
          esperado ?? antes,
        );
        // only rows with children are totals
        for (const f of filas)
          assert.equal(f.clases.startsWith('total'), / \d+\.\d\d$/.test(f.texto), f.texto);
        const movidas = (await eventos(pagina)).filter((e) => e.tipo === 'kelo-rowMove');
        assert.deepEqual(
          movidas[0]
            ? { fila: movidas[0].fila, padre: movidas[0].padre, antes: movidas[0].antes }
            : undefined,
          movimiento,
        );
      }),
    );
  }

  test('a typed leaf value sums into every total above it, each addition rounded, and fires kelo-change', () =>
    conRejilla(
      [
        [
          'P',
          undefined,
          [
            ['Q', undefined, [['x', 0.1]]],
            ['y', 0.2],
          ],
        ],
      ],
      {},
      async (pagina) => {
        assert.deepEqual(await textos(pagina), ['1.1.1 x [0.1]', '1.1 Q 0.10', '1.2 y [0.2]', '1 P 0.30']);
        const caja = pagina.locator('kelo-treegrid kelo-input_number').first();
        await caja.click();
        await pagina.keyboard.press('Control+A');
        await pagina.keyboard.type('1.25');
        await pagina.keyboard.press('Tab');
        await pagina.waitForFunction(async () => (await window.prueba.dibujadas())[3].texto === '1 P 1.45');
        assert.deepEqual(await textos(pagina), ['1.1.1 x [1.25]', '1.1 Q 1.25', '1.2 y [0.2]', '1 P 1.45']);
        assert.equal(await pagina.evaluate(() => window.prueba.fila('P').tag.horas), 1.45);
        assert.deepEqual(
          (await eventos(pagina)).map((e) => e.tipo),
          ['kelo-change'],
        );
      },
    ));

  test('totals carry their depth, and sum lines as thick as the nested totals below them', () =>
    conRejilla(
      [
        [
          'T',
          undefined,
          [
            ['U', undefined, [['V', undefined, [['w', 1]]]]],
            ['z', 1],
          ],
        ],
      ],
      { highlightTotals: true },
      async (pagina) => {
        const lineas = await pagina.evaluate(async () => {
          await window.prueba.dibujadas();
          return [...window.prueba.lista().shadowRoot.querySelectorAll('.grid-row.total')].map((f) => [
            f.className.replace('grid-row ', ''),
            f.style.getPropertyValue('--tg-line'),
            f.style.getPropertyValue('--tg-line-opacity'),
          ]);
        });
        assert.deepEqual(lineas.sort(), [
          ['total total-depth-0 hl line-top', '0.1875rem', '1'],
          ['total total-depth-1 hl line-top', '0.125rem', '0.7'],
          ['total total-depth-2 hl line-top', '0.0625rem', '0.4'],
        ]);
      },
    ));

  test('a header click sorts every level ascending, a second one descending; the header is marked', () =>
    conRejilla(
      [
        ['m', 3],
        [
          'K',
          undefined,
          [
            ['é', 1],
            ['d', 5],
          ],
        ],
        ['a', 4],
      ],
      { treeMode: true },
      async (pagina) => {
        const cabecera = pagina.locator('kelo-treegrid .head', { hasText: 'Name' });
        await cabecera.click();
        assert.deepEqual(await textos(pagina), ['1 a [4]', '2 K 6.00', '2.1 d [5]', '2.2 é [1]', '3 m [3]']);
        assert.match(await cabecera.getAttribute('class'), /ascending/);
        await cabecera.click();
        assert.deepEqual(await textos(pagina), ['1 m [3]', '2 K 6.00', '2.1 é [1]', '2.2 d [5]', '3 a [4]']);
        assert.match(await cabecera.getAttribute('class'), /descending/);
        await pagina.locator('kelo-treegrid .head', { hasText: 'Hours' }).click();
        assert.deepEqual(await textos(pagina), ['1 m [3]', '2 a [4]', '3 K 6.00', '3.1 é [1]', '3.2 d [5]']);
      },
    ));

  test('rows without a record, or already in a tree, are refused', () =>
    conRejilla(FILAS, {}, async (pagina) => {
      const errores = await pagina.evaluate(() => {
        const { rejilla, KeloTreeItem, fila } = window.prueba;
        const intentar = (fn) => {
          try {
            fn();
            return 'accepted';
          } catch (e) {
            return e.message;
          }
        };
        return [
          intentar(() => rejilla().loadItems([new KeloTreeItem('sin registro')])),
          intentar(() => rejilla().addRow(fila('b1'))),
          intentar(() => rejilla().insertRow(new KeloTreeItem('x'), 'after', fila('A'))),
        ];
      });
      assert.deepEqual(errores, [
        'KeloTreeItem with no tag',
        'KeloTreeItem already in another tree',
        'KeloTreeItem with no tag',
      ]);
      assert.deepEqual(await eventos(pagina), []);
    }));

  test('rows added and inserted go where asked; a deleted row leaves and the selection is cleared', () =>
    conRejilla(FILAS, { treeMode: true, fullRowSelectionMode: true }, async (pagina) => {
      await pagina.evaluate(() => {
        const { rejilla, item, fila } = window.prueba;
        rejilla().addRow(item(['b3', 0.3]), true, fila('B'));
        rejilla().insertRow(item(['first', 1]), 'firstChild', fila('A'));
        rejilla().insertRow(item(['before C', 0]), 'before', fila('C'));
        rejilla().setSelected(fila('C'));
        rejilla().delRow(fila('C'));
      });
      assert.deepEqual(await textos(pagina), [
        '1 A 1.00',
        '1.1 first [1]',
        '2 B 0.60',
        '2.1 b1 [0.1]',
        '2.2 b2 [0.2]',
        '2.3 b3 [0.3]',
        '3 before C [0]',
      ]);
      assert.equal(await pagina.evaluate(() => window.prueba.rejilla().getCountSelected()), 0);
      assert.deepEqual(
        (await eventos(pagina)).map((e) => `${e.tipo} ${e.fila} ${e.padre ?? '-'}`),
        ['kelo-rowMove b3 B', 'kelo-rowMove first A', 'kelo-rowMove before C root', 'kelo-rowMove C -'],
      );
    }));

  test('a focused cell stays marked after a redraw while its row is in the grid, and names the active row', () =>
    conRejilla(FILAS, {}, async (pagina) => {
      await pagina.locator('kelo-treegrid .cell', { hasText: 'b1' }).first().click();
      const marcada = () =>
        pagina.evaluate(() =>
          [...window.prueba.lista().shadowRoot.querySelectorAll('.cell.selected')].map((c) =>
            c.innerText.trim(),
          ),
        );
      assert.deepEqual(await marcada(), ['b1']);
      await pagina.evaluate(() => window.prueba.rejilla().moveRowDown());
      await pagina.evaluate(() => window.prueba.dibujadas());
      assert.deepEqual(await marcada(), ['b1']);
      assert.deepEqual(await textos(pagina), [
        '1 A [1]',
        '2.1 b2 [0.2]',
        '2.2 b1 [0.1]',
        '2 B 0.30',
        '3 C [2]',
      ]);
      const clics = (await eventos(pagina)).filter((e) => e.tipo === 'kelo-click').map((e) => e.fila);
      assert.deepEqual(clics, ['b1']);
    }));
});
