import { textosModulo } from '../../recursos/textos/TextosModulo';
import { textosEs } from './es';

/** The texts of the AI assistant. */
export const textosIA = textosModulo(textosEs, import.meta.glob('./i18n-*.ts'));
