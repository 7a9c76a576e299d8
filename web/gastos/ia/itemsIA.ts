import { KeloDate } from '../../kelo/util/KeloDate';
import { DetalleNotaGastos, MedioPago, TipoGasto } from '../entidades/DetalleNotaGastos';

// The expenses the AI reading finds in receipts become new lines of a note. What the reading answers is
// outside input: each item is checked here before a line is built from it, so that a line the server
// would refuse (an impossible date, an over-long description, a negative amount) is never sent.

export const MAXIMO_ARCHIVOS_IA = 5;
export const MAXIMO_TOTAL_IA = 20 * 1024 * 1024;
export const MAXIMO_DESCRIPCION = 255;

/** One expense as the AI reading answers it; any field may be missing or of the wrong kind. */
export interface ItemIA {
  tipo?: unknown;
  descripcion?: unknown;
  importeNormalizado?: unknown;
  importe?: unknown;
  distanciaNormalizado?: unknown;
  distancia?: unknown;
  fechaNormalizado?: unknown;
  medioPago?: unknown;
  repercutible?: unknown;
  nombreArchivo?: unknown;
  fileName?: unknown;
}

const esDe = (valores: Record<string, string>, v: unknown): v is string =>
  typeof v === 'string' && Object.values(valores).includes(v);

/** A finite number not below 0; anything else is 0. */
function noNegativo(v: unknown): number {
  const n = typeof v === 'number' ? v : typeof v === 'string' && v.trim() ? Number(v) : Number.NaN;
  return Number.isFinite(n) && n > 0 ? n : 0;
}

/** "yyyy-MM-dd" naming a day that exists (no 30 February), else nothing. */
export function fechaReal(v: unknown): string | undefined {
  if (typeof v !== 'string') return undefined;
  const partes = /^(\d{4})-(\d{2})-(\d{2})$/.exec(v.trim());
  if (!partes) return undefined;
  const [anio, mes, dia] = partes.slice(1).map(Number) as [number, number, number];
  const fecha = new Date(Date.UTC(anio, mes - 1, dia));
  return fecha.getUTCFullYear() === anio && fecha.getUTCMonth() === mes - 1 && fecha.getUTCDate() === dia
    ? v.trim()
    : undefined;
}

/** The first value that is present: the normalised field, else the raw one. */
const primero = (a: unknown, b: unknown) => (a === undefined || a === null || a === '' ? b : a);

/**
 * A new line of the note from one item: an unknown type is "OTROS", an unknown payment "EFECTIVO"; a
 * mileage item keeps its distance, no amount and the current price per km; a date that is not a real day
 * is today; the description is cut to 255 characters; negative amounts and distances are 0.
 */
export function detalleDesdeItemIA(
  item: ItemIA,
  idNotaGastos: number,
  idCentroCoste: number,
  costeKilometraje: number,
): DetalleNotaGastos {
  const tipo = esDe(TipoGasto, item.tipo) ? item.tipo : TipoGasto.OTROS;
  const kilometraje = tipo === TipoGasto.KILOMETRAJE;
  const descripcion = typeof item.descripcion === 'string' ? item.descripcion : '';
  return new DetalleNotaGastos({
    idDetalle: 0,
    idNotaGastos,
    idCentroCoste,
    tipo,
    descripcion: descripcion.slice(0, MAXIMO_DESCRIPCION),
    importe: kilometraje ? 0 : noNegativo(primero(item.importeNormalizado, item.importe)),
    distancia: kilometraje ? noNegativo(primero(item.distanciaNormalizado, item.distancia)) : 0,
    costeUd: costeKilometraje,
    fecha: fechaReal(item.fechaNormalizado) ?? KeloDate.formatDateWS(KeloDate.today()),
    medioPago: esDe(MedioPago, item.medioPago) ? item.medioPago : MedioPago.EFECTIVO,
    repercutible: typeof item.repercutible === 'boolean' ? item.repercutible : false,
    facturable: false,
    tieneJustificante: false,
  });
}

const nombreNormalizado = (nombre: unknown) =>
  typeof nombre === 'string' ? nombre.trim().toLowerCase() : '';

/** The file an item was read from: by its name, or the only file sent when the item names none. */
export function archivoDeItemIA<F extends { name: string }>(
  archivos: readonly F[],
  item: ItemIA,
): F | undefined {
  const nombre = nombreNormalizado(primero(item.nombreArchivo, item.fileName));
  if (nombre) return archivos.find((a) => nombreNormalizado(a.name) === nombre);
  return archivos.length === 1 ? archivos[0] : undefined;
}

/** The key (and its argument) of what is wrong with the files chosen for the reading; nothing when fine. */
export function validarArchivosIA(
  archivos: readonly { type: string; size: number }[],
): { clave: string; args: unknown[] } | undefined {
  if (archivos.length === 0) return { clave: 'NO_SE_HA_SELECCIONADO_NINGUN_ARCHIVO', args: [] };
  if (archivos.length > MAXIMO_ARCHIVOS_IA)
    return { clave: 'NO_SE_PERMITE_ENVIAR_MAS_DE_X_DOCUMENTOS', args: [MAXIMO_ARCHIVOS_IA] };
  if (archivos.some((a) => a.type !== 'application/pdf' && !a.type.startsWith('image/')))
    return { clave: 'TODOS_LOS_ARCHIVOS_DEBEN_SER_PDF_O_IMAGENES', args: [] };
  if (archivos.reduce((suma, a) => suma + a.size, 0) > MAXIMO_TOTAL_IA)
    return { clave: 'EL_TAMANIO_TOTAL_NO_PUEDE_SUPERAR_LOS_X', args: ['20 MB'] };
  return undefined;
}

/**
 * The items of an answer: a list, or an object whose `data` is one. Anything else (a cut or malformed
 * answer) is nothing, so that no line is created from it; entries that are not objects are left out.
 */
export function itemsDeRespuestaIA(respuesta: unknown): ItemIA[] | undefined {
  const lista = Array.isArray(respuesta)
    ? respuesta
    : respuesta && typeof respuesta === 'object' && Array.isArray((respuesta as { data?: unknown }).data)
      ? (respuesta as { data: unknown[] }).data
      : undefined;
  return lista?.filter((i): i is ItemIA => !!i && typeof i === 'object' && !Array.isArray(i));
}
