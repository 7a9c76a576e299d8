// Reading an uploaded import source into tables of rows: delimited text in the encodings the client
// offers, or a spreadsheet workbook (one table per sheet, formulas by their last result).

import ExcelJS from 'exceljs';
import { parse } from 'csv-parse/sync';
import { datosNoValidos } from './respuestas.js';

/** A cell as the client receives it: a date as yyyy-MM-dd. @param {unknown} valor */
export const celdaRespuesta = (valor) => (valor instanceof Date ? valor.toISOString().slice(0, 10) : valor);

/**
 * @typedef {object} Tabla
 * @property {string} nombre
 * @property {unknown[][]} filas every non-empty row, the header row included
 */

const DELIMITADORES = /** @type {Record<string, string>} */ ({ PUNTO_Y_COMA: ';', TABULADOR: '\t' });

/** @param {string} nombreArchivo */
export const extension = (nombreArchivo) => (/\.([^.]+)$/.exec(nombreArchivo)?.[1] ?? '').toLowerCase();

/** @param {string} nombreArchivo */
const nombreBase = (nombreArchivo) =>
  nombreArchivo.replace(/^.*[\\/]/, '').replace(/\.[^.]+$/, '') || 'datos';

/**
 * The text of a text source: a byte-order mark decides, then the chosen encoding; automatic reads UTF-8
 * when the bytes are valid UTF-8 and Windows-1252 otherwise.
 * @param {Buffer} datos @param {string | undefined} codificacion
 */
export function decodificar(datos, codificacion) {
  if (datos[0] === 0xef && datos[1] === 0xbb && datos[2] === 0xbf) return datos.subarray(3).toString('utf8');
  if (datos[0] === 0xff && datos[1] === 0xfe) return new TextDecoder('utf-16le').decode(datos.subarray(2));
  if (codificacion) return new TextDecoder(codificacion).decode(datos);
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(datos);
  } catch {
    return new TextDecoder('windows-1252').decode(datos);
  }
}

/** The separator the text's first line uses most, among semicolon, tab and comma. @param {string} texto */
function separadorProbable(texto) {
  const linea = texto.split(/\r\n|\r|\n/).find((l) => l.trim() !== '') ?? '';
  const cuenta = (/** @type {string} */ c) => linea.split(c).length - 1;
  return [';', '\t', ','].reduce((mejor, c) => (cuenta(c) > cuenta(mejor) ? c : mejor), ';');
}

/** @param {Buffer} datos @param {any} importacion @returns {Tabla[]} */
function leerTexto(datos, importacion) {
  const texto = decodificar(datos, importacion.codificacion || undefined);
  // eslint-disable-next-line no-control-regex
  if (/[\u0000-\u0008\u000e-\u001f]/.test(texto.slice(0, 4096)))
    throw datosNoValidos(`El archivo ${importacion.nombreArchivo} no es un texto con columnas`);
  /** @type {unknown[][]} */
  let filas;
  if (importacion.separador === 'ANCHO_FIJO') {
    filas = texto
      .split(/\r\n|\r|\n/)
      .filter((l) => l.trim() !== '')
      .map((l) => l.trim().split(/\s{2,}/));
  } else {
    const delimiter = DELIMITADORES[importacion.separador] ?? separadorProbable(texto);
    try {
      filas = parse(texto, { delimiter, relax_column_count: true, skip_empty_lines: true, trim: false });
    } catch (error) {
      throw datosNoValidos(`No se puede leer el archivo: ${/** @type {Error} */ (error).message}`);
    }
  }
  return [{ nombre: nombreBase(importacion.nombreArchivo ?? ''), filas }];
}

/** A cell as the import reads it: a formula by its result, rich text as its text, a date as yyyy-MM-dd. */
function valorCelda(/** @type {any} */ valor) {
  if (valor === null || valor === undefined) return '';
  if (typeof valor !== 'object' || valor instanceof Date) return valor;
  if ('result' in valor) return valorCelda(valor.result);
  if ('richText' in valor) return valor.richText.map((/** @type {any} */ r) => r.text).join('');
  if ('text' in valor) return String(valor.text);
  return '';
}

/** @param {Buffer} datos @returns {Promise<Tabla[]>} */
async function leerLibro(datos) {
  const libro = new ExcelJS.Workbook();
  try {
    await libro.xlsx.load(/** @type {any} */ (datos));
  } catch {
    throw datosNoValidos('El archivo no es un libro de hoja de cálculo válido');
  }
  return libro.worksheets.map((hoja) => {
    /** @type {unknown[][]} */
    const filas = [];
    hoja.eachRow({ includeEmpty: false }, (fila) => {
      const celdas = [];
      for (let c = 1; c <= hoja.columnCount; c++) celdas.push(valorCelda(fila.getCell(c).value));
      if (celdas.some((v) => String(v).trim() !== '')) filas.push(celdas);
    });
    return { nombre: hoja.name, filas };
  });
}

/** @param {Buffer} datos @param {any} importacion @returns {Promise<Tabla[]>} */
export async function leerOrigen(datos, importacion) {
  const tipo = extension(importacion.nombreArchivo ?? '');
  if (tipo === 'csv' || tipo === 'txt') return leerTexto(datos, importacion);
  if (tipo === 'xlsx') return leerLibro(datos);
  throw datosNoValidos(`El simulador no lee archivos .${tipo || '?'}: use .csv, .txt o .xlsx`);
}

/**
 * The table's columns (blank names become "Columna n", repeated ones get " (2)", " (3)"…) with the
 * type of their values, and its data rows.
 * @param {Tabla} tabla @param {boolean} conCabecera
 */
export function columnasYFilas(tabla, conCabecera) {
  const ancho = tabla.filas.reduce((m, f) => Math.max(m, f.length), 0);
  const cabecera = conCabecera ? (tabla.filas[0] ?? []) : [];
  const filas = (conCabecera ? tabla.filas.slice(1) : tabla.filas).map((f) =>
    Array.from({ length: ancho }, (_, i) => f[i] ?? ''),
  );
  const vistos = new Map();
  const nombres = Array.from({ length: ancho }, (_, i) => {
    const base = String(cabecera[i] ?? '').trim() || `Columna ${i + 1}`;
    const veces = (vistos.get(base.toLowerCase()) ?? 0) + 1;
    vistos.set(base.toLowerCase(), veces);
    return veces === 1 ? base : `${base} (${veces})`;
  });
  const columnas = nombres.map((name, i) => ({ name, type: tipoColumna(filas.map((f) => f[i])) }));
  return { columnas, filas };
}

/** @param {unknown[]} valores */
function tipoColumna(valores) {
  const llenos = valores.filter((v) => String(v).trim() !== '');
  if (llenos.length > 0 && llenos.every((v) => v instanceof Date)) return 'DATE';
  if (llenos.length === 0 || !llenos.every((v) => typeof v === 'number')) return 'TEXT';
  return llenos.every((v) => Number.isInteger(v)) ? 'INTEGER' : 'DECIMAL';
}
