// The permission catalogue the server answers: each permission's module group, the lowest role that
// may hold it and the roles that get it by default when they are given that role.

/** @typedef {{permiso: string, codigoModulo: string, rolMinimo: string, porDefectoManager: boolean, porDefectoAdmLocal: boolean, porDefectoAdmGlobal: boolean}} PermisoExistente */

/** [permission, module group, lowest role, default for MANAGER, L_ADMIN, G_ADMIN] */
const FILAS = [
  ['ORG_EMPRESA', 'ORG', 'G_ADMIN', false, false, true],
  ['ORG_CONFIGURACION', 'ORG', 'L_ADMIN', false, true, true],
  ['ORG_PERSONAL', 'ORG', 'MANAGER', false, true, true],
  ['ORG_CALENDARIO', 'ORG', 'L_ADMIN', false, true, true],
  ['ORG_AUSENCIA', 'ORG', 'MANAGER', false, true, true],
  ['ORG_PERMISO', 'ORG', 'L_ADMIN', false, false, true],
  ['ORG_MODULO', 'ORG', 'L_ADMIN', false, false, true],
  ['ORG_MOSTRAR_TARIFAS', 'ORG', 'MANAGER', false, false, true],
  ['ORG_IMPORTAR', 'ORG', 'L_ADMIN', false, false, true],
  ['PT_CENTRO_COSTE', 'PT', 'MANAGER', true, true, true],
  ['PT_ALTA_NUEVO_CENTRO_COSTE', 'PT', 'MANAGER', false, false, false],
  ['PT_ASIGNACION_EQUIPOS', 'PT', 'MANAGER', true, true, true],
  ['PT_ACTIVIDAD', 'PT', 'L_ADMIN', false, true, true],
  ['PT_VALIDAR_PARTES', 'PT', 'MANAGER', false, false, false],
  ['PT_CORREGIR_PARTES', 'PT', 'MANAGER', true, true, true],
  ['PT_PERIODO_GRACIA', 'PT', 'L_ADMIN', false, true, true],
  ['PT_CONFIGURACION', 'PT', 'G_ADMIN', false, false, true],
  ['PT_MOSTRAR_HORAS', 'PT', 'MANAGER', true, true, true],
  ['NG_CONFIGURAR', 'NG', 'G_ADMIN', false, false, true],
  ['NG_MODIFICAR', 'NG', 'L_ADMIN', false, false, false],
  ['NG_GESTIONAR', 'NG', 'MANAGER', false, true, true],
  ['FICH_CONFIGURAR', 'FICH', 'L_ADMIN', false, true, true],
  ['API_CONFIGURAR', 'API', 'G_ADMIN', false, false, true],
];

/** @type {readonly PermisoExistente[]} */
export const PERMISOS_EXISTENTES = Object.freeze(
  FILAS.map(([permiso, codigoModulo, rolMinimo, m, l, g]) =>
    Object.freeze({
      permiso: String(permiso),
      codigoModulo: String(codigoModulo),
      rolMinimo: String(rolMinimo),
      porDefectoManager: Boolean(m),
      porDefectoAdmLocal: Boolean(l),
      porDefectoAdmGlobal: Boolean(g),
    }),
  ),
);
