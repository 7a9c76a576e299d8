// The data grid in a real browser: the template row and new rows, removal asked of the owner, paging,
// sorting by column type, committing edits, moving between cells with the keys (caret versus focus),
// a disabled grid, and bad input: rows that cannot be copied and rows replaced while the grid tells of
// an edit.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, eventos } from './soporte/controles.js';

after(cerrarEntorno);

const EVENTOS = ['kelo-newRow', 'kelo-valueChanged', 'kelo-removeRow', 'kelo-scrollDetalle'];
/** The gallery's template: [code, name, centre, since, hours, days, active]. */
const PLANTILLA = ['', '', null, null, 0, 0, false];

/** A grid of people in the bench (see galeriaListas.ts), recording its events. */
function crearRejilla(
  pagina,
  { filas = 5, modoEdicion = true, boton = false, columnas, plantilla = PLANTILLA } = {},
) {
  return pagina.evaluate(
    async ([n, edicion, conBoton, cuantas, p, tipos]) => {
      const rejilla = await window.prueba.crear('kelo-datagrid', { id: 'control' });
      Object.assign(rejilla.style, { width: '60rem', height: '20rem' });
      const todas = window.prueba.columnasRejilla();
      rejilla.init(cuantas ? todas.slice(0, cuantas) : todas, edicion, p, conBoton);
      rejilla.showData(window.prueba.filasRejilla(n));
      window.prueba.registrar(rejilla, ...tipos);
      await rejilla.updateComplete;
    },
    [filas, modoEdicion, boton, columnas, plantilla, EVENTOS],
  );
}

/** A cell by its row and cell index (the delete column is cell 0 in edit mode). */
const celda = (pagina, fila, indice) =>
  pagina.locator(`#control .row[data-row="${fila}"] > .cell >> nth=${indice}`);
const datos = (pagina) => pagina.evaluate(() => document.getElementById('control').getData());
const foco = (pagina) => pagina.evaluate(() => document.getElementById('control').getFocus());
const filasVisibles = (pagina) =>
  pagina.evaluate(() =>
    [...document.getElementById('control').shadowRoot.querySelectorAll('.row:not([hidden])')].map((fila) =>
      fila.classList.contains('plantilla') ? 'template' : fila.children[1].textContent.trim(),
    ),
  );

describe('the template row', () => {
  test('with no data only the template row shows; its own value makes no row, another makes one', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 0 });
      assert.deepEqual(await filasVisibles(pagina), ['template']);
      // the days column holds 0 in the template: typing 0 is the template's value
      await celda(pagina, 0, 6).click();
      await pagina.keyboard.type('0');
      await pagina.keyboard.press('Tab');
      assert.deepEqual(await eventos(pagina), []);
      assert.deepEqual(await datos(pagina), []);
      await celda(pagina, 0, 2).click();
      await pagina.keyboard.type('Nuria');
      await pagina.keyboard.press('Tab');
      assert.deepEqual(await eventos(pagina), [
        {
          tipo: 'kelo-newRow',
          detalle: {
            col: undefined,
            row: 0,
            value: undefined,
            dataRow: ['', 'Nuria', null, null, 0, 0, false],
          },
        },
      ]);
      assert.deepEqual(await datos(pagina), [['', 'Nuria', null, null, 0, 0, false]]);
      assert.deepEqual(await filasVisibles(pagina), ['', 'template']);
      // the next value goes into the new row as an ordinary change, and the focus went on to its next cell
      assert.deepEqual(await foco(pagina), { col: 3, row: 0 });
      await celda(pagina, 0, 2).click();
      await pagina.keyboard.type('Nuria Gil');
      await pagina.keyboard.press('Tab');
      assert.deepEqual(await eventos(pagina), [
        { tipo: 'kelo-valueChanged', detalle: { col: 1, row: 0, value: 'Nuria Gil' } },
      ]);
    }));

  test('with the new-row button a click adds a copy of the template before it', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 2, boton: true });
      await pagina.locator('#control .new-row').click();
      assert.deepEqual(
        (await eventos(pagina)).map((e) => [e.tipo, e.detalle.row]),
        [['kelo-newRow', 2]],
      );
      assert.equal((await datos(pagina)).length, 3);
      assert.equal(await pagina.locator('#control .plantilla').count(), 0);
    }));
});

describe('removing rows', () => {
  for (const [nombre, cancelar, esperado] of [
    [
      'a cancelled removal keeps the row, out of the removed rows',
      true,
      { filas: 3, borradas: 0, paginas: '1 / 2' },
    ],
    [
      'a removal hides the row, leaves it out of the data and shrinks the pages',
      false,
      { filas: 2, borradas: 1, paginas: '1 / 1' },
    ],
  ]) {
    test(nombre, () =>
      conPagina(async (pagina) => {
        await crearRejilla(pagina, { filas: 3 });
        await pagina.evaluate((c) => {
          const rejilla = document.getElementById('control');
          rejilla.setPaging(true, 2);
          rejilla.addEventListener('kelo-removeRow', (e) => c && e.preventDefault());
        }, cancelar);
        await celda(pagina, 1, 0).click();
        const estado = await pagina.evaluate(() => {
          const rejilla = document.getElementById('control');
          return {
            filas: rejilla.getData().length,
            borradas: rejilla.getDeletedData().length,
            paginas: rejilla.shadowRoot.querySelector('.page').textContent,
            oculta: rejilla.shadowRoot.querySelector('.row[data-row="1"]').hidden,
          };
        });
        assert.deepEqual({ ...estado, oculta: undefined }, { ...esperado, oculta: undefined });
        assert.equal(estado.oculta, !cancelar);
        assert.deepEqual(
          (await eventos(pagina)).map((e) => [e.tipo, e.detalle.row]),
          [['kelo-removeRow', 1]],
        );
      }),
    );
  }

  test('the template row has no removal', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 1 });
      await celda(pagina, 1, 0).click();
      assert.deepEqual(await eventos(pagina), []);
    }));
});

describe('paging', () => {
  const casos = [
    ['25 rows by 10: three pages, the first shown', 0, '1 / 3', [1, 10]],
    ['a page past the end shows the last, rows 21 to 25', 7, '3 / 3', [21, 25]],
    ['a page before the first shows the first', -1, '1 / 3', [1, 10]],
  ];
  for (const [nombre, pagina_, etiqueta, [desde, hasta]] of casos) {
    test(nombre, () =>
      conPagina(async (pagina) => {
        await crearRejilla(pagina, { filas: 25, modoEdicion: false });
        const visto = await pagina.evaluate(async (p) => {
          const rejilla = document.getElementById('control');
          rejilla.setPaging(true, 10);
          rejilla.showPage(p);
          await rejilla.updateComplete;
          const filas = [...rejilla.shadowRoot.querySelectorAll('.row:not([hidden])')];
          return {
            etiqueta: rejilla.shadowRoot.querySelector('.page').textContent,
            filas: filas.map((f) => Number(f.dataset.row) + 1),
          };
        }, pagina_);
        assert.equal(visto.etiqueta, etiqueta);
        assert.deepEqual(
          visto.filas,
          Array.from({ length: hasta - desde + 1 }, (_, i) => desde + i),
        );
      }),
    );
  }

  test('the chevrons turn the pages', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 25, modoEdicion: false });
      await pagina.evaluate(() => document.getElementById('control').setPaging(true, 10));
      await pagina.locator('#control kelo-chevron_button[direction="right"]').click();
      await pagina.locator('#control kelo-chevron_button[direction="right"]').click();
      await pagina.locator('#control kelo-chevron_button[direction="right"]').click();
      assert.equal(await pagina.locator('#control .page').textContent(), '3 / 3');
      await pagina.locator('#control kelo-chevron_button[direction="left"]').click();
      assert.equal(await pagina.locator('#control .page').textContent(), '2 / 3');
    }));
});

describe('sorting', () => {
  /** Shows rows with those values in the column, then sorts by its header twice: the values after each. */
  const ordenar = (pagina, nombre, posicion, valores) =>
    pagina.evaluate(
      async ([n, p, lista]) => {
        const rejilla = document.getElementById('control');
        const filas = window.prueba.filasRejilla(lista.length);
        lista.forEach((valor, i) => (filas[i][p] = valor));
        rejilla.showData(filas);
        await rejilla.updateComplete;
        const valores = () => rejilla.getData().map((fila) => fila[p]);
        rejilla.shadowRoot.getElementById(n).click();
        await rejilla.updateComplete;
        const primero = valores();
        const marca = rejilla.shadowRoot.getElementById(n).className.split(' ');
        rejilla.shadowRoot.getElementById(n).click();
        return { primero, segundo: valores(), marca };
      },
      [nombre, posicion, valores],
    );

  test('DATE ascending puts empty and invalid dates first; a second click reverses the order', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 0, modoEdicion: false });
      const fechas = ['2024-05-01', '', '2023-01-01', 'no es fecha', null, '2024-01-01'];
      const { primero, segundo, marca } = await ordenar(pagina, 'alta', 3, fechas);
      assert.deepEqual(primero, ['', 'no es fecha', null, '2023-01-01', '2024-01-01', '2024-05-01']);
      assert.deepEqual(segundo, ['2024-05-01', '2024-01-01', '2023-01-01', '', 'no es fecha', null]);
      assert.ok(marca.includes('ascendente'));
    }));

  test('BOOL ascending lists true before false', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 0, modoEdicion: false });
      const { primero } = await ordenar(pagina, 'activo', 6, [false, true, false, true]);
      assert.deepEqual(primero, [true, true, false, false]);
    }));

  test('sorting drops the removed rows and keeps them among the removed; an unknown column does nothing', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 4 });
      await celda(pagina, 1, 0).click();
      const resultado = await pagina.evaluate(() => {
        const rejilla = document.getElementById('control');
        rejilla.sort({ name: 'nombre', ascending: false });
        const ordenados = rejilla.getData().map((f) => f[1]);
        rejilla.sort({ name: 'no existe', ascending: true });
        return {
          ordenados,
          tras: rejilla.getData().map((f) => f[1]),
          borradas: rejilla.getDeletedData().length,
        };
      });
      assert.deepEqual(resultado.ordenados, ['David Sánchez', 'Carmen Gómez', 'Ana García']);
      assert.deepEqual(resultado.tras, resultado.ordenados);
      assert.equal(resultado.borradas, 1);
    }));
});

describe('committing edits', () => {
  test('a text commits when it loses the focus, only when it changed', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 3 });
      await celda(pagina, 1, 2).click();
      await pagina.keyboard.press('Tab');
      assert.deepEqual(await eventos(pagina), []);
      await celda(pagina, 1, 2).click();
      await pagina.keyboard.type('Bruno Ruiz');
      await pagina.locator('#control .head#codigo').click();
      assert.deepEqual(await eventos(pagina), [
        { tipo: 'kelo-valueChanged', detalle: { col: 1, row: 1, value: 'Bruno Ruiz' } },
      ]);
      assert.equal((await datos(pagina))[1][1], 'Bruno Ruiz');
    }));

  test('numbers, check boxes and selects commit on their own change; a read-only check box does not change', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 2 });
      await celda(pagina, 0, 5).click();
      await pagina.keyboard.type('12,5');
      await pagina.keyboard.press('Enter');
      await celda(pagina, 0, 7).locator('input').click();
      await celda(pagina, 1, 3).click();
      await pagina.keyboard.press('ArrowDown');
      await pagina.locator('kelo-select_context').waitFor();
      await pagina.keyboard.press('ArrowDown');
      await pagina.keyboard.press('Enter');
      const hechos = (await eventos(pagina)).map((e) => e.detalle);
      assert.deepEqual(hechos.slice(0, 2), [
        { col: 4, row: 0, value: 12.5 },
        { col: 6, row: 0, value: true },
      ]);
      assert.equal(hechos.length, 3);
      assert.equal(hechos[2].col, 2);
      await pagina.evaluate(() => {
        const rejilla = document.getElementById('control');
        const columnas = window.prueba.columnasRejilla();
        columnas[6].options.readonly = true;
        rejilla.init(columnas, true, []);
        rejilla.showData([['x', 'y', 0, null, 0, 0, false]]);
      });
      await celda(pagina, 0, 7).locator('input').click();
      assert.deepEqual(await eventos(pagina), []);
      assert.equal(await celda(pagina, 0, 7).locator('input').isChecked(), false);
    }));

  test('a date commits on change and is checked again after it; a text value equal to the blank empties the box', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 1 });
      await pagina.evaluate(() => document.getElementById('control').setCellValue(3, 0, null));
      assert.match(await celda(pagina, 0, 4).getAttribute('class'), /\berror\b/);
      await celda(pagina, 0, 4).click();
      await celda(pagina, 0, 4).locator('input').fill('2024-03-09');
      assert.doesNotMatch(await celda(pagina, 0, 4).getAttribute('class'), /\berror\b/);
      const [cambio] = await eventos(pagina);
      assert.equal(cambio.detalle.col, 3);
      assert.equal(
        await pagina.evaluate(() => document.getElementById('control').getData()[0][3].slice(0, 10) !== ''),
        true,
      );
      const tras = await pagina.evaluate(async () => {
        const rejilla = document.getElementById('control');
        const columnas = window.prueba.columnasRejilla();
        columnas[1].options.blanckOn = '-';
        rejilla.init(columnas, true, []);
        rejilla.showData([['x', 'Ana', 0, null, 0, 0, false]]);
        rejilla.setFocus(0, 2);
        await new Promise((r) => setTimeout(r, 50));
        return rejilla.shadowRoot.querySelector('.row kelo-input_text') !== null;
      });
      assert.equal(tras, true);
      await pagina.keyboard.type('-');
      await pagina.keyboard.press('Tab');
      await celda(pagina, 0, 2).click();
      assert.equal(
        await pagina.evaluate(
          () => document.getElementById('control').shadowRoot.querySelector('.row kelo-input_text').value,
        ),
        '',
      );
    }));

  test('getData gives JSON copies: dates as ISO texts, and changing a copy changes nothing', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 1 });
      const copia = await pagina.evaluate(() => {
        const rejilla = document.getElementById('control');
        const [fila] = rejilla.getData();
        fila[1] = 'otro';
        return [typeof fila[3], rejilla.getData()[0][1]];
      });
      assert.deepEqual(copia, ['string', 'Ana García']);
    }));
});

describe('keys', () => {
  test('Right in a text cell moves the caret until the end, then the focus', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 2 });
      await celda(pagina, 0, 2).click();
      await pagina.keyboard.press('Home');
      await pagina.keyboard.press('ArrowRight');
      assert.deepEqual(await foco(pagina), { col: 2, row: 0 });
      await pagina.keyboard.press('End');
      await pagina.keyboard.press('ArrowRight');
      assert.deepEqual(await foco(pagina), { col: 3, row: 0 });
    }));

  const casos = [
    [
      'Tab on the last cell of the last row (the template row) goes to the first cell of the first row',
      [2, 8],
      ['Tab'],
      { col: 0, row: 0 },
    ],
    [
      'Shift+Tab on the first cell goes to the last cell of the row before',
      [1, 0],
      ['Shift+Tab'],
      { col: 8, row: 0 },
    ],
    ['Left on the first cell wraps to the last cell of the row', [0, 0], ['ArrowLeft'], { col: 8, row: 0 }],
    ['Down on the template row wraps to the first row', [2, 1], ['ArrowDown'], { col: 1, row: 0 }],
    ['Up on the first row wraps to the template row', [0, 1], ['ArrowUp'], { col: 1, row: 2 }],
    ['Enter goes to the next cell', [0, 1], ['Enter'], { col: 2, row: 0 }],
  ];
  for (const [nombre, [fila, indice], teclas, esperado] of casos) {
    test(nombre, () =>
      conPagina(async (pagina) => {
        await crearRejilla(pagina, { filas: 2 });
        await pagina.evaluate(([f, i]) => document.getElementById('control').setFocus(f, i), [fila, indice]);
        for (const tecla of teclas) await pagina.keyboard.press(tecla);
        assert.deepEqual(await foco(pagina), esperado);
      }),
    );
  }

  test('only the focused cell holds a control; the others show their text', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 50 });
      await celda(pagina, 3, 2).click();
      await pagina.keyboard.press('ArrowDown');
      const controles = await pagina.evaluate(
        () =>
          document
            .getElementById('control')
            .shadowRoot.querySelectorAll('kelo-input_text, kelo-input_number, kelo-select').length,
      );
      assert.equal(controles, 1);
      assert.deepEqual(await foco(pagina), { col: 2, row: 4 });
    }));
});

describe('a disabled grid', () => {
  test('takes no clicks or keys, clears its focus and shows its controls disabled', () =>
    conPagina(async (pagina) => {
      await crearRejilla(pagina, { filas: 3 });
      await celda(pagina, 0, 2).click();
      await pagina.evaluate(async () => {
        const rejilla = document.getElementById('control');
        rejilla.disabled = true;
        await rejilla.updateComplete;
      });
      assert.deepEqual(await foco(pagina), { col: -1, row: -1 });
      await celda(pagina, 1, 6).locator('input').click({ force: true });
      await pagina.locator('#control .head#nombre').click();
      const estado = await pagina.evaluate(() => {
        const rejilla = document.getElementById('control');
        return {
          marcada: rejilla.shadowRoot.querySelector('.row[data-row="1"] input').checked,
          desactivadas: [...rejilla.shadowRoot.querySelectorAll('.row input')].every((c) => c.disabled),
          aria: rejilla.getAttribute('aria-disabled'),
          rol: rejilla.getAttribute('role'),
          orden: rejilla.getData().map((f) => f[1]),
        };
      });
      assert.deepEqual(estado, {
        marcada: true,
        desactivadas: true,
        aria: '',
        rol: 'grid',
        orden: ['Ana García', 'Bruno Díaz', 'Carmen Gómez'],
      });
      assert.deepEqual(await eventos(pagina), []);
    }));
});

describe('bad input', () => {
  test('rows that refer back to themselves, or that are not lists, are refused with a log line; the grid keeps its rows', () =>
    conPagina(async (pagina) => {
      const lineas = [];
      pagina.on('console', (m) => m.text().includes('KeloDatagrid') && lineas.push(m.text()));
      await crearRejilla(pagina, { filas: 2 });
      const filas = await pagina.evaluate(() => {
        const rejilla = document.getElementById('control');
        const ciclica = ['x', 'y', 0, null, 0, 0, false];
        ciclica.push(ciclica);
        rejilla.showData([ciclica]);
        rejilla.showSortedData([null]);
        rejilla.showData('nada');
        return rejilla.getData().map((f) => f[1]);
      });
      assert.deepEqual(filas, ['Ana García', 'Bruno Díaz']);
      assert.equal(lineas.length, 3);
      assert.match(lineas[0], /cannot be copied/);
      assert.match(lineas[1], /not lists of values/);
    }));

  test('rows replaced while the grid tells of an edit are refused with a log line and no exception', () =>
    conPagina(async (pagina) => {
      const lineas = [];
      pagina.on('console', (m) => m.text().includes('KeloDatagrid') && lineas.push(m.text()));
      await crearRejilla(pagina, { filas: 2 });
      await pagina.evaluate(() => {
        const rejilla = document.getElementById('control');
        rejilla.addEventListener('kelo-valueChanged', () =>
          rejilla.showData([['otra', 'fila', 0, null, 0, 0, true]]),
        );
        rejilla.addEventListener('kelo-scrollDetalle', () => rejilla.init([], false, []));
      });
      await celda(pagina, 0, 7).locator('input').click();
      await pagina.evaluate(async () => {
        const rejilla = document.getElementById('control');
        rejilla.style.height = '5rem';
        await new Promise((r) => setTimeout(r, 50));
        rejilla.setScrollTop(30);
        await new Promise((r) => setTimeout(r, 50));
      });
      assert.deepEqual(
        (await datos(pagina)).map((f) => [f[1], f[6]]),
        [
          ['Ana García', true],
          ['Bruno Díaz', true],
        ],
      );
      assert.equal(lineas.length, 2);
      assert.ok(lineas.every((l) => /telling of an edit or a scroll/.test(l)));
    }));

  test('a template that cannot be copied gives an empty one, logged', () =>
    conPagina(async (pagina) => {
      const lineas = [];
      pagina.on('console', (m) => m.text().includes('KeloDatagrid') && lineas.push(m.text()));
      const filas = await pagina.evaluate(async () => {
        const rejilla = await window.prueba.crear('kelo-datagrid', { id: 'control' });
        const ciclica = [];
        ciclica.push(ciclica);
        rejilla.init(window.prueba.columnasRejilla(), true, ciclica);
        await rejilla.updateComplete;
        return rejilla.shadowRoot.querySelectorAll('.row.plantilla').length;
      });
      assert.equal(filas, 1);
      assert.equal(lineas.length, 1);
    }));
});

test('2,000 rows of 8 columns are all built, each a plain row', () =>
  conPagina(async (pagina) => {
    await crearRejilla(pagina, { filas: 2000 });
    const cuenta = await pagina.evaluate(() => {
      const raiz = document.getElementById('control').shadowRoot;
      return [
        raiz.querySelectorAll('.row').length,
        raiz.querySelectorAll('kelo-input_text, kelo-input_number, kelo-select').length,
      ];
    });
    assert.deepEqual(cuenta, [2001, 0]);
  }));
