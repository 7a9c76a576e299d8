// The dated history of the fields whose changes take effect from a day the client chooses: a person's
// rate, profile, work centre and department, and a profile's rate. Kept beside the simulator's state
// (a reset starts a new state, and so new histories); a field never changed answers one entry, its
// current value from the day the record began.

/** @typedef {{fecha: string, valor: number}} Entrada */

/** @type {WeakMap<object, Map<string, Entrada[]>>} */
const porEstado = new WeakMap();

/** @param {object} estado */
function historicosDe(estado) {
  let mapa = porEstado.get(estado);
  if (!mapa) porEstado.set(estado, (mapa = new Map()));
  return mapa;
}

/**
 * Records a change of `campo` of record `id` from `fecha` on; an entry already on that day is replaced.
 * @param {object} estado @param {string} clave kind and field, e.g. "personal.tarifa"
 * @param {number} id @param {{antes: number, despues: number, fecha: string, desde: string}} cambio
 */
export function anotarHistorico(estado, clave, id, { antes, despues, fecha, desde }) {
  if (antes === despues) return;
  const mapa = historicosDe(estado);
  const k = `${clave}/${id}`;
  const lista = mapa.get(k) ?? [{ fecha: desde, valor: antes }];
  const resto = lista.filter((e) => e.fecha < fecha);
  mapa.set(k, [...resto, { fecha, valor: despues }]);
}

/**
 * The entries, oldest first.
 * @param {object} estado @param {string} clave @param {number} id @param {number} actual @param {string} desde
 * @returns {Entrada[]}
 */
export function historico(estado, clave, id, actual, desde) {
  return historicosDe(estado).get(`${clave}/${id}`) ?? [{ fecha: desde, valor: actual }];
}
