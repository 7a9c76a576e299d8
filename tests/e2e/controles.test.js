// The input dialogs through the real binary, typed on with the keyboard in WebKitGTK: the text dialog
// answers the text typed, the multi-line one keeps its line breaks and the number dialog reads the decimal
// comma. No screen of the shipped page opens an input dialog yet, so the framework's dialogs are bundled
// from the sources and run over the real bridge in a document of the program's origin that does not run
// the shipped entry.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { crearEscritorio } from './soporte/escritorio.js';
import { empaquetar } from './soporte/empaquetar.js';
import { hasta, iniciarPrograma, TECLAS } from './soporte/programa.js';
import { dejarArranque } from './soporte/sinArranque.js';

describe('input dialogs in the real web view', () => {
  let escritorio, programa, codigo;

  /** Runs `cuerpo` in the page with the bundle loaded and the desktop in place. */
  const enPagina = (cuerpo, ...args) =>
    programa.ejecutar(
      `if (!window.paginaControles) { ${codigo}; window.paginaControles = paginaControles; }
       const { iniciar, abrir, foco, KeloTextBox, KeloNumberPanel } = window.paginaControles;
       iniciar();
       ${cuerpo}`,
      ...args,
    );
  const focoEn = (donde) =>
    hasta(async () => (await enPagina('return foco();')).ok === donde, { que: `the focus in ${donde}` });
  const respuesta = () =>
    hasta(
      async () => {
        const r = await enPagina('return window.respuesta ?? null;');
        return r.ok && r.ok;
      },
      { que: "the dialog's answer" },
    );

  before(async () => {
    codigo = await empaquetar('tests/e2e/soporte/paginaControles.js', 'paginaControles');
    escritorio = await crearEscritorio();
    programa = await iniciarPrograma(escritorio);
    await dejarArranque(programa);
  });
  after(async () => {
    await programa?.cerrar();
    await escritorio?.cerrar();
  });

  test('the text dialog answers the text typed after the initial one', async () => {
    await enPagina("abrir(KeloTextBox.show('Nombre', 'Escriba el nombre', 'Guardar', 'Ana', 20));");
    await focoEn('kelo-input_text textbox');
    await programa.teclear(TECLAS.END, ' López', TECLAS.ENTER);
    assert.deepEqual(await respuesta(), { valor: 'Ana López' });
    assert.deepEqual(await enPagina("return document.querySelectorAll('kelo-window').length;"), { ok: 0 });
  });

  test('an empty text is not taken: the warning comes and the dialog stays', async () => {
    await enPagina("abrir(KeloTextBox.show('Nombre', '', '', ''));");
    await focoEn('kelo-input_text textbox');
    await programa.teclear(TECLAS.ENTER);
    await hasta(
      async () => (await enPagina("return !!document.querySelector('kelo-messagebox_panel');")).ok === true,
      { que: 'the warning' },
    );
    await programa.teclear(TECLAS.ENTER);
    await focoEn('kelo-input_text textbox');
    await programa.teclear('Eva', TECLAS.ENTER);
    assert.deepEqual(await respuesta(), { valor: 'Eva' });
  });

  test('the multi-line dialog keeps the line breaks typed, a final one too', async () => {
    await enPagina("abrir(KeloTextBox.showMultiline('Notas', '', 'Guardar', '', 0));");
    await focoEn('kelo-input_textarea textbox');
    await programa.teclear('uno', TECLAS.ENTER, 'dos', TECLAS.ENTER);
    assert.deepEqual(await enPagina("return document.querySelector('kelo-textbox_panel').text;"), {
      ok: 'uno\ndos\n',
    });
    await programa.teclear('tres');
    await enPagina(
      "document.querySelector('kelo-textbox_panel').shadowRoot.querySelector('kelo-button.confirm').click();",
    );
    assert.deepEqual(await respuesta(), { valor: 'uno\ndos\ntres' });
  });

  test('the number dialog reads the decimal comma and keeps to the step', async () => {
    await enPagina(
      "abrir(KeloNumberPanel.show('Horas', '¿Cuántas?', '', 0, undefined, undefined, 0, 40, 0.25));",
    );
    await focoEn('kelo-input_text textbox');
    await programa.teclear('12,6x', TECLAS.ENTER);
    assert.deepEqual(await respuesta(), { valor: 12.5 });
  });
});
