// A department's delegates ("/org/departamento/delegado/{id}[/{idPersonal}]"): the people who act for
// its person in charge. Anyone signed in reads them; ORG_CONFIGURACION adds and removes them. Kept
// beside the simulator's state, so a reset empties them.

import { Enrutador } from '../lib/Enrutador.js';
import { parametroEntero } from '../lib/peticion.js';
import { bool, datosNoValidos, json, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** @type {WeakMap<object, Map<number, number[]>>} */
const porEstado = new WeakMap();

/** @param {Contexto} ctx */
function delegados(ctx) {
  let mapa = porEstado.get(ctx.estado);
  if (!mapa) porEstado.set(ctx.estado, (mapa = new Map()));
  return mapa;
}

/** @param {Contexto} ctx */
function departamento(ctx) {
  const id = parametroEntero(ctx.peticion, 'id');
  if (!ctx.estado.organizacion.departamentos.some((/** @type {any} */ d) => d.idDepartamento === id))
    throw datosNoValidos(`No existe el departamento ${id}`);
  return id;
}

/** @param {Contexto} ctx */
function cambio(ctx) {
  if (!ctx.estado.tienePermiso(ctx.usuario, 'ORG_CONFIGURACION')) throw sinPermiso();
  const id = departamento(ctx);
  const idPersonal = parametroEntero(ctx.peticion, 'idPersonal');
  if (!ctx.estado.persona(idPersonal)) throw datosNoValidos(`No existe la persona ${idPersonal}`);
  return { id, idPersonal, actuales: delegados(ctx).get(id) ?? [] };
}

export function rutasDelegados() {
  return new Enrutador('/QuorviaWeb/restkelo/org')
    .get('/departamento/delegado/{id}', (/** @type {Contexto} */ ctx) =>
      json([...(delegados(ctx).get(departamento(ctx)) ?? [])]),
    )
    .post('/departamento/delegado/{id}/{idPersonal}', (/** @type {Contexto} */ ctx) => {
      const { id, idPersonal, actuales } = cambio(ctx);
      if (!actuales.includes(idPersonal)) delegados(ctx).set(id, [...actuales, idPersonal]);
      return bool(true);
    })
    .delete('/departamento/delegado/{id}/{idPersonal}', (/** @type {Contexto} */ ctx) => {
      const { id, idPersonal, actuales } = cambio(ctx);
      delegados(ctx).set(
        id,
        actuales.filter((p) => p !== idPersonal),
      );
      return bool(true);
    });
}
