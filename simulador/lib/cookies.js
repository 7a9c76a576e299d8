// The cookies the server sets. The session cookie has no expiry, so it ends with the client's
// process; the language cookie is persistent, so the client's jar keeps it across restarts.

export const COOKIE_SESION = 'QVSESION';
export const COOKIE_IDIOMA = 'language';
const VIDA_IDIOMA_S = 90 * 86_400;

/** @param {string} id */
export const cookieSesion = (id) => `${COOKIE_SESION}=${id}; Path=/; HttpOnly; SameSite=Lax`;

export const borrarCookieSesion = () =>
  `${COOKIE_SESION}=; Path=/; Max-Age=0; Expires=Thu, 01 Jan 1970 00:00:00 GMT; HttpOnly; SameSite=Lax`;

/**
 * Max-Age decides the lifetime; Expires, for older jars, is given in the client's real time.
 * @param {string} locale
 */
export const cookieIdioma = (locale) =>
  `${COOKIE_IDIOMA}=${encodeURIComponent(locale)}; Path=/; Max-Age=${VIDA_IDIOMA_S}; Expires=${new Date(
    Date.now() + VIDA_IDIOMA_S * 1000,
  ).toUTCString()}; SameSite=Lax`;
