// Creating, changing and deleting the organisation's records in "/QuorviaWeb/restkelo/org": work
// centres (ORG_EMPRESA and role G_ADMIN up), departments, work types and profiles
// (ORG_CONFIGURACION). A department never hangs below itself or one of its own sub-departments and the
// tree is at most four levels deep; a record still used by people, departments, work types or cost
// centres is not deleted. Each write goes out as its store action and into the record's change log.

import { Enrutador } from '../lib/Enrutador.js';
import { EstadoSimulador } from '../lib/EstadoSimulador.js';
import { copia } from '../lib/copia.js';
import { anotarHistorico } from '../lib/historicos.js';
import { cuerpoJson, parametroEntero } from '../lib/peticion.js';
import { cambios, publicar } from '../lib/publicar.js';
import { Codigo, ErrorServidor, bool, datosNoValidos, json, sinPermiso } from '../lib/respuestas.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */

export const NIVELES_DEPARTAMENTO = 4;

const configura = (/** @type {Contexto} */ ctx) => ctx.estado.tienePermiso(ctx.usuario, 'ORG_CONFIGURACION');

/**
 * Each kind: its list in the organisation, id field, store action suffix, log kind, longest name, who
 * may write it, its own checks and what still uses a record.
 * @type {Record<string, {lista: string, id: string, accion: string, log: string, maximo: number, puede: (ctx: Contexto) => boolean, comprobar?: (ctx: Contexto, r: any) => void, usos: (ctx: Contexto, id: number) => string[]}>}
 */
const TIPOS = {
  centroTrabajo: {
    lista: 'centrosTrabajo',
    id: 'idCentroTrabajo',
    accion: 'CentroTrabajo',
    log: 'CENTRO_DE_TRABAJO',
    maximo: 50,
    puede: (ctx) =>
      ctx.estado.tienePermiso(ctx.usuario, 'ORG_EMPRESA') &&
      EstadoSimulador.rolCumple(ctx.usuario.rol, 'G_ADMIN'),
    usos: (ctx, id) =>
      usados(ctx, id, 'idCentroTrabajo', [
        ['personas', ctx.estado.personas],
        ['departamentos', ctx.estado.organizacion.departamentos],
        ['centros de coste', ctx.estado.tiempos.centrosCoste],
      ]),
  },
  departamento: {
    lista: 'departamentos',
    id: 'idDepartamento',
    accion: 'Departamento',
    log: 'DEPARTAMENTO',
    maximo: 45,
    puede: configura,
    comprobar: comprobarPadre,
    usos: (ctx, id) => [
      ...usados(ctx, id, 'idDepartamento', [
        ['personas', ctx.estado.personas],
        ['tipos de trabajo', ctx.estado.organizacion.tiposTrabajo],
        ['centros de coste', ctx.estado.tiempos.centrosCoste],
      ]),
      ...usados(ctx, id, 'padre', [['subdepartamentos', ctx.estado.organizacion.departamentos]]),
    ],
  },
  tipoTrabajo: {
    lista: 'tiposTrabajo',
    id: 'idTipoTrabajo',
    accion: 'TipoTrabajo',
    log: 'TIPO_DE_TRABAJO',
    maximo: 50,
    puede: configura,
    comprobar: (ctx, r) => {
      if (
        !ctx.estado.organizacion.departamentos.some(
          (/** @type {any} */ d) => d.idDepartamento === r.idDepartamento,
        )
      )
        throw datosNoValidos('El campo Departamento es obligatorio');
    },
    usos: (ctx, id) =>
      usados(ctx, id, 'idTipoTrabajo', [['centros de coste', ctx.estado.tiempos.centrosCoste]]),
  },
  perfil: {
    lista: 'perfiles',
    id: 'idPerfil',
    accion: 'Perfil',
    log: 'PERFIL',
    maximo: 50,
    puede: configura,
    usos: (ctx, id) => usados(ctx, id, 'idPerfil', [['personas', ctx.estado.personas]]),
  },
};

/** "3 personas", one text per kind of record that still points at the id. @param {Contexto} _ctx @param {number} id @param {string} campo @param {[string, any[]][]} listas */
function usados(_ctx, id, campo, listas) {
  return listas
    .map(([nombre, lista]) => [nombre, lista.filter((r) => r[campo] === id).length])
    .filter(([, n]) => Number(n) > 0)
    .map(([nombre, n]) => `${n} ${nombre}`);
}

/** A parent that exists, outside the department's own subtree, within the nesting limit. @param {Contexto} ctx @param {any} d */
function comprobarPadre(ctx, d) {
  const departamentos = ctx.estado.organizacion.departamentos;
  const padre = Number(d.padre ?? 0);
  if (padre === 0) return comprobarNiveles(ctx, d, 0);
  const existe = departamentos.find((/** @type {any} */ x) => x.idDepartamento === padre);
  if (!existe) throw datosNoValidos(`No existe el departamento ${padre}`);
  if (d.idDepartamento > 0 && ctx.estado.arbolDepartamento(d.idDepartamento).has(padre))
    throw new ErrorServidor(
      Codigo.ERROR_LOGICA,
      'Un departamento no puede depender de sí mismo ni de uno de sus subdepartamentos',
    );
  let nivel = 1;
  for (let actual = existe; actual.padre; nivel++)
    actual = departamentos.find((/** @type {any} */ x) => x.idDepartamento === actual.padre) ?? { padre: 0 };
  comprobarNiveles(ctx, d, nivel);
}

/** @param {Contexto} ctx @param {any} d @param {number} nivelesEncima */
function comprobarNiveles(ctx, d, nivelesEncima) {
  const profundidad = d.idDepartamento > 0 ? profundidadSubarbol(ctx, d.idDepartamento) : 0;
  if (nivelesEncima + profundidad + 1 > NIVELES_DEPARTAMENTO)
    throw new ErrorServidor(
      Codigo.ERROR_LOGICA,
      `El anidamiento máximo permitido es de ${NIVELES_DEPARTAMENTO}`,
    );
}

/** The levels below a department: 0 without sub-departments. @param {Contexto} ctx @param {number} id @returns {number} */
function profundidadSubarbol(ctx, id) {
  const hijos = ctx.estado.organizacion.departamentos.filter((/** @type {any} */ d) => d.padre === id);
  return hijos.reduce((m, h) => Math.max(m, 1 + profundidadSubarbol(ctx, h.idDepartamento)), 0);
}

/** @param {keyof typeof TIPOS} tipo @param {Contexto} ctx */
function exigir(tipo, ctx) {
  if (!TIPOS[tipo].puede(ctx)) throw sinPermiso();
}

/** The record of the body, checked: a name within its length and the kind's own rules. @param {keyof typeof TIPOS} tipo @param {Contexto} ctx */
function recibido(tipo, ctx) {
  return comprobado(tipo, ctx, cuerpoJson(ctx.peticion, 'objeto'));
}

/** @param {keyof typeof TIPOS} tipo @param {Contexto} ctx @param {any} datos */
function comprobado(tipo, ctx, datos) {
  const t = TIPOS[tipo];
  const nombre = typeof datos.nombre === 'string' ? datos.nombre.trim() : '';
  if (!nombre) throw datosNoValidos('El campo Nombre es obligatorio');
  if (nombre.length > t.maximo) throw datosNoValidos(`El nombre tiene más de ${t.maximo} caracteres`);
  const registro = { ...datos, nombre, [t.id]: Number(datos[t.id] ?? 0) };
  t.comprobar?.(ctx, registro);
  return registro;
}

/** Whether the user may write records of the kind. @param {keyof typeof TIPOS} tipo @param {Contexto} ctx */
export const puedeEscribir = (tipo, ctx) => TIPOS[tipo].puede(ctx);

/** The fault a new record of the kind would be refused for, or nothing. @param {keyof typeof TIPOS} tipo @param {Contexto} ctx @param {any} datos */
export function faltaRegistro(tipo, ctx, datos) {
  try {
    comprobado(tipo, ctx, { ...datos, [TIPOS[tipo].id]: 0 });
    return undefined;
  } catch (error) {
    return /** @type {Error} */ (error).message;
  }
}

/** A new record of the kind, checked, numbered, pushed and logged. @param {keyof typeof TIPOS} tipo @param {Contexto} ctx @param {any} datos */
export function crearRegistro(tipo, ctx, datos) {
  const t = TIPOS[tipo];
  const lista = ctx.estado.organizacion[t.lista];
  const registro = comprobado(tipo, ctx, datos);
  if (registro[t.id] !== 0) throw datosNoValidos('Un registro nuevo no trae identificador');
  registro[t.id] =
    lista.reduce((/** @type {number} */ m, /** @type {any} */ r) => Math.max(m, r[t.id]), 0) + 1;
  registro.habilitado = registro.habilitado !== false;
  registro.fechaDeshabilitado = registro.habilitado ? '' : registro.fechaDeshabilitado || ctx.sim.hoy();
  publicar(ctx, `organizacion/add${t.accion}`, registro);
  anotar(tipo, ctx, undefined, registro);
  return registro;
}

/** @param {keyof typeof TIPOS} tipo @param {Contexto} ctx @param {number} id */
function existente(tipo, ctx, id) {
  const t = TIPOS[tipo];
  const r = ctx.estado.organizacion[t.lista].find((/** @type {any} */ x) => x[t.id] === id);
  if (!r) throw datosNoValidos(`No existe el registro ${id}`);
  return r;
}

/** @param {keyof typeof TIPOS} tipo @param {Contexto} ctx @param {any} antes @param {any} despues */
function anotar(tipo, ctx, antes, despues) {
  const r = despues ?? antes;
  cambios(ctx).anotar({
    tipoEntidad: TIPOS[tipo].log,
    idEntidad: r[TIPOS[tipo].id],
    idPersonal: ctx.usuario.idPersonal,
    antes,
    despues,
    nombre: { nombre: r.nombre },
  });
}

/** Removes a record an import created, when it is still there and nothing uses it. @param {keyof typeof TIPOS} tipo @param {Contexto} ctx @param {any} datos */
export function quitarRegistro(tipo, ctx, datos) {
  const t = TIPOS[tipo];
  const id = Number(datos?.[t.id]);
  const actual = ctx.estado.organizacion[t.lista].find((/** @type {any} */ x) => x[t.id] === id);
  if (!actual || t.usos(ctx, id).length) return;
  publicar(ctx, `organizacion/remove${t.accion}`, id);
  anotar(tipo, ctx, copia(actual), undefined);
}

const nuevo = (/** @type {keyof typeof TIPOS} */ tipo) => (/** @type {Contexto} */ ctx) => {
  exigir(tipo, ctx);
  return json(crearRegistro(tipo, ctx, cuerpoJson(ctx.peticion, 'objeto')));
};

const cambiar = (/** @type {keyof typeof TIPOS} */ tipo) => (/** @type {Contexto} */ ctx) => {
  exigir(tipo, ctx);
  const t = TIPOS[tipo];
  const registro = recibido(tipo, ctx);
  const actual = existente(tipo, ctx, registro[t.id]);
  if (tipo === 'perfil') {
    const fecha = ctx.peticion.params.fecha;
    if (fecha !== '0' && fecha !== 'null' && !/^\d{4}-\d{2}-\d{2}$/.test(fecha))
      throw datosNoValidos('La fecha de efecto es yyyy-MM-dd, o 0');
    if ('tarifa' in registro)
      anotarHistorico(ctx.estado, 'perfil.tarifa', actual.idPerfil, {
        antes: actual.tarifa ?? 0,
        despues: registro.tarifa,
        fecha: /^\d/.test(fecha) ? fecha : ctx.sim.hoy(),
        desde: '',
      });
  }
  const antes = copia(actual);
  publicar(ctx, `organizacion/update${t.accion}`, { ...antes, ...registro });
  anotar(tipo, ctx, antes, actual);
  return bool(true);
};

const eliminar = (/** @type {keyof typeof TIPOS} */ tipo) => (/** @type {Contexto} */ ctx) => {
  exigir(tipo, ctx);
  const t = TIPOS[tipo];
  const id = parametroEntero(ctx.peticion, 'id');
  const actual = existente(tipo, ctx, id);
  const usos = t.usos(ctx, id);
  if (usos.length)
    throw new ErrorServidor(
      Codigo.ERROR_LOGICA,
      `'${actual.nombre}' no se puede eliminar porque está en uso (${usos.join(', ')}). Puede deshabilitarlo`,
    );
  publicar(ctx, `organizacion/remove${t.accion}`, id);
  anotar(tipo, ctx, copia(actual), undefined);
  return bool(true);
};

export function rutasOrganizacionEdicion() {
  const r = new Enrutador('/QuorviaWeb/restkelo/org');
  for (const tipo of /** @type {(keyof typeof TIPOS)[]} */ (Object.keys(TIPOS))) {
    r.post(`/${tipo}`, nuevo(tipo));
    r.put(tipo === 'perfil' ? '/perfil/{fecha}' : `/${tipo}`, cambiar(tipo));
    r.delete(`/${tipo}/{id}`, eliminar(tipo));
  }
  return r;
}
