// The audit-link service "/QuorviaWeb/restkelo/pavex2008": the progress of the audit engagement
// linked to a budget (references in total, done and verified). Only users whose time-sheet module
// has the audit-link feature reach it. The demo's open budget of the footbridge has an engagement;
// a test control sets the engagement of any budget and switches the company's module features.

import { Enrutador } from '../lib/Enrutador.js';
import { cuerpoJson, parametroEntero } from '../lib/peticion.js';
import { datosNoValidos, json, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** The engagements of each loaded state, so that a reload starts again from the demo's. */
const encargosPorEstado = new WeakMap();

/** @param {Contexto} ctx @returns {Map<string, {referenciasTotales: number, referenciasRealizadas: number, referenciasVerificadas: number}>} */
function encargos(ctx) {
  let mapa = encargosPorEstado.get(ctx.estado);
  if (!mapa) {
    mapa = new Map([
      ['1/2', { referenciasTotales: 40, referenciasRealizadas: 25, referenciasVerificadas: 10 }],
    ]);
    encargosPorEstado.set(ctx.estado, mapa);
  }
  return mapa;
}

/** @param {Contexto} ctx */
function conAuditoria(ctx) {
  return ctx.estado
    .modulos(ctx.usuario)
    .some(
      (/** @type {any} */ m) => m.tipoModulo === 'PARTE_TIEMPOS' && m.caracteristicas.includes('PAVEX_2008'),
    );
}

/** @param {unknown} v */
const contador = (v) => Number.isInteger(v) && /** @type {number} */ (v) >= 0;

export function rutasAuditoria() {
  return new Enrutador('/QuorviaWeb/restkelo/pavex2008').get(
    '/getEstadoAuditoria/{idCentroCoste}/{idPresupuesto}',
    (/** @type {Contexto} */ ctx) => {
      if (!conAuditoria(ctx)) throw sinPermiso('El enlace con auditoría no está activado');
      const idCentroCoste = parametroEntero(ctx.peticion, 'idCentroCoste');
      const idPresupuesto = parametroEntero(ctx.peticion, 'idPresupuesto');
      const b = /** @type {any} */ (ctx.estado).reglasTiempos.presupuesto(idPresupuesto);
      if (!b || b.idCentroCoste !== idCentroCoste)
        throw datosNoValidos(`El presupuesto ${idPresupuesto} no es del centro de coste ${idCentroCoste}`);
      // a budget without a linked engagement has no references
      return json(
        encargos(ctx).get(`${idCentroCoste}/${idPresupuesto}`) ?? {
          referenciasTotales: 0,
          referenciasRealizadas: 0,
          referenciasVerificadas: 0,
        },
      );
    },
  );
}

/**
 * Test controls: `POST /__sim/auditoria {idCentroCoste, idPresupuesto, referenciasTotales,
 * referenciasRealizadas, referenciasVerificadas}` sets an engagement; `POST /__sim/caracteristicas
 * {modulo, caracteristica, activa}` adds or removes a feature of one of the company's modules (read by
 * the sessions that start afterwards).
 */
export function rutasControlAuditoria() {
  const publica = { publica: true };
  return new Enrutador('/__sim')
    .post(
      '/auditoria',
      (/** @type {Contexto} */ ctx) => {
        const d = cuerpoJson(ctx.peticion, 'objeto');
        const campos = ['referenciasTotales', 'referenciasRealizadas', 'referenciasVerificadas'];
        if (!contador(d.idCentroCoste) || !contador(d.idPresupuesto) || !campos.every((c) => contador(d[c])))
          throw datosNoValidos(`Un encargo es {idCentroCoste, idPresupuesto, ${campos.join(', ')}}`);
        const encargo = Object.fromEntries(campos.map((c) => [c, d[c]]));
        encargos(ctx).set(`${d.idCentroCoste}/${d.idPresupuesto}`, /** @type {any} */ (encargo));
        return json(encargo);
      },
      publica,
    )
    .post(
      '/caracteristicas',
      (/** @type {Contexto} */ ctx) => {
        const d = cuerpoJson(ctx.peticion, 'objeto');
        const modulo = ctx.estado.modulosEmpresa.find((/** @type {any} */ m) => m.tipoModulo === d.modulo);
        if (!modulo || typeof d.caracteristica !== 'string' || !d.caracteristica)
          throw datosNoValidos('Se esperaba {modulo, caracteristica, activa} de un módulo de la empresa');
        const resto = modulo.caracteristicas.filter((/** @type {string} */ c) => c !== d.caracteristica);
        modulo.caracteristicas = d.activa === false ? resto : [...resto, d.caracteristica];
        return json(modulo);
      },
      publica,
    );
}
