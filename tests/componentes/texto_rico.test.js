// The rich-text editor in a real browser: its value, the toolbar's commands, keys, the painter, the
// toolbar's room, blocking, files, and hostile HTML that must neither run nor survive into the text.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina, crear, eventos } from './soporte/controles.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/textoRico.html';

/** A fresh editor 14rem high (unless told otherwise) loaded with the HTML, on a fresh page. */
const conEditor = (fn, { html = '', alto = '14rem', propiedades = {} } = {}) =>
  conPagina(
    async (pagina) => {
      await crear(pagina, 'kelo-html_editor', {
        propiedades: { style: `height: ${alto}; width: 40rem`, ...propiedades },
        eventos: ['value-changed', 'toolbar-toggled'],
      });
      if (html) await llamar(pagina, 'setValue', html);
      await fn(pagina);
    },
    { ruta: RUTA },
  );

/** Calls an operation of the editor and answers its answer. */
const llamar = (pagina, operacion, ...args) =>
  pagina.evaluate(([o, a]) => document.getElementById('control')[o](...a), [operacion, args]);
const valor = (pagina) => llamar(pagina, 'getValue');
const contenido = (pagina) => pagina.locator('#control .kelo-html_content');

/** Selects the whole text (the caret into the text first). */
async function seleccionarTodo(pagina) {
  await contenido(pagina).click();
  await pagina.keyboard.press('Control+A');
}

/** Presses a toolbar button by its command (and value). */
const pulsar = (pagina, comando, valorComando) =>
  pagina
    .locator(
      `#control kelo-html_editor_toolbar [data-command="${comando}"]${valorComando ? `[data-value="${valorComando}"]` : ''}`,
    )
    .click();

describe('value', () => {
  test('loaded HTML reads back unchanged until an edit; afterwards the serialized form', () =>
    conEditor(
      async (pagina) => {
        const cargado = '<P>One <B>bold</B></P><div>two</div>';
        await llamar(pagina, 'setValue', cargado);
        assert.equal(await valor(pagina), cargado);
        await contenido(pagina).click();
        await pagina.keyboard.press('Control+End');
        await pagina.keyboard.type('!');
        assert.equal(await valor(pagina), '<p>One <strong>bold</strong></p><p>two!</p>');
        const [cambio] = (await eventos(pagina)).filter((e) => e.tipo === 'value-changed');
        assert.equal(cambio.detalle.value, '<p>One <strong>bold</strong></p><p>two!</p>');
      },
      { html: '<p>x</p>' },
    ));

  test('plain text: two lines are one paragraph with a hard break; the text comes back with its lines', () =>
    conEditor(async (pagina) => {
      await llamar(pagina, 'setPlainText', 'a < b\nc & "d"');
      await contenido(pagina).click();
      await pagina.keyboard.press('Control+End');
      await pagina.keyboard.type('!');
      assert.equal(await valor(pagina), '<p>a &lt; b<br>c &amp; "d"!</p>');
      assert.equal(await llamar(pagina, 'getPlainText'), 'a < b\nc & "d"!');
    }));

  test('a .docx file is refused with the message; an .htm file gives its body', () =>
    conEditor(async (pagina) => {
      const cargar = (nombre, texto) =>
        pagina.evaluate(
          ([n, t]) =>
            document
              .getElementById('control')
              .loadFromFile(new window.File([t], n))
              .then(
                () => 'ok',
                (e) => e.message,
              ),
          [nombre, texto],
        );
      assert.equal(await cargar('notes.docx', 'x'), 'Formato no soportado. Usa .html, .htm o .txt');
      assert.equal(
        await cargar('page.HTM', '<html><head><title>t</title></head><body><p>Body</p></body></html>'),
        'ok',
      );
      assert.equal(await valor(pagina), '<p>Body</p>');
    }));
});

describe('toolbar commands', () => {
  test('font size steps: text without a size grows to 15px; 9px does not shrink further', () =>
    conEditor(
      async (pagina) => {
        await seleccionarTodo(pagina);
        await pulsar(pagina, 'grow');
        assert.equal(await valor(pagina), '<p><span style="font-size: 15px;">word</span></p>');
        await llamar(pagina, 'setValue', '<p><span style="font-size: 9px">small</span></p>');
        await seleccionarTodo(pagina);
        await pulsar(pagina, 'shrink');
        assert.equal(await valor(pagina), '<p><span style="font-size: 9px">small</span></p>');
      },
      { html: '<p>word</p>', propiedades: { fixedToolbar: true } },
    ));

  const listas = [
    [
      'inside a bulleted list, numbered turns it into a numbered list',
      '<ul><li><p>a</p></li></ul>',
      'numbered',
      '<ol><li><p>a</p></li></ol>',
    ],
    [
      'inside a numbered list, numbered lifts the item out',
      '<ol><li><p>a</p></li></ol>',
      'numbered',
      '<p>a</p>',
    ],
    ['outside lists, bulleted wraps the paragraph', '<p>a</p>', 'bulleted', '<ul><li><p>a</p></li></ul>'],
  ];
  for (const [nombre, inicial, boton, esperado] of listas) {
    test(nombre, () =>
      conEditor(
        async (pagina) => {
          await contenido(pagina).click();
          await pulsar(pagina, boton);
          assert.equal(await valor(pagina), esperado);
        },
        { html: inicial, propiedades: { fixedToolbar: true } },
      ),
    );
  }

  test('alignment goes to the paragraphs, not headings; the styles retype blocks; clear format undoes both', () =>
    conEditor(
      async (pagina) => {
        await seleccionarTodo(pagina);
        await pulsar(pagina, 'align', 'center');
        assert.equal(await valor(pagina), '<h1>T</h1><p style="text-align: center;"><strong>b</strong></p>');
        await pulsar(pagina, 'style', 'h2');
        assert.equal(await valor(pagina), '<h2>T</h2><h2><strong>b</strong></h2>');
        await pulsar(pagina, 'style', 'paragraph');
        await pulsar(pagina, 'align', 'right');
        await pulsar(pagina, 'clearFormat');
        assert.equal(await valor(pagina), '<p>T</p><p>b</p>');
      },
      { html: '<h1>T</h1><p><strong>b</strong></p>', propiedades: { fixedToolbar: true } },
    ));

  test('with nothing selected a colour waits for the typing; bold and the automatic colour come off', () =>
    conEditor(
      async (pagina) => {
        await contenido(pagina).click();
        await pagina.keyboard.press('End');
        await pagina.locator('#control [data-palette="textColor"]').click();
        await pagina.locator('kelo-html_color_palette button[data-color="red"]').click();
        await pulsar(pagina, 'bold');
        await pagina.keyboard.type('Z');
        assert.equal(await valor(pagina), '<p>a<strong><span style="color: red;">Z</span></strong></p>');
        await pagina.keyboard.press('Shift+ArrowLeft');
        await pagina.locator('#control [data-palette="textColor"]').click();
        await pagina.locator('kelo-html_color_palette button[data-color=""]').click();
        assert.equal(await valor(pagina), '<p>a<strong>Z</strong></p>');
      },
      { html: '<p>a</p>', propiedades: { fixedToolbar: true } },
    ));

  test('the format painter copies marks, alignment and style once; a double click keeps it until Escape', () =>
    conEditor(
      async (pagina) => {
        await contenido(pagina).locator('em').click();
        await pagina.locator('#control [data-command="copyFormat"]').click();
        await contenido(pagina).locator('p').nth(1).dblclick();
        assert.equal(
          await valor(pagina),
          '<p style="text-align: right;"><em>styled</em></p><p style="text-align: right;"><em>plain</em></p><p>other</p>',
        );
        await contenido(pagina).locator('p').nth(2).dblclick();
        assert.match(await valor(pagina), /<p>other<\/p>$/);
        await contenido(pagina).locator('em').first().click();
        await pagina.locator('#control [data-command="copyFormat"]').dblclick();
        await contenido(pagina).locator('p').nth(2).dblclick();
        assert.match(await valor(pagina), /<p style="text-align: right;"><em>other<\/em><\/p>$/);
        await pagina.keyboard.press('Escape');
        assert.equal(await pagina.locator('#control .frame.painting').count(), 0);
      },
      {
        html: '<p style="text-align: right;"><em>styled</em></p><p>plain</p><p>other</p>',
        propiedades: { fixedToolbar: true },
      },
    ));
});

describe('keys', () => {
  test('Shift+Enter breaks the line, Enter splits list items, Tab sinks one, Shift+Tab lifts it, Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo', () =>
    conEditor(
      async (pagina) => {
        await contenido(pagina).click();
        await pagina.keyboard.press('End');
        await pagina.keyboard.press('Shift+Enter');
        await pagina.keyboard.type('b');
        await pagina.keyboard.press('Enter');
        await pagina.keyboard.type('c');
        assert.equal(await valor(pagina), '<ul><li><p>a<br>b</p></li><li><p>c</p></li></ul>');
        await pagina.keyboard.press('Tab');
        assert.equal(await valor(pagina), '<ul><li><p>a<br>b</p><ul><li><p>c</p></li></ul></li></ul>');
        await pagina.keyboard.press('Shift+Tab');
        assert.equal(await valor(pagina), '<ul><li><p>a<br>b</p></li><li><p>c</p></li></ul>');
        // edits close together share one step of the history; this one stands alone
        await pagina.waitForTimeout(600);
        await pagina.keyboard.type('d');
        const plana = '<ul><li><p>a<br>b</p></li><li><p>c</p></li></ul>';
        const conD = '<ul><li><p>a<br>b</p></li><li><p>cd</p></li></ul>';
        await pagina.keyboard.press('Control+Z');
        assert.equal(await valor(pagina), plana);
        await pagina.keyboard.press('Control+Y');
        assert.equal(await valor(pagina), conD);
        await pagina.keyboard.press('Control+Z');
        await pagina.keyboard.press('Control+Shift+Z');
        assert.equal(await valor(pagina), conD);
      },
      { html: '<ul><li><p>a</p></li></ul>' },
    ));
});

describe('toolbar room and blocking', () => {
  test('a 2rem toolbar cannot be shown in an editor 4rem high; at 6rem it can, and shrinking hides it', () =>
    conEditor(
      async (pagina) => {
        await pagina.evaluate(() => {
          const barra = document
            .getElementById('control')
            .renderRoot.querySelector('kelo-html_editor_toolbar');
          Object.assign(barra.style, { height: '2rem', padding: '0', border: 'none', overflow: 'hidden' });
        });
        assert.equal(await llamar(pagina, 'showToolbar'), false);
        assert.equal(await llamar(pagina, 'isToolbarVisible'), false);
        // the size observer reports sizes at frames: one passes at 6rem, or the shrink back would be no change to it
        await pagina.evaluate(() => {
          document.getElementById('control').style.height = '6rem';
          return new Promise((listo) =>
            window.requestAnimationFrame(() => window.requestAnimationFrame(listo)),
          );
        });
        assert.equal(await llamar(pagina, 'showToolbar'), true);
        assert.equal(await llamar(pagina, 'isToolbarVisible'), true);
        await pagina.evaluate(() => (document.getElementById('control').style.height = '4rem'));
        await pagina.waitForFunction(() => !document.getElementById('control').isToolbarVisible());
        assert.deepEqual(
          (await eventos(pagina)).filter((e) => e.tipo === 'toolbar-toggled').map((e) => e.detalle.visible),
          [true, false],
        );
      },
      { alto: '4rem' },
    ));

  test('read-only: no typing, no inserted text, no toolbar; the value still loads', () =>
    conEditor(
      async (pagina) => {
        await pagina.evaluate(() => (document.getElementById('control').readOnly = true));
        await contenido(pagina).click();
        await pagina.keyboard.type('x');
        await llamar(pagina, 'insertTextAtCursor', 'y');
        await llamar(pagina, 'insertHtmlAtCursor', '<p>z</p>');
        assert.equal(await valor(pagina), '<p>fixed</p>');
        assert.equal(await llamar(pagina, 'isToolbarVisible'), false);
        await llamar(pagina, 'setValue', '<p>new</p>');
        assert.equal(await valor(pagina), '<p>new</p>');
      },
      { html: '<p>fixed</p>', propiedades: { fixedToolbar: true } },
    ));

  test('an editor taken out of the page and put back keeps its text and history', () =>
    conEditor(
      async (pagina) => {
        await contenido(pagina).click();
        await pagina.keyboard.press('End');
        await pagina.keyboard.type('b');
        await pagina.evaluate(() => {
          const editor = document.getElementById('control');
          editor.remove();
          document.getElementById('banco').append(editor);
        });
        assert.equal(await valor(pagina), '<p>ab</p>');
        await contenido(pagina).click();
        await pagina.keyboard.press('Control+Z');
        assert.equal(await valor(pagina), '<p>a</p>');
      },
      { html: '<p>a</p>' },
    ));
});

describe('hostile HTML', () => {
  // Each is loaded, inserted, pasted and rendered statically: nothing may run, and after an edit the
  // value holds no script, no event attribute and no address outside http, https and mailto.
  const hostiles = [
    ['script element', '<p>a</p><script>window.ataque = 1</script>'],
    ['image error handler', '<p>a<img src="x" onerror="window.ataque = 1"></p>'],
    [
      'image load handler on a web image',
      '<p>a<img src="http://127.0.0.1:9/i.png" onload="window.ataque = 1"></p>',
    ],
    ['script link', '<p><a href="javascript:window.ataque = 1">a</a></p>'],
    ['script link in mixed case with blanks', '<p><a href="  JaVaScRiPt:window.ataque = 1">a</a></p>'],
    ['data link', '<p><a href="data:text/html,<script>window.ataque = 1</script>">a</a></p>'],
    ['relative link', '<p><a href="/logout">a</a></p>'],
    ['event attribute', '<p onclick="window.ataque = 1" onmouseover="window.ataque = 1">a</p>'],
    ['style smuggling', '<p><span style="color: red; background: url(javascript:x)">a</span></p>'],
    ['colour expression', '<p><span style="color: expression(window.ataque = 1)">a</span></p>'],
    [
      'svg script',
      '<p>a</p><svg><script>window.ataque = 1</script><a href="javascript:x"><text>t</text></a></svg>',
    ],
    [
      'frames and objects',
      '<p>a</p><iframe src="javascript:window.ataque = 1"></iframe><object data="x"></object>',
    ],
    [
      'form',
      '<form action="http://127.0.0.1:9/"><input name="a" autofocus onfocus="window.ataque = 1"><p>a</p></form>',
    ],
    ['style element', '<style>* { background: url(http://127.0.0.1:9/) }</style><p>a</p>'],
    ['details toggle', '<details open ontoggle="window.ataque = 1"><summary>a</summary></details>'],
  ];
  const PELIGRO =
    /<script|<iframe|<object|<svg|<style|<form|<input|\son\w+=|javascript:|data:text|expression\(|url\(|href="\//i;

  test('nothing runs and nothing dangerous survives loading, inserting, pasting or static rendering', () =>
    conEditor(async (pagina) => {
      for (const [nombre, hostil] of hostiles) {
        const resultado = await pagina.evaluate(async (h) => {
          const editor = document.getElementById('control');
          const marca = '<p>ok</p>';
          editor.setValue(h);
          editor.insertTextAtCursor('.');
          const cargado = editor.getValue();
          editor.setValue(marca);
          editor.focusAt('end');
          editor.insertHtmlAtCursor(h);
          const insertado = editor.getValue();
          editor.setValue(marca);
          editor.focusAt('end');
          const datos = new window.DataTransfer();
          datos.setData('text/html', h);
          datos.setData('text/plain', 'plain');
          const contenido = editor.renderRoot.querySelector('.kelo-html_content');
          contenido.dispatchEvent(
            new window.ClipboardEvent('paste', { clipboardData: datos, bubbles: true, cancelable: true }),
          );
          const pegado = editor.getValue();
          const estatico = document.createElement('div');
          estatico.append(window.prueba.KeloHtmlEditor.renderStaticContent(h));
          document.getElementById('banco').append(estatico);
          const vista = estatico.innerHTML;
          const dom = contenido.innerHTML;
          estatico.remove();
          // give handlers and loads a moment to run, if anything had let them through
          await new Promise((r) => setTimeout(r, 50));
          return { cargado, insertado, pegado, vista, dom, ataque: window.ataque ?? null };
        }, hostil);
        assert.equal(resultado.ataque, null, `${nombre}: ran`);
        for (const via of ['cargado', 'insertado', 'pegado', 'vista', 'dom']) {
          assert.doesNotMatch(resultado[via], PELIGRO, `${nombre}, ${via}: ${resultado[via]}`);
          // the harmless text gets through (the markup was read, not thrown away whole)
          assert.match(resultado[via].replace(/<[^>]*>/g, ''), /a/, `${nombre}, ${via}: ${resultado[via]}`);
        }
      }
    }));

  test('links to the web and to mail survive, with their text', () =>
    conEditor(async (pagina) => {
      await llamar(
        pagina,
        'setValue',
        '<p><a href="https://example.com/a?b=1">web</a> <a href="mailto:a@example.com">mail</a></p>',
      );
      await llamar(pagina, 'insertTextAtCursor', '.');
      assert.match(
        await valor(pagina),
        /<a href="https:\/\/example.com\/a\?b=1">web<\/a> <a href="mailto:a@example.com">mail<\/a>/,
      );
    }));
});
