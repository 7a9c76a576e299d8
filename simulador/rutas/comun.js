// What the sign-in paths share: the headers they all read and the opening of a session.

import { COOKIE_SESION, cookieIdioma, cookieSesion } from '../lib/cookies.js';
import { cabecera } from '../lib/peticion.js';
import { datosNoValidos } from '../lib/respuestas.js';

/**
 * Client-program codes the service knows: the product prefix, then the web, mobile or desktop
 * edition; a desktop code carries the desktop platform's name and, for the three systems, the
 * system. "SIN_DEFINIR" means the client did not set its code, and is refused.
 */
const PROGRAMA_CLIENTE =
  /^(QUORVIA|PAVEX)_KELO_(WEB_DESKTOP|WEB_MOBILE|MOBILE_CAPACITOR(_ANDROID|_IOS)?|DESKTOP(_[A-Z0-9]+)+)$/;

const EMAIL = /^[^\s@]+@[^\s@]+\.[^\s@]+$/;

/**
 * "Locale" arrives as language and country joined by "_" (sign-in), joined by "-" (restore after
 * a sign-on) or as the language alone (restore of a closed session); all three are taken.
 * @param {import('../lib/peticion.js').Peticion} peticion
 * @returns {string} language, or language "_" country
 */
export function leerLocale(peticion) {
  const valor = cabecera(peticion, 'Locale');
  if (!valor) throw datosNoValidos('Falta la cabecera Locale');
  const partes = /^([a-zA-Z]{2})(?:[_-]([a-zA-Z]{2}))?$/.exec(valor.trim());
  if (!partes) throw datosNoValidos(`Locale no válido: ${valor}`);
  return partes[2] ? `${partes[1].toLowerCase()}_${partes[2].toUpperCase()}` : partes[1].toLowerCase();
}

/** @param {import('../lib/peticion.js').Peticion} peticion */
export function leerProgramaCliente(peticion) {
  const valor = cabecera(peticion, 'programaCliente');
  if (!valor) throw datosNoValidos('Falta la cabecera programaCliente');
  if (!PROGRAMA_CLIENTE.test(valor)) throw datosNoValidos(`Programa cliente desconocido: ${valor}`);
  return valor;
}

/** @param {import('../lib/peticion.js').Peticion} peticion @param {string} nombre */
export function leerRecordar(peticion, nombre = 'RM') {
  const valor = cabecera(peticion, nombre);
  if (valor !== 'true' && valor !== 'false')
    throw datosNoValidos(`La cabecera ${nombre} debe ser true o false`);
  return valor === 'true';
}

/** @param {string | undefined} email */
export function esEmail(email) {
  return typeof email === 'string' && EMAIL.test(email);
}

/** The base URL of the company's server: the fixture's, or the address the client used. */
export function uriEmpresa(/** @type {import('../lib/Simulador.js').Contexto} */ ctx) {
  return ctx.estado.uriEmpresa ?? ctx.origen;
}

/**
 * Opens a session for the person and sets its cookies; the session the client held before
 * (its cookie) is replaced.
 * @param {import('../lib/Simulador.js').Contexto} ctx
 * @param {{persona: any, locale: string, programaCliente: string, modoSoporte?: boolean, emailSoporte?: string}} datos
 */
export function abrirSesion(ctx, { persona, ...datos }) {
  const anterior = ctx.sesiones.buscar(ctx.peticion.cookies[COOKIE_SESION]);
  const sesion = ctx.sesiones.crear({ idPersonal: persona.idPersonal, ...datos }, anterior);
  ctx.cookies.push(cookieSesion(sesion.id), cookieIdioma(datos.locale));
  return sesion;
}

/**
 * The login answer: the remember-me data, `rmt` only when one was granted.
 * @param {import('../lib/Simulador.js').Contexto} ctx
 * @param {any} persona
 * @param {string} [rmt]
 */
export function respuestaLogin(ctx, persona, rmt) {
  return { uri: uriEmpresa(ctx), yqid: ctx.estado.yqid(persona), ...(rmt ? { rmt } : {}) };
}
