import { textosModulo } from '../../recursos/textos/TextosModulo';
import { textosEs } from './es';

/** The texts of the gastos screens. */
export const textosGastos = textosModulo(textosEs, import.meta.glob('./i18n-*.ts'));
