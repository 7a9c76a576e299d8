import { CargadorIdiomas } from './CargadorIdiomas';
import { textosEs } from './inicio/es';
import { textosModulo } from './TextosModulo';

/**
 * The texts of the start and the login, built in. The general texts of the session and the desktop
 * (./textos) are added once the login or the desktop shows, so the start does not parse them.
 */
export const textosInicio = textosModulo(textosEs, import.meta.glob('./inicio/i18n-*.ts'));

export const cargadoresIdiomas = textosInicio.traducciones;

/**
 * The application's loader: the start's texts built in, and every other part's texts once the
 * application adds them (`agregar`); the other languages load on demand.
 */
export const cargadorIdiomas = new CargadorIdiomas(textosInicio.es, cargadoresIdiomas);
