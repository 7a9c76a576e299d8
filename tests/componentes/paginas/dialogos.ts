// The input dialogs and the framework's preference panels on a bare desktop filling the page, with the
// English texts (window.prueba). The rich-text editor is a stand-in here: a plain editable element that
// answers the editor's getValue and setValue, enough for the dialog's own behaviour.
import { KeloDateBox } from '../../../web/kelo/calendar/KeloDateBox';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import { KeloNumberPanel } from '../../../web/kelo/dialog/KeloNumberPanel';
import { KeloRitchTextboxPanel } from '../../../web/kelo/dialog/KeloRitchTextboxPanel';
import { KeloTextBox } from '../../../web/kelo/dialog/KeloTextBox';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../../web/kelo/i18n/keloMessagesEn';
import { KeloPreferenceFormat } from '../../../web/kelo/preferences/KeloPreferenceFormat';
import { KeloPreferences } from '../../../web/kelo/preferences/KeloPreferences';
import { KeloPreferencesPanel } from '../../../web/kelo/preferences/KeloPreferencesPanel';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloFormat } from '../../../web/kelo/util/KeloFormat';
import { KeloWindow } from '../../../web/kelo/window/KeloWindow';

KeloTheme.initDefaultThemes();
KeloTheme.applyTheme('DEFAULT');
KeloI18n.loadTranslation({ language: 'EN', messages: keloMessagesEn }, true);
KeloFormat.setFormat({
  locale: 'es-ES',
  decimalsSeparator: ',',
  thousandsSeparator: '.',
  dateFormat: 'dd/MM/yyyy',
});

class EditorSustituto extends HTMLElement {
  fixedToolbar = false;
  getValue() {
    return this.innerHTML;
  }
  setValue(valor: string) {
    this.innerHTML = valor;
  }
  connectedCallback() {
    this.contentEditable = 'true';
    this.style.display = 'block';
  }
}
customElements.define('kelo-html_editor', EditorSustituto);

const escritorio = KeloDesktopRaw.get();
document.body.append(escritorio);

/** Starts a dialog (a function answering a promise) and keeps its answer where the test can wait for it. */
function iniciar(abrir: () => Promise<unknown>) {
  const estado = { respondido: false, valor: undefined as unknown };
  void abrir().then((valor) => Object.assign(estado, { respondido: true, valor }));
  return estado;
}

Object.assign(window, {
  prueba: {
    escritorio,
    iniciar,
    KeloCurrentDesktop,
    KeloDateBox,
    KeloFormat,
    KeloNumberPanel,
    KeloPreferenceFormat,
    KeloPreferences,
    KeloPreferencesPanel,
    KeloRitchTextboxPanel,
    KeloTextBox,
    KeloTheme,
    KeloWindow,
  },
});
document.body.dataset.listo = 'si';
