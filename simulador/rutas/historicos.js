// The histories of dated changes: a person's rates, profiles, work centres and departments
// ("/core/historico/…/{idPersonal}", for whoever manages that person; rates only with
// ORG_MOSTRAR_TARIFAS) and a profile's rates ("/org/perfil/historicoTarifas/{id}", with
// ORG_MOSTRAR_TARIFAS). Rates answer {fecha, tarifa}, the others {fecha, idEntidad}.

import { Enrutador } from '../lib/Enrutador.js';
import { historico } from '../lib/historicos.js';
import { parametroEntero } from '../lib/peticion.js';
import { datosNoValidos, json, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/** Route segment → the person's field. */
const CAMPOS_PERSONAL = {
  tarifas: 'tarifa',
  perfil: 'idPerfil',
  centroTrabajo: 'idCentroTrabajo',
  departamento: 'idDepartamento',
};

/** @param {Contexto} ctx @param {string} permiso */
function exigir(ctx, permiso) {
  if (!ctx.estado.tienePermiso(ctx.usuario, permiso)) throw sinPermiso();
}

/** @param {keyof typeof CAMPOS_PERSONAL} segmento */
const dePersona = (segmento) => (/** @type {Contexto} */ ctx) => {
  const id = parametroEntero(ctx.peticion, 'idPersonal');
  const persona = ctx.estado.persona(id);
  if (!persona) throw datosNoValidos(`No existe la persona ${id}`);
  exigir(ctx, segmento === 'tarifas' ? 'ORG_MOSTRAR_TARIFAS' : 'ORG_PERSONAL');
  if (!ctx.estado.puedeActuarSobre(ctx.usuario, id)) throw sinPermiso();
  const campo = CAMPOS_PERSONAL[segmento];
  const entradas = historico(ctx.estado, `personal.${campo}`, id, persona[campo], persona.fechaAlta ?? '');
  return json(
    entradas.map((e) =>
      segmento === 'tarifas' ? { fecha: e.fecha, tarifa: e.valor } : { fecha: e.fecha, idEntidad: e.valor },
    ),
  );
};

/** @param {Contexto} ctx */
function tarifasPerfil(ctx) {
  exigir(ctx, 'ORG_MOSTRAR_TARIFAS');
  const id = parametroEntero(ctx.peticion, 'id');
  const perfil = ctx.estado.organizacion.perfiles.find((/** @type {any} */ p) => p.idPerfil === id);
  if (!perfil) throw datosNoValidos(`No existe el perfil ${id}`);
  return json(
    historico(ctx.estado, 'perfil.tarifa', id, perfil.tarifa ?? 0, '').map((e) => ({
      fecha: e.fecha,
      tarifa: e.valor,
    })),
  );
}

export function rutasHistoricos() {
  const r = new Enrutador('/QuorviaWeb/restkelo');
  for (const segmento of /** @type {(keyof typeof CAMPOS_PERSONAL)[]} */ (Object.keys(CAMPOS_PERSONAL)))
    r.get(`/core/historico/${segmento}/{idPersonal}`, dePersona(segmento));
  return r.get('/org/perfil/historicoTarifas/{id}', tarifasPerfil);
}
