import { textosModulo } from '../../recursos/textos/TextosModulo';
import { textosEs } from './es';

/** The texts of the fichaje screens. */
export const textosFichaje = textosModulo(textosEs, import.meta.glob('./i18n-*.ts'));
