import { Modulo } from '../../server/acceso/Modulo';
import type { ClasePanelRuta } from './PanelesRuta';

/**
 * One route of the desktop: its code, the custom-element name of its panel, for a principal panel its
 * module, and the loader of its panel's code. A route without a loader opens the stand-in that says the
 * screen is not available yet.
 */
export interface EntradaRuta {
  readonly codigo: string;
  readonly tipo: string;
  /** Principal panels fill the desktop and need this module; the router checks no other right. */
  readonly modulo?: Modulo;
  /** Fetches the panel's module the first time the route opens, and answers its class. */
  readonly cargar?: () => Promise<ClasePanelRuta>;
}

/**
 * The desktop routes in registration order: the map of every screen the desktop opens by URL. `getRutaPorTipo` answers the first entry of a panel, so
 * "pts_grp" is the code written into the URL for the groups panel that "fich_grupos" also opens.
 */
export const TABLA_RUTAS = [
  {
    codigo: 'a',
    tipo: 'quorvia-panel_administrar',
    cargar: () => import('../administrar/QuorviaPanelAdministrar').then((m) => m.QuorviaPanelAdministrar),
  },
  {
    codigo: 'acerca_de',
    tipo: 'quorvia-panel_acercade',
    cargar: () => import('../acercade/QuorviaPanelAcercade').then((m) => m.QuorviaPanelAcercade),
  },
  {
    codigo: 'inf',
    tipo: 'quorvia-panel_informes',
    cargar: () => import('../../informes/paneles/QuorviaPanelInformes').then((m) => m.QuorviaPanelInformes),
  },
  {
    codigo: 'inf_pre',
    tipo: 'quorvia-panel_previsualizar_informe',
    cargar: () =>
      import('../../informes/paneles/QuorviaPanelPrevisualizarInforme').then(
        (m) => m.QuorviaPanelPrevisualizarInforme,
      ),
  },
  {
    codigo: 'org_empresa',
    tipo: 'quorvia-panel_empresa',
    cargar: () => import('../../organizacion/paneles/QuorviaPanelEmpresa').then((m) => m.QuorviaPanelEmpresa),
  },
  {
    codigo: 'org_zh',
    tipo: 'quorvia-panel_seleccion_zona_horaria',
    cargar: () =>
      import('../../organizacion/paneles/QuorviaPanelSeleccionZonaHoraria').then(
        (m) => m.QuorviaPanelSeleccionZonaHoraria,
      ),
  },
  {
    codigo: 'org_centro_trabajo',
    tipo: 'yq-panel_centro_trabajo',
    cargar: () =>
      import('../../organizacion/paneles/YqPanelCentroTrabajo').then((m) => m.YqPanelCentroTrabajo),
  },
  {
    codigo: 'org_departamento',
    tipo: 'quorvia-panel_departamento',
    cargar: () =>
      import('../../organizacion/paneles/QuorviaPanelDepartamento').then((m) => m.QuorviaPanelDepartamento),
  },
  {
    codigo: 'org_tipo_trabajo',
    tipo: 'quorvia-panel_tipo_trabajo',
    cargar: () =>
      import('../../organizacion/paneles/QuorviaPanelTipoTrabajo').then((m) => m.QuorviaPanelTipoTrabajo),
  },
  {
    codigo: 'org_perfiles',
    tipo: 'quorvia-panel_perfil',
    cargar: () => import('../../organizacion/paneles/QuorviaPanelPerfil').then((m) => m.QuorviaPanelPerfil),
  },
  {
    codigo: 'org_personal',
    tipo: 'quorvia-panel_personal',
    cargar: () =>
      import('../../organizacion/paneles/QuorviaPanelPersonal').then((m) => m.QuorviaPanelPersonal),
  },
  {
    codigo: 'org_calendario',
    tipo: 'quorvia-panel_calendario',
    cargar: () =>
      import('../../organizacion/paneles/QuorviaPanelCalendario').then((m) => m.QuorviaPanelCalendario),
  },
  {
    codigo: 'org_horas_horario',
    tipo: 'quorvia-panel_horas_horario',
    cargar: () =>
      import('../../organizacion/paneles/QuorviaPanelHorasHorario').then((m) => m.QuorviaPanelHorasHorario),
  },
  {
    codigo: 'org_tipo_ausencia',
    tipo: 'quorvia-panel_tipo_ausencia',
    cargar: () =>
      import('../../organizacion/paneles/QuorviaPanelTipoAusencia').then((m) => m.QuorviaPanelTipoAusencia),
  },
  {
    codigo: 'org_ausencia',
    tipo: 'quorvia-panel_ausencia',
    cargar: () =>
      import('../../organizacion/paneles/QuorviaPanelAusencia').then((m) => m.QuorviaPanelAusencia),
  },
  {
    codigo: 'org_supervisar_ausencias',
    tipo: 'quorvia-panel_supervisar_ausencias',
    cargar: () =>
      import('../../organizacion/paneles/QuorviaPanelSupervisarAusencias').then(
        (m) => m.QuorviaPanelSupervisarAusencias,
      ),
  },
  {
    codigo: 'pts',
    tipo: 'quorvia-panel_tiempos',
    modulo: Modulo.PARTE_TIEMPOS,
    cargar: () => import('../../tiempos/paneles/QuorviaPanelTiempos').then((m) => m.QuorviaPanelTiempos),
  },
  {
    codigo: 'fich',
    tipo: 'quorvia-panel_registro_jornada',
    modulo: Modulo.FICHAJE,
    cargar: () =>
      import('../../fichaje/paneles/QuorviaPanelRegistroJornada').then((m) => m.QuorviaPanelRegistroJornada),
  },
  {
    codigo: 'pts_cfg',
    tipo: 'quorvia-panel_configuracion_tiempos',
    cargar: () =>
      import('../../tiempos/paneles/QuorviaPanelConfiguracionTiempos').then(
        (m) => m.QuorviaPanelConfiguracionTiempos,
      ),
  },
  {
    codigo: 'pts_cc',
    tipo: 'quorvia-panel_centro_coste',
    cargar: () =>
      import('../../tiempos/paneles/QuorviaPanelCentroCoste').then((m) => m.QuorviaPanelCentroCoste),
  },
  {
    codigo: 'pts_presupuesto',
    tipo: 'quorvia-panel_presupuesto',
    cargar: () =>
      import('../../tiempos/paneles/QuorviaPanelPresupuesto').then((m) => m.QuorviaPanelPresupuesto),
  },
  {
    codigo: 'pts_detalle_presupuesto',
    tipo: 'quorvia-panel_detalle_presupuesto',
    cargar: () =>
      import('../../tiempos/paneles/QuorviaPanelDetallePresupuesto').then(
        (m) => m.QuorviaPanelDetallePresupuesto,
      ),
  },
  {
    codigo: 'pts_act',
    tipo: 'quorvia-panel_actividad',
    cargar: () => import('../../tiempos/paneles/QuorviaPanelActividad').then((m) => m.QuorviaPanelActividad),
  },
  {
    codigo: 'pts_acc',
    tipo: 'quorvia-panel_asignacion_centro_coste',
    cargar: () =>
      import('../../tiempos/paneles/QuorviaPanelAsignacionCentroCoste').then(
        (m) => m.QuorviaPanelAsignacionCentroCoste,
      ),
  },
  {
    codigo: 'pts_aact',
    tipo: 'quorvia-panel_asignacion_actividad',
    cargar: () =>
      import('../../tiempos/paneles/QuorviaPanelAsignacionActividad').then(
        (m) => m.QuorviaPanelAsignacionActividad,
      ),
  },
  {
    codigo: 'pts_gact',
    tipo: 'quorvia-panel_grupos_actividad',
    cargar: () =>
      import('../../tiempos/paneles/QuorviaPanelGruposActividad').then((m) => m.QuorviaPanelGruposActividad),
  },
  {
    codigo: 'pts_get',
    tipo: 'quorvia-panel_grupos_etiqueta',
    cargar: () =>
      import('../../tiempos/paneles/QuorviaPanelGruposEtiqueta').then((m) => m.QuorviaPanelGruposEtiqueta),
  },
  {
    codigo: 'cli',
    tipo: 'quorvia-panel_cliente',
    cargar: () => import('../../tiempos/paneles/QuorviaPanelCliente').then((m) => m.QuorviaPanelCliente),
  },
  {
    codigo: 'grp',
    tipo: 'quorvia-panel_grupo',
    cargar: () => import('../../tiempos/paneles/QuorviaPanelGrupo').then((m) => m.QuorviaPanelGrupo),
  },
  {
    codigo: 'pts_grp',
    tipo: 'quorvia-panel_grupos',
    cargar: () => import('../../fichaje/paneles/QuorviaPanelGrupos').then((m) => m.QuorviaPanelGrupos),
  },
  {
    codigo: 'fich_usuarios',
    tipo: 'quorvia-panel_configuracion_usuario',
    cargar: () =>
      import('../../fichaje/paneles/QuorviaPanelConfiguracionUsuario').then(
        (m) => m.QuorviaPanelConfiguracionUsuario,
      ),
  },
  {
    codigo: 'fich_grupos',
    tipo: 'quorvia-panel_grupos',
    cargar: () => import('../../fichaje/paneles/QuorviaPanelGrupos').then((m) => m.QuorviaPanelGrupos),
  },
  {
    codigo: 'fich_ubicaciones',
    tipo: 'quorvia-panel_ubicaciones',
    cargar: () =>
      import('../../fichaje/paneles/QuorviaPanelUbicaciones').then((m) => m.QuorviaPanelUbicaciones),
  },
  {
    codigo: 'detalle_registro_jornada',
    tipo: 'quorvia-panel_detalle_jornada',
    cargar: () =>
      import('../../fichaje/paneles/QuorviaPanelDetalleJornada').then((m) => m.QuorviaPanelDetalleJornada),
  },
  {
    codigo: 'detalle_fichas_jornada',
    tipo: 'quorvia-panel_detalle_fichas_jornada',
    cargar: () =>
      import('../../fichaje/paneles/QuorviaPanelDetalleFichasJornada').then(
        (m) => m.QuorviaPanelDetalleFichasJornada,
      ),
  },
  {
    codigo: 'permisos',
    tipo: 'quorvia-panel_permiso',
    cargar: () =>
      import('../../organizacion/permisos/QuorviaPanelPermiso').then((m) => m.QuorviaPanelPermiso),
  },
  {
    codigo: 'importar',
    tipo: 'quorvia-panel_hub_importar',
    cargar: () =>
      import('../../tiempos/paneles/QuorviaPanelHubImportar').then((m) => m.QuorviaPanelHubImportar),
  },
  {
    codigo: 'ng_configuracion',
    tipo: 'quorvia-panel_configuracion_gastos',
    cargar: () =>
      import('../../gastos/paneles/QuorviaPanelConfiguracionGastos').then(
        (m) => m.QuorviaPanelConfiguracionGastos,
      ),
  },
  {
    codigo: 'ng_gestion',
    tipo: 'quorvia-panel_gestion_gastos',
    cargar: () =>
      import('../../gastos/paneles/QuorviaPanelGestionGastos').then((m) => m.QuorviaPanelGestionGastos),
  },
  {
    codigo: 'ng_notas',
    tipo: 'quorvia-panel_notas_gastos',
    modulo: Modulo.NOTA_GASTOS,
    cargar: () =>
      import('../../gastos/paneles/QuorviaPanelNotasGastos').then((m) => m.QuorviaPanelNotasGastos),
  },
  {
    codigo: 'api_documentacion',
    tipo: 'quorvia-panel_documentacion_api',
    cargar: () =>
      import('../../informes/paneles/QuorviaPanelDocumentacionApi').then(
        (m) => m.QuorviaPanelDocumentacionApi,
      ),
  },
  {
    codigo: 'api_programa',
    tipo: 'quorvia-panel_programa_api',
    cargar: () =>
      import('../../informes/paneles/QuorviaPanelProgramaApi').then((m) => m.QuorviaPanelProgramaApi),
  },
  {
    codigo: 'api_power_bi',
    tipo: 'quorvia-panel_power_bi',
    cargar: () => import('../../informes/paneles/QuorviaPanelPowerBi').then((m) => m.QuorviaPanelPowerBi),
  },
] as const satisfies readonly EntradaRuta[];

type Entrada = (typeof TABLA_RUTAS)[number];
type EntradaPrincipal = Extract<Entrada, { modulo: Modulo }>;

export type CodigoRuta = Entrada['codigo'];
export type TipoPanelRuta = Entrada['tipo'];
export type CodigoRutaPrincipal = EntradaPrincipal['codigo'];
export type TipoPanelPrincipal = EntradaPrincipal['tipo'];
/** The codes that open a panel. */
export type CodigoDeTipo<T extends TipoPanelRuta> = Extract<Entrada, { tipo: T }>['codigo'];

/** The module a principal route needs; nothing for any other code. */
export function moduloRutaPrincipal(codigo: string): Modulo | undefined {
  const entrada: EntradaRuta | undefined = TABLA_RUTAS.find((candidata) => candidata.codigo === codigo);
  return entrada?.modulo;
}
