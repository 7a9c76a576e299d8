// The file panel in a real browser over an in-memory store: the folder tree and the entry list, the
// filter and the search, the actions the callbacks allow, uploads in turn, and confirming in each mode.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina } from './soporte/controles.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/archivos.html';

/** Two drives' worth of folders and files. */
const ALMACEN = [
  'Docs/',
  'Docs/Receipts/',
  'Docs/Receipts/2026/',
  'Docs/Receipts/taxi.jpg',
  'Docs/Receipts/hotel.pdf',
  'Docs/Receipts/notes.txt',
  'Docs/Receipts/Lunch.PNG',
  'Docs/Contracts/',
  'Docs/Contracts/lease.docx',
  'Docs/zeta.xlsx',
  'Docs/Alpha.txt',
  'Photos/',
];

/** A page with the store filled and a panel open with the options (a JSON object). */
const conPanel = (opciones, fn) =>
  conPagina(
    async (pagina) => {
      await pagina.evaluate(
        async ([a, o]) => {
          window.prueba.llenar(a);
          window.estado = await window.prueba.abrir(o);
        },
        [ALMACEN, opciones],
      );
      await fn(pagina);
    },
    { ruta: RUTA },
  );

const lista = (pagina) => pagina.evaluate(() => window.prueba.lista());
const arbol = (pagina) => pagina.evaluate(() => window.prueba.arbol());
const llamadas = (pagina, nombre) =>
  pagina.evaluate((n) => window.prueba.llamadas.filter((l) => l.nombre === n).map((l) => l.args), nombre);
const abrirCarpetaDelArbol = async (pagina, nombre) => {
  await pagina
    .locator('kelo-file_panel kelo-tree .text', { hasText: new RegExp(`^${nombre}$`) })
    .first()
    .click();
  await pagina.waitForFunction((n) => window.prueba.panel().getCurrentPath().endsWith(n), nombre);
};
const fila = (pagina, nombre) => pagina.locator('kelo-file_panel kelo-dataview .row', { hasText: nombre });
const mensaje = (pagina) => pagina.locator('kelo-messagebox_panel .text').innerText();
const cerrado = (pagina) => pagina.evaluate(() => window.estado.cerrado);

const barra = (pagina) =>
  pagina.evaluate(() =>
    [...window.prueba.panel().shadowRoot.querySelectorAll('kelo-icon_bar_item')].map(
      (b) => `${b.tooltip}${b.disabled ? ' (off)' : ''}`,
    ),
  );
const boton = (pagina, texto) =>
  pagina.locator(`kelo-file_panel kelo-icon_bar_item kelo-button[aria-label="${texto}"]`);
const responder = (pagina, texto) =>
  pagina.locator('kelo-messagebox_panel kelo-button', { hasText: texto }).click();
async function escribirBusqueda(pagina, texto) {
  await pagina.locator('kelo-file_panel kelo-input_search').click();
  await pagina.keyboard.press('Control+A');
  await pagina.keyboard.type(texto);
}
const esperar = (ms) => new Promise((resolver) => setTimeout(resolver, ms));

describe('kelo-file_panel', () => {
  test('the start path opens its folder: the tree loaded down to it, its entries folders first, then by name', () =>
    conPanel({ startPath: 'Docs\\receipts' }, async (pagina) => {
      assert.deepEqual(await arbol(pagina), ['Docs', '  Contracts', '  Receipts', 'Photos']);
      assert.deepEqual(await lista(pagina), ['2026', 'hotel.pdf', 'Lunch.PNG', 'notes.txt', 'taxi.jpg']);
      assert.equal(await pagina.evaluate(() => window.prueba.panel().getCurrentPath()), 'Docs/Receipts');
      // the folder tree takes 30 % of the width at the start
      const parte = await pagina.evaluate(() => {
        const s = window.prueba.panel().shadowRoot.querySelector('kelo-splitter');
        return s.shadowRoot.querySelector('.panel1').offsetWidth / s.offsetWidth;
      });
      assert.ok(Math.abs(parte - 0.3) < 0.03, String(parte));
      assert.equal(
        await pagina.locator('kelo-file_panel .space').innerText(),
        '1% free · 500,00 MB of 100,00 GB',
      );
      assert.match(await pagina.locator('kelo-file_panel .space').getAttribute('class'), /low/);
    }));

  test('a start path with a level that is not there says so and leaves the tree at the top', () =>
    conPanel({ startPath: 'Docs/Missing/2026' }, async (pagina) => {
      assert.equal(await mensaje(pagina), 'The start folder was not found');
      await responder(pagina, 'Ok');
      assert.deepEqual(await arbol(pagina), ['Docs', 'Photos']);
      assert.deepEqual(await lista(pagina), []);
    }));

  for (const [caso, opciones, esperado] of [
    ['the first filter', { filter: 'Images|*.jpg;*.png|All files|*.*' }, ['2026', 'Lunch.PNG', 'taxi.jpg']],
    ['a chosen filter', { filter: 'Images|*.jpg;*.png|PDF|*.pdf', filterIndex: 1 }, ['2026', 'hotel.pdf']],
    ['folders only', { filesAndFolders: false, filter: 'PDF|*.pdf' }, ['2026']],
  ]) {
    test(`${caso} keeps folders and the files it names`, () =>
      conPanel({ startPath: 'Docs/Receipts', ...opciones }, async (pagina) => {
        assert.deepEqual(await lista(pagina), esperado);
      }));
  }

  test('typing in this folder filters it at once; a wider scope searches after the pause, only the last text', () =>
    conPanel({ startPath: 'Docs' }, async (pagina) => {
      await escribirBusqueda(pagina, 'ct');
      assert.deepEqual(await lista(pagina), ['Contracts']);
      assert.deepEqual(await llamadas(pagina, 'search'), []);
      await pagina.locator('kelo-file_panel kelo-select.scope').click();
      await pagina.locator('kelo-select_context .row', { hasText: 'This folder and subfolders' }).click();
      await escribirBusqueda(pagina, 'le');
      await escribirBusqueda(pagina, 'lea');
      await pagina.waitForFunction(() => window.prueba.llamadas.some((l) => l.nombre === 'search'));
      await esperar(600);
      assert.deepEqual(
        (await llamadas(pagina, 'search')).map(([r]) => [r.text, r.folder.fullPath, r.loadType]),
        [['lea', 'Docs', 'FILES_FOLDERS']],
      );
      assert.deepEqual(await lista(pagina), ['lease.docx']);
      // a result knows its folder, and can open it
      assert.ok(
        await pagina.locator('kelo-file_panel kelo-dataview .head', { hasText: 'Folder' }).isVisible(),
      );
      await fila(pagina, 'lease.docx').click();
      await boton(pagina, 'More').click();
      await pagina.getByText('Go to folder').click();
      await pagina.waitForFunction(() => window.prueba.panel().getCurrentPath() === 'Docs/Contracts');
      assert.deepEqual(await lista(pagina), ['lease.docx']);
    }));

  for (const [caso, opciones, esperado] of [
    ['all callbacks', {}, ['Up one level', 'Reload', 'New folder', 'Upload files', 'More']],
    [
      'uploads switched off, no new folders',
      { allowUpload: false, sin: ['newFolderItemCallback'] },
      ['Up one level', 'Reload', 'More'],
    ],
    [
      'nothing but loading',
      {
        sin: [
          'newFolderItemCallback',
          'uploadItemCallback',
          'removeItemCallback',
          'downloadItemCallback',
          'searchItemsCallback',
        ],
      },
      ['Up one level', 'Reload'],
    ],
  ]) {
    test(`the bar with ${caso} offers what the callbacks allow`, () =>
      conPanel({ startPath: 'Docs/Receipts', ...opciones }, async (pagina) => {
        await fila(pagina, 'taxi.jpg').click();
        assert.deepEqual(await barra(pagina), esperado);
      }));
  }

  test('up one level, Backspace and a double click on a folder move through the tree', () =>
    conPanel({ startPath: 'Docs/Receipts' }, async (pagina) => {
      await boton(pagina, 'Up one level').click();
      await pagina.waitForFunction(() => window.prueba.panel().getCurrentPath() === 'Docs');
      assert.deepEqual(await barra(pagina).then((b) => b[0]), 'Up one level (off)');
      await fila(pagina, 'Contracts').dblclick();
      await pagina.waitForFunction(() => window.prueba.panel().getCurrentPath() === 'Docs/Contracts');
      // Backspace while typing a search deletes a letter, nothing more
      await escribirBusqueda(pagina, 'lea');
      await pagina.keyboard.press('Backspace');
      assert.equal(await pagina.evaluate(() => window.prueba.panel().getCurrentPath()), 'Docs/Contracts');
      await fila(pagina, 'lease.docx').click();
      await pagina.keyboard.press('Backspace');
      await pagina.waitForFunction(() => window.prueba.panel().getCurrentPath() === 'Docs');
    }));

  test("a folder's menu adds that folder to the favourites, listed above the tree; an entry's menu removes it", () =>
    conPanel({ startPath: 'Docs/Receipts' }, async (pagina) => {
      await fila(pagina, 'taxi.jpg').click();
      await pagina
        .locator('kelo-file_panel kelo-tree .text', { hasText: 'Contracts' })
        .click({ button: 'right' });
      await pagina.getByText('Add to favorites').click();
      await pagina.waitForFunction(
        () => window.prueba.arbol().includes('  Contracts') && window.prueba.arbol()[0] === 'Favorites',
      );
      assert.deepEqual(await llamadas(pagina, 'addFavorite'), [['Docs/Contracts']]);
      assert.deepEqual((await arbol(pagina)).slice(0, 2), ['Favorites', '  Contracts']);
      await abrirCarpetaDelArbol(pagina, 'Docs');
      await fila(pagina, 'Contracts').click({ button: 'right' });
      await pagina.getByText('Remove from favorites').click();
      await pagina.waitForFunction(() => window.prueba.arbol()[0] === 'Docs');
      assert.deepEqual(await llamadas(pagina, 'removeFavorite'), [['Docs/Contracts']]);
    }));

  test('removing asks with the names, removes them one by one and reloads; Delete asks too and No keeps them', () =>
    conPanel({ startPath: 'Docs/Receipts', multiSelect: true }, async (pagina) => {
      await fila(pagina, 'hotel.pdf').click();
      await fila(pagina, 'notes.txt').click({ modifiers: ['Control'] });
      await pagina.keyboard.press('Delete');
      assert.equal(await mensaje(pagina), 'Are you sure you want to remove:\nhotel.pdf\nnotes.txt');
      await responder(pagina, 'No');
      assert.deepEqual(await llamadas(pagina, 'remove'), []);
      await boton(pagina, 'More').click();
      await pagina.getByText('Remove', { exact: true }).click();
      await responder(pagina, 'Yes');
      await pagina.waitForFunction(() => !window.prueba.lista().includes('notes.txt'));
      assert.deepEqual(await llamadas(pagina, 'remove'), [
        ['Docs/Receipts/hotel.pdf'],
        ['Docs/Receipts/notes.txt'],
      ]);
      assert.deepEqual(await lista(pagina), ['2026', 'Lunch.PNG', 'taxi.jpg']);
    }));

  test('files dropped on the list upload one after the other, stop at the first refused, and the last uploaded is selected', () =>
    conPanel({ startPath: 'Docs/Receipts' }, async (pagina) => {
      await pagina.evaluate(() => {
        const datos = new window.DataTransfer();
        for (const nombre of ['one.jpg', 'two.jpg', 'bad.jpg', 'four.jpg'])
          datos.items.add(new window.File(['x'], nombre));
        const zona = window.prueba.panel().shadowRoot.querySelector('.list');
        zona.dispatchEvent(
          new window.DragEvent('dragover', { dataTransfer: datos, bubbles: true, cancelable: true }),
        );
        zona.dispatchEvent(
          new window.DragEvent('drop', { dataTransfer: datos, bubbles: true, cancelable: true }),
        );
      });
      assert.equal(await mensaje(pagina), 'Something went wrong\nbad.jpg');
      await responder(pagina, 'Ok');
      assert.deepEqual(
        (await llamadas(pagina, 'upload')).map(([carpeta, archivo]) => `${carpeta}/${archivo}`),
        ['Docs/Receipts/one.jpg', 'Docs/Receipts/two.jpg', 'Docs/Receipts/bad.jpg'],
      );
      assert.ok((await lista(pagina)).includes('two.jpg'));
      assert.deepEqual(
        await pagina.evaluate(() =>
          window.prueba
            .panel()
            .getSelectedFiles()
            .map((e) => e.name),
        ),
        ['two.jpg'],
      );
      // the progress box has gone: only the panel's window is left
      assert.equal(await pagina.evaluate(() => window.prueba.escritorio.openedWindows.length), 1);
    }));

  test('a callback that fails counts as one that answers nothing', () =>
    conPanel({ startPath: 'Docs/Receipts' }, async (pagina) => {
      await pagina.evaluate(() => window.prueba.fallan.add('load'));
      await boton(pagina, 'Reload').click();
      await pagina.waitForFunction(() => window.prueba.lista().length === 0);
      await pagina.evaluate(() => window.prueba.fallan.clear());
      await boton(pagina, 'Reload').click();
      await pagina.waitForFunction(() => window.prueba.lista().length === 5);
    }));

  for (const [caso, opciones, pasos, aviso, resultado] of [
    ['opening without a file', {}, [], 'First select a file', undefined],
    ['opening a file by double click', {}, [['dblclick', 'taxi.jpg']], undefined, ['Docs/Receipts/taxi.jpg']],
    ['saving without a name', { mode: 'SAVE_FILE' }, [], 'Enter the name of the new file', undefined],
    [
      'saving over a file, refused',
      { mode: 'SAVE_FILE', fileName: 'TAXI.jpg' },
      [['respuesta', 'No']],
      'The file taxi.jpg already exists. Do you want to replace it?',
      undefined,
    ],
    [
      'saving over a file, agreed',
      { mode: 'SAVE_FILE', fileName: 'TAXI.jpg' },
      [['respuesta', 'Yes']],
      'The file taxi.jpg already exists. Do you want to replace it?',
      ['Docs/Receipts', 'TAXI.jpg'],
    ],
    [
      'saving a new name',
      { mode: 'SAVE_FILE', fileName: 'dinner.jpg' },
      [],
      undefined,
      ['Docs/Receipts', 'dinner.jpg'],
    ],
    ['choosing a folder', { mode: 'SELECT_FOLDER' }, [['click', '2026']], undefined, ['Docs/Receipts/2026']],
    ['choosing the folder shown', { mode: 'SELECT_FOLDER' }, [], undefined, ['Docs/Receipts']],
  ]) {
    test(`confirming: ${caso}`, () =>
      conPanel({ startPath: 'Docs/Receipts', ...opciones }, async (pagina) => {
        const preguntas = [];
        for (const [accion, valor] of pasos) {
          if (accion === 'respuesta') continue;
          await fila(pagina, valor)[accion]();
        }
        if (!pasos.some(([accion]) => accion === 'dblclick'))
          await pagina.locator('kelo-file_panel kelo-button.confirm').click();
        if (aviso) {
          preguntas.push(await mensaje(pagina));
          const respuesta = pasos.find(([accion]) => accion === 'respuesta')?.[1] ?? 'Ok';
          await responder(pagina, respuesta);
        }
        assert.deepEqual(preguntas, aviso ? [aviso] : []);
        if (resultado) await pagina.waitForFunction(() => window.estado.cerrado);
        else await esperar(100);
        assert.equal(await cerrado(pagina), !!resultado);
        const dado = await pagina.evaluate((modo) => {
          const p = window.prueba.ultimo();
          return modo === 'SAVE_FILE'
            ? [p.getSaveFolder()?.fullPath, p.getFileName()]
            : p.getSelectedFiles().map((e) => e.fullPath);
        }, opciones.mode);
        if (resultado) assert.deepEqual(dado, resultado);
      }));
  }
});
