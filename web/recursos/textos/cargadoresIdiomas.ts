import { CargadorIdiomas } from './CargadorIdiomas';
import { textosEs } from './es';
import { textosModulo } from './TextosModulo';

/** The general texts (start, session, desktop, and the framework keys in every language). */
export const textosGenerales = textosModulo(textosEs, import.meta.glob('./i18n-*.ts'));

export const cargadoresIdiomas = textosGenerales.traducciones;

/**
 * The application's loader: the general texts built in, and every part's texts once the application
 * adds them at start (`agregar`); the other languages load on demand.
 */
export const cargadorIdiomas = new CargadorIdiomas(textosGenerales.es, cargadoresIdiomas);
