import { KeloI18n } from '../../kelo/i18n/KeloI18n';
import { keloMessagesEs } from '../../kelo/i18n/keloMessagesEs';
import { textosEs } from '../../recursos/textos/textosEs';

/** The Spanish texts, the framework's and the application's, as the program loads them. */
export function cargarTextosEs(): void {
  KeloI18n.loadTranslation({ language: 'es', messages: { ...keloMessagesEs, ...textosEs } }, true);
}
