// A small HTTP client for the simulator's tests: keeps the cookies the server sets (as the
// host's cookie jar does) and builds the requests the way the desktop client sends them.

import { URLSearchParams } from 'node:url';

export const PROGRAMA = 'QUORVIA_KELO_DESKTOP_NATIVO_LINUX';
export const FECHA_PRUEBAS = '2026-03-02T08:00:00Z';

/** Basic credentials encoded one byte per character, as the client encodes them. */
export const basic = (/** @type {string} */ usuario, /** @type {string} */ clave) =>
  `Basic ${Buffer.from(`${usuario}:${clave}`, 'latin1').toString('base64')}`;

/**
 * @typedef {object} Respuesta
 * @property {number} status
 * @property {string} tipo
 * @property {string} texto
 * @property {any} json the parsed body when it is JSON
 * @property {string[]} cookies the Set-Cookie values
 */

export class ClienteHttp {
  /** @param {string} base */
  constructor(base) {
    this.base = base;
    /** @type {Map<string, string>} */
    this.jar = new Map();
  }

  /**
   * @param {string} metodo
   * @param {string} ruta
   * @param {{cabeceras?: Record<string, string>, json?: unknown, form?: Record<string, string>, texto?: string, cuerpo?: FormData}} [opciones]
   * @returns {Promise<Respuesta>}
   */
  async pedir(metodo, ruta, opciones = {}) {
    /** @type {Record<string, string>} */
    const cabeceras = { pragma: 'no-cache', 'cache-control': 'no-cache', ...opciones.cabeceras };
    let body;
    if (opciones.json !== undefined) {
      body = JSON.stringify(opciones.json);
      cabeceras['Content-type'] ??= 'application/json; charset=UTF-8';
    } else if (opciones.form) {
      body = new URLSearchParams(opciones.form).toString();
      cabeceras['Content-Type'] = 'application/x-www-form-urlencoded; charset=UTF-8';
    } else if (opciones.texto !== undefined) {
      body = opciones.texto;
      cabeceras['Content-type'] ??= 'text/plain; charset=UTF-8';
    } else if (opciones.cuerpo !== undefined) {
      body = opciones.cuerpo;
    }
    if (this.jar.size) cabeceras.cookie = [...this.jar].map(([k, v]) => `${k}=${v}`).join('; ');
    const res = await fetch(this.base + ruta, {
      method: metodo,
      headers: cabeceras,
      body,
      redirect: 'manual',
    });
    const cookies = res.headers.getSetCookie();
    for (const c of cookies) {
      const [par, ...atributos] = c.split(';');
      const [nombre, ...valor] = par.split('=');
      const borrar = atributos.some((a) => /^\s*max-age=0\s*$/i.test(a));
      if (borrar) this.jar.delete(nombre.trim());
      else this.jar.set(nombre.trim(), valor.join('='));
    }
    const texto = await res.text();
    const tipo = res.headers.get('content-type') ?? '';
    let json;
    if (tipo.startsWith('application/json')) json = JSON.parse(texto);
    return { status: res.status, tipo, texto, json, cookies };
  }

  /**
   * Signs in with a password; `opciones` adds remember-me, a two-step code or another locale.
   * @param {string} email
   * @param {{clave?: string, recordar?: boolean, otp?: string, locale?: string}} [opciones]
   */
  identificarse(email, opciones = {}) {
    /** @type {Record<string, string>} */
    const cabeceras = {
      Accept: 'application/json',
      'Content-type': 'application/json; charset=UTF-8',
      Authorization: basic(email, opciones.clave ?? 'demo'),
      RM: String(opciones.recordar ?? false),
      Locale: opciones.locale ?? 'es_ES',
      programaCliente: PROGRAMA,
    };
    if (opciones.otp !== undefined) cabeceras.OTP = opciones.otp;
    return this.pedir('POST', '/auth/rest/auth/identificarse', { cabeceras });
  }

  /** @param {string} yqid @param {string} rmt @param {string} [locale] */
  restaurar(yqid, rmt, locale = 'es') {
    return this.pedir('POST', '/auth/rest/auth/restaurar', {
      cabeceras: { Accept: 'application/json', Locale: locale, programaCliente: PROGRAMA },
      json: { yqid, rmt },
    });
  }

  /** @param {string} ruta */
  core(ruta, metodo = 'GET', opciones = {}) {
    return this.pedir(metodo, `/QuorviaWeb/restkelo/core${ruta}`, opciones);
  }

  /** A test control. @param {string} ruta @param {unknown} [cuerpo] */
  control(ruta, cuerpo, metodo = cuerpo === undefined ? 'GET' : 'POST') {
    return this.pedir(metodo, `/__sim${ruta}`, cuerpo === undefined ? {} : { json: cuerpo });
  }
}
