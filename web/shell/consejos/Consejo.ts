import type { ConsejoPendiente } from '../../server/store/slices/coreSlice';

/** When a tip closed without being acknowledged comes back. */
export const RepeticionConsejo = {
  /** Never again once closed. */
  NO_REPETIR: 'NO_REPETIR',
  DIARIO: 'DIARIO',
  SEMANA: 'SEMANA',
  MENSUAL: 'MENSUAL',
  ANUAL: 'ANUAL',
} as const;
export type RepeticionConsejo = (typeof RepeticionConsejo)[keyof typeof RepeticionConsejo];

/** The screens that own tips; a panel class names its own in the static field `dialogoConsejo`. */
export const ConsejoId = {
  PRINCIPAL: 'PRINCIPAL',
  PRINCIPAL_PARTES_DE_TIEMPO: 'PRINCIPAL_PARTES_DE_TIEMPO',
  INFORMES_PARTES_DE_TIEMPO_USUARIO: 'INFORMES_PARTES_DE_TIEMPO_USUARIO',
  INFORMES_PARTES_DE_TIEMPO_ADMINISTRADOR: 'INFORMES_PARTES_DE_TIEMPO_ADMINISTRADOR',
  PRINCIPAL_NOTAS_DE_GASTOS: 'PRINCIPAL_NOTAS_DE_GASTOS',
  PANEL_OPCIONES_USUARIO: 'PANEL_OPCIONES_USUARIO',
  ADMINISTRAR_GENERAL: 'ADMINISTRAR_GENERAL',
  ADMINISTRAR_CENTROS_DE_TRABAJO: 'ADMINISTRAR_CENTROS_DE_TRABAJO',
  ADMINISTRAR_DEPARTAMENTOS: 'ADMINISTRAR_DEPARTAMENTOS',
  ADMINISTRAR_TIPOS_DE_TRABAJO: 'ADMINISTRAR_TIPOS_DE_TRABAJO',
  ADMINISTRAR_PERFILES: 'ADMINISTRAR_PERFILES',
  ADMINISTRAR_PERSONAL: 'ADMINISTRAR_PERSONAL',
  ADMINISTRAR_CALENDARIO: 'ADMINISTRAR_CALENDARIO',
  CONFIGURAR_PARTES_DE_TIEMPO: 'CONFIGURAR_PARTES_DE_TIEMPO',
  // The server's code is spelled so.
  ADMINISTRAR_CENTOS_DE_COSTE: 'ADMINISTRAR_CENTOS_DE_COSTE',
  ADMINISTRAR_ACTIVIDADES: 'ADMINISTRAR_ACTIVIDADES',
  ASIGNAR_CENTROS_DE_COSTE: 'ASIGNAR_CENTROS_DE_COSTE',
  ASIGNAR_ACTIVIDADES: 'ASIGNAR_ACTIVIDADES',
  ADMINISTRAR_PERMISOS: 'ADMINISTRAR_PERMISOS',
  CONFIGURAR_NOTAS_DE_GASTOS: 'CONFIGURAR_NOTAS_DE_GASTOS',
  ADMINISTRAR_NOTAS_DE_GASTOS: 'ADMINISTRAR_NOTAS_DE_GASTOS',
} as const;
export type ConsejoId = (typeof ConsejoId)[keyof typeof ConsejoId];

/** A pending tip as the server lists it. */
export interface Consejo extends ConsejoPendiente {
  /** The screen it belongs to. */
  dialogo: string;
  repeticionNoEnterado: string;
}

/** A page of the tips viewer: the URL of its picture. */
export interface PaginaConsejo {
  imagen: string;
}

/** The button of a tip that opens a web page. */
export interface VinculoConsejo {
  texto: string;
  url: string;
}

/** What the viewer shows of a tip. */
export interface DetalleConsejo {
  paginas: PaginaConsejo[];
  vinculo?: VinculoConsejo;
}
