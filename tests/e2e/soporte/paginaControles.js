// The input dialogs, bundled from the sources (as `paginaControles`) for the end-to-end test that runs
// them in the real web view, in a document of the program's origin where the shipped entry does not run:
// the framework's Spanish texts, the Spanish number format and a desktop filling the page.
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import { KeloNumberPanel } from '../../../web/kelo/dialog/KeloNumberPanel';
import { KeloTextBox } from '../../../web/kelo/dialog/KeloTextBox';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEs } from '../../../web/kelo/i18n/keloMessagesEs';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloFormat } from '../../../web/kelo/util/KeloFormat';

export { KeloNumberPanel, KeloTextBox };

export function iniciar() {
  KeloI18n.loadTranslation({ language: 'ES', messages: keloMessagesEs }, true);
  KeloFormat.setFormat({ locale: 'es-ES', decimalsSeparator: ',', thousandsSeparator: '.' });
  KeloTheme.initDefaultThemes();
  KeloTheme.applyTheme('DEFAULT');
  const escritorio = KeloDesktopRaw.get();
  if (!escritorio.isConnected) {
    Object.assign(document.body.style, { margin: '0', height: '100vh' });
    document.body.replaceChildren(escritorio);
  }
}

/** Starts a dialog and keeps its answer in `window.respuesta` once it comes. */
export function abrir(dialogo) {
  window.respuesta = undefined;
  void dialogo.then((valor) => (window.respuesta = { valor }));
}

/** The innermost focused element's tag, through shadow roots: where the keyboard goes. */
export function foco() {
  let activo = document.activeElement;
  while (activo?.shadowRoot?.activeElement) activo = activo.shadowRoot.activeElement;
  return `${activo?.getRootNode()?.host?.localName ?? ''} ${activo?.getAttribute('role') ?? ''}`.trim();
}
