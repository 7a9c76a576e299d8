import type { KeloNumberOptions } from '../../kelo/util/KeloNumberOptions';

/** The kinds of line of a streamed answer. */
export type TipoMensajeStreamIA =
  'texto' | 'token' | 'break' | 'error' | 'info' | 'estado' | 'tabla' | 'grafico';

export type TipoColumnaTablaIA = 'TEXT' | 'INTEGER' | 'DECIMAL' | 'DATE' | 'BOOL' | 'LABEL';
export type AlineacionColumnaTablaIA = 'LEFT' | 'RIGHT' | 'CENTER' | 'JUSTIFY';

export interface ColumnaTablaIA {
  label?: string;
  field: string;
  visible?: boolean;
  sortable?: boolean;
  columnType?: string;
  textAlign?: string;
  /** A CSS width; one ending in "*" counts as none. */
  width?: string;
  numberOptions?: KeloNumberOptions;
}

/** A table the service answers as its own block. */
export interface TablaRespuestaIA {
  titulo?: string;
  columnas: ColumnaTablaIA[];
  filas: Record<string, unknown>[];
}

/** A chart the service answers as its own block, in the chart library's own form. */
export interface GraficoRespuestaIA {
  titulo?: string;
  chart: {
    type?: string;
    data?: { labels?: unknown[]; datasets?: Record<string, unknown>[] };
    options?: Record<string, unknown>;
  };
}

/** One line of a streamed answer; other fields are ignored. */
export interface MensajeStreamIA {
  tipo: TipoMensajeStreamIA | string;
  mensaje?: string;
  uploadedTokens?: number;
  downloadedTokens?: number;
  tabla?: TablaRespuestaIA;
  grafico?: GraficoRespuestaIA;
}
