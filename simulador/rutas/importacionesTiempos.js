// How an import creates the time-sheet records: each row must pass the rules of the service's own
// "new" operation for that record (the catalogues', the cost centres', the teams'), and each created
// record goes out as its store action so that open editors show it. Undoing removes what is still
// there and unused.

import { publicar } from '../lib/publicar.js';
import { ErrorServidor } from '../lib/respuestas.js';
import { CATALOGOS, exigirAltaCentro, validarCentro, validarEquipo } from './tiempos.js';

/** @typedef {import('../lib/Simulador.js').Contexto} Contexto */
/** @typedef {import('./importaciones.js').Creador} Creador */

/** @param {Contexto} ctx @returns {import('../lib/Tiempos.js').Tiempos} */
const reglas = (ctx) => /** @type {any} */ (ctx.estado).reglasTiempos;
/** @param {Contexto} ctx */
const t = (ctx) => reglas(ctx).t;

/** The refusal of a record's rules, as their message. @param {() => void} comprobar */
function fallo(comprobar) {
  try {
    comprobar();
    return undefined;
  } catch (error) {
    if (error instanceof ErrorServidor) return error.message;
    throw error;
  }
}

/**
 * A keyed catalogue's records, completed with the fields a new one has in the editors.
 * @param {string} lista @param {string} accion @param {Record<string, unknown>} vacio @returns {Creador}
 */
function catalogo(lista, accion, vacio) {
  const reglasDe = () => CATALOGOS[lista];
  const completo = (/** @type {any} */ r) => ({ ...vacio, ...r });
  return {
    puede: (ctx) => reglasDe().permisos.some((p) => reglas(ctx).permite(ctx.usuario, p)),
    falta: (ctx, r) => fallo(() => reglasDe().validar(ctx, completo(r))),
    clave: () => '',
    crear: (ctx, r) => {
      const { clave, contador } = reglasDe();
      const nuevo = { ...completo(r), [clave]: t(ctx).siguiente[contador]++ };
      publicar(ctx, `tiempos/add${accion}`, nuevo);
      return nuevo;
    },
    quitar: (ctx, r) => {
      const { clave, enUso } = reglasDe();
      const id = r[clave];
      if (t(ctx)[lista].some((/** @type {any} */ x) => x[clave] === id) && !enUso?.(ctx, id))
        publicar(ctx, `tiempos/remove${accion}`, id);
    },
  };
}

/** @param {Contexto} ctx @param {any} r a cost centre as the file gives it */
const centroNuevo = (ctx, r) => ({
  idCentroCoste: 0,
  nombre: '',
  codigo: '',
  descripcion: '',
  tipoCentroCoste: 'FACTURABLE',
  fechaAlta: ctx.sim.hoy(),
  fechaCierre: '',
  cerrado: false,
  idDepartamento: 0,
  idTipoTrabajo: 0,
  idCentroTrabajo: 0,
  idCliente: 0,
  bloqueado: false,
  impedirFueraPresupuesto: false,
  idGrupoActividad: 0,
  idGrupoEtiqueta: 0,
  ...r,
});

/** @type {Creador} */
const CENTRO_COSTE = {
  puede: (ctx) => fallo(() => exigirAltaCentro(ctx)) === undefined,
  falta: (ctx, r, lote) => {
    const datos = centroNuevo(ctx, r);
    // An automatic code is drawn only when the record is created, never while the file is checked.
    if (datos.codigo === null && t(ctx).configuracion.usarNS === 'NO')
      return 'La empresa no usa códigos automáticos';
    if (datos.codigo && lote.has(datos.codigo)) return `El código ${datos.codigo} se repite en el archivo`;
    return fallo(() => validarCentro(ctx, { ...datos, codigo: datos.codigo ?? '' }));
  },
  clave: (r) => r.codigo ?? '',
  crear: (ctx, r) => {
    const datos = centroNuevo(ctx, r);
    validarCentro(ctx, datos);
    const nuevo = { ...datos, idCentroCoste: t(ctx).siguiente.centro++ };
    publicar(ctx, 'tiempos/addCentroCoste', nuevo);
    return nuevo;
  },
  // One with entries stays; its team and budgets go with it, as when it is deleted.
  quitar: (ctx, r) => {
    const id = r.idCentroCoste;
    const tt = t(ctx);
    if (!reglas(ctx).centro(id) || tt.partes.some((/** @type {any} */ p) => p.idCentroCoste === id)) return;
    tt.equipos = tt.equipos.filter((/** @type {any} */ m) => m.idCentroCoste !== id);
    tt.presupuestos = tt.presupuestos.filter((/** @type {any} */ b) => b.idCentroCoste !== id);
    publicar(ctx, 'tiempos/removeCentroCoste', id);
  },
};

const claveMiembro = (/** @type {any} */ m) => `${Number(m.idPersonal)}:${Number(m.idCentroCoste)}`;

/**
 * A membership already there is refused rather than changed: undoing the import could otherwise take
 * away a membership it did not create.
 * @type {Creador}
 */
const ASIGNACION_CENTRO_COSTE = {
  puede: (ctx) => reglas(ctx).permite(ctx.usuario, 'PT_ASIGNACION_EQUIPOS'),
  falta: (ctx, r, lote) => {
    const centro = reglas(ctx).centro(Number(r.idCentroCoste));
    if (!centro) return `No existe el centro de coste ${r.idCentroCoste}`;
    const rechazo = fallo(() => validarEquipo(ctx, [r], centro.idCentroCoste));
    if (rechazo) return rechazo;
    const clave = claveMiembro(r);
    if (lote.has(clave)) return 'La asignación se repite en el archivo';
    if (t(ctx).equipos.some((/** @type {any} */ m) => claveMiembro(m) === clave))
      return `${ctx.estado.persona(Number(r.idPersonal)).email} ya es del equipo de ${centro.nombre}`;
    return undefined;
  },
  clave: claveMiembro,
  crear: (ctx, r) => {
    const [miembro] = validarEquipo(ctx, [r], Number(r.idCentroCoste));
    t(ctx).equipos.push(miembro);
    publicar(ctx, 'tiempos/refreshEquipos', null);
    return miembro;
  },
  quitar: (ctx, r) => {
    const tt = t(ctx);
    tt.equipos = tt.equipos.filter((/** @type {any} */ m) => claveMiembro(m) !== claveMiembro(r));
    publicar(ctx, 'tiempos/refreshEquipos', null);
  },
};

/** @type {Record<string, Creador>} */
export const CREADORES_TIEMPOS = {
  GRUPO: catalogo('grupos', 'Grupo', { nombre: '', codigo: '', descripcion: '' }),
  CLIENTE: catalogo('clientes', 'Cliente', {
    nombre: '',
    codigo: '',
    cif: '',
    descripcion: '',
    idGrupo: 0,
    idCentroTrabajo: 0,
  }),
  CENTRO_COSTE,
  ASIGNACON_CENTRO_COSTE: ASIGNACION_CENTRO_COSTE,
  ACTIVIDAD: catalogo('actividades', 'Actividad', {
    nombre: '',
    codigo: '',
    descripcion: '',
    tipo: 'NORMAL',
    habilitada: true,
    tarifa: 0,
  }),
  ETIQUETA: catalogo('etiquetas', 'Etiqueta', { nombre: '', descripcion: '', deshabilitada: false }),
};
