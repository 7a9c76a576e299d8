// The data view in a real browser: selection by clicks and keys, sorting by the header (texts, dates and
// booleans, also with leading empty values), the owner's own sort, bad cells and their log lines, hidden,
// resized and fitted columns, and the rows kept in the document.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, eventos } from './soporte/controles.js';

after(cerrarEntorno);

const EVENTOS = ['kelo-selected', 'kelo-click', 'kelo-dblclick', 'kelo-sorted', 'kelo-contextmenu'];

/** A data view of people in the bench (record ids are row + 1), recording its events. */
function crearVista(pagina, { propiedades = {}, filas = 10 } = {}) {
  return pagina.evaluate(
    async ([p, n, tipos]) => {
      const vista = await window.prueba.crear('kelo-dataview', { id: 'control', ...p });
      Object.assign(vista.style, { width: '40rem', height: '15rem' });
      vista.setColumns(window.prueba.columnasPersonas());
      vista.setData(window.prueba.personas(n));
      window.prueba.registrar(vista, ...tipos);
      await vista.updateComplete;
    },
    [propiedades, filas, EVENTOS],
  );
}

const seleccion = (pagina) =>
  pagina.evaluate(() => {
    const vista = document.getElementById('control');
    return { filas: [...vista.selectedIndex].sort((a, b) => a - b), actual: vista.lastSelectedIndex };
  });

const fila = (pagina, indice) => pagina.locator(`#control #rowId${indice} .cell.l1`);
const cabecera = (pagina, indice) => pagina.locator(`#control .head[data-column="${indice}"] .label`);

describe('selection', () => {
  const casos = [
    {
      nombre: 'single: a click replaces the selection',
      pasos: [{ fila: 1 }, { fila: 4, con: ['Control'] }],
      esperado: { filas: [4], actual: 4 },
    },
    {
      nombre: 'multiple: Ctrl toggles rows, Shift takes the range from the current row',
      propiedades: { multiselect: true },
      pasos: [{ fila: 1 }, { fila: 3, con: ['Control'] }, { fila: 6, con: ['Shift'] }],
      esperado: { filas: [3, 4, 5, 6], actual: 3 },
    },
    {
      nombre: 'multiple: Shift with nothing selected toggles like Ctrl',
      propiedades: { multiselect: true },
      pasos: [
        { fila: 5, con: ['Shift'] },
        { fila: 2, con: ['Control'] },
        { fila: 5, con: ['Control'] },
      ],
      esperado: { filas: [2], actual: 5 },
    },
    {
      nombre: 'multiple: Ctrl with a key moves only the current row; Shift with a key adds the range',
      propiedades: { multiselect: true },
      pasos: [
        { fila: 1 },
        { tecla: 'Control+ArrowDown' },
        { tecla: 'Control+ArrowDown' },
        { tecla: 'Shift+ArrowDown' },
      ],
      esperado: { filas: [1, 3, 4], actual: 4 },
    },
    {
      nombre: 'toggling: a plain click on a selected row takes it out',
      propiedades: { toggleSelection: true },
      pasos: [{ fila: 2 }, { fila: 2 }],
      esperado: { filas: [], actual: 2 },
    },
    {
      nombre: 'ArrowUp on the first row selects the last one, ArrowDown on the last the first',
      pasos: [{ fila: 0 }, { tecla: 'ArrowUp' }],
      esperado: { filas: [9], actual: 9 },
    },
    {
      nombre: 'ArrowDown with nothing selected selects the first row',
      pasos: [{ tecla: 'ArrowDown' }],
      esperado: { filas: [0], actual: 0 },
    },
    {
      nombre: 'PageDown and PageUp stop at the last and the first row',
      pasos: [{ fila: 8 }, { tecla: 'PageDown' }, { tecla: 'PageUp' }],
      esperado: { filas: [0], actual: 0 },
    },
  ];
  for (const caso of casos) {
    test(caso.nombre, () =>
      conPagina(async (pagina) => {
        await crearVista(pagina, caso);
        await pagina.focus('#control');
        for (const paso of caso.pasos) {
          if (paso.tecla) await pagina.keyboard.press(paso.tecla);
          else await fila(pagina, paso.fila).click({ modifiers: paso.con ?? [] });
        }
        assert.deepEqual(await seleccion(pagina), caso.esperado);
      }),
    );
  }

  test('events: a selection fires "kelo-selected" and the click; a double click one "kelo-dblclick"; Enter too', () =>
    conPagina(async (pagina) => {
      await crearVista(pagina);
      await fila(pagina, 2).click();
      assert.deepEqual(await eventos(pagina), [
        { tipo: 'kelo-selected', detalle: 3 },
        { tipo: 'kelo-click', detalle: 3 },
      ]);
      await fila(pagina, 4).dblclick();
      assert.deepEqual(
        (await eventos(pagina)).map((e) => [e.tipo, e.detalle]),
        [
          ['kelo-selected', 5],
          ['kelo-click', 5],
          ['kelo-dblclick', 5],
        ],
      );
      await pagina.keyboard.press('Enter');
      assert.deepEqual(await eventos(pagina), [{ tipo: 'kelo-dblclick', detalle: 5 }]);
    }));

  test('a disabled view selects nothing and fires no selection, click or double click', () =>
    conPagina(async (pagina) => {
      await crearVista(pagina, { propiedades: { disabled: true } });
      await fila(pagina, 2).click();
      await fila(pagina, 3).dblclick();
      await pagina.keyboard.press('ArrowDown');
      assert.deepEqual(await seleccion(pagina), { filas: [], actual: -1 });
      assert.deepEqual(await eventos(pagina), []);
    }));

  test('the context menu selects the row unless it is selected and passes the mouse event', () =>
    conPagina(async (pagina) => {
      await crearVista(pagina, { propiedades: { multiselect: true } });
      await fila(pagina, 1).click();
      await fila(pagina, 3).click({ modifiers: ['Control'] });
      await eventos(pagina);
      await fila(pagina, 1).click({ button: 'right' });
      assert.deepEqual((await seleccion(pagina)).filas, [1, 3]);
      await fila(pagina, 5).click({ button: 'right' });
      assert.deepEqual((await seleccion(pagina)).filas, [5]);
      assert.deepEqual(
        (await eventos(pagina)).map((e) => [e.tipo, e.detalle]),
        [
          ['kelo-contextmenu', 'contextmenu'],
          ['kelo-selected', 6],
          ['kelo-contextmenu', 'contextmenu'],
        ],
      );
    }));
});

/** The values of a field in display order. */
const columna = (pagina, campo) =>
  pagina.evaluate((c) => {
    const valor = (v) => (v instanceof Date ? v.toISOString().slice(0, 10) : (v ?? null));
    return document
      .getElementById('control')
      .getData()
      .map((registro) => valor(registro[c]));
  }, campo);

describe('sorting', () => {
  test('a click on a sortable header sorts ascending, a second click descending; the selection is cleared', () =>
    conPagina(async (pagina) => {
      await crearVista(pagina);
      await fila(pagina, 2).click();
      await eventos(pagina);
      await cabecera(pagina, 2).click();
      const centros = await columna(pagina, 'centro');
      assert.deepEqual(
        centros,
        [...centros].sort((a, b) => a.localeCompare(b, 'es')),
      );
      assert.deepEqual(await seleccion(pagina), { filas: [], actual: -1 });
      await cabecera(pagina, 2).click();
      assert.deepEqual(await columna(pagina, 'centro'), [...centros].reverse());
      assert.deepEqual(await eventos(pagina), [
        { tipo: 'kelo-selected', detalle: null },
        { tipo: 'kelo-sorted', detalle: { columIndex: 2, ascending: true, field: 'centro' } },
        { tipo: 'kelo-sorted', detalle: { columIndex: 2, ascending: false, field: 'centro' } },
      ]);
      const marcas = await pagina.evaluate(() =>
        [...document.getElementById('control').shadowRoot.querySelectorAll('.head')].map((h) =>
          h.classList.contains('descending') ? 'd' : h.classList.contains('ascending') ? 'a' : '',
        ),
      );
      assert.deepEqual(marcas, ['', '', 'd', '', '', '', '', '']);
    }));

  test('a column that is not sortable ignores the click', () =>
    conPagina(async (pagina) => {
      await crearVista(pagina);
      const antes = await columna(pagina, 'dias');
      await cabecera(pagina, 5).click();
      assert.deepEqual(await columna(pagina, 'dias'), antes);
      assert.deepEqual(await eventos(pagina), []);
    }));

  test('with the owner sorting, only the header mark and "kelo-sorted" change', () =>
    conPagina(async (pagina) => {
      await crearVista(pagina, { propiedades: { externalSort: true } });
      await fila(pagina, 2).click();
      await eventos(pagina);
      const antes = await columna(pagina, 'nombre');
      await cabecera(pagina, 1).click();
      assert.deepEqual(await columna(pagina, 'nombre'), antes);
      assert.deepEqual(await seleccion(pagina), { filas: [2], actual: 2 });
      assert.deepEqual(await eventos(pagina), [
        { tipo: 'kelo-sorted', detalle: { columIndex: 1, ascending: true, field: 'nombre' } },
      ]);
      const marca = await pagina.evaluate(() =>
        document
          .getElementById('control')
          .shadowRoot.querySelector('.head[data-column="1"]')
          .className.split(' '),
      );
      assert.ok(marca.includes('ascending'));
    }));

  // The kind of a plain field comes from its first value that is there, not from the first record.
  const porTipo = [
    {
      nombre: 'dates after an empty first value: empty and missing first, then by time',
      valores: ['', '2024-05-01', null, '2023-01-01', undefined, '2024-01-01'],
      fechas: true,
      esperado: ['', null, null, '2023-01-01', '2024-01-01', '2024-05-01'],
    },
    {
      nombre: 'numbers after a missing first value',
      valores: [null, 10, 9, -2, 100],
      esperado: [-2, null, 9, 10, 100],
    },
    {
      nombre: 'booleans: false, true, then missing',
      valores: [undefined, true, false, true],
      esperado: [false, true, true, null],
    },
    {
      nombre: 'texts after an empty first value, ignoring case and accents',
      valores: ['', 'beta', 'Álava', 'alba', null],
      esperado: ['', null, 'Álava', 'alba', 'beta'],
    },
  ];
  for (const caso of porTipo) {
    test(caso.nombre, () =>
      conPagina(async (pagina) => {
        const ordenados = await pagina.evaluate(
          async ([valores, fechas]) => {
            const { KeloDataviewColumn } = window.prueba;
            const vista = await window.prueba.crear('kelo-dataview', { id: 'control' });
            vista.setColumns([new KeloDataviewColumn({ label: 'V', field: 'v', sortable: true })]);
            vista.setData(valores.map((v, id) => ({ id, v: fechas && v ? new Date(`${v}T12:00:00`) : v })));
            await vista.updateComplete;
            vista.shadowRoot.querySelector('.head').click();
            return vista
              .getData()
              .map((r) => (r.v instanceof Date ? r.v.toISOString().slice(0, 10) : (r.v ?? null)));
          },
          [caso.valores, !!caso.fechas],
        );
        assert.deepEqual(
          ordenados,
          caso.esperado.map((v) => v ?? null),
        );
      }),
    );
  }

  test('a drawn column sorts by the text it draws; a column with a comparator by the comparator', () =>
    conPagina(async (pagina) => {
      const resultado = await pagina.evaluate(async () => {
        const { KeloDataviewColumn, html } = window.prueba;
        const vista = await window.prueba.crear('kelo-dataview', { id: 'control' });
        vista.setColumns([
          new KeloDataviewColumn({ label: 'Drawn', sortable: true, render: (r) => html`<i>${r.t}</i>` }),
          new KeloDataviewColumn({
            label: 'By length',
            sortable: true,
            field: 't',
            sort: (a, b) => a.t.length - b.t.length,
          }),
        ]);
        vista.setData([{ t: 'ccc' }, { t: 'a' }, { t: 'Bb' }]);
        await vista.updateComplete;
        const heads = vista.shadowRoot.querySelectorAll('.head');
        heads[0].click();
        const dibujada = vista.getData().map((r) => r.t);
        heads[1].click();
        heads[1].click();
        return [dibujada, vista.getData().map((r) => r.t)];
      });
      assert.deepEqual(resultado, [
        ['a', 'Bb', 'ccc'],
        ['ccc', 'Bb', 'a'],
      ]);
    }));
});

describe('cells', () => {
  test('typed cells: numbers in the number format, negatives highlighted, dates, booleans; numbers to the right', () =>
    conPagina(async (pagina) => {
      await crearVista(pagina, { filas: 3 });
      const celdas = await pagina.evaluate(() => {
        const fila = document.getElementById('control').shadowRoot.getElementById('rowId0');
        return [...fila.querySelectorAll('.cell')].map((c) => ({
          texto: c.textContent.trim(),
          derecha: getComputedStyle(c).textAlign === 'right',
          rojo: c.style.color !== '',
        }));
      });
      assert.deepEqual(celdas, [
        { texto: 'E-10000', derecha: false, rojo: false },
        { texto: 'Ana García', derecha: false, rojo: false },
        { texto: 'Barcelona', derecha: false, rojo: false },
        { texto: '01/01/2015', derecha: true, rojo: false },
        { texto: '-20,00', derecha: true, rojo: true },
        { texto: '0', derecha: true, rojo: false },
        { texto: 'false', derecha: false, rojo: false },
        { texto: 'AG', derecha: false, rojo: false },
      ]);
    }));

  test('bad records: functions, null and missing members and a column without field show empty and are logged once', () =>
    conPagina(async (pagina) => {
      const errores = [];
      pagina.on(
        'console',
        (m) => m.type() === 'log' && m.text().includes('KeloDataview') && errores.push(m.text()),
      );
      const textos = await pagina.evaluate(async () => {
        const { KeloDataviewColumn } = window.prueba;
        const vista = await window.prueba.crear('kelo-dataview', { id: 'control' });
        vista.setColumns([
          new KeloDataviewColumn({ label: 'Name', field: 'nombre', width: '6rem' }),
          new KeloDataviewColumn({ label: 'Total', field: 'total', fieldIsFunction: true, width: '6rem' }),
          new KeloDataviewColumn({ label: 'None', width: '6rem' }),
        ]);
        vista.setData([
          { nombre: () => 'x', total: 5 },
          { nombre: null, total: () => 7 },
          {
            total: () => {
              throw new Error('roto');
            },
          },
          null,
          { nombre: 'Ana', total: () => 12 },
        ]);
        await vista.updateComplete;
        vista.setScroll(1);
        await vista.updateComplete;
        return [...vista.shadowRoot.querySelectorAll('.row')].map((r) =>
          [...r.querySelectorAll('.cell')].map((c) => c.textContent.trim()),
        );
      });
      assert.deepEqual(textos, [
        ['', '', ''],
        ['', '7', ''],
        ['', '', ''],
        ['', '', ''],
        ['Ana', '12', ''],
      ]);
      const mensajes = errores.map((e) => e.replace(/^.*\[component\.desktop\.common\.KeloDataview\] /, ''));
      assert.deepEqual(mensajes.sort(), [
        'Column without defined field',
        "Field 'nombre' is not defined",
        "Field 'total' is not defined",
        "The field 'nombre' is not marked as a function but is a function.",
        "The field 'total' failed: Error: roto",
        "The field 'total' is marked as a function but is not a function.",
      ]);
    }));

  test('a SELECT column is refused', () =>
    conPagina(async (pagina) => {
      const error = await pagina.evaluate(async () => {
        const { KeloDataviewColumn, KeloColumnType } = window.prueba;
        const vista = await window.prueba.crear('kelo-dataview', { id: 'control' });
        try {
          vista.setColumns([new KeloDataviewColumn({ field: 'x', columnType: KeloColumnType.SELECT })]);
          return 'taken';
        } catch (e) {
          return e.message;
        }
      });
      assert.equal(error, 'Column type SELECT not supported');
    }));
});

describe('columns', () => {
  test('the header menu hides a shown column and shows it again', () =>
    conPagina(async (pagina) => {
      await crearVista(pagina);
      const etiquetas = () =>
        pagina.evaluate(() =>
          [...document.getElementById('control').shadowRoot.querySelectorAll('.head .label')].map(
            (l) => l.textContent,
          ),
        );
      const elegir = async (menu, columna) => {
        await cabecera(pagina, 0).click({ button: 'right' });
        await pagina.locator('kelo-context_menu kelo-context_menu_item', { hasText: menu }).hover();
        await pagina
          .locator('kelo-context_menu >> nth=1')
          .locator('kelo-context_menu_item', { hasText: columna })
          .click();
      };
      await elegir('Hide', 'Centre');
      assert.deepEqual(await etiquetas(), ['Code', 'Name', 'Since', 'Hours', 'Days', 'Active', 'Initials']);
      await elegir('Show', 'Centre');
      assert.equal((await etiquetas()).length, 8);
    }));

  test('dragging a handle resizes its column, at least 1rem; a double click fits it to its widest text', () =>
    conPagina(async (pagina) => {
      await crearVista(pagina);
      const ancho = () => pagina.evaluate(() => document.getElementById('control').columns[0].width);
      const asa = pagina.locator('#control .head[data-column="0"] .handle');
      const caja = await asa.boundingBox();
      const x = caja.x + caja.width / 2;
      const y = caja.y + caja.height / 2;
      await pagina.mouse.move(x, y);
      await pagina.mouse.down();
      await pagina.mouse.move(x + 40, y, { steps: 4 });
      await pagina.mouse.up();
      const inicial = 6 * 13;
      assert.equal(await ancho(), `${inicial + 40}px`);
      await pagina.mouse.move(x + 40, y);
      await pagina.mouse.down();
      await pagina.mouse.move(x - 400, y, { steps: 4 });
      await pagina.mouse.up();
      assert.equal(await ancho(), '13px');
      await asa.dblclick();
      const ajustado = parseFloat(await ancho());
      assert.ok(ajustado > 50 && ajustado < 120, `${ajustado}px`);
      // the rows follow the header
      const alineadas = await pagina.evaluate(() => {
        const raiz = document.getElementById('control').shadowRoot;
        return (
          raiz.querySelector('.head[data-column="1"]').getBoundingClientRect().left ===
          raiz.querySelector('#rowId0 .l1').getBoundingClientRect().left
        );
      });
      assert.equal(alineadas, true);
    }));

  test('the header follows the body when it scrolls sideways', () =>
    conPagina(async (pagina) => {
      await crearVista(pagina);
      const desplazado = await pagina.evaluate(async () => {
        const vista = document.getElementById('control');
        vista.style.width = '20rem';
        await new Promise((r) => window.requestAnimationFrame(() => window.requestAnimationFrame(r)));
        const cuerpo = vista.shadowRoot.querySelector('.body');
        cuerpo.scrollLeft = 50;
        await new Promise((r) => window.requestAnimationFrame(r));
        return [cuerpo.scrollLeft, vista.shadowRoot.querySelector('.header').scrollLeft];
      });
      assert.equal(desplazado[0], 50);
      assert.equal(desplazado[1], 50);
    }));
});

test('50,000 rows: the visible rows and 20 more on each side are drawn', () =>
  conPagina(async (pagina) => {
    await crearVista(pagina, { filas: 50000 });
    const [dibujadas, visibles] = await pagina.evaluate(async () => {
      const vista = document.getElementById('control');
      vista.setScroll(200000);
      await vista.updateComplete;
      const cuerpo = vista.shadowRoot.querySelector('.body');
      return [
        vista.shadowRoot.querySelectorAll('.row').length,
        Math.ceil(cuerpo.clientHeight / (1.5 * 13)) + 1,
      ];
    });
    assert.ok(dibujadas <= visibles + 40 && dibujadas >= visibles, `${dibujadas} rows for ${visibles}`);
  }));
