import { textosModulo } from '../../recursos/textos/TextosModulo';
import { textosEs } from './es';

/** The texts of the tiempos screens. */
export const textosTiempos = textosModulo(textosEs, import.meta.glob('./i18n-*.ts'));
