/** The cookie that carries the locale for the server's own pages. */
export const COOKIE_LOCALE = 'language';

/**
 * The locale in use, written with "-" (for example es-ES): the preferences' language and country, else
 * the locale cookie, else the browser's.
 */
export function localeActual(
  preferencias: { idioma?: string; pais?: string } | undefined,
  cookie: string | undefined,
  navegador: string | undefined,
): string {
  let locale = `${preferencias?.idioma ?? ''}_${preferencias?.pais ?? ''}`;
  if (locale.length < 3) locale = cookie ?? '';
  if (!locale) locale = navegador ?? '';
  return locale.replace('_', '-');
}
