import { textosModulo } from '../TextosModulo';
import { textosEs } from './es';

/**
 * The general texts that only a session shows (the desktop, its options and tips, and the framework's
 * windows, editors and viewers): fetched with the session, so that the login's start carries only its own.
 */
export const textosEscritorio = textosModulo(textosEs, import.meta.glob('./i18n-*.ts'));
