// Disabling a work centre, department or profile of the organisation service
// "/QuorviaWeb/restkelo/org": how many enabled records depend on it (people, open cost centres,
// work types, and for a department its enabled sub-departments), and the disabling itself, which
// moves those dependants to another enabled record of the same kind or disables them too. A
// department's sub-departments are disabled in any case. Work centres need ORG_EMPRESA and role
// G_ADMIN or higher; departments and profiles ORG_CONFIGURACION.

import { Enrutador } from '../lib/Enrutador.js';
import { EstadoSimulador } from '../lib/EstadoSimulador.js';
import { copia } from '../lib/copia.js';
import { parametroEntero } from '../lib/peticion.js';
import { cambios, publicar } from '../lib/publicar.js';
import { Codigo, ErrorServidor, bool, datosNoValidos, json, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

/**
 * Each kind: its list, id field, log kind, store action, the field dependants carry, and who may
 * disable it.
 * @type {Record<string, {lista: string, id: string, log: string, accion: string, campo: string, puede: (ctx: Contexto) => boolean}>}
 */
const TIPOS = {
  centroTrabajo: {
    lista: 'centrosTrabajo',
    id: 'idCentroTrabajo',
    log: 'CENTRO_DE_TRABAJO',
    accion: 'organizacion/updateCentroTrabajo',
    campo: 'idCentroTrabajo',
    puede: (ctx) =>
      ctx.estado.tienePermiso(ctx.usuario, 'ORG_EMPRESA') &&
      EstadoSimulador.rolCumple(ctx.usuario.rol, 'G_ADMIN'),
  },
  departamento: {
    lista: 'departamentos',
    id: 'idDepartamento',
    log: 'DEPARTAMENTO',
    accion: 'organizacion/updateDepartamento',
    campo: 'idDepartamento',
    puede: (ctx) => ctx.estado.tienePermiso(ctx.usuario, 'ORG_CONFIGURACION'),
  },
  perfil: {
    lista: 'perfiles',
    id: 'idPerfil',
    log: 'PERFIL',
    accion: 'organizacion/updatePerfil',
    campo: 'idPerfil',
    puede: (ctx) => ctx.estado.tienePermiso(ctx.usuario, 'ORG_CONFIGURACION'),
  },
};

const habilitado = (/** @type {any} */ r) => r.habilitado !== false;

/** @param {Contexto} ctx @param {keyof typeof TIPOS} tipo @param {number} id */
function registro(ctx, tipo, id) {
  const t = TIPOS[tipo];
  const encontrado = ctx.estado.organizacion[t.lista].find((/** @type {any} */ r) => r[t.id] === id);
  if (!encontrado) throw datosNoValidos(`No existe ${t.log.toLowerCase().replaceAll('_', ' ')} ${id}`);
  return encontrado;
}

/**
 * The ids whose dependants count: the record itself, and for a department its whole subtree.
 * @param {Contexto} ctx @param {keyof typeof TIPOS} tipo @param {number} id
 */
const ambito = (ctx, tipo, id) =>
  tipo === 'departamento' ? ctx.estado.arbolDepartamento(id) : new Set([id]);

/** The enabled records that depend on it. @param {Contexto} ctx @param {keyof typeof TIPOS} tipo @param {number} id */
function dependientes(ctx, tipo, id) {
  const { campo } = TIPOS[tipo];
  const ids = ambito(ctx, tipo, id);
  const hoy = ctx.sim.hoy();
  return {
    usuarios: ctx.estado.personas.filter((p) => ctx.estado.activa(p, hoy) && ids.has(p[campo])),
    centrosCoste:
      tipo === 'perfil'
        ? []
        : ctx.estado.tiempos.centrosCoste.filter(
            (/** @type {any} */ c) => habilitado(c) && !c.cerrado && ids.has(c[campo]),
          ),
    tiposTrabajo:
      tipo === 'departamento'
        ? ctx.estado.organizacion.tiposTrabajo.filter(
            (/** @type {any} */ t) => habilitado(t) && ids.has(t[campo]),
          )
        : [],
    subdepartamentos:
      tipo === 'departamento'
        ? ctx.estado.organizacion.departamentos.filter(
            (/** @type {any} */ d) => d.idDepartamento !== id && ids.has(d.idDepartamento) && habilitado(d),
          )
        : [],
  };
}

/** @param {keyof typeof TIPOS} tipo */
const leerDependencias = (tipo) => (/** @type {Contexto} */ ctx) => {
  const id = parametroEntero(ctx.peticion, 'id');
  registro(ctx, tipo, id);
  const d = dependientes(ctx, tipo, id);
  return json({
    usuarios: d.usuarios.length,
    centrosCoste: d.centrosCoste.length,
    tiposTrabajo: d.tiposTrabajo.length,
    subdepartamentos: d.subdepartamentos.length,
  });
};

/**
 * Writes a record through the store action that carries the change, with its log entry.
 * @param {Contexto} ctx @param {string} accion @param {string} tipoLog @param {string} campoId @param {any} actual @param {object} cambio
 */
function escribir(ctx, accion, tipoLog, campoId, actual, cambio) {
  const antes = copia(actual);
  const despues = { ...antes, ...cambio };
  cambios(ctx).anotar({
    tipoEntidad: tipoLog,
    idEntidad: antes[campoId],
    idPersonal: ctx.usuario.idPersonal,
    antes,
    despues,
    nombre: { nombre: despues.nombre, apellido1: despues.apellido1 },
  });
  publicar(ctx, accion, tipoLog === 'PERSONAL' ? despues : { [campoId]: antes[campoId], ...cambio });
}

/** @param {keyof typeof TIPOS} tipo */
const deshabilitar = (tipo) => (/** @type {Contexto} */ ctx) => {
  const t = TIPOS[tipo];
  if (!t.puede(ctx)) throw sinPermiso();
  const id = parametroEntero(ctx.peticion, 'id');
  const idDestino = parametroEntero(ctx.peticion, 'idReasignar');
  const actual = registro(ctx, tipo, id);
  if (!habilitado(actual)) throw new ErrorServidor(Codigo.ERROR_LOGICA, 'Ya está deshabilitado');
  const hoy = ctx.sim.hoy();
  // The people moved to another profile have it from the given date (the simulator keeps no history).
  const fecha = ctx.peticion.params.fecha;
  if (tipo === 'perfil' && fecha !== 'null' && !/^\d{4}-\d{2}-\d{2}$/.test(fecha))
    throw datosNoValidos('La fecha de efecto es yyyy-MM-dd, o null');
  if (idDestino !== 0) {
    const destino = registro(ctx, tipo, idDestino);
    if (idDestino === id || ambito(ctx, tipo, id).has(idDestino))
      throw datosNoValidos('No se puede reasignar a sí mismo ni a un subdepartamento suyo');
    if (!habilitado(destino))
      throw new ErrorServidor(
        Codigo.ERROR_LOGICA,
        `'${destino.nombre}' está deshabilitado: elija otro destino`,
      );
  }
  const d = dependientes(ctx, tipo, id);
  const baja = { habilitado: false, fechaDeshabilitado: hoy };
  for (const p of d.usuarios) {
    const cambio = idDestino ? { [t.campo]: idDestino } : { habilitado: false, fechaBaja: hoy };
    escribir(ctx, 'core/updatePersonal', 'PERSONAL', 'idPersonal', ctx.estado.publico(p), cambio);
  }
  for (const c of d.centrosCoste) {
    const cambio = idDestino ? { [t.campo]: idDestino } : { habilitado: false };
    escribir(ctx, 'tiempos/updateCentroCoste', 'CENTRO_DE_COSTE', 'idCentroCoste', c, cambio);
  }
  for (const w of d.tiposTrabajo) {
    const cambio = idDestino ? { [t.campo]: idDestino } : baja;
    escribir(ctx, 'organizacion/updateTipoTrabajo', 'TIPO_DE_TRABAJO', 'idTipoTrabajo', w, cambio);
  }
  for (const s of d.subdepartamentos) escribir(ctx, t.accion, t.log, t.id, s, baja);
  escribir(ctx, t.accion, t.log, t.id, actual, baja);
  return bool(true);
};

export function rutasOrganizacionDeshabilitado() {
  const r = new Enrutador('/QuorviaWeb/restkelo/org');
  for (const tipo of /** @type {(keyof typeof TIPOS)[]} */ (Object.keys(TIPOS))) {
    r.get(`/${tipo}/{id}/dependencias`, leerDependencias(tipo));
    const fecha = tipo === 'perfil' ? '/{fecha}' : '';
    r.put(`/${tipo}/{id}/deshabilitado/{idReasignar}${fecha}`, deshabilitar(tipo));
  }
  return r;
}
