// The expense service "/QuorviaWeb/restkelo/gastos": configuration, approval chain and expense types,
// the user's pending tasks, notes with their lines, state changes along the chain, the people of each
// note's steps and the expenses charged to a budget. Only users with the expense module reach it; the
// rules are in lib/Gastos.js.

import { Enrutador } from '../lib/Enrutador.js';
import { esFechaReal } from '../lib/Gastos.js';
import { cuerpoJson, parametroBooleano, parametroEntero } from '../lib/peticion.js';
import { copia } from '../lib/copia.js';
import { cambios, publicar } from '../lib/publicar.js';
import { bool, datosNoValidos, json, jsonOpcional } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** @param {Contexto} ctx @returns {import('../lib/Gastos.js').Gastos} */
const reglasGastos = (ctx) => /** @type {any} */ (ctx.estado).reglasGastos;

/** @param {Contexto} ctx */
const g = (ctx) => ctx.estado.gastos;
/** @param {Contexto} ctx */
const objeto = (ctx) => cuerpoJson(ctx.peticion, 'objeto');
/** @param {Contexto} ctx @param {string} nombre */
const entero = (ctx, nombre) => parametroEntero(ctx.peticion, nombre);

/** Every client reloads its notes and pending counts after a change of a note. @param {Contexto} ctx */
function notasCambiadas(ctx) {
  publicar(ctx, 'gastos/refreshNotasGastos');
  publicar(ctx, 'gastos/refreshTareasPendientes');
}

/** @param {Contexto} ctx */
function filtroNotas(ctx) {
  const q = ctx.peticion.query;
  const fecha = (/** @type {string} */ nombre) => {
    const valor = q.get(nombre);
    if (valor !== null && !esFechaReal(valor))
      throw datosNoValidos(`${nombre} debe ser una fecha yyyy-MM-dd`);
    return valor ?? undefined;
  };
  const numero = (/** @type {string} */ nombre) => {
    const valor = q.get(nombre) ?? '0';
    if (!/^\d+$/.test(valor)) throw datosNoValidos(`${nombre} debe ser un número entero`);
    return Number(valor);
  };
  return {
    idPersonal: numero('idPersonal'),
    fechaInicio: fecha('fechaInicio'),
    fechaFin: fecha('fechaFin'),
    estados: (q.get('estados') ?? '').split(',').filter(Boolean),
    descripcion: q.get('descripcion') ?? '',
    idCentroTrabajo: numero('idCentroTrabajo'),
    soloSiAccionRequerida: q.get('soloSiAccionRequerida') === 'true',
  };
}

/**
 * A configuration record changed whole by who may configure; the clients reload it. The change the
 * saving answers, if any, goes into the change log.
 * @param {(ctx: Contexto, cuerpo: any) => {tipoEntidad: string, idEntidad: number, antes?: unknown, despues?: unknown, nombre?: Record<string, unknown>} | void} guardar
 */
const configurar = (guardar) => (/** @type {Contexto} */ ctx) => {
  reglasGastos(ctx).exigirConfigurar(ctx.usuario);
  const cambio = guardar(ctx, objeto(ctx));
  if (cambio) cambios(ctx).anotar({ ...cambio, idPersonal: ctx.usuario.idPersonal });
  publicar(ctx, 'gastos/refreshConfiguracionGastos');
  return bool(true);
};

export function rutasGastos() {
  const modulo = { modulo: 'NOTA_GASTOS' };
  const r = reglasGastos;
  return new Enrutador('/QuorviaWeb/restkelo/gastos')
    .get('/configuracion', (/** @type {Contexto} */ ctx) => jsonOpcional(g(ctx).configuracion), modulo)
    .get('/equipo', (/** @type {Contexto} */ ctx) => jsonOpcional(g(ctx).equipo), modulo)
    .get('/tiposGasto', (/** @type {Contexto} */ ctx) => json(g(ctx).tiposGasto ?? []), modulo)
    .get(
      '/tareasGastosPendientes',
      (/** @type {Contexto} */ ctx) => json(r(ctx).tareasPendientes(ctx.usuario)),
      modulo,
    )
    .put(
      '/configuracion',
      configurar((ctx, c) => {
        const antes = copia(g(ctx).configuracion);
        const despues = Object.assign(g(ctx).configuracion, c);
        return {
          tipoEntidad: 'CONFIGURACION_NOTAS_GASTOS',
          idEntidad: despues.idConfiguracion,
          antes,
          despues: copia(despues),
        };
      }),
      modulo,
    )
    .put(
      '/equipo',
      configurar((ctx, e) => {
        g(ctx).equipo = { ...(g(ctx).equipo ?? {}), ...e };
      }),
      modulo,
    )
    .put(
      '/tiposGasto',
      configurar((ctx, tipo) => {
        const tipos = g(ctx).tiposGasto;
        const guardado = tipos.find((/** @type {any} */ t) => t.tipoGasto === tipo.tipoGasto);
        const antes = guardado ? copia(guardado) : undefined;
        let despues = guardado;
        if (guardado) Object.assign(guardado, tipo, { idTipoGrasto: guardado.idTipoGrasto });
        else {
          despues = {
            ...tipo,
            idTipoGrasto: Math.max(0, ...tipos.map((/** @type {any} */ t) => t.idTipoGrasto)) + 1,
          };
          tipos.push(despues);
        }
        return {
          tipoEntidad: 'TIPO_GASTO',
          idEntidad: despues.idTipoGrasto,
          antes,
          despues: copia(despues),
          nombre: { nombre: despues.tipoGasto },
        };
      }),
      modulo,
    )
    .get(
      '/notas',
      (/** @type {Contexto} */ ctx) => json(r(ctx).buscar(ctx.usuario, filtroNotas(ctx))),
      modulo,
    )
    .post(
      '/notas',
      (/** @type {Contexto} */ ctx) => {
        const nota = r(ctx).nuevaNota(ctx.usuario, objeto(ctx));
        notasCambiadas(ctx);
        return json(nota);
      },
      modulo,
    )
    .put(
      '/notas',
      (/** @type {Contexto} */ ctx) => {
        r(ctx).cambiarNota(ctx.usuario, objeto(ctx));
        notasCambiadas(ctx);
        return bool(true);
      },
      modulo,
    )
    .delete(
      '/notas',
      (/** @type {Contexto} */ ctx) => {
        r(ctx).eliminarNota(ctx.usuario, objeto(ctx));
        notasCambiadas(ctx);
        return bool(true);
      },
      modulo,
    )
    .put(
      '/notas/{id}/estado/{estado}',
      (/** @type {Contexto} */ ctx) => {
        const motivo = ctx.peticion.query.get('motivo') ?? '';
        const nota = r(ctx).cambiarEstado(ctx.usuario, entero(ctx, 'id'), ctx.peticion.params.estado, motivo);
        notasCambiadas(ctx);
        return json(nota);
      },
      modulo,
    )
    .get(
      '/notas/{id}/detalles',
      (/** @type {Contexto} */ ctx) =>
        json(r(ctx).detallesDe(r(ctx).notaLegible(ctx.usuario, entero(ctx, 'id')))),
      modulo,
    )
    .get(
      '/notas/{id}/responsables',
      (/** @type {Contexto} */ ctx) =>
        json(r(ctx).responsables(r(ctx).notaLegible(ctx.usuario, entero(ctx, 'id')))),
      modulo,
    )
    .post(
      '/detalles',
      (/** @type {Contexto} */ ctx) => {
        const detalle = r(ctx).nuevoDetalle(ctx.usuario, objeto(ctx));
        notasCambiadas(ctx);
        return json(detalle);
      },
      modulo,
    )
    .put(
      '/detalles',
      (/** @type {Contexto} */ ctx) => {
        r(ctx).cambiarDetalle(ctx.usuario, objeto(ctx));
        notasCambiadas(ctx);
        return bool(true);
      },
      modulo,
    )
    .delete(
      '/detalles',
      (/** @type {Contexto} */ ctx) => {
        r(ctx).eliminarDetalle(ctx.usuario, objeto(ctx));
        notasCambiadas(ctx);
        return bool(true);
      },
      modulo,
    )
    .get(
      '/getGastosPresupuesto/{id}/{repercutible}',
      (/** @type {Contexto} */ ctx) =>
        json(r(ctx).gastosPresupuesto(entero(ctx, 'id'), parametroBooleano(ctx.peticion, 'repercutible'))),
      modulo,
    );
}
