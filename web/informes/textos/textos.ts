import { textosModulo } from '../../recursos/textos/TextosModulo';
import { textosEs } from './es';

/** The texts of the informes screens. */
export const textosInformes = textosModulo(textosEs, import.meta.glob('./i18n-*.ts'));
