import { sinExtension } from './deteccionOrigen';
import type { DatosImportacion } from './tiposImportacion';

export const FILAS_MUESTRA = 1000;

/** A source row keyed by column name; a missing cell is an empty text. */
export type FilaMuestra = Record<string, unknown>;

export function filasDeDatos(datos: DatosImportacion): FilaMuestra[] {
  return datos.data.map((celdas) =>
    Object.fromEntries(datos.columns.map((columna, posicion) => [columna.name, celdas[posicion] ?? ''])),
  );
}

/**
 * Whether the sample holds every row, when the server's total settles it; undefined when only asking
 * for one row past the sample can tell.
 */
export function muestraCompletaSegunTotal(total: number, filas: number): boolean | undefined {
  if (total > 0) return total <= FILAS_MUESTRA;
  if (filas < FILAS_MUESTRA) return true;
  return undefined;
}

const necesitaComillas = /[;"\n\r]/;

function celda(valor: unknown): string {
  const texto = valor === undefined || valor === null ? '' : String(valor);
  return necesitaComillas.test(texto) ? `"${texto.replace(/"/g, '""')}"` : texto;
}

/** The kept rows as a semicolon-separated text under the column names, CR LF lines, no byte-order mark. */
export function textoMuestraEditada(columnas: readonly string[], filas: readonly FilaMuestra[]): string {
  return [
    columnas.map(celda).join(';'),
    ...filas.map((fila) => columnas.map((c) => celda(fila[c])).join(';')),
  ].join('\r\n');
}

/** "personal.xlsx" becomes "personal_editado.csv"; a name without extension keeps it whole. */
export function nombreMuestraEditada(nombreArchivo: string | undefined): string {
  return `${sinExtension(nombreArchivo ?? '') || 'importacion'}_editado.csv`;
}
