import { KeloAlign } from '../../kelo/util/KeloAlign';
import { KeloColumnType } from '../../kelo/grid/KeloColumnType';
import { KeloDataviewColumn } from '../../kelo/dataview/KeloDataviewColumn';
import type { ColumnaTablaIA } from '../entidades/MensajeStreamIA';

const TIPOS = new Set<string>(['TEXT', 'INTEGER', 'DECIMAL', 'DATE', 'BOOL', 'LABEL']);
const ALINEACIONES = new Set<string>(['LEFT', 'RIGHT', 'CENTER', 'JUSTIFY']);
const NUMERICAS = new Set<string>(['INTEGER', 'DECIMAL', 'DATE']);
const ANCHOS: Record<string, string> = { INTEGER: '8rem', DECIMAL: '8rem', DATE: '9rem', BOOL: '6rem' };

/** A read-only data-view column of an answer's column: unknown types read as labels, widths by type. */
export function columnaDataview(c: ColumnaTablaIA): KeloDataviewColumn {
  const tipo = TIPOS.has(String(c.columnType)) ? String(c.columnType) : 'LABEL';
  const alineacion = ALINEACIONES.has(String(c.textAlign))
    ? String(c.textAlign)
    : NUMERICAS.has(tipo)
      ? 'RIGHT'
      : 'LEFT';
  const dado =
    typeof c.width === 'string' && c.width.trim() && !c.width.trim().endsWith('*') ? c.width.trim() : '';
  return new KeloDataviewColumn({
    label: String(c.label ?? c.field ?? ''),
    field: String(c.field ?? ''),
    visible: c.visible !== false,
    sortable: c.sortable !== false,
    columnType: tipo as KeloColumnType,
    textAlign: alineacion as KeloAlign,
    width: dado || ANCHOS[tipo] || '10rem',
    staticSize: false,
    numberOptions: c.numberOptions,
  });
}

export interface EntradaMedidas {
  /** Each visible column's width, in pixels. */
  columnas: number[];
  filas: number;
  /** The container's width and the highest the table may be, in pixels. */
  disponible: number;
  alturaMaxima: number;
  rem: number;
  barra: number;
}

/**
 * The table's box: as large as its columns and rows need, within the width available and the highest
 * it may be; when one side overflows, the other side makes room for its scroll bar (looked at twice,
 * since that bar can make the first side overflow too).
 */
export function medidasTabla(e: EntradaMedidas): { ancho: number; alto: number } {
  const minimo = 4 * e.rem;
  const ancho = e.columnas.reduce((suma, w) => suma + Math.max(w + 1.5 * e.rem, minimo), 0);
  const alto = 1.65 * e.rem + 1.5 * e.rem * Math.max(1, e.filas) + 2;
  const disponible = Math.max(e.disponible, minimo);
  const maxima = Math.max(e.alturaMaxima, minimo);
  let conBarraH = false;
  let conBarraV = false;
  for (let vuelta = 0; vuelta < 2; vuelta++) {
    conBarraH = ancho + (conBarraV ? e.barra : 0) > disponible;
    conBarraV = alto + (conBarraH ? e.barra : 0) > maxima;
  }
  const margen = 0.5 * e.rem;
  const limitar = (v: number, max: number) => Math.min(Math.max(v, minimo), max);
  return {
    ancho: limitar(ancho + (conBarraV ? e.barra : 0) + margen, disponible),
    alto: limitar(alto + (conBarraH ? e.barra : 0) + margen, maxima),
  };
}
