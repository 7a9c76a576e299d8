import { textosEs } from './es';
import { textosModulo } from './TextosModulo';

/** The general texts: the session's, the desktop's and the framework keys the application uses. */
export const textosGenerales = textosModulo(textosEs, import.meta.glob('./i18n-*.ts'));
