// What every kind's processing ends with: the refusal that names each faulty row, or the history
// entry the import leaves, which its undo reads back.

import { cambios } from './publicar.js';
import { datosNoValidos } from './respuestas.js';

/**
 * @param {import('./Simulador.js').Contexto} ctx @param {any} importacion
 * @param {unknown[]} datos what the import created (and, for time sheets, what it added to)
 */
export function registrarImportacion(ctx, importacion, datos) {
  const registro = cambios(ctx);
  registro.importaciones.set(importacion.tipo, [
    ...(registro.importaciones.get(importacion.tipo) ?? []),
    {
      id: registro.siguiente++,
      instante: registro.instante(),
      idPersonal: ctx.usuario.idPersonal,
      operacion: 'IMPORT',
      idEntidad: importacion.idImportacion,
      datosJson: JSON.stringify(datos),
      contexto: JSON.stringify({ archivo: importacion.nombreArchivo }),
    },
  ]);
}

/** The refusal of a whole file, naming its faulty rows in order (the first twenty). @param {string[]} errores */
export function rechazoFilas(errores) {
  const ordenados = [...errores].sort((a, b) => Number(/\d+/.exec(a)?.[0]) - Number(/\d+/.exec(b)?.[0]));
  const mas = ordenados.length > 20 ? `\n… y ${ordenados.length - 20} filas más` : '';
  return datosNoValidos(`No se ha importado nada:\n${ordenados.slice(0, 20).join('\n')}${mas}`);
}
