// Reads of the expense service "/QuorviaWeb/restkelo/gastos" that the store's full load makes:
// configuration, approval chain, expense types and the user's pending tasks, counted from the
// notes and the chain as the server resolves it.

import { Enrutador } from '../lib/Enrutador.js';
import { json, jsonOpcional } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** The step waiting in each state, with the chain's fields for it. */
const PASOS = /** @type {Record<string, {tipo: string, id: string}>} */ ({
  ENVIADO: { tipo: 'tipoValidador', id: 'idValidador' },
  VALIDADO: { tipo: 'tipoAutorizador', id: 'idAutorizador' },
  AUTORIZADO: { tipo: 'tipoLiquidador', id: 'idLiquidador' },
});
/** States in which the note waits for its employee. */
const ESPERAN_AL_EMPLEADO = new Set(['RECHAZADA_VALIDACION', 'RECHAZADA_AUTORIZACION', 'LIQUIDADO']);

/**
 * Who must act on a note now: a named person, or the employee's supervisor; the kinds tied to
 * cost centres resolve to nobody here (the demo notes carry no lines).
 * @param {Contexto} ctx
 * @param {any} nota
 */
function responsableActual(ctx, nota) {
  const paso = PASOS[nota.estado];
  const equipo = ctx.estado.gastos.equipo;
  if (!paso || !equipo) return 0;
  if (equipo[paso.tipo] === 'USUARIO') return equipo[paso.id];
  if (equipo[paso.tipo] === 'SUPERVISOR_USUARIO') return ctx.estado.persona(nota.idPersonal)?.supervisor ?? 0;
  return 0;
}

/** @param {Contexto} ctx */
function tareasPendientes(ctx) {
  const yo = ctx.usuario.idPersonal;
  const notas = ctx.estado.gastos.notas ?? [];
  return json({
    notasPendientesUsuario: notas.filter(
      (/** @type {any} */ n) => n.idPersonal === yo && ESPERAN_AL_EMPLEADO.has(n.estado),
    ).length,
    notasPendientesResponsable: notas.filter((/** @type {any} */ n) => responsableActual(ctx, n) === yo)
      .length,
  });
}

export function rutasGastos() {
  const modulo = { modulo: 'NOTA_GASTOS' };
  const g = (/** @type {Contexto} */ ctx) => ctx.estado.gastos;
  return new Enrutador('/QuorviaWeb/restkelo/gastos')
    .get('/configuracion', (/** @type {Contexto} */ ctx) => jsonOpcional(g(ctx).configuracion), modulo)
    .get('/equipo', (/** @type {Contexto} */ ctx) => jsonOpcional(g(ctx).equipo), modulo)
    .get('/tiposGasto', (/** @type {Contexto} */ ctx) => json(g(ctx).tiposGasto ?? []), modulo)
    .get('/tareasGastosPendientes', tareasPendientes, modulo);
}
