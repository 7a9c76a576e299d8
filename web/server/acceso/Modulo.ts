/** The modules a company and a user may have (field `tipoModulo` of a module entry). */
export const Modulo = {
  PARTE_TIEMPOS: 'PARTE_TIEMPOS',
  NOTA_GASTOS: 'NOTA_GASTOS',
  /** Link with the maker's audit-management product (time sheets). */
  AUDITORIA: 'AUDITORIA',
  FICHAJE: 'FICHAJE',
  API: 'API',
  INFORMES_ESPECIALES: 'INFORMES_ESPECIALES',
  FUNCIONALIDAD_EXTRA: 'FUNCIONALIDAD_EXTRA',
  IA: 'IA',
} as const;
export type Modulo = (typeof Modulo)[keyof typeof Modulo];

/** The features of the modules (entries of a module's `caracteristicas`). */
export const Caracteristica = {
  PRESUPUESTOS: 'PRESUPUESTOS',
  PAVEX_2008: 'PAVEX_2008',
  ICAC: 'ICAC',
  API_PUBLICO: 'API_PUBLICO',
  JUSTIFICANTES: 'JUSTIFICANTES',
  PREBLOQUEO: 'PREBLOQUEO',
  ETIQUETADO_MASIVO: 'ETIQUETADO_MASIVO',
  IE_H2020: 'IE_H2020',
  IE_H2020_HEUROPE: 'IE_H2020_HEUROPE',
  IE_FP7: 'IE_FP7',
  IE_LIFE: 'IE_LIFE',
  IE_LIFE_V2: 'IE_LIFE_V2',
  IE_TIME_RECORDING_DECLARATION: 'IE_TIME_RECORDING_DECLARATION',
  FE_DELEGADOS_DEPARTAMENTO: 'FE_DELEGADOS_DEPARTAMENTO',
  FE_CODIGO_CENTRO_COSTE_EXTENDIDO: 'FE_CODIGO_CENTRO_COSTE_EXTENDIDO',
  FE_MULTIEMPRESA: 'FE_MULTIEMPRESA',
  /** Functions still under development, of any module. */
  FUNCIONALIDAD_EN_DESARROLLO: 'FUNCIONALIDAD_EN_DESARROLLO',
} as const;
export type Caracteristica = (typeof Caracteristica)[keyof typeof Caracteristica];

/** An element of `core.modulos`; the server adds fields of its own. */
export interface EntradaModulo {
  tipoModulo: Modulo;
  caracteristicas: Caracteristica[];
  [campo: string]: unknown;
}
