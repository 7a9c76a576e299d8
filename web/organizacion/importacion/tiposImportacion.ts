import type { ValorAsignacion } from '../../compartido/exportacion/DefinicionExportacion';

export type TipoImportacion =
  | 'CENTRO_TRABAJO'
  | 'PERFIL'
  | 'DEPARTAMENTO'
  | 'TIPO_TRABAJO'
  | 'PERSONAL'
  | 'CLIENTE'
  | 'GRUPO'
  | 'CENTRO_COSTE'
  | 'ASIGNACON_CENTRO_COSTE'
  | 'ACTIVIDAD'
  | 'GRUPO_ACTIVIDAD'
  | 'PARTE_TIEMPO'
  | 'PRESUPUESTO'
  | 'DETALLE_PRESUPUESTO'
  | 'ETIQUETA'
  | 'AREA'
  | 'DIARIO'
  | 'BALANCE';

/** Kinds whose past imports the change log lists. */
export const TIPOS_CON_HISTORIAL: ReadonlySet<TipoImportacion> = new Set([
  'PERSONAL',
  'CLIENTE',
  'GRUPO',
  'CENTRO_COSTE',
  'ACTIVIDAD',
  'PARTE_TIEMPO',
]);

export type EstadoImportacion =
  'VACIA' | 'SUBIENDO' | 'SUBIDO' | 'IMPORTANDO' | 'IMPORTADO' | 'CONFIGURADO' | 'TERMINADO' | 'CANCELADO';

/** States in which an import found at opening is taken up again. */
export const ESTADOS_REANUDABLES: ReadonlySet<EstadoImportacion> = new Set([
  'VACIA',
  'CONFIGURADO',
  'SUBIDO',
]);

export type SeparadorImportacion = 'SIN_DETECTAR' | 'PUNTO_Y_COMA' | 'TABULADOR' | 'ANCHO_FIJO';
export type UnidadTiempoImportacion = 'HORAS' | 'MINUTOS';
export type TipoAsignacion = 'FIJO' | 'EN_TABLA' | 'EN_ORIGEN' | 'NULO' | 'AUTOMATICO';
export type TipoCampoImportacion = 'INTEGER' | 'DATE' | 'TEXT' | 'DECIMAL' | 'BOOL' | 'LIST';
export type FormatoFecha = 'DMA' | 'MDA' | 'AMD' | 'MAD' | 'DAM' | 'ADM';
export type FormatoNumero = 'NUM_ES' | 'NUM_EN';

/** How many rows of an offered source column are empty. */
export enum DeteccionValoresNulos {
  TODOS = 0,
  ALGUNO = 1,
  NINGUNO = 2,
}

/** The server's import record. */
export interface Importacion {
  idImportacion?: number;
  nombreArchivo?: string;
  tipo?: TipoImportacion;
  tabla?: string;
  separador?: SeparadorImportacion;
  posicionColumnas?: unknown;
  estado?: EstadoImportacion;
  conCabecera?: boolean;
  codificacion?: string;
  pasosTotales?: number;
  pasoActual?: number;
  formatoFecha?: FormatoFecha;
  formatoNumero?: FormatoNumero;
}

export interface ValorAsignacionImportacion extends ValorAsignacion {
  detectadosValoresNulos?: DeteccionValoresNulos;
  alias?: string[];
}

/** One way of filling a field. */
export interface AsignacionCampo {
  nombre: string;
  tipo: TipoAsignacion;
  tipoCampoImportacion?: TipoCampoImportacion;
  alias: string[];
  valoresAsignacion: ValorAsignacionImportacion[];
  tabla?: string;
  campoTabla?: string;
  valorEditable?: boolean;
  longitudMaximaValorEditable?: number;
  unidad?: UnidadTiempoImportacion;
}

/** One target field of an import. */
export interface CampoImportacion {
  nombre: string;
  nombreInterno: string;
  tipo: TipoCampoImportacion;
  longitud: number;
  obligatorio: boolean;
  tooltip?: string;
  asignaciones: AsignacionCampo[];
  asignacionActual?: AsignacionCampo;
  valorAsignacion?: ValorAsignacion;
  tipoPersonalizadoValoresVacios?: string;
}

/** A saved assignment, as the server keeps it. */
export interface AsignacionImportacion {
  idcampo: number;
  idImportacion: number;
  campo: string;
  tipo: TipoAsignacion;
  valor?: unknown;
  tabla?: string;
  campoTabla?: string;
  posicion: number;
  unidad?: UnidadTiempoImportacion;
}

/** The server's sample of a source table. */
export interface DatosImportacion {
  columns: { name: string; type?: string }[];
  data: unknown[][];
  total: number;
}

/** A looked-up source value; `valorEncontrado` is absent when nothing matched. */
export interface ResultadoComprobacion {
  campo: string;
  valorOrigen: string;
  valorEncontrado?: unknown;
}

export interface ResultadoDuplicados {
  numeroDuplicados: number;
  csv?: string;
}

/** The server operations an import kind runs on. */
export interface OperacionesImportacion {
  getImportacion(): Promise<Importacion | undefined>;
  newImportacion(nombreArchivo: string, tipo: TipoImportacion): Promise<Importacion>;
  setImportacion(importacion: Importacion): Promise<Importacion>;
  resetImportacion(id: number): Promise<boolean>;
  uploadImportacionUrl: string;
  getTablasImportacion(id: number): Promise<string[]>;
  getDatosImportacion(
    id: number,
    tabla: string,
    desde: number,
    cantidad: number,
    conCabecera: boolean,
  ): Promise<DatosImportacion>;
  comprobarValoresEnTablaImportacion(id: number): Promise<ResultadoComprobacion[]>;
  setAsignacionesImportacion(id: number, asignaciones: AsignacionImportacion[]): Promise<unknown>;
  procesarImportacion(id: number): Promise<Importacion>;
}

/** Time sheets add the duplicate search and processing in blocks. */
export interface OperacionesImportacionPorBloques {
  buscarDuplicadosImportacion(id: number): Promise<ResultadoDuplicados>;
  procesarImportacionAcumulando(id: number): Promise<Importacion>;
  procesarSiguienteBloque(id: number, total: number): Promise<Importacion>;
  cancelarProcesamientoPorBloques(id: number): Promise<unknown>;
  finalizarProcesamientoPorBloques(id: number): Promise<unknown>;
}

/** What an import kind offers: its fields, how they are filled, and the server it runs on. */
export interface DefinicionImportacion {
  nombre: string;
  nombrePlural?: string;
  nombresTablaOrigen?: string[];
  admiteBuscarDuplicados: boolean;
  tipo: TipoImportacion;
  desdeCliente: true;
  campos: CampoImportacion[];
  /** The same kind built again for these source columns. */
  actualizar(columnas: string[]): DefinicionImportacion;
  operaciones: OperacionesImportacion;
  porBloques?: OperacionesImportacionPorBloques;
}
