import { textosModulo } from '../../recursos/textos/TextosModulo';
import { textosEs } from './es';

/** The texts of the organizacion screens. */
export const textosOrganizacion = textosModulo(textosEs, import.meta.glob('./i18n-*.ts'));
