// Reading a request: its body by content type, its cookies, and the typed accessors that the
// handlers use. A body that does not match what an endpoint expects is refused with the
// server's data error, so that a client sending the wrong kind of body notices.

import { datosNoValidos } from './respuestas.js';
import { URLSearchParams } from 'node:url';

export const LIMITE_CUERPO = 10 * 1024 * 1024;

/**
 * @typedef {object} Peticion
 * @property {string} metodo
 * @property {string} ruta the path without query
 * @property {URLSearchParams} query
 * @property {Record<string, string | string[] | undefined>} cabeceras lower-case names
 * @property {Record<string, string>} cookies
 * @property {string} tipo the media type of the body, lower case, without parameters
 * @property {unknown} cuerpo parsed body: object/array (JSON), URLSearchParams (form), text, Buffer or undefined
 * @property {Record<string, string>} params path parameters
 */

/**
 * @param {import('node:http').IncomingMessage} req
 * @returns {Promise<Buffer>}
 */
export function leerCuerpo(req) {
  return new Promise((resolve, reject) => {
    /** @type {Buffer[]} */
    const trozos = [];
    let total = 0;
    req.on('data', (trozo) => {
      total += trozo.length;
      if (total > LIMITE_CUERPO) {
        reject(datosNoValidos('El cuerpo de la petición es demasiado grande'));
        req.destroy();
        return;
      }
      trozos.push(trozo);
    });
    req.on('end', () => resolve(Buffer.concat(trozos)));
    req.on('error', reject);
  });
}

/** @param {string | undefined} contentType */
export function tipoDeContenido(contentType) {
  return (contentType ?? '').split(';')[0].trim().toLowerCase();
}

/**
 * @param {Buffer} bruto
 * @param {string} tipo media type
 * @returns {unknown}
 */
export function interpretarCuerpo(bruto, tipo) {
  if (bruto.length === 0) return undefined;
  if (tipo === 'application/json') {
    try {
      return JSON.parse(bruto.toString('utf8'));
    } catch {
      return new CuerpoNoJson(bruto.toString('utf8'));
    }
  }
  if (tipo === 'application/x-www-form-urlencoded') return new URLSearchParams(bruto.toString('utf8'));
  if (tipo.startsWith('text/')) return bruto.toString('utf8');
  return bruto;
}

/** @param {string | undefined} cabecera */
export function leerCookies(cabecera) {
  /** @type {Record<string, string>} */
  const cookies = {};
  for (const par of (cabecera ?? '').split(';')) {
    const igual = par.indexOf('=');
    if (igual <= 0) continue;
    const nombre = par.slice(0, igual).trim();
    if (!(nombre in cookies)) cookies[nombre] = par.slice(igual + 1).trim();
  }
  return cookies;
}

/** One header as text (the first when repeated), or undefined. */
export function cabecera(/** @type {Peticion} */ peticion, /** @type {string} */ nombre) {
  const valor = peticion.cabeceras[nombre.toLowerCase()];
  return Array.isArray(valor) ? valor[0] : valor;
}

/** A field of a URL-encoded form body; the body must be a form. */
export function campoFormulario(/** @type {Peticion} */ peticion, /** @type {string} */ nombre) {
  if (!(peticion.cuerpo instanceof URLSearchParams)) {
    throw datosNoValidos(`Se esperaba un formulario con el campo ${nombre}`);
  }
  const valor = peticion.cuerpo.get(nombre);
  if (valor === null) throw datosNoValidos(`Falta el campo ${nombre}`);
  return valor;
}

/**
 * A body sent as JSON that does not parse: refused by every route that reads JSON, and kept as text for
 * the few that take their body as it comes whatever its declared type.
 */
export class CuerpoNoJson {
  constructor(/** @type {string} */ texto) {
    this.texto = texto;
  }
}

/** The body as text, whether it came as text or as something declared JSON. @param {Peticion} peticion */
export function cuerpoTexto(peticion) {
  const cuerpo = peticion.cuerpo;
  if (cuerpo instanceof CuerpoNoJson) return cuerpo.texto;
  if (typeof cuerpo === 'string' || typeof cuerpo === 'number') return String(cuerpo);
  return Buffer.isBuffer(cuerpo) ? cuerpo.toString('utf8') : '';
}

/** The JSON body; `forma` says whether an object or an array is expected. */
export function cuerpoJson(/** @type {Peticion} */ peticion, /** @type {'objeto' | 'lista'} */ forma) {
  if (peticion.tipo !== 'application/json') throw datosNoValidos('Se esperaba un cuerpo JSON');
  const cuerpo = peticion.cuerpo;
  const esLista = Array.isArray(cuerpo);
  if (forma === 'lista' ? !esLista : esLista || !cuerpo || typeof cuerpo !== 'object') {
    throw datosNoValidos(forma === 'lista' ? 'Se esperaba una lista JSON' : 'Se esperaba un objeto JSON');
  }
  return /** @type {any} */ (cuerpo);
}

/** A path parameter that must be a whole number. */
export function parametroEntero(/** @type {Peticion} */ peticion, /** @type {string} */ nombre) {
  const texto = peticion.params[nombre];
  if (!/^-?\d+$/.test(texto ?? '')) throw datosNoValidos(`El parámetro ${nombre} debe ser un número entero`);
  return Number(texto);
}

/** A path parameter that must be a date "yyyy-MM-dd". */
export function parametroFecha(/** @type {Peticion} */ peticion, /** @type {string} */ nombre) {
  const texto = peticion.params[nombre] ?? '';
  if (!/^\d{4}-\d{2}-\d{2}$/.test(texto) || Number.isNaN(Date.parse(`${texto}T00:00:00Z`))) {
    throw datosNoValidos(`El parámetro ${nombre} debe ser una fecha yyyy-MM-dd`);
  }
  return texto;
}

/** A path parameter that must be "true" or "false". */
export function parametroBooleano(/** @type {Peticion} */ peticion, /** @type {string} */ nombre) {
  const texto = peticion.params[nombre];
  if (texto !== 'true' && texto !== 'false')
    throw datosNoValidos(`El parámetro ${nombre} debe ser true o false`);
  return texto === 'true';
}
