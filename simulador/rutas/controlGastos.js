// Test controls of the expense notes, under "/__sim/gastos": a note placed in the state and with the
// fields given, with no rule checked, as if its last step had just been taken (its undo window opens
// now), so that a test reaches any point of the approval chain at once.

import { Enrutador } from '../lib/Enrutador.js';
import { ESTADOS } from '../lib/Gastos.js';
import { datosNoValidos, json } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** @param {Contexto} ctx */
function colocarNota(ctx) {
  const d = /** @type {any} */ (ctx.peticion.cuerpo);
  if (!d || !Number.isInteger(d.idNotaGastos)) throw datosNoValidos('Una nota es {idNotaGastos, …campos}');
  if (d.estado !== undefined && !ESTADOS.includes(d.estado))
    throw datosNoValidos(`Estado desconocido: ${d.estado}`);
  const reglas = /** @type {import('../lib/Gastos.js').Gastos} */ (
    /** @type {any} */ (ctx.estado).reglasGastos
  );
  const nota = reglas.nota(d.idNotaGastos);
  Object.assign(nota, d);
  reglas.recalcular(nota);
  reglas.instantesEstado.set(nota.idNotaGastos, ctx.sim.reloj.ahora());
  return json(nota);
}

export function rutasControlGastos() {
  return new Enrutador('/__sim/gastos').post('/nota', colocarNota, { publica: true });
}
