/** The formats a report is produced in; each value is its own name. */
export const FormatoInforme = {
  SIN_DEFINIR: 'SIN_DEFINIR',
  PDF: 'PDF',
  EXCEL: 'EXCEL',
  WORD: 'WORD',
  ODT: 'ODT',
  ODS: 'ODS',
  HTML: 'HTML',
  CSV: 'CSV',
  URL: 'URL',
} as const;
export type FormatoInforme = (typeof FormatoInforme)[keyof typeof FormatoInforme];

/** The body of a generation request. */
export interface ParametrosInforme {
  /** Over every person and cost centre the user administers, rather than the user alone. */
  deAdministrador: boolean;
  tipoInforme: string;
  formatoInforme: FormatoInforme;
  /** The report's filter, a JSON text chosen by the caller. */
  filtro: string;
}

/** A filter pair of the catalogue's reports; every value is a text. */
export interface ParFiltro {
  nombre: string;
  valor: string;
}

/**
 * The parameters of a report: administration mode and PDF unless told, the filter kept as it is when
 * a text and written as JSON otherwise.
 */
export function parametrosInforme(
  campos: Partial<Omit<ParametrosInforme, 'filtro'>> & { tipoInforme: string },
  filtro?: unknown,
): ParametrosInforme {
  return {
    deAdministrador: campos.deAdministrador ?? true,
    tipoInforme: campos.tipoInforme,
    formatoInforme: campos.formatoInforme ?? FormatoInforme.PDF,
    filtro: filtro === undefined ? '' : typeof filtro === 'string' ? filtro : JSON.stringify(filtro),
  };
}

/** The extension a file of the format is saved with; nothing for the formats that are no file. */
export function extensionFormato(formato: FormatoInforme): string | undefined {
  return EXTENSIONES[formato];
}

const EXTENSIONES: Partial<Record<FormatoInforme, string>> = {
  PDF: 'pdf',
  EXCEL: 'xlsx',
  WORD: 'docx',
  ODT: 'odt',
  ODS: 'ods',
  HTML: 'html',
  CSV: 'csv',
};
