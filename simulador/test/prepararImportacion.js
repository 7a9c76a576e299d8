// An import made ready over HTTP as the wizard does it: created for its kind, its rows uploaded as a
// semicolon file, then its assignments saved.

import { expect } from 'vitest';

/**
 * Each assignment is [field, kind, column or fixed value, key field of a look-up, unit of a duration].
 * @param {import('./ClienteHttp.js').ClienteHttp} cliente @param {string} tipo
 * @param {string[][]} filas the header first @param {any[][]} asignaciones
 * @returns {Promise<number>} the import's id
 */
export async function prepararImportacion(cliente, tipo, filas, asignaciones) {
  const nueva = await cliente.core(`/importacion/${tipo}`, 'POST', { texto: 'datos.txt' });
  expect(nueva.status).toBe(200);
  const importacion = { ...nueva.json, separador: 'PUNTO_Y_COMA' };
  await cliente.core('/importacion', 'PUT', { json: importacion });
  const form = new FormData();
  form.append('idImportacion', String(importacion.idImportacion));
  form.append('content', new Blob([filas.map((f) => f.join(';')).join('\r\n')]), 'datos.txt');
  expect((await cliente.pedir('POST', '/QuorviaWeb/uploadImportacion', { cuerpo: form })).status).toBe(200);
  await cliente.core('/importacion', 'PUT', { json: { ...importacion, estado: 'SUBIDO' } });
  const id = /** @type {number} */ (importacion.idImportacion);
  const lista = asignaciones.map(([campo, t, valor, campoTabla, unidad], posicion) => ({
    idcampo: 0,
    idImportacion: id,
    campo,
    tipo: t,
    valor,
    posicion,
    ...(campoTabla ? { tabla: 'x', campoTabla } : {}),
    ...(unidad ? { unidad } : {}),
  }));
  expect((await cliente.core(`/importacionAsignacion/${id}`, 'PUT', { json: lista })).status).toBe(200);
  return id;
}
