// Reading every part of a multipart form body: its fields and its files.

import { cabecera } from './peticion.js';
import { datosNoValidos } from './respuestas.js';

/**
 * @typedef {object} ParteFormulario
 * @property {string} nombre the part's name
 * @property {string | undefined} archivo the file name, for a file part
 * @property {Buffer} datos
 */

/** @param {import('./peticion.js').Peticion} peticion @returns {ParteFormulario[]} */
export function partesFormulario(peticion) {
  const limite = /boundary=(?:"([^"]+)"|([^;]+))/.exec(cabecera(peticion, 'content-type') ?? '');
  const cuerpo = peticion.cuerpo;
  if (peticion.tipo !== 'multipart/form-data' || !limite || !Buffer.isBuffer(cuerpo))
    throw datosNoValidos('Se esperaba un formulario multipart');
  const separador = Buffer.from(`--${limite[1] ?? limite[2]}`);
  /** @type {ParteFormulario[]} */
  const partes = [];
  let inicio = cuerpo.indexOf(separador);
  while (inicio >= 0) {
    const despues = inicio + separador.length;
    if (cuerpo.subarray(despues, despues + 2).toString() === '--') break;
    const finCabeceras = cuerpo.indexOf('\r\n\r\n', despues);
    const siguiente = cuerpo.indexOf(Buffer.concat([Buffer.from('\r\n'), separador]), finCabeceras);
    if (finCabeceras < 0 || siguiente < 0) throw datosNoValidos('Formulario multipart incompleto');
    const cabeceras = cuerpo.subarray(despues, finCabeceras).toString('utf8');
    const nombre = /[; ]name="([^"]*)"/.exec(cabeceras)?.[1] ?? '';
    const archivo = /filename="([^"]*)"/.exec(cabeceras)?.[1];
    partes.push({ nombre, archivo, datos: cuerpo.subarray(finCabeceras + 4, siguiente) });
    inicio = siguiente + 2;
  }
  return partes;
}
