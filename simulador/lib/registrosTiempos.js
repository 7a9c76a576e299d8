// What the time-sheet service does around each write of a client, activity or cost centre: the
// record's extra values are checked against its kind's definitions, and the change goes to the log.

import { comprobarPropiedadesExtra } from './camposExtra.js';
import { copia } from './copia.js';
import { cambios } from './publicar.js';

/** @typedef {import('./Simulador.js').Contexto} Contexto */

/**
 * Refuses extra values that do not fit the kind's definitions; nothing is stored then.
 * @param {Contexto} ctx @param {any} datos @param {string} tipoEntidad
 */
export function comprobarExtra(ctx, datos, tipoEntidad) {
  if ('propiedadesExtra' in datos)
    comprobarPropiedadesExtra(
      datos.propiedadesExtra,
      tipoEntidad,
      /** @type {any[]} */ (ctx.estado.organizacion.camposExtra),
    );
}

/**
 * Logs a record's creation (no `antes`), change or deletion (no `despues`), named by its name.
 * @param {Contexto} ctx @param {string} tipoEntidad @param {number} idEntidad @param {any} antes @param {any} despues
 */
export function anotarRegistro(ctx, tipoEntidad, idEntidad, antes, despues) {
  cambios(ctx).anotar({
    tipoEntidad,
    idEntidad,
    idPersonal: ctx.usuario.idPersonal,
    antes: antes ? conExtraAbierto(antes) : undefined,
    despues: despues ? conExtraAbierto(despues) : undefined,
    nombre: { nombre: (despues ?? antes)?.nombre ?? '' },
  });
}

/** A copy whose extra values are an object, so that the log names each field that changed. @param {any} registro */
function conExtraAbierto(registro) {
  const abierto = copia(registro);
  if (typeof abierto.propiedadesExtra !== 'string' || !abierto.propiedadesExtra) return abierto;
  try {
    abierto.propiedadesExtra = JSON.parse(abierto.propiedadesExtra);
  } catch {
    // a text stored before its checks is logged as it is
  }
  return abierto;
}
