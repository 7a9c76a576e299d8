// The rich-text editor on a bare page with the English texts, for its component tests: fresh editors in
// the bench (`window.prueba.crear`) and the editor's class for its static operations.
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEn } from '../../../web/kelo/i18n/keloMessagesEn';
import { KeloHtmlEditor } from '../../../web/kelo/richtext/KeloHtmlEditor';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { crear, escuchar } from './banco';

KeloTheme.initDefaultThemes();
KeloTheme.applyTheme('DEFAULT');
KeloI18n.loadTranslation({ language: 'EN', messages: keloMessagesEn }, true);
document.documentElement.style.fontSize = '13px';

Object.assign(window, { prueba: { crear, escuchar, KeloHtmlEditor } });
document.body.dataset.listo = 'si';
