import { CargadorIdiomas, type CargadoresMarco } from './CargadorIdiomas';
import { textosEs } from './inicio/es';
import { textosModulo } from './TextosModulo';

/**
 * The texts of the start and the login, built in. The general texts of the session and the desktop
 * (./textos) are added once the login or the desktop shows, so the start does not parse them.
 */
export const textosInicio = textosModulo(textosEs, import.meta.glob('./inicio/i18n-*.ts'));

export const cargadoresIdiomas = textosInicio.traducciones;

/** The framework's tables, each fetched when a language shown needs it. */
export const cargadoresMarco: CargadoresMarco = {
  es: () => import('../../kelo/i18n/keloMessagesEs').then((m) => m.keloMessagesEs),
  en: () => import('../../kelo/i18n/keloMessagesEn').then((m) => m.keloMessagesEn),
};

/**
 * The application's loader: the start's texts built in, and every other part's texts once the
 * application adds them (`agregar`); the other languages, and the framework's table a language falls
 * back to, load on demand.
 */
export const cargadorIdiomas = new CargadorIdiomas(textosInicio.es, cargadoresIdiomas, cargadoresMarco);
