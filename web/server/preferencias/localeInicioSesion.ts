import { getPlatform } from '../../boot/plataforma';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { KeloCookie } from '../../kelo/preferences/KeloCookie';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { getComprobarIdiomaWeb, getLocaleLanguage, normalizarLocale } from './locales';

/** Cookie with the locale in use (language "_" country). */
export const COOKIE_LOCALE = 'language';
/** Cookie with the web edition's language. */
export const COOKIE_IDIOMA_WEB = 'qv_language';
/** Platform storage key of the locale chosen at login or last applied (desktop program only). */
export const CLAVE_LOCALE_LOGIN = 'qv_login_locale';

const DIAS_COOKIES = 90;

const logger = new KeloLogger('logic.preferencias.localeInicioSesion');

/** Whether the page runs inside the desktop program. */
export function esAppNativa(): boolean {
  return getPlatform().info.type === 'desktop';
}

function localeGuardado(): string | undefined {
  try {
    const guardado = getPlatform().storage.get<unknown>(CLAVE_LOCALE_LOGIN);
    return typeof guardado === 'string' && guardado !== '' ? guardado : undefined;
  } catch (error) {
    logger.error('El locale de inicio de sesión guardado no se puede leer', error);
    return undefined;
  }
}

/**
 * The locale the login starts with: in the desktop program the one it kept; otherwise the "language"
 * cookie or the browser's locale, unless the web edition's language cookie names another language (also
 * after mapping to the web edition's languages), which then wins. Always a supported locale.
 */
export function getLocaleInicioSesion(): string {
  const guardado = esAppNativa() ? localeGuardado() : undefined;
  if (guardado) return normalizarLocale(guardado);
  let locale = KeloCookie.get(COOKIE_LOCALE) || KeloFormat.getBrowserLocale();
  const idiomaWeb = getLocaleLanguage(KeloCookie.get(COOKIE_IDIOMA_WEB));
  const idioma = getLocaleLanguage(locale);
  if (idiomaWeb && idiomaWeb !== idioma && idiomaWeb !== getComprobarIdiomaWeb(idioma)) locale = idiomaWeb;
  return normalizarLocale(locale);
}

/** Keeps the locale for the next login; only in the desktop program and only a full locale. */
export function guardarLocaleInicioSesion(locale: string): void {
  if (!esAppNativa() || !locale || locale.length <= 3) return;
  try {
    getPlatform().storage.set(CLAVE_LOCALE_LOGIN, locale);
  } catch (error) {
    logger.error('No se ha podido guardar el locale de inicio de sesión', error);
  }
}

/** Writes the locale cookie and the web edition's language cookie, for 90 days. */
export function escribirCookiesLocale(locale: string): void {
  KeloCookie.set(COOKIE_LOCALE, locale, DIAS_COOKIES);
  KeloCookie.set(COOKIE_IDIOMA_WEB, getComprobarIdiomaWeb(getLocaleLanguage(locale)), DIAS_COOKIES);
}
