// Reads of the time-sheet service "/QuorviaWeb/restkelo/pts" that the store's full load makes:
// configuration, clients and their groups, cost centres (all, visible, assigned), activities,
// department activities, tags and their groups. Only users with the time-sheet module reach it.

import { Enrutador } from '../lib/Enrutador.js';
import { EstadoSimulador } from '../lib/EstadoSimulador.js';
import { parametroBooleano } from '../lib/peticion.js';
import { json } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** Whoever supervises or manages cost centres sees them all. @param {Contexto} ctx */
function veTodo(ctx) {
  const { estado, usuario } = ctx;
  return (
    EstadoSimulador.rolCumple(usuario.rol, 'G_ADMIN') ||
    estado.tienePermiso(usuario, 'PT_CENTRO_COSTE') ||
    estado.tienePermiso(usuario, 'PT_CORREGIR_PARTES')
  );
}

/** The cost centres of the user's teams. @param {Contexto} ctx @returns {Set<number>} */
function asignados(ctx) {
  return new Set(
    ctx.estado.tiempos.equipos
      .filter((/** @type {any} */ m) => m.idPersonal === ctx.usuario.idPersonal)
      .map((/** @type {any} */ m) => m.idCentroCoste),
  );
}

/** Those of the teams, plus those of the departments the user leads. @param {Contexto} ctx @returns {Set<number>} */
function visibles(ctx) {
  const { estado, usuario } = ctx;
  const todos = estado.tiempos.centrosCoste;
  if (veTodo(ctx)) return new Set(todos.map((/** @type {any} */ c) => c.idCentroCoste));
  const departamentos = new Set();
  for (const d of estado.organizacion.departamentos) {
    if (d.responsable === usuario.idPersonal)
      for (const id of estado.arbolDepartamento(d.idDepartamento)) departamentos.add(id);
  }
  const resultado = asignados(ctx);
  for (const c of todos) if (departamentos.has(c.idDepartamento)) resultado.add(c.idCentroCoste);
  return resultado;
}

/** @param {Contexto} ctx @param {Set<number>} ids */
function centros(ctx, ids) {
  const incluirCerrados = parametroBooleano(ctx.peticion, 'incluirCerrados');
  return ctx.estado.tiempos.centrosCoste.filter(
    (/** @type {any} */ c) => ids.has(c.idCentroCoste) && (incluirCerrados || !c.cerrado),
  );
}

/** @param {Contexto} ctx @param {Set<number>} ids */
function clientesDe(ctx, ids) {
  const clientes = new Set(
    ctx.estado.tiempos.centrosCoste
      .filter((/** @type {any} */ c) => ids.has(c.idCentroCoste) && c.idCliente > 0)
      .map((/** @type {any} */ c) => c.idCliente),
  );
  return [...clientes];
}

export function rutasTiempos() {
  const t = (/** @type {Contexto} */ ctx) => ctx.estado.tiempos;
  const modulo = { modulo: 'PARTE_TIEMPOS' };
  return new Enrutador('/QuorviaWeb/restkelo/pts')
    .get('/configuracionTiempos', (/** @type {Contexto} */ ctx) => json(t(ctx).configuracion), modulo)
    .get('/grupo', (/** @type {Contexto} */ ctx) => json(t(ctx).grupos), modulo)
    .get('/cliente', (/** @type {Contexto} */ ctx) => json(t(ctx).clientes), modulo)
    .get(
      '/clienteVisible',
      (/** @type {Contexto} */ ctx) =>
        json(
          veTodo(ctx)
            ? t(ctx).clientes.map((/** @type {any} */ c) => c.idCliente)
            : clientesDe(ctx, visibles(ctx)),
        ),
      modulo,
    )
    .get('/clienteAsignado', (/** @type {Contexto} */ ctx) => json(clientesDe(ctx, asignados(ctx))), modulo)
    .get(
      '/centrocoste/{incluirCerrados}',
      (/** @type {Contexto} */ ctx) => json(centros(ctx, visibles(ctx))),
      modulo,
    )
    .get(
      '/centrocosteVisible/{incluirCerrados}',
      (/** @type {Contexto} */ ctx) =>
        json(centros(ctx, visibles(ctx)).map((/** @type {any} */ c) => c.idCentroCoste)),
      modulo,
    )
    .get(
      '/centrocosteAsignado/{incluirCerrados}',
      (/** @type {Contexto} */ ctx) =>
        json(centros(ctx, asignados(ctx)).map((/** @type {any} */ c) => c.idCentroCoste)),
      modulo,
    )
    .get(
      '/actividad/{marca}',
      (/** @type {Contexto} */ ctx) => {
        parametroBooleano(ctx.peticion, 'marca');
        return json(t(ctx).actividades);
      },
      modulo,
    )
    .get(
      '/actividadDepartamento',
      (/** @type {Contexto} */ ctx) => json(t(ctx).actividadesDepartamento),
      modulo,
    )
    .get('/etiqueta', (/** @type {Contexto} */ ctx) => json(t(ctx).etiquetas), modulo)
    .get('/grupoActividad', (/** @type {Contexto} */ ctx) => json(t(ctx).gruposActividad), modulo)
    .get('/grupoEtiqueta', (/** @type {Contexto} */ ctx) => json(t(ctx).gruposEtiqueta), modulo);
}
