import { File, FileArchive, FileImage, FileSpreadsheet, FileText, FileType } from 'lucide';
import { lucide } from '../../kelo/icon/keloIconDrawing';
import { dibujarIcono, type Icono } from './dibujarIcono';

const pdf = dibujarIcono(lucide(FileText), 'var(--quorvia-archivoPdf, #dc2626)');
const procesador = dibujarIcono(lucide(FileType), 'var(--quorvia-archivoTexto, #2563eb)');
const hoja = dibujarIcono(lucide(FileSpreadsheet), 'var(--quorvia-archivoHoja, #16a34a)');
const procesadorOdf = dibujarIcono(lucide(FileType), 'var(--quorvia-archivoOdf, #0891b2)');
const hojaOdf = dibujarIcono(lucide(FileSpreadsheet), 'var(--quorvia-archivoOdf, #0891b2)');
const imagen = dibujarIcono(lucide(FileImage), 'var(--quorvia-archivoImagen, #9333ea)');
const texto = dibujarIcono(lucide(FileText));
const csv = dibujarIcono(lucide(FileSpreadsheet));
const comprimido = dibujarIcono(lucide(FileArchive), 'var(--quorvia-archivoComprimido, #d97706)');
const generico = dibujarIcono(lucide(File));

const POR_EXTENSION: Record<string, Icono> = {
  pdf,
  doc: procesador,
  docx: procesador,
  xls: hoja,
  xlsx: hoja,
  xlsb: hoja,
  xlsm: hoja,
  odt: procesadorOdf,
  ods: hojaOdf,
  jpg: imagen,
  jpeg: imagen,
  png: imagen,
  gif: imagen,
  bmp: imagen,
  tiff: imagen,
  txt: texto,
  csv,
  zip: comprimido,
};

/** The icon of a file by its type. */
export class IconosArchivo {
  /** By extension, in any case; a generic file for any other. */
  static getIcono(extension: string | null | undefined): Icono {
    return POR_EXTENSION[(extension ?? '').toLowerCase()] ?? generico;
  }

  /** By the extension of the file's name (what follows its last dot). */
  static getIconoArchivo(nombre: string | null | undefined): Icono {
    const punto = (nombre ?? '').lastIndexOf('.');
    return IconosArchivo.getIcono(punto >= 0 ? nombre!.slice(punto + 1) : '');
  }
}
