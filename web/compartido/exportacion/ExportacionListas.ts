import { KeloFormat } from '../../kelo/util/KeloFormat';
import { getPlatform } from '../../boot/plataformaActual';
import type { CampoExportacion, DefinicionExportacion } from './DefinicionExportacion';

type Fila = object;

const NOMBRE_ARCHIVO = 'datos.csv';
const TIPO_ARCHIVO = 'text/csv;charset=utf-8';
const FIN_LINEA = '\r\n';

function valorDe(fila: Fila, campo: CampoExportacion): unknown {
  return (fila as Record<string, unknown>)[campo.nombreInterno];
}

/**
 * A spreadsheet runs a cell that starts with one of these as a formula; a leading apostrophe makes it
 * text again, so a name typed by anyone cannot run in the spreadsheet of whoever exports it.
 */
const INICIO_FORMULA = /^[=+\-@\t\r]/;

export function neutralizarFormula(texto: string): string {
  return INICIO_FORMULA.test(texto) ? `'${texto}` : texto;
}

function entreComillas(texto: string): string {
  return `"${texto.replaceAll('"', '""')}"`;
}

/** A spreadsheet's text: on one line, quoted only when it holds the separator or a quote. */
function textoExcel(texto: string, separador: string): string {
  const enUnaLinea = texto.replace(/[\r\n]/g, ' ');
  return enUnaLinea.includes(separador) || enUnaLinea.includes('"') ? entreComillas(enUnaLinea) : enUnaLinea;
}

/** A CSV field: line breaks kept, quoted when it holds a comma, a quote or a line break. */
function textoCsv(texto: string): string {
  return /[",\r\n]/.test(texto) ? entreComillas(texto) : texto;
}

function esTexto(campo: CampoExportacion): boolean {
  return campo.tipo === 'TEXT' || campo.tipo === 'LIST';
}

/** Lists of rows written as the CSV files a spreadsheet opens. */
export const ExportacionListas = {
  /** The column separator a spreadsheet of the user's number format expects. */
  getSeparadorColumnasExcel(): string {
    return KeloFormat.getDecimalsSeparator() === ',' ? ';' : ',';
  },

  /** The name of the first fixed assignment whose value is the row's, or nothing. */
  getValorLista(fila: Fila, campo: CampoExportacion): string {
    const valor = valorDe(fila, campo);
    const fija = campo.asignaciones?.find((a) => a.tipo === 'FIJO');
    return fija?.valoresAsignacion.find((v) => v.valor === valor)?.nombre ?? '';
  },

  /** The cell's text; an absent, empty, zero or false value leaves it empty. */
  getValorCampo(fila: Fila, campo: CampoExportacion): string {
    if (campo.tipo === 'BOOL') return valorDe(fila, campo) ? 'true' : 'false';
    if (campo.tipo === 'LIST') return ExportacionListas.getValorLista(fila, campo);
    const valor = valorDe(fila, campo);
    return valor === undefined || valor === null || valor === '' || valor === 0 || valor === false
      ? ''
      : String(valor);
  },

  /** The text of the spreadsheet file: titles, then one line per row. */
  textoExcel(definicion: DefinicionExportacion, filas: readonly Fila[]): string {
    const separador = ExportacionListas.getSeparadorColumnasExcel();
    const celda = (fila: Fila, campo: CampoExportacion) => {
      const valor = ExportacionListas.getValorCampo(fila, campo);
      return esTexto(campo) ? textoExcel(neutralizarFormula(valor), separador) : valor;
    };
    return [
      definicion.campos.map((c) => textoExcel(c.nombre, separador)).join(separador),
      ...filas.map((fila) => definicion.campos.map((c) => celda(fila, c)).join(separador)),
    ].join(FIN_LINEA);
  },

  /** The text of the comma-separated file. */
  textoCsv(definicion: DefinicionExportacion, filas: readonly Fila[]): string {
    const celda = (fila: Fila, campo: CampoExportacion) => {
      const valor = ExportacionListas.getValorCampo(fila, campo);
      return textoCsv(esTexto(campo) ? neutralizarFormula(valor) : valor);
    };
    return [
      definicion.campos.map((c) => textoCsv(c.nombre)).join(','),
      ...filas.map((fila) => definicion.campos.map((c) => celda(fila, c)).join(',')),
    ].join(FIN_LINEA);
  },

  exportarExcel(definicion: DefinicionExportacion, filas: readonly Fila[]): Promise<void> {
    return descargar(ExportacionListas.textoExcel(definicion, filas));
  },

  exportarCSV(definicion: DefinicionExportacion, filas: readonly Fila[]): Promise<void> {
    return descargar(ExportacionListas.textoCsv(definicion, filas));
  },
};

/** The downloader puts the byte-order mark before a CSV text, so that spreadsheets read it as UTF-8. */
function descargar(texto: string): Promise<void> {
  return getPlatform().fileDownloader.download({
    content: texto,
    filename: NOMBRE_ARCHIVO,
    mimeType: TIPO_ARCHIVO,
  });
}
