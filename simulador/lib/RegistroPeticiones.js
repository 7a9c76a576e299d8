// The log of every request the client made, for the tests to read. Secrets never enter it:
// credentials, passwords, remember-me tokens, yqid, tickets and two-step codes are masked
// before an entry is stored.

import { URLSearchParams } from 'node:url';

const OCULTO = '***';
const MAXIMO_ENTRADAS = 5000;

/** Headers whose whole value is a secret. */
const CABECERAS_SECRETAS = new Set(['otp', 'rmt', 'yqid', 'ticket', 'proxy-authorization']);
/** Fields of JSON and form bodies, and query parameters, whose value is a secret. */
const CAMPOS_SECRETOS = new Set([
  'clave',
  'claveactual',
  'password',
  'rmt',
  'yqid',
  'ticket',
  'otp',
  'secreto',
  'client_secret',
]);
/** Paths whose `codigo` field is a two-step code rather than a record code. */
const RUTA_CON_CODIGO_SECRETO = /\/segundoFactor\b/;
/** Path segments that are secrets themselves: the sign-on state of the provider pages, upload tokens. */
const RUTA_SECRETA = /^(\/sso\/|.*\/qr\/(?:estado|download|upload)\/)([^/]+)/;

/**
 * @typedef {object} EntradaRegistro
 * @property {number} n
 * @property {string} instante
 * @property {string} metodo
 * @property {string} ruta
 * @property {Record<string, string>} query
 * @property {Record<string, string>} cabeceras
 * @property {unknown} cuerpo
 * @property {number} [status]
 */

/** @param {string} campo @param {string} ruta */
function esCampoSecreto(campo, ruta) {
  const nombre = campo.toLowerCase();
  return CAMPOS_SECRETOS.has(nombre) || (nombre === 'codigo' && RUTA_CON_CODIGO_SECRETO.test(ruta));
}

/** @param {unknown} valor @param {string} ruta @returns {unknown} */
function enmascararValor(valor, ruta) {
  if (Array.isArray(valor)) return valor.map((v) => enmascararValor(v, ruta));
  if (valor && typeof valor === 'object') {
    return Object.fromEntries(
      Object.entries(valor).map(([k, v]) => [k, esCampoSecreto(k, ruta) ? OCULTO : enmascararValor(v, ruta)]),
    );
  }
  return valor;
}

/** Authorization keeps its scheme and, for Basic, the user part as sent (the support form included), which is no secret. */
function enmascararAutorizacion(/** @type {string} */ valor) {
  const [esquema, credencial = ''] = valor.split(/\s+/, 2);
  if (esquema.toLowerCase() !== 'basic') return `${esquema} ${OCULTO}`;
  const textoCredencial = Buffer.from(credencial, 'base64').toString('latin1');
  const separador = textoCredencial.startsWith(':')
    ? textoCredencial.indexOf(':', 1)
    : textoCredencial.indexOf(':');
  const usuario = separador >= 0 ? textoCredencial.slice(0, separador) : '';
  return `Basic ${OCULTO} (usuario: ${usuario})`;
}

/** Cookies known to be preferences keep their value; any other may be a credential. */
const COOKIES_VISIBLES = new Set(['language', 'qv_language']);

function enmascararCookies(/** @type {string} */ valor) {
  return valor
    .split(';')
    .map((par) => par.trim())
    .filter(Boolean)
    .map((par) => {
      const nombre = par.split('=')[0];
      return COOKIES_VISIBLES.has(nombre) ? par : `${nombre}=${OCULTO}`;
    })
    .join('; ');
}

/** @param {Record<string, string | string[] | undefined>} cabeceras */
export function enmascararCabeceras(cabeceras) {
  /** @type {Record<string, string>} */
  const resultado = {};
  for (const [nombre, bruto] of Object.entries(cabeceras)) {
    if (bruto === undefined) continue;
    const valor = Array.isArray(bruto) ? bruto.join(', ') : bruto;
    const clave = nombre.toLowerCase();
    if (clave === 'authorization') resultado[clave] = enmascararAutorizacion(valor);
    else if (clave === 'cookie') resultado[clave] = enmascararCookies(valor);
    else resultado[clave] = CABECERAS_SECRETAS.has(clave) ? OCULTO : valor;
  }
  return resultado;
}

/** @param {string} ruta */
export function enmascararRuta(ruta) {
  return ruta.replace(RUTA_SECRETA, `$1${OCULTO}`);
}

/** @param {URLSearchParams} parametros @param {string} ruta */
export function enmascararQuery(parametros, ruta) {
  /** @type {Record<string, string>} */
  const resultado = {};
  for (const [k, v] of parametros) resultado[k] = esCampoSecreto(k, ruta) ? OCULTO : v;
  return resultado;
}

/** @param {unknown} cuerpo @param {string} ruta */
export function enmascararCuerpo(cuerpo, ruta) {
  if (cuerpo instanceof URLSearchParams) return enmascararQuery(cuerpo, ruta);
  // A binary body (a file upload) is kept as its size: walked as an object it would become one field per byte.
  if (Buffer.isBuffer(cuerpo)) return `(${cuerpo.length} bytes)`;
  return enmascararValor(cuerpo, ruta);
}

export class RegistroPeticiones {
  constructor() {
    /** @type {EntradaRegistro[]} */
    this.entradas = [];
    this.siguiente = 1;
    this.descartadas = 0;
  }

  /**
   * @param {{instante: number, metodo: string, ruta: string, query: URLSearchParams,
   *   cabeceras: Record<string, string | string[] | undefined>, cuerpo: unknown}} peticion
   * @returns {EntradaRegistro} the stored entry, to which the status is added once answered
   */
  anotar(peticion) {
    const entrada = {
      n: this.siguiente++,
      instante: new Date(peticion.instante).toISOString(),
      metodo: peticion.metodo,
      ruta: enmascararRuta(peticion.ruta),
      query: enmascararQuery(peticion.query, peticion.ruta),
      cabeceras: enmascararCabeceras(peticion.cabeceras),
      cuerpo: enmascararCuerpo(peticion.cuerpo, peticion.ruta),
    };
    this.entradas.push(entrada);
    if (this.entradas.length > MAXIMO_ENTRADAS) {
      this.entradas.shift();
      this.descartadas++;
    }
    return entrada;
  }

  /** @param {number} [desde] entries numbered above this one */
  leer(desde = 0) {
    return { descartadas: this.descartadas, peticiones: this.entradas.filter((e) => e.n > desde) };
  }

  vaciar() {
    this.entradas = [];
    this.descartadas = 0;
  }
}
