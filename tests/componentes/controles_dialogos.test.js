// The input dialogs and the framework's preference panels on a desktop in a real browser: what they
// answer, the empty-text warning, the question before leaving rich-text changes, and what preferences do.
import { after, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { cerrarEntorno } from './soporte/navegador.js';
import { conPagina } from './soporte/controles.js';

after(cerrarEntorno);

const RUTA = 'tests/componentes/paginas/dialogos.html';
const enEscritorio = (fn) => conPagina(fn, { ruta: RUTA });

/** Opens a dialog through `abrir` (a page function's text) and answers a handle to wait for its answer. */
async function abrir(pagina, abrir, ...args) {
  const estado = await pagina.evaluateHandle(
    ([cuerpo, a]) =>
      window.prueba.iniciar(() => new Function('prueba', 'args', `return ${cuerpo}`)(window.prueba, a)),
    [abrir, args],
  );
  return async () => {
    await pagina.waitForFunction((e) => e.respondido, estado);
    return (await estado.jsonValue()).valor;
  };
}

const ventanas = (pagina) =>
  pagina.evaluate(() => window.prueba.escritorio.openedWindows.map((v) => [v.windowTitle, v.disableResize]));
const boton = (pagina, texto) => pagina.locator('kelo-window kelo-button', { hasText: texto }).last();

describe('text dialog', () => {
  test('the typed text is the answer; the counter shows the characters left', () =>
    enEscritorio(async (pagina) => {
      const respuesta = await abrir(
        pagina,
        'prueba.KeloTextBox.show(...args)',
        'Name',
        'Type a name',
        'Save',
        'Ann',
        10,
      );
      await pagina.waitForSelector('kelo-textbox_panel kelo-input_text');
      assert.equal(await pagina.locator('kelo-textbox_panel .counter').textContent(), '(7)');
      await pagina.keyboard.press('End');
      await pagina.keyboard.type(' Lee');
      assert.equal(await pagina.locator('kelo-textbox_panel .counter').textContent(), '(3)');
      assert.deepEqual(await ventanas(pagina), [['Name', true]]);
      await boton(pagina, 'Save').click();
      assert.equal(await respuesta(), 'Ann Lee');
      assert.deepEqual(await ventanas(pagina), []);
    }));

  test('an empty text is warned about and the dialog stays; Escape answers nothing', () =>
    enEscritorio(async (pagina) => {
      const respuesta = await abrir(pagina, 'prueba.KeloTextBox.show(...args)', 'Name', 'Type a name');
      await pagina.waitForSelector('kelo-textbox_panel kelo-input_text');
      await pagina.keyboard.press('Enter');
      await pagina.waitForSelector('kelo-messagebox_panel');
      assert.match(await pagina.locator('kelo-messagebox_panel .text').textContent(), /The field is empty/);
      await pagina.locator('kelo-messagebox_panel kelo-button').click();
      assert.deepEqual(await ventanas(pagina), [['Name', true]]);
      await pagina.keyboard.press('Escape');
      assert.equal(await respuesta(), undefined);
    }));

  test('the multi-line dialog keeps line breaks, can be resized and takes the given size', () =>
    enEscritorio(async (pagina) => {
      const respuesta = await abrir(
        pagina,
        'prueba.KeloTextBox.showMultiline(...args)',
        'Notes',
        '',
        '',
        'one',
        0,
        undefined,
        '30rem',
        '20rem',
        true,
      );
      await pagina.waitForSelector('kelo-textbox_panel kelo-input_textarea');
      await pagina.keyboard.press('End');
      await pagina.keyboard.press('Enter');
      await pagina.keyboard.type('two');
      const [tamano, revision, contador] = await pagina.evaluate(() => {
        const ventana = window.prueba.escritorio.openedWindows[0];
        const panel = ventana.childPanel;
        return [
          [ventana.offsetWidth, ventana.offsetHeight],
          panel.renderRoot.querySelector('kelo-input_textarea').spellcheckable,
          panel.renderRoot.querySelector('.counter'),
        ];
      });
      assert.deepEqual(tamano, [30 * 13, 20 * 13]);
      assert.equal(revision, false, 'code: no spell checking');
      assert.equal(contador, null, 'no maximum, no counter');
      assert.deepEqual(await ventanas(pagina), [['Notes', false]]);
      await boton(pagina, 'Confirm').click();
      assert.equal(await respuesta(), 'one\ntwo');
    }));
});

describe('number dialog', () => {
  test('the number typed, within the limits, is the answer', () =>
    enEscritorio(async (pagina) => {
      const respuesta = await abrir(
        pagina,
        'prueba.KeloNumberPanel.show(...args)',
        'Hours',
        'How many?',
        '',
        2,
        undefined,
        undefined,
        0,
        40,
        0.5,
      );
      await pagina.waitForSelector('kelo-number_panel kelo-input_number');
      await pagina.keyboard.press('Control+a');
      await pagina.keyboard.type('37,7');
      await pagina.keyboard.press('Enter');
      assert.equal(await respuesta(), 37.5);
    }));

  test('closing it otherwise answers nothing', () =>
    enEscritorio(async (pagina) => {
      const respuesta = await abrir(pagina, 'prueba.KeloNumberPanel.show(...args)', 'Hours', '', '', 5);
      await pagina.waitForSelector('kelo-number_panel kelo-input_number');
      await pagina.keyboard.press('Escape');
      assert.equal(await respuesta(), undefined);
    }));
});

describe('rich-text dialog', () => {
  /** Opens the dialog on a note and answers the wait for its answer once the editor is there. */
  async function abrirNota(pagina) {
    const respuesta = await abrir(pagina, 'prueba.KeloRitchTextboxPanel.show(...args)', 'Note', '<p>Hi</p>');
    await pagina.waitForSelector('kelo-ritch_textbox_panel kelo-html_editor');
    return respuesta;
  }
  const escribir = (pagina, html) =>
    pagina.$eval('kelo-ritch_textbox_panel kelo-html_editor', (e, h) => e.setValue(h), html);

  test("confirming answers the editor's HTML", () =>
    enEscritorio(async (pagina) => {
      const respuesta = await abrirNota(pagina);
      assert.equal(
        await pagina.$eval('kelo-ritch_textbox_panel kelo-html_editor', (e) => e.fixedToolbar),
        true,
      );
      await escribir(pagina, '<p>Hello</p>');
      await boton(pagina, 'Confirm').click();
      assert.equal(await respuesta(), '<p>Hello</p>');
    }));

  test('closing with changes asks first: Cancel keeps the dialog, Ok leaves it answering nothing', () =>
    enEscritorio(async (pagina) => {
      const respuesta = await abrirNota(pagina);
      await escribir(pagina, '<p>Changed</p>');
      const cerrar = () => pagina.evaluate(() => window.prueba.escritorio.openedWindows[0].requestClose());
      await cerrar();
      await pagina.waitForSelector('kelo-messagebox_panel');
      assert.match(
        await pagina.locator('kelo-messagebox_panel .text').textContent(),
        /Changes will not be saved/,
      );
      await pagina.locator('kelo-messagebox_panel kelo-button', { hasText: 'Cancel' }).click();
      assert.deepEqual(
        (await ventanas(pagina)).map(([t]) => t),
        ['Note'],
      );
      await cerrar();
      await pagina.locator('kelo-messagebox_panel kelo-button', { hasText: 'Ok' }).click();
      assert.equal(await respuesta(), undefined);
      assert.deepEqual(await ventanas(pagina), []);
    }));
});

describe('preference panels', () => {
  const idiomas = [
    { language: 'ES', name: 'Español' },
    { language: 'EN', name: 'English' },
  ];

  test('the preferences start from the defaults; APPLY applies them, CONFIRM saves them and closes', () =>
    enEscritorio(async (pagina) => {
      await pagina.evaluate(() => localStorage.removeItem('preferences'));
      const cerrada = await abrir(
        pagina,
        'prueba.KeloPreferencesPanel.showOnWindow(args[0], (idioma) => (window.cargado = idioma))',
        idiomas,
      );
      await pagina.waitForSelector('kelo-preferences kelo-select');
      const elegir = (clase, valor) =>
        pagina.$eval(`kelo-preferences kelo-select.${clase}`, (s, v) => s.setValue(v), valor);
      const valores = () =>
        pagina.$$eval('kelo-preferences kelo-select', (selects) => selects.map((s) => s.getValue()));
      assert.deepEqual(await valores(), ['DEFAULT', '13px', 'en']);
      await elegir('theme', 'DARK');
      await elegir('font', '16px');
      await boton(pagina, 'Apply').click();
      assert.deepEqual(
        await pagina.evaluate(() => [
          document.documentElement.dataset.keloTheme,
          document.documentElement.style.fontSize,
          window.cargado,
        ]),
        ['dark', '16px', 'en'],
      );
      assert.equal(await pagina.evaluate(() => localStorage.getItem('preferences')), null);
      await pagina.locator('kelo-preferences kelo-switch').click();
      await boton(pagina, 'Confirm').click();
      await cerrada();
      const guardadas = await pagina.evaluate(() => JSON.parse(localStorage.getItem('preferences')));
      assert.deepEqual(guardadas, {
        theme: 'DARK',
        fontSize: '16px',
        language: 'en',
        format: null,
        spellcheck: true,
        autoFormat: true,
        version: 2,
      });
    }));

  test('the formats dialog: samples follow the choices, OK answers COMMIT, AUTO and CANCEL say so', () =>
    enEscritorio(async (pagina) => {
      const vuelta = async (texto) => {
        const panel = await abrir(
          pagina,
          'prueba.KeloPreferenceFormat.showOnWindow(args[0]).then((p) => [p.result, p.getResultValue()])',
          {
            locale: 'es-ES',
            decimalsSeparator: ',',
            thousandsSeparator: '.',
            dateFormat: 'dd/MM/yyyy',
            firstDayOfWeek: 1,
          },
        );
        await pagina.waitForSelector('kelo-preference_format kelo-select');
        if (texto === 'OK') {
          await pagina.$eval('kelo-preference_format kelo-select.separators', (s) => s.setValue('#,###.##'));
          await pagina.$eval('kelo-preference_format kelo-select.date', (s) => s.setValue('yyyy-MM-dd'));
          await pagina.$eval('kelo-preference_format kelo-select.week', (s) => s.setValue(7));
          const muestras = await pagina.$$eval('kelo-preference_format .sample', (m) =>
            m.map((e) => e.textContent),
          );
          assert.equal(muestras[0], '1,234.56');
          assert.match(muestras[1], /^\d{4}-01-01$/);
        }
        await boton(pagina, texto === 'OK' ? 'Ok' : texto).click();
        return panel();
      };
      const [resultado, formato] = await vuelta('OK');
      assert.equal(resultado, 2);
      assert.deepEqual(formato, {
        locale: 'es-ES',
        dateFormat: 'yyyy-MM-dd',
        decimalsSeparator: '.',
        thousandsSeparator: ',',
        firstDayOfWeek: 7,
      });
      assert.equal((await vuelta('Automatic'))[0], 1);
      assert.equal((await vuelta('Cancel'))[0], 0);
    }));
});
