import { translate } from '../../kelo/i18n/KeloI18n';
import { Modulo } from '../../server/acceso/Modulo';
import { Permiso } from '../../server/acceso/Permiso';
import { Rol } from '../../server/acceso/Rol';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectConfiguracionOrganizacion, selectConfiguracionTiempos } from '../../server/store/selectores';
import { AVISO_CALENDARIOS, AVISO_GASTOS_RESPONSABLE } from '../../server/store/GestorAvisos';
import { store } from '../../server/store/store';

/** An entry of the hub's menu: the sub-panel's route and who sees it. */
export interface EntradaMenu {
  readonly codigo: string;
  readonly texto: () => string;
  /** At least one of them; none means everyone. */
  readonly permisos: readonly Permiso[];
  readonly modulo?: Modulo;
  readonly rol?: Rol;
  /** Shown without the permissions when this holds. */
  readonly ademas?: () => boolean;
  /** Hidden whatever the rights. */
  readonly oculta?: () => boolean;
  /** The notice keys whose mark the entry carries. */
  readonly avisos?: readonly string[];
}

export interface GrupoMenu {
  /** Text key of the header; none for the entries outside any group. */
  readonly clave?: string;
  readonly modulo?: Modulo;
  readonly rol?: Rol;
  readonly entradas: readonly EntradaMenu[];
  /** The notice keys whose mark the header carries. */
  readonly avisos?: readonly string[];
}

const P = Permiso;
const t = (clave: string) => () => translate(clave);
const configuracionTiempos = () => selectConfiguracionTiempos(store.getState());
/** How this company calls cost centres, activities and tags, or the general word. */
const nombre = (campo: 'nombreCentrosCoste' | 'nombreActividades' | 'nombreEtiquetas', clave: string) => () =>
  String((configuracionTiempos() as Record<string, unknown> | undefined)?.[campo] ?? '') || translate(clave);
const ausenciasDeshabilitadas = () =>
  selectConfiguracionOrganizacion(store.getState())?.habilitarAusencias === false;

const sinEtiquetas = () => !configuracionTiempos()?.usarEtiquetas;

export const MENU_ADMINISTRAR: readonly GrupoMenu[] = [
  {
    clave: 'ORGANIZACION',
    avisos: [AVISO_CALENDARIOS],
    entradas: [
      { codigo: 'org_empresa', texto: t('EMPRESA'), permisos: [P.ORG_EMPRESA] },
      { codigo: 'org_centro_trabajo', texto: t('CENTRO_DE_TRABAJO'), permisos: [P.ORG_EMPRESA] },
      { codigo: 'org_departamento', texto: t('DEPARTAMENTO'), permisos: [P.ORG_CONFIGURACION] },
      {
        codigo: 'org_tipo_trabajo',
        texto: t('TIPO_DE_TRABAJO'),
        permisos: [P.ORG_CONFIGURACION],
        modulo: Modulo.PARTE_TIEMPOS,
      },
      { codigo: 'org_perfiles', texto: t('PERFILES'), permisos: [P.ORG_CONFIGURACION] },
      { codigo: 'org_personal', texto: t('PERSONAL'), permisos: [P.ORG_PERSONAL] },
      {
        codigo: 'org_calendario',
        texto: t('CALENDARIO'),
        permisos: [P.ORG_CALENDARIO],
        avisos: [AVISO_CALENDARIOS],
      },
      {
        codigo: 'org_supervisar_ausencias',
        texto: t('AUSENCIAS'),
        permisos: [P.ORG_AUSENCIA],
        ademas: () => LogicaSesion.esSupervisorResponable(),
        oculta: ausenciasDeshabilitadas,
      },
    ],
  },
  {
    clave: 'PARTES_DE_TIEMPO',
    modulo: Modulo.PARTE_TIEMPOS,
    entradas: [
      { codigo: 'pts_cfg', texto: t('CONFIGURACION'), permisos: [P.PT_CONFIGURACION, P.PT_PERIODO_GRACIA] },
      {
        codigo: 'pts_cc',
        texto: nombre('nombreCentrosCoste', 'CENTROS_DE_COSTE'),
        permisos: [P.PT_CENTRO_COSTE, P.PT_ASIGNACION_EQUIPOS],
      },
      { codigo: 'pts_act', texto: nombre('nombreActividades', 'ACTIVIDADES'), permisos: [P.PT_ACTIVIDAD] },
      {
        codigo: 'pts_acc',
        texto: () => translate('ASIGNACION_X', nombre('nombreCentrosCoste', 'CENTROS_DE_COSTE')()),
        permisos: [P.PT_ASIGNACION_EQUIPOS],
      },
      {
        codigo: 'pts_aact',
        texto: () => translate('ASIGNACION_X', nombre('nombreActividades', 'ACTIVIDADES')()),
        permisos: [P.PT_ACTIVIDAD],
      },
      {
        codigo: 'pts_gact',
        texto: () => translate('GRUPOS_DE_X', nombre('nombreActividades', 'ACTIVIDADES')()),
        permisos: [P.PT_ACTIVIDAD],
      },
      {
        codigo: 'pts_get',
        texto: () => translate('GRUPOS_DE_X', nombre('nombreEtiquetas', 'ETIQUETAS')()),
        permisos: [P.PT_CENTRO_COSTE],
        oculta: sinEtiquetas,
      },
    ],
  },
  {
    clave: 'APLICACION',
    entradas: [
      { codigo: 'permisos', texto: t('PERMISOS'), permisos: [P.ORG_PERMISO] },
      { codigo: 'importar', texto: t('IMPORTAR'), permisos: [P.ORG_IMPORTAR] },
    ],
  },
  {
    clave: 'NOTAS_DE_GASTO',
    modulo: Modulo.NOTA_GASTOS,
    entradas: [
      { codigo: 'ng_configuracion', texto: t('CONFIGURACION'), permisos: [P.NG_CONFIGURAR] },
      {
        codigo: 'ng_gestion',
        texto: t('GESTIONAR_NOTAS'),
        permisos: [P.NG_GESTIONAR],
        avisos: [AVISO_GASTOS_RESPONSABLE],
      },
    ],
  },
  {
    clave: 'REGISTRO_JORNADA',
    modulo: Modulo.FICHAJE,
    entradas: [
      { codigo: 'fich_grupos', texto: t('GRUPOS'), permisos: [P.FICH_CONFIGURAR] },
      { codigo: 'fich_usuarios', texto: t('USUARIOS'), permisos: [P.FICH_CONFIGURAR] },
      { codigo: 'fich_ubicaciones', texto: t('UBICACIONES'), permisos: [P.FICH_CONFIGURAR] },
    ],
  },
  {
    clave: 'API',
    modulo: Modulo.API,
    rol: Rol.MANAGER,
    entradas: [
      { codigo: 'api_documentacion', texto: t('DOCUMENTACION'), permisos: [], rol: Rol.MANAGER },
      { codigo: 'api_programa', texto: t('APLICACIONES_CLIENTE'), permisos: [P.API_CONFIGURAR] },
      { codigo: 'api_power_bi', texto: t('POWER_BI'), permisos: [], rol: Rol.MANAGER },
    ],
  },
  { entradas: [{ codigo: 'inf', texto: t('INFORMES'), permisos: [] }] },
];

/** The module, the role, the condition and at least one permission (or the alternative). */
export function entradaVisible(entrada: EntradaMenu): boolean {
  if (entrada.modulo && !LogicaSesion.moduloActivadoUsuario(entrada.modulo)) return false;
  if (entrada.rol && !LogicaSesion.cumpleRol(entrada.rol)) return false;
  if (entrada.oculta?.()) return false;
  return (
    entrada.permisos.length === 0 ||
    entrada.permisos.some((p) => LogicaSesion.tienePermiso(p)) ||
    entrada.ademas?.() === true
  );
}

/** The groups the user sees, each with the entries the user sees. */
export function menuVisible(menu: readonly GrupoMenu[] = MENU_ADMINISTRAR): GrupoMenu[] {
  return menu
    .filter(
      (g) =>
        (!g.modulo || LogicaSesion.moduloActivadoUsuario(g.modulo)) &&
        (!g.rol || LogicaSesion.cumpleRol(g.rol)),
    )
    .map((g) => ({ ...g, entradas: g.entradas.filter(entradaVisible) }))
    .filter((g) => g.entradas.length > 0);
}

/** The group that holds a route's entry. */
export function grupoDeCodigo(
  codigo: string,
  menu: readonly GrupoMenu[] = MENU_ADMINISTRAR,
): GrupoMenu | undefined {
  return menu.find((g) => g.entradas.some((e) => e.codigo === codigo));
}
