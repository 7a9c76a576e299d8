import { Rol } from '../../server/acceso/Rol';
import { AbsLogicaSesion } from '../../server/sesion/AbsLogicaSesion';

/** A permission of the server's catalogue. */
export interface PermisoExistente {
  permiso: string;
  codigoModulo: string;
  rolMinimo: string;
  porDefectoManager: boolean;
  porDefectoAdmLocal: boolean;
  porDefectoAdmGlobal: boolean;
}

/** The name and tooltip keys of each permission, and for some the word they are filled with. */
export const TEXTOS_PERMISO: Readonly<Record<string, readonly [string, string]>> = {
  ORG_EMPRESA: [
    'ADMINISTRAR_LA_EMPRESA',
    'CONFIGURA_PARAMETROS_DE_LA_EMPRESA_Y_GESTIONA_LOS_CENTROS_DE_TRABAJO',
  ],
  ORG_CONFIGURACION: [
    'CONFIGURAR_LA_EMPRESA',
    'CONFIGURA_LOS_PERFILES_DEPARTAMENTOS_Y_TIPOS_DE_TRABAJO_QUE_USA_LA_EMPRESA',
  ],
  ORG_PERSONAL: ['ADMINISTRAR_USUARIOS', 'GESTIONA_LOS_USUARIOS_DE_LA_EMPRESA'],
  ORG_CALENDARIO: ['ADMINISTRAR_CALENDARIOS', 'GESTIONA_LOS_CALENDARIOS_DE_LA_EMPRESA_Y_LOS_ASIGNA'],
  ORG_AUSENCIA: ['GESTION_DE_AUSENCIAS', 'GESTION_DE_AUSENCIAS_Y_TIPOS_DE_AUSENCIA'],
  ORG_PERMISO: ['ASIGNAR_PERMISOS', 'OTORGA_CREDENCIALES_A_LOS_USUARIOS'],
  ORG_MODULO: ['ASIGNAR_MODULOS', 'CONFIGURA_LOS_MODULOS_QUE_PUEDE_USAR_CADA_USUARIO'],
  ORG_MOSTRAR_TARIFAS: [
    'MOSTRAR_LAS_TARIFAS',
    'EL_USUARIO_TIENE_PERMISO_PARA_VISUALIZAR_LAS_TARIFAS_DE_PERSONAL_PERFIL_Y_ACTIVIDAD',
  ],
  ORG_IMPORTAR: ['IMPORTAR', 'IMPORTACION_MASIVA_DE_DATOS'],
  FICH_CONFIGURAR: ['CONFIGURAR_FICHAJES', 'GESTIONAR_LOS_GRUPOS_DE_CONFIGURACION_DEL_MODULO_DE_FICHAJES'],
  NG_CONFIGURAR: [
    'CONFIGURAR_NOTAS_DE_GASTOS',
    'CONFIGURAR_ASPECTOS_GENERALES_DE_LAS_NOTAS_DE_GASTOS_Y_LOS_EQUIPOS_DE_VALIDACION',
  ],
  NG_GESTIONAR: ['GESTIONAR_NOTAS', 'PERMITE_ACCEDER_AL_PANEL_DE_GESTION_DE_NOTAS_DE_GASTOS'],
  NG_MODIFICAR: ['MODIFICAR_NOTAS_DE_GASTOS', 'PUEDE_MODIFICAR_LAS_NOTAS_DE_GASTOS_DE_OTROS_USUARIOS'],
  PT_CENTRO_COSTE: ['ADMINISTRAR_X_Y_Y', 'GESTIONA_LOS_X_Y_Y_DE_LA_EMPRESA_O_CENTRO_DE_TRABAJO'],
  PT_ALTA_NUEVO_CENTRO_COSTE: ['ALTA_NUEVO_X', 'PERMITE_AL_RESPONSABLE_DAR_DE_ALTA_NUEVOS_X'],
  PT_ASIGNACION_EQUIPOS: [
    'ASIGNACION_DE_EQUIPOS',
    'PERMITE_AL_USUARIO_MODIFICAR_LOS_EQUIPOS_DE_PERSONAS_DE_LOS_X_QUE_TENGA_VISIBLES',
  ],
  PT_ACTIVIDAD: ['ADMINISTRAR_X', 'ADMINISTRA_LAS_X_Y_LAS_ASIGNA_A_LOS_DEPARTAMENTOS'],
  PT_VALIDAR_PARTES: [
    'VALIDAR_LOS_PARTES_DE_TIEMPO',
    'VALIDAR_LOS_PARTES_DE_TIEMPO_DE_LOS_USUARIOS_INDICANDO_QUE_SON_CORRECTOS',
  ],
  PT_CORREGIR_PARTES: [
    'SUPERVISAR_Y_CORREGIR_PARTES_DE_TIEMPO',
    'PUEDE_SUPERVISAR_Y_ALTERAR_LOS_PARTES_DE_TIEMPO_DE_OTROS_USUARIOS',
  ],
  PT_PERIODO_GRACIA: [
    'OTORGAR_PERIODOS_DE_GRACIA',
    'CONFIGURA_EL_PERIODO_EN_QUE_SE_PERMITE_INTRODUCIR_PARTES_DE_TIEMPO_Y_PUEDE_PERMITIR_QUE_ALGUN_USUARIO_INTRODUZCA_PARTES_FUERA_DE_PLAZO',
  ],
  PT_CONFIGURACION: [
    'CONFIGURAR_LOS_PARTES_DE_TIEMPO',
    'PERMITE_CONFIGURAR_OPCIONES_GENERALES_DE_LOS_PARTES_DE_TIEMPO',
  ],
  PT_MOSTRAR_HORAS: ['MOSTRAR_HORAS', 'PERMITE_AL_USUARIO_MOSTRAR_LAS_HORAS_DE_LOS_X_QUE_TENGA_VISIBLES'],
  API_CONFIGURAR: [
    'CONFIGURAR_API',
    'GESTIONAR_LOS_PROGRAMAS_QUE_TIENEN_ACCESO_AL_API__APPLICATION_PROGRAMMING_INTERFACE_',
  ],
};

/** Groups in their order; any other goes last. */
const ORDEN_GRUPOS = ['ORG', 'PT', 'NG', 'AUDI', 'FICH', 'API'];
/** Offered only in support mode. */
const SOLO_SOPORTE = new Set(['ORG_MODULO', 'PT_VALIDAR_PARTES', 'NG_MODIFICAR']);

export const ordenGrupo = (codigo: string) => {
  const i = ORDEN_GRUPOS.indexOf(codigo);
  return i < 0 ? 99 : i;
};

/** Whether the role may hold the permission at all, in the chosen category ('*' for all). */
export function permisoListado(
  p: PermisoExistente,
  rol: string,
  categoria: string,
  soporte: boolean,
): boolean {
  if (rol === Rol.USER || !AbsLogicaSesion.rolCumpleRol(rol, p.rolMinimo)) return false;
  if (categoria !== '*' && p.codigoModulo !== categoria) return false;
  if (p.permiso === 'PT_ALTA_NUEVO_CENTRO_COSTE' && rol !== Rol.MANAGER) return false;
  if ((p.codigoModulo === 'AUDI' || SOLO_SOPORTE.has(p.permiso)) && !soporte) return false;
  return true;
}

const porDefecto = (p: PermisoExistente, rol: string) =>
  (rol === Rol.MANAGER && p.porDefectoManager) ||
  (rol === Rol.L_ADMIN && p.porDefectoAdmLocal) ||
  (rol === Rol.G_ADMIN && p.porDefectoAdmGlobal);

/**
 * The permissions once `nuevo` is chosen for a person whose stored role is `anterior`: none for USER;
 * every one the role may hold but PT_ALTA_NUEVO_CENTRO_COSTE for SADMIN; otherwise the stored ones,
 * plus the new role's defaults when it is not lower than the stored one, less those it does not reach
 * when it is.
 */
export function permisosTrasCambioRol(
  catalogo: readonly PermisoExistente[],
  guardados: readonly string[],
  anterior: string,
  nuevo: string,
  soporte: boolean,
): string[] {
  if (nuevo === Rol.USER) return [];
  if (nuevo === Rol.SADMIN)
    return catalogo
      .filter((p) => p.permiso !== 'PT_ALTA_NUEVO_CENTRO_COSTE' && permisoListado(p, nuevo, '*', soporte))
      .map((p) => p.permiso);
  const resultado = new Set(guardados);
  if (AbsLogicaSesion.rolCumpleRol(nuevo, anterior)) {
    for (const p of catalogo)
      if (porDefecto(p, nuevo) && permisoListado(p, nuevo, '*', soporte)) resultado.add(p.permiso);
  } else {
    for (const p of catalogo)
      if (!AbsLogicaSesion.rolCumpleRol(nuevo, p.rolMinimo)) resultado.delete(p.permiso);
  }
  return [...resultado];
}

/** The permissions the role reaches, sorted: what is compared and sent. */
export function permisosAlcanzados(
  catalogo: readonly PermisoExistente[],
  permisos: readonly string[],
  rol: string,
): string[] {
  if (rol === Rol.USER) return [];
  const minimo = new Map(catalogo.map((p) => [p.permiso, p.rolMinimo]));
  return [...new Set(permisos)]
    .filter((p) => {
      const m = minimo.get(p);
      return m !== undefined && AbsLogicaSesion.rolCumpleRol(rol, m);
    })
    .sort();
}
