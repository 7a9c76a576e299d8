// Uploads from a phone: a signed-in user asks for a one-time token, a phone opens the page of that
// token (the QR code's address) and sends a file, and the user's program polls the state and then
// downloads the file once. Only digests of the tokens are kept.

import { createHash, randomBytes } from 'node:crypto';

/** How long a token waits for its upload and download. */
const VIDA_MS = 10 * 60_000;
/** The largest file a phone may send. */
export const MAXIMO_BYTES = 8 * 1024 * 1024;

/** @param {string} token */
const digerir = (token) => createHash('sha256').update(token).digest('hex');

/**
 * @typedef {object} ArchivoSubido
 * @property {Buffer} cuerpo
 * @property {string} tipo
 * @property {string} nombre
 */

export class SubidasQR {
  /** @param {import('./Reloj.js').Reloj} reloj */
  constructor(reloj) {
    this.reloj = reloj;
    /** @type {Map<string, {idPersonal: number, expira: number, archivo: ArchivoSubido | null}>} */
    this.subidas = new Map();
  }

  /** A new token for the user. @param {number} idPersonal */
  preparar(idPersonal) {
    const token = randomBytes(24).toString('base64url');
    this.subidas.set(digerir(token), { idPersonal, expira: this.reloj.ahora() + VIDA_MS, archivo: null });
    return token;
  }

  /** The pending upload of a token, when it is current. @param {string} token */
  buscar(token) {
    const subida = this.subidas.get(digerir(token));
    if (!subida) return undefined;
    if (subida.expira < this.reloj.ahora()) {
      this.subidas.delete(digerir(token));
      return undefined;
    }
    return subida;
  }

  /** The phone's file; a token takes one file. @param {string} token @param {ArchivoSubido} archivo */
  recibir(token, archivo) {
    const subida = this.buscar(token);
    if (!subida || subida.archivo) return false;
    subida.archivo = archivo;
    return true;
  }

  /** The user's download: the file once, after which the token is spent. @param {string} token @param {number} idPersonal */
  entregar(token, idPersonal) {
    const subida = this.buscar(token);
    if (!subida?.archivo || subida.idPersonal !== idPersonal) return undefined;
    this.subidas.delete(digerir(token));
    return subida.archivo;
  }
}
