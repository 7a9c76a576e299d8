// The fields of the time-sheet records an import creates (client groups, clients, cost centres,
// team assignments, activities and tags): their types, the records a reference names and the values
// of an enumeration. Lengths and the rest are the records' own rules, which every row then meets.

/** @typedef {import('./Importaciones.js').CampoServidor} CampoServidor */

/** @param {string} lista @param {string} id @param {boolean} [obligatorio] @returns {CampoServidor} */
const deTiempos = (lista, id, obligatorio = false) => ({
  tipo: 'LIST',
  obligatorio,
  registros: (e) => e.tiempos[lista],
  id,
});

/** @param {string} lista @param {string} id @returns {CampoServidor} */
const deOrganizacion = (lista, id) => ({
  tipo: 'LIST',
  obligatorio: true,
  registros: (e) => e.organizacion[lista],
  id,
});

const NOMBRE = { obligatorio: true };

/** @type {Record<string, Record<string, CampoServidor>>} */
export const CAMPOS_TIEMPOS = {
  GRUPO: { nombre: NOMBRE, codigo: {}, descripcion: {} },
  CLIENTE: {
    nombre: NOMBRE,
    codigo: {},
    cif: {},
    descripcion: {},
    idCentroTrabajo: { ...deOrganizacion('centrosTrabajo', 'idCentroTrabajo'), obligatorio: false },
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
    idPersonal: { tipo: 'LIST', obligatorio: true, registros: (e) => e.personas, id: 'idPersonal' },
    idCentroCoste: deTiempos('centrosCoste', 'idCentroCoste', true),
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
};
