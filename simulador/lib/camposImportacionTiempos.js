// The fields of the time-sheet records an import creates (client groups, clients, cost centres, team
// assignments, activities, tags, time-sheet entries, budgets and budget lines): their types, the
// records a reference is looked up in and the values of an enumeration. Lengths and the rest are the
// records' own rules, which every row then meets.

/** @typedef {import('./Importaciones.js').CampoServidor} CampoServidor */

/** @param {string} lista @param {string} id @param {boolean} [obligatorio] @returns {CampoServidor} */
const deTiempos = (lista, id, obligatorio = false) => ({
  tipo: 'LIST',
  obligatorio,
  registros: (e) => e.tiempos[lista],
  id,
});

/** @param {string} lista @param {string} id @param {boolean} [obligatorio] @returns {CampoServidor} */
const deOrganizacion = (lista, id, obligatorio = true) => ({
  tipo: 'LIST',
  obligatorio,
  registros: (e) => e.organizacion[lista],
  id,
});

/** A person is also named by the full name the client shows. @param {any} p */
const nombreCompleto = (p) => [p.nombre, p.apellido1, p.apellido2].filter(Boolean).join(' ');

/** @param {boolean} [obligatorio] @returns {CampoServidor} */
const persona = (obligatorio = false) => ({
  tipo: 'LIST',
  obligatorio,
  registros: (e) => e.personas,
  id: 'idPersonal',
  claves: { nombre: nombreCompleto },
});

const centroCoste = () => deTiempos('centrosCoste', 'idCentroCoste', true);
const actividad = (obligatorio = false) => deTiempos('actividades', 'idActividad', obligatorio);

const NOMBRE = { obligatorio: true };

/** @type {Record<string, Record<string, CampoServidor>>} */
export const CAMPOS_IMPORTACION_TIEMPOS = {
  GRUPO: { nombre: NOMBRE, codigo: {}, descripcion: {} },
  CLIENTE: {
    nombre: NOMBRE,
    codigo: {},
    cif: {},
    descripcion: {},
    idCentroTrabajo: deOrganizacion('centrosTrabajo', 'idCentroTrabajo', false),
    idGrupo: deTiempos('grupos', 'idGrupo'),
  },
  CENTRO_COSTE: {
    nombre: NOMBRE,
    codigo: {},
    descripcion: {},
    tipoCentroCoste: {
      obligatorio: true,
      valores: {
        FACTURABLE: ['Facturable', 'Billable'],
        NO_FACTURABLE: ['No facturable', 'Non billable', 'Not billable'],
        PROYECTO: ['Proyecto', 'Project'],
      },
    },
    idCentroTrabajo: deOrganizacion('centrosTrabajo', 'idCentroTrabajo'),
    idDepartamento: deOrganizacion('departamentos', 'idDepartamento'),
    idTipoTrabajo: deOrganizacion('tiposTrabajo', 'idTipoTrabajo'),
    fechaCierre: { tipo: 'DATE' },
    bloqueado: { tipo: 'BOOL' },
    idCliente: deTiempos('clientes', 'idCliente'),
    idGrupoActividad: deTiempos('gruposActividad', 'idGrupoActividad'),
  },
  ASIGNACON_CENTRO_COSTE: {
    idPersonal: persona(true),
    idCentroCoste: centroCoste(),
    rol: {
      obligatorio: true,
      valores: {
        SOCIO: ['Socio', 'Partner'],
        MANAGER: ['Manager', 'Responsable', 'Responsible'],
        USUARIO: ['Usuario', 'User', 'Miembro del equipo', 'Team member'],
      },
    },
  },
  ACTIVIDAD: {
    nombre: NOMBRE,
    codigo: {},
    descripcion: {},
    tipo: {
      obligatorio: true,
      valores: { NORMAL: ['Normal'], COMUN: ['Común', 'Common'], INACTIVIDAD: ['Inactividad', 'Inactivity'] },
    },
    tarifa: { tipo: 'DECIMAL' },
  },
  ETIQUETA: { nombre: NOMBRE, descripcion: {}, deshabilitada: { tipo: 'BOOL' } },
  PARTE_TIEMPO: {
    fecha: { obligatorio: true, tipo: 'DATE' },
    idPersonal: persona(true),
    idCentroCoste: centroCoste(),
    idActividad: actividad(true),
    idEtiqueta: deTiempos('etiquetas', 'idEtiqueta'),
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
    idPersonal: persona(),
    idPerfil: deOrganizacion('perfiles', 'idPerfil', false),
    minutos: { obligatorio: true, tipo: 'INTEGER' },
    tarifa: { tipo: 'DECIMAL' },
  },
};
