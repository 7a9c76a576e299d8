// Time-based one-time codes (RFC 6238 over RFC 4226: HMAC-SHA1, 30-second steps, 6 digits),
// with the shared secret in Base32 as authenticator apps take it.

import { createHmac } from 'node:crypto';

const ALFABETO = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ234567';
export const PASO_MS = 30_000;

/** @param {string} texto Base32 text (blanks and padding ignored, any case) @returns {Buffer} */
export function decodificarBase32(texto) {
  const limpio = texto.replace(/[\s=]/g, '').toUpperCase();
  const bytes = [];
  let acumulado = 0;
  let bits = 0;
  for (const letra of limpio) {
    const valor = ALFABETO.indexOf(letra);
    if (valor < 0) throw new Error('Secreto Base32 no válido');
    acumulado = (acumulado << 5) | valor;
    bits += 5;
    if (bits >= 8) {
      bits -= 8;
      bytes.push((acumulado >>> bits) & 0xff);
    }
  }
  return Buffer.from(bytes);
}

/**
 * The code of one time step.
 * @param {string} secreto Base32
 * @param {number} paso the step number (time / 30 s)
 */
export function codigoDePaso(secreto, paso) {
  const contador = Buffer.alloc(8);
  contador.writeBigUInt64BE(BigInt(paso));
  const hmac = createHmac('sha1', decodificarBase32(secreto)).update(contador).digest();
  const desplazamiento = hmac[hmac.length - 1] & 0x0f;
  const numero = (hmac.readUInt32BE(desplazamiento) & 0x7fffffff) % 1_000_000;
  return String(numero).padStart(6, '0');
}

/** @param {number} ms */
export const pasoDe = (ms) => Math.floor(ms / PASO_MS);

/** The code an authenticator shows at the given instant. */
export function codigoTotp(/** @type {string} */ secreto, /** @type {number} */ ms) {
  return codigoDePaso(secreto, pasoDe(ms));
}

/**
 * Checks a code against the step of the instant and its two neighbours (clock drift).
 * @returns {number | null} the step the code belongs to, or null when it matches none
 */
export function pasoDeCodigo(
  /** @type {string} */ secreto,
  /** @type {string} */ codigo,
  /** @type {number} */ ms,
) {
  if (!/^\d{6}$/.test(codigo)) return null;
  const actual = pasoDe(ms);
  for (const paso of [actual - 1, actual, actual + 1]) {
    if (codigoDePaso(secreto, paso) === codigo) return paso;
  }
  return null;
}
