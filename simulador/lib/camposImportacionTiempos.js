// The fields the server fills from an import of time-sheet entries, budgets and budget lines, with
// the records each reference is looked up in.

/** A person is also named by the full name the client shows. @param {any} p */
const nombreCompleto = (p) => [p.nombre, p.apellido1, p.apellido2].filter(Boolean).join(' ');

const personal = () => ({
  tipo: /** @type {const} */ ('LIST'),
  registros: (/** @type {any} */ e) => e.personas,
  id: 'idPersonal',
  claves: { nombre: nombreCompleto },
});
const centroCoste = () => ({
  obligatorio: true,
  tipo: /** @type {const} */ ('LIST'),
  registros: (/** @type {any} */ e) => e.tiempos.centrosCoste,
  id: 'idCentroCoste',
});
const actividad = () => ({
  tipo: /** @type {const} */ ('LIST'),
  registros: (/** @type {any} */ e) => e.tiempos.actividades,
  id: 'idActividad',
});

/** @type {Record<string, Record<string, import('./Importaciones.js').CampoServidor>>} */
export const CAMPOS_IMPORTACION_TIEMPOS = {
  PARTE_TIEMPO: {
    fecha: { obligatorio: true, tipo: 'DATE' },
    idPersonal: { ...personal(), obligatorio: true },
    idCentroCoste: centroCoste(),
    idActividad: { ...actividad(), obligatorio: true },
    idEtiqueta: { tipo: 'LIST', registros: (e) => e.tiempos.etiquetas, id: 'idEtiqueta' },
    duracion: { obligatorio: true, tipo: 'INTEGER' },
    duracionExtra: { tipo: 'INTEGER' },
    descripcion: { longitud: 255 },
    fechaEntrada: { tipo: 'DATE' },
    fechaModificacion: { tipo: 'DATE' },
  },
  PRESUPUESTO: {
    idCentroCoste: centroCoste(),
    fechaInicio: { obligatorio: true, tipo: 'DATE' },
    fechaFin: { obligatorio: true, tipo: 'DATE' },
    bloquearPorHoras: { tipo: 'BOOL' },
    minutos: { tipo: 'INTEGER' },
    bloqueado: { tipo: 'BOOL' },
    limiteAviso: { tipo: 'DECIMAL' },
    tipoDetalle: { longitud: 30 },
    tipoTarifa: { longitud: 30 },
    presupuestoAcordado: { tipo: 'DECIMAL' },
    tarifa: { tipo: 'DECIMAL' },
    buscarTarifa: { tipo: 'BOOL' },
    usarTarifaMediaNoPresupuestados: { tipo: 'BOOL' },
    tarifaNoPresupuestados: { tipo: 'DECIMAL' },
    recargoHorasExtra: { tipo: 'DECIMAL' },
  },
  DETALLE_PRESUPUESTO: {
    idCentroCoste: centroCoste(),
    // the budget is named by its start date; the line's cost centre says whose
    idPresupuesto: { obligatorio: true, tipo: 'DATE' },
    idActividad: actividad(),
    idPersonal: personal(),
    idPerfil: { tipo: 'LIST', registros: (e) => e.organizacion.perfiles, id: 'idPerfil' },
    minutos: { obligatorio: true, tipo: 'INTEGER' },
    tarifa: { tipo: 'DECIMAL' },
  },
};
