// The difference viewer on a bare desktop filling the page, with the English texts: `window.prueba.abrir`
// shows it with the options and keeps its answer where the test can wait for it.
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import { KeloFlexdiffPanel } from '../../../web/kelo/flexdiff/KeloFlexdiffPanel';
import type { KeloFlexdiffOptions } from '../../../web/kelo/flexdiff/KeloFlexdiffTypes';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../../web/kelo/i18n/keloMessagesEn';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';

KeloTheme.initDefaultThemes();
KeloTheme.applyTheme('DEFAULT');
KeloI18n.loadTranslation({ language: 'EN', messages: keloMessagesEn }, true);

const escritorio = KeloDesktopRaw.get();
document.body.append(escritorio);

const estado = { respondido: false, valor: undefined as unknown };

function abrir(opciones: KeloFlexdiffOptions) {
  Object.assign(estado, { respondido: false, valor: undefined });
  void KeloFlexdiffPanel.show(opciones).then((valor) => Object.assign(estado, { respondido: true, valor }));
}

/** The panel shown. */
const panel = () => escritorio.openedWindows[0]?.childPanel as KeloFlexdiffPanel | undefined;

Object.assign(window, { prueba: { abrir, estado, panel, escritorio } });
document.body.dataset.listo = 'si';
