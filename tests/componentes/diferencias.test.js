// The difference viewer and the three-way merge in a real browser: the summary and the navigation, the
// marks of moved rows, conflicts and the question before accepting them, row decisions, and word marks.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina } from './soporte/controles.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/diferencias.html';
const conPanel = (fn) => conPagina(fn, { ruta: RUTA });

const COLUMNAS = [
  { id: 'name', label: 'Name', tree: true, fields: [{ type: 'TEXT', field: 'name' }] },
  { id: 'qty', label: 'Qty', fields: [{ type: 'INTEGER', field: 'qty' }] },
];

/** Opens the viewer on versions given as [id, name, qty] rows and waits for its panes. */
async function abrir(pagina, { modo = 'COMPARE', izquierda, derecha, base, columnas = COLUMNAS }) {
  const filas = (lista) => lista?.map(([id, name, qty]) => ({ id, name, qty }));
  await pagina.evaluate(
    ([m, i, d, b, c]) =>
      window.prueba.abrir({
        title: 'Versions',
        mode: m,
        columns: c,
        idField: 'id',
        left: { label: 'Mine', data: i },
        right: { label: 'Theirs', data: d },
        base: b,
      }),
    [modo, filas(izquierda), filas(derecha), filas(base), columnas],
  );
  await pagina.locator('kelo-flexdiff_panel kelo-flexgrid[data-pane="right"] .row').first().waitFor();
}

const resumen = (pagina) => pagina.locator('kelo-flexdiff_panel .summary').textContent();
const filasDe = (pagina, panel) =>
  pagina.$$eval(`kelo-flexdiff_panel kelo-flexgrid[data-pane="${panel}"] .row`, (filas) =>
    filas.map((f) => [
      f.querySelector('.number')?.textContent ?? '',
      f.className.replace(/\brow\b/, '').trim(),
    ]),
  );
const boton = (pagina, clase) => pagina.locator(`kelo-flexdiff_panel .bar .${clase}`);

describe('comparing', () => {
  test('two identical versions: no differences, the navigation disabled, nothing marked', () =>
    conPanel(async (pagina) => {
      await abrir(pagina, {
        izquierda: [
          [1, 'a', 1],
          [2, 'b', 2],
        ],
        derecha: [
          [1, 'a', 1],
          [2, 'b', 2],
        ],
      });
      assert.equal(await resumen(pagina), 'No differences');
      assert.equal(await boton(pagina, 'next').evaluate((b) => b.disabled), true);
      assert.equal(await boton(pagina, 'previous').evaluate((b) => b.disabled), true);
      assert.deepEqual(await filasDe(pagina, 'left'), [
        ['1', ''],
        ['2', ''],
      ]);
      assert.equal(await pagina.locator('kelo-flexdiff_panel kelo-flexgrid[data-pane="result"]').count(), 0);
    }));

  test('a row moved from the top to the bottom is a blank and a row marked moved; the others stay paired', () =>
    conPanel(async (pagina) => {
      await abrir(pagina, {
        izquierda: [
          [1, 'a'],
          [2, 'b'],
          [3, 'c'],
        ],
        derecha: [
          [2, 'b'],
          [3, 'c'],
          [1, 'a'],
        ],
      });
      assert.deepEqual(await filasDe(pagina, 'left'), [
        ['1', 'moved'],
        ['2', ''],
        ['3', ''],
        ['', 'blank'],
      ]);
      assert.deepEqual(await filasDe(pagina, 'right'), [
        ['', 'blank'],
        ['1', ''],
        ['2', ''],
        ['3', 'moved'],
      ]);
      assert.equal(await resumen(pagina), '1 differences');
    }));

  test('next and previous go through the blocks of differences; the close button closes', () =>
    conPanel(async (pagina) => {
      await abrir(pagina, {
        izquierda: [
          [1, 'a'],
          [2, 'b'],
          [3, 'c'],
          [4, 'd'],
          [5, 'e'],
        ],
        derecha: [
          [1, 'A'],
          [2, 'B'],
          [3, 'c'],
          [4, 'D'],
          [5, 'e'],
        ],
      });
      const actual = () =>
        pagina.$$eval('kelo-flexdiff_panel kelo-flexgrid[data-pane="left"] .row.selected .number', (n) =>
          n.map((e) => e.textContent),
        );
      await boton(pagina, 'next').click();
      assert.deepEqual(await actual(), ['1']);
      await boton(pagina, 'next').click();
      assert.deepEqual(await actual(), ['4']);
      await boton(pagina, 'previous').click();
      assert.deepEqual(await actual(), ['1']);
      await boton(pagina, 'close').click();
      await pagina.waitForFunction(() => window.prueba.estado.respondido);
      assert.equal(await pagina.evaluate(() => window.prueba.estado.valor ?? null), null);
    }));
});

describe('merging', () => {
  const tresVias = {
    modo: 'MERGE',
    base: [
      [1, 'a', 1],
      [2, 'b', 1],
      [3, 'c', 1],
      [4, 'd', 1],
    ],
    izquierda: [
      [1, 'A', 1],
      [2, 'L', 1],
      [3, 'c', 5],
      [4, 'd', 1],
    ],
    derecha: [
      [1, 'a', 1],
      [2, 'R', 1],
      [3, 'c', 6],
      [4, 'd', 1],
    ],
  };

  test('three-way: a left change is taken, different changes are conflicts; accepting asks with their number, No stays', () =>
    conPanel(async (pagina) => {
      await abrir(pagina, tresVias);
      assert.equal(await resumen(pagina), '3 differences · 2 conflicts');
      assert.deepEqual(await filasDe(pagina, 'result'), [
        ['1', ''],
        ['2', 'conflict'],
        ['3', 'conflict'],
        ['4', ''],
      ]);
      await boton(pagina, 'ok').click();
      const pregunta = pagina.locator('kelo-messagebox_panel .text');
      await pregunta.waitFor();
      assert.equal(await pregunta.textContent(), '2 conflicts are still unresolved. Accept anyway?');
      await pagina.locator('kelo-messagebox_panel kelo-button', { hasText: 'No' }).click();
      assert.equal(await pagina.evaluate(() => window.prueba.escritorio.openedWindows.length), 1);
      assert.equal(await pagina.evaluate(() => window.prueba.estado.respondido), false);
    }));

  test('taking rows settles the conflicts; OK then answers the merged records without asking', () =>
    conPanel(async (pagina) => {
      await abrir(pagina, tresVias);
      await boton(pagina, 'next-conflict').click();
      await boton(pagina, 'use-left').click();
      await boton(pagina, 'next-conflict').click();
      await boton(pagina, 'use-right').click();
      assert.equal(await resumen(pagina), '3 differences · 0 conflicts');
      await boton(pagina, 'ok').click();
      await pagina.waitForFunction(() => window.prueba.estado.respondido);
      const valor = await pagina.evaluate(() => {
        const { data, conflicts, items } = window.prueba.estado.valor;
        return { data, conflicts, tops: items.length };
      });
      assert.deepEqual(valor, {
        data: [
          { id: 1, name: 'A', qty: 1 },
          { id: 2, name: 'L', qty: 1 },
          { id: 3, name: 'c', qty: 6 },
          { id: 4, name: 'd', qty: 1 },
        ],
        conflicts: 0,
        tops: 4,
      });
    }));

  test('a row deleted on the right and changed on the left: out of the result until the left row is used from the menu', () =>
    conPanel(async (pagina) => {
      await abrir(pagina, {
        modo: 'MERGE',
        base: [
          [1, 'a'],
          [2, 'b'],
        ],
        izquierda: [
          [1, 'a'],
          [2, 'B'],
        ],
        derecha: [[1, 'a']],
      });
      assert.deepEqual(await filasDe(pagina, 'result'), [
        ['1', ''],
        ['', 'conflict blank'],
      ]);
      await pagina
        .locator('kelo-flexdiff_panel kelo-flexgrid[data-pane="left"] .row')
        .nth(1)
        .click({ button: 'right' });
      await pagina.locator('kelo-context_menu_item', { hasText: 'Use this row' }).click();
      assert.deepEqual(await filasDe(pagina, 'result'), [
        ['1', ''],
        ['2', 'added'],
      ]);
      assert.equal(await resumen(pagina), '1 differences · 0 conflicts');
    }));

  test('typing in the result marks the field edited', () =>
    conPanel(async (pagina) => {
      await abrir(pagina, { modo: 'MERGE', izquierda: [[1, 'a']], derecha: [[1, 'b']] });
      const caja = pagina.locator(
        'kelo-flexdiff_panel kelo-flexgrid[data-pane="result"] .field.text kelo-input_text',
      );
      await caja.click();
      await pagina.keyboard.press('End');
      await pagina.keyboard.type('c');
      await pagina.keyboard.press('Tab');
      const fuentes = await pagina.evaluate(() =>
        Object.fromEntries(window.prueba.panel().getLines()[0].result.fields),
      );
      assert.deepEqual(fuentes, { name: 'EDITED' });
    }));
});

describe('rich-text fields', () => {
  test('the words that changed are marked, not the spaces around them', () =>
    conPanel(async (pagina) => {
      await pagina.evaluate(() =>
        window.prueba.abrir({
          title: 'Notes',
          mode: 'COMPARE',
          columns: [{ id: 'note', label: 'Note', tree: true, fields: [{ type: 'RICHTEXT', field: 'note' }] }],
          idField: 'id',
          left: { label: 'Mine', data: [{ id: 1, note: '<p>the quick fox</p>' }] },
          right: { label: 'Theirs', data: [{ id: 1, note: '<p>the slow fox</p>' }] },
        }),
      );
      await pagina.locator('kelo-flexdiff_panel kelo-flexgrid[data-pane="right"] mark').waitFor();
      const marcas = (panel) =>
        pagina
          .locator(`kelo-flexdiff_panel kelo-flexgrid[data-pane="${panel}"] mark`)
          .evaluateAll((m) => m.map((e) => [e.textContent, e.className]));
      assert.deepEqual(await marcas('left'), [['quick', 'kelo-text_mark removed']]);
      assert.deepEqual(await marcas('right'), [['slow', 'kelo-text_mark added']]);
    }));
});
