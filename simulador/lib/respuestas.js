// Answers of the stand-in server, one helper per response kind the client asks for.

/** Result codes of the service (100 success, 200 and up errors). */
export const Codigo = Object.freeze({
  OK: 100,
  ERROR: 200,
  ERROR_PERMISOS: 201,
  ERROR_SESION: 202,
  ERROR_INTERNO: 205,
  ERROR_DATOS: 206,
  ERROR_LOGICA: 207,
  ERROR_CONFLICTO: 218,
  ERROR_OTRA_SESION: 212,
  ERROR_SESION_BLOQUEADA: 213,
  ERROR_SEGUNDO_FACTOR: 220,
});

/** HTTP status that goes with each error code; any code not listed travels as 500. */
const STATUS_DE_CODIGO = new Map(
  /** @type {[number, number][]} */ ([
    [Codigo.ERROR_PERMISOS, 403],
    [Codigo.ERROR_SESION, 401],
    [Codigo.ERROR_OTRA_SESION, 401],
    [Codigo.ERROR_SESION_BLOQUEADA, 401],
    [Codigo.ERROR_SEGUNDO_FACTOR, 401],
    [Codigo.ERROR_DATOS, 400],
    [Codigo.ERROR_LOGICA, 409],
    [Codigo.ERROR_CONFLICTO, 409],
  ]),
);

/**
 * @typedef {object} Respuesta
 * @property {number} status
 * @property {Record<string, string>} cabeceras
 * @property {string | Buffer | undefined} cuerpo
 * @property {Flujo} [flujo] a body sent in pieces instead of `cuerpo`
 */

/**
 * @typedef {object} Flujo
 * @property {Buffer[]} piezas
 * @property {number} pausaMs between two pieces
 * @property {boolean} cortar the connection is dropped after the last piece, the body left unended
 */

/** A refusal that the server answers with its error record {codigo, mensaje}. */
export class ErrorServidor extends Error {
  /**
   * @param {number} codigo
   * @param {string} mensaje
   * @param {number} [status] HTTP status; by default the one that goes with the code
   */
  constructor(codigo, mensaje, status) {
    super(mensaje);
    this.codigo = codigo;
    this.status = status ?? STATUS_DE_CODIGO.get(codigo) ?? 500;
  }
}

const TEXTO = 'text/plain; charset=UTF-8';

/**
 * @param {number} status
 * @param {string} tipo
 * @param {string | Buffer | undefined} cuerpo
 * @returns {Respuesta}
 */
function respuesta(status, tipo, cuerpo) {
  return { status, cabeceras: tipo ? { 'Content-Type': tipo } : {}, cuerpo };
}

/** @param {unknown} valor @returns {Respuesta} */
export const json = (valor) => respuesta(200, 'application/json; charset=UTF-8', JSON.stringify(valor));
/** @param {string} valor @returns {Respuesta} */
export const texto = (valor) => respuesta(200, TEXTO, valor);
/** @param {boolean} valor @returns {Respuesta} */
export const bool = (valor) => respuesta(200, TEXTO, valor ? 'true' : 'false');
/** @param {number} valor @returns {Respuesta} */
export const entero = (valor) => respuesta(200, TEXTO, String(Math.trunc(valor)));
/** @returns {Respuesta} */
export const nada = () => respuesta(204, '', undefined);
/** @param {string} cuerpo @param {number} [status] @returns {Respuesta} */
export const html = (cuerpo, status = 200) => respuesta(status, 'text/html; charset=UTF-8', cuerpo);
/** @param {Buffer | string} cuerpo @param {string} tipo @returns {Respuesta} */
export const archivo = (cuerpo, tipo) => respuesta(200, tipo, cuerpo);

/** A JSON answer that may be absent: nothing (204) when there is no value. */
export const jsonOpcional = (/** @type {unknown} */ valor) => (valor == null ? nada() : json(valor));

/** @param {ErrorServidor} error @returns {Respuesta} */
export function registroError(error) {
  return respuesta(
    error.status,
    'application/json; charset=UTF-8',
    JSON.stringify({ codigo: error.codigo, mensaje: error.message }),
  );
}

/** Shortcut for the most common refusal: invalid or inconsistent data. */
export function datosNoValidos(/** @type {string} */ mensaje) {
  return new ErrorServidor(Codigo.ERROR_DATOS, mensaje);
}

export function sinPermiso(mensaje = 'No tiene permiso para realizar esta operación') {
  return new ErrorServidor(Codigo.ERROR_PERMISOS, mensaje);
}
