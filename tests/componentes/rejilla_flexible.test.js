// The flex grid in a real browser: outline numbers, typed fields and what they commit, change marks,
// drawing only the rows near the view, keeping the view still while rows are measured, row keys, the
// shared rich-text editor, and the column state.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, eventos } from './soporte/controles.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/rejillaFlexible.html';
const conRejilla = (fn) => conPagina(fn, { ruta: RUTA });

/** A fresh grid from columns and records; the page's own callbacks come as function texts in `funciones`. */
const rejilla = (pagina, columnas, registros, propiedades = {}, funciones = {}) =>
  pagina.evaluate(
    async ([c, r, p, f]) => {
      const extra = Object.fromEntries(Object.entries(f).map(([k, v]) => [k, new Function(`return ${v}`)()]));
      await window.prueba.rejilla(c, r, { ...p, ...extra });
    },
    [columnas, registros, propiedades, funciones],
  );
const grid = (pagina, cuerpo, arg) =>
  pagina.evaluate(
    ([c, a]) => new Function('g', 'a', c)(document.getElementById('control'), a),
    [cuerpo, arg],
  );
const numeros = (pagina) => pagina.locator('#control .row .number').allTextContents();
const nombre = { id: 'name', label: 'Name', tree: true, fields: [{ type: 'TEXT', field: 'name' }] };

describe('rows', () => {
  test('a blank row between two rows numbers them 1 and 2; children are numbered after their parent', () =>
    conRejilla(async (pagina) => {
      await rejilla(
        pagina,
        [nombre],
        [{ name: 'a', hijos: [{ name: 'a1' }, { name: 'a2' }] }, { name: '' }, { name: 'b' }],
        {},
        { rowLook: '(item) => ({ blank: item.tag.name === "" })' },
      );
      assert.deepEqual(await numeros(pagina), ['1', '1.1', '1.2', '', '2']);
      assert.equal(await pagina.locator('#control .row.blank kelo-input_text').count(), 0);
    }));

  test('collapsible: the expander hides the children and shows them again', () =>
    conRejilla(async (pagina) => {
      await rejilla(pagina, [nombre], [{ name: 'a', hijos: [{ name: 'a1' }] }, { name: 'b' }], {
        collapsible: true,
      });
      await pagina.locator('#control .expander[aria-expanded]').click();
      assert.deepEqual(await numeros(pagina), ['1', '2']);
      await pagina.locator('#control .expander[aria-expanded]').click();
      assert.deepEqual(await numeros(pagina), ['1', '1.1', '2']);
    }));

  test('10,000 rows: only the rows near the view are drawn, the rest are spacers of their height', () =>
    conRejilla(async (pagina) => {
      const registros = Array.from({ length: 10000 }, (_, i) => ({ name: `r${i}` }));
      await rejilla(pagina, [nombre], registros);
      const dibujadas = await pagina.locator('#control .row').count();
      assert.ok(dibujadas > 5 && dibujadas < 80, `${dibujadas} rows drawn`);
      await grid(pagina, 'g.scrollToItem(g.getItems()[9999]); return g.updateComplete;');
      await pagina.waitForFunction(() =>
        [...document.getElementById('control').renderRoot.querySelectorAll('.row .number')].some(
          (n) => n.textContent === '10000',
        ),
      );
    }));

  test('after a jump, rows drawn again show their own records, and an edit writes to the row it is in', () =>
    conRejilla(async (pagina) => {
      const registros = Array.from({ length: 10000 }, (_, i) => ({ name: `r${i}`, done: i % 3 === 0 }));
      const hecho = { id: 'done', label: 'Done', fields: [{ type: 'CHECK', field: 'done' }] };
      await rejilla(pagina, [nombre, hecho], registros);
      const vistas = () =>
        pagina.evaluate(() =>
          [...document.getElementById('control').renderRoot.querySelectorAll('.row')].map((f) => [
            f.querySelector('.number').textContent,
            f.querySelector('kelo-input_text').value,
            f.querySelector('input[type="checkbox"]').checked,
          ]),
        );
      for (const destino of [5000, 20, 9990]) {
        await grid(pagina, 'g.setScrollAnchor(a, 0); return g.updateComplete;', destino);
        const filas = await vistas();
        assert.ok(
          filas.some(([n]) => n === String(destino + 1)),
          `row ${destino + 1} drawn`,
        );
        for (const [numero, texto, marcada] of filas) {
          assert.equal(texto, `r${numero - 1}`);
          assert.equal(marcada, (numero - 1) % 3 === 0, `row ${numero}`);
        }
      }
      await grid(pagina, 'g.setScrollAnchor(5000, 0); return g.updateComplete;');
      const fila = pagina.locator('#control .row', { has: pagina.locator('.number', { hasText: /^5001$/ }) });
      await fila.locator('kelo-input_text').click();
      await pagina.keyboard.press('Control+A');
      await pagina.keyboard.type('edited');
      await pagina.keyboard.press('Tab');
      const cambios = (await eventos(pagina)).filter((e) => e.tipo === 'kelo-valueChanged');
      assert.deepEqual(
        cambios.map((e) => [e.detalle.data.name, e.detalle.oldValue]),
        [['edited', 'r5000']],
      );
      assert.deepEqual(
        await grid(pagina, 'return [g.getData()[5000].name, g.getData()[4999].name, g.getData()[20].name];'),
        ['edited', 'r4999', 'r20'],
      );
    }));

  test('rows of very different heights: the first visible row keeps its place while the rows above are measured', () =>
    conRejilla(async (pagina) => {
      const registros = Array.from({ length: 400 }, (_, i) => ({
        name: `r${i}`,
        note: 'line\n'.repeat(i % 7 === 0 ? 12 : 1).trim(),
      }));
      await rejilla(pagina, [nombre, { id: 'note', fields: [{ type: 'LABEL', field: 'note' }] }], registros);
      await grid(pagina, 'g.setScrollAnchor(200, 0); return g.updateComplete;');
      /** Where row 201 stands below the top of the view, and how many rows have been measured. */
      const fila201 = () =>
        pagina.evaluate(() => {
          const g = document.getElementById('control');
          const caja = g.renderRoot.querySelector('.scroller').getBoundingClientRect();
          const fila = [...g.renderRoot.querySelectorAll('.row')].find(
            (f) => f.querySelector('.number').textContent === '201',
          );
          return Math.round(fila.getBoundingClientRect().top - caja.top) || 0;
        });
      /** Row 201's place once the rows drawn have been measured and drawn again (two equal reads). */
      const asentada = async () => {
        let antes = await fila201();
        for (let i = 0; i < 40; i++) {
          await pagina.waitForTimeout(50);
          const ahora = await fila201();
          if (ahora === antes) return ahora;
          antes = ahora;
        }
        return antes;
      };
      assert.equal(await asentada(), 0);
      // scrolling up by 150 px at a time draws rows never drawn before, measured as they come
      await pagina.mouse.move(300, 300);
      for (let paso = 1; paso <= 4; paso++) {
        await pagina.mouse.wheel(0, -150);
        const donde = await asentada();
        assert.ok(Math.abs(donde - 150 * paso) <= 2, `step ${paso}: ${donde}`);
      }
    }));
});

describe('typed fields', () => {
  const columnas = [
    nombre,
    {
      id: 'data',
      fields: [
        { type: 'INTEGER', field: 'qty' },
        { type: 'CHECK', field: 'done', sameLine: true },
        { type: 'LABEL', text: 'fixed', sameLine: true },
      ],
    },
  ];

  test('a new value is written and told with the old one; the same value, or "" for none or false, is not', () =>
    conRejilla(async (pagina) => {
      await rejilla(pagina, columnas, [
        { name: 'a', qty: 1, done: false },
        { name: undefined, qty: 2 },
      ]);
      const texto = pagina.locator('#control .row').nth(0).locator('.field.text kelo-input_text');
      await texto.click();
      await pagina.keyboard.press('End');
      await pagina.keyboard.type('b');
      await pagina.keyboard.press('Tab');
      // the empty text into a member holding none
      await pagina
        .locator('#control .row')
        .nth(1)
        .locator('.field.text kelo-input_text')
        .evaluate((caja) => {
          caja.value = '';
          caja.dispatchEvent(new window.Event('change'));
        });
      await pagina.locator('#control .row').nth(0).locator('input[type=checkbox]').click();
      const cambios = (await eventos(pagina))
        .filter((e) => e.tipo === 'kelo-valueChanged')
        .map((e) => e.detalle);
      assert.deepEqual(
        cambios.map(({ field, value, oldValue }) => [field, value, oldValue]),
        [
          ['name', 'ab', 'a'],
          ['done', true, false],
        ],
      );
      assert.deepEqual(await grid(pagina, 'return g.getData();'), [
        { name: 'ab', qty: 1, done: true },
        { name: undefined, qty: 2 },
      ]);
    }));

  test('sameValue: identical values, Dates of one time, empty against empty or false', () =>
    conRejilla(async (pagina) => {
      const casos = await pagina.evaluate(() => {
        const s = window.customElements.get('kelo-flexgrid').sameValue;
        const d = (t) => new Date(t);
        return [s(1, 1), s(d(5), d(5)), s('', undefined), s(null, false), s('', 0), s(1, '1'), s(d(5), d(6))];
      });
      assert.deepEqual(casos, [true, true, true, true, false, false, false]);
    }));

  test('marks: a row, a field and the outline number take the classes of their marks; read-only grids draw no boxes that write', () =>
    conRejilla(async (pagina) => {
      await rejilla(
        pagina,
        columnas,
        [
          { name: 'a', qty: 1 },
          { name: 'b', qty: 2 },
        ],
        { readOnly: true },
        {
          rowLook: '(item) => item.tag.name === "a" ? { mark: "added", treeMark: "modified" } : undefined',
          fieldMark:
            '(item, field) => item.tag.name === "b" && field.field === "qty" ? "conflict" : undefined',
        },
      );
      assert.equal(await pagina.locator('#control .row.added').count(), 1);
      assert.equal(await pagina.locator('#control .row.added .number.modified').count(), 1);
      assert.equal(
        await pagina.locator('#control .row').nth(1).locator('.field.conflict kelo-input_number').count(),
        1,
      );
      const soloLectura = await pagina.$$eval('#control .field.text kelo-input_text', (cajas) =>
        cajas.map((c) => c.readOnly),
      );
      assert.deepEqual(soloLectura, [true, true]);
    }));
});

describe('keys', () => {
  test('Ctrl+Enter adds a row after the current one; Alt+Shift+arrows move it; Up and Down go between rows', () =>
    conRejilla(async (pagina) => {
      await rejilla(
        pagina,
        [nombre],
        [{ name: 'a' }, { name: 'b' }],
        { rowKeys: true },
        { newRow: '() => ({ name: "new" })' },
      );
      await pagina.locator('#control .row').nth(1).locator('.field.text kelo-input_text').click();
      await pagina.keyboard.press('Control+Enter');
      await grid(pagina, 'return g.updateComplete;');
      assert.deepEqual(await grid(pagina, 'return g.getData().map((t) => t.name);'), ['a', 'b', 'new']);
      await pagina.keyboard.press('Alt+Shift+ArrowRight');
      await grid(pagina, 'return g.updateComplete;');
      assert.deepEqual(await numeros(pagina), ['1', '2', '2.1']);
      await pagina.keyboard.press('Alt+Shift+ArrowLeft');
      await pagina.keyboard.press('Alt+Shift+ArrowUp');
      await grid(pagina, 'return g.updateComplete;');
      assert.deepEqual(await grid(pagina, 'return g.getData().map((t) => t.name);'), ['a', 'new', 'b']);
      await pagina.keyboard.press('ArrowUp');
      await pagina.keyboard.type('!');
      await pagina.keyboard.press('Tab');
      assert.deepEqual(await grid(pagina, 'return g.getData().map((t) => t.name);'), ['a!', 'new', 'b']);
      const movimientos = (await eventos(pagina))
        .filter((e) => e.tipo === 'kelo-rows_change')
        .map((e) => e.detalle.action);
      assert.deepEqual(movimientos, ['insert', 'move', 'move', 'move']);
    }));
});

describe('rich-text fields', () => {
  const columnas = [nombre, { id: 'note', fields: [{ type: 'RICHTEXT', field: 'note' }] }];

  test('focusing a rich field moves the shared editor into it; leaving it writes the HTML back', () =>
    conRejilla(async (pagina) => {
      await rejilla(
        pagina,
        columnas,
        [
          { name: 'a', note: '<p>one</p>' },
          { name: 'b', note: '<p>two</p>' },
        ],
        { showToolbar: true },
      );
      assert.equal(await pagina.locator('#control kelo-html_editor').count(), 0);
      await pagina.locator('#control .row').nth(0).locator('.rich').click();
      await pagina.locator('#control .row').nth(0).locator('kelo-html_editor').waitFor();
      await pagina.keyboard.press('End');
      await pagina.keyboard.type('!');
      assert.equal(await pagina.locator('#control .band kelo-html_editor_toolbar').count(), 1);
      await pagina.locator('#control .row').nth(1).locator('.field.text kelo-input_text').click();
      const cambios = (await eventos(pagina))
        .filter((e) => e.tipo === 'kelo-valueChanged')
        .map((e) => e.detalle.value);
      assert.deepEqual(cambios, ['<p>one!</p>']);
      // the other rich field is drawn statically, with its text marks
    }));

  test('text marks tint stretches of a rich value that is not being edited', () =>
    conRejilla(async (pagina) => {
      await rejilla(
        pagina,
        columnas,
        [{ name: 'a', note: '<p>the <b>quick</b> fox</p>' }],
        { readOnly: true },
        {
          textMarks: '() => [{ from: 4, to: 9, mark: "added" }]',
        },
      );
      assert.deepEqual(await pagina.locator('#control mark.kelo-text_mark.added').allTextContents(), [
        'quick',
      ]);
    }));
});

describe('columns', () => {
  const columnas = [
    { id: 'a', label: 'A', fields: [{ type: 'LABEL', field: 'a' }] },
    { id: 'b', label: 'B', width: '10rem', fields: [{ type: 'LABEL', field: 'b' }] },
    { id: 'c', label: 'C', alwaysVisible: true, fields: [{ type: 'LABEL', field: 'c' }] },
  ];

  test('the column state orders, sizes and hides columns; always-visible columns stay; restore brings the declared state', () =>
    conRejilla(async (pagina) => {
      await rejilla(pagina, columnas, [{ a: 1, b: 2, c: 3 }]);
      const cabeceras = () =>
        pagina
          .locator('#control .head')
          .allTextContents()
          .then((t) => t.map((s) => s.trim()));
      await grid(
        pagina,
        'g.setColumnsState([{ id: "c", width: "5rem", visible: false }, { id: "zz" }, { id: "a", visible: false }]); return g.updateComplete;',
      );
      assert.deepEqual(await cabeceras(), ['C', 'B']);
      assert.deepEqual(await grid(pagina, 'return g.getColumnsState();'), [
        { id: 'c', width: '5rem', visible: true },
        { id: 'a', width: undefined, visible: false },
        { id: 'b', width: '10rem', visible: true },
      ]);
      await grid(pagina, 'g.restoreColumns(); return g.updateComplete;');
      assert.deepEqual(await cabeceras(), ['A', 'B', 'C']);
    }));
});
