import type { GastoLeidoIA } from '../compartido/ia/usosIA';
import { MedioPago, TipoGasto } from '../gastos/entidades/DetalleNotaGastos';
import { KeloDate } from '../kelo/util/KeloDate';
import { fechaReal } from './fechaReal';
import { ServicioIA } from './ServicioIA';

export const CONTEXTO_JUSTIFICANTES = 'OCR_DETALLE_NOTA_GASTOS';
export const PETICION_JUSTIFICANTES = 'Analízame estos archivos';

const TIPOS = new Set<string>(Object.values(TipoGasto));
const MEDIOS = new Set<string>(Object.values(MedioPago));

const esObjeto = (v: unknown): v is Record<string, unknown> =>
  typeof v === 'object' && v !== null && !Array.isArray(v);

/** A number, from a number or a plain numeric text; anything else is none. */
function numero(valor: unknown): number | undefined {
  if (typeof valor === 'number') return Number.isFinite(valor) ? valor : undefined;
  if (typeof valor !== 'string' || !/^\s*-?\d+(?:[.,]\d+)?\s*$/.test(valor)) return undefined;
  return Number(valor.replace(',', '.'));
}

/** The normalised value when it is one, else the other. */
const preferido = (normalizado: unknown, otro: unknown) => numero(normalizado) ?? numero(otro);

/** The items of the answer: a list, or the `data` list of an object; anything else is none. */
function itemsDe(respuesta: unknown): unknown[] {
  if (Array.isArray(respuesta)) return respuesta;
  if (esObjeto(respuesta) && Array.isArray(respuesta.data)) return respuesta.data;
  return [];
}

/** The sent file an item names (trimmed, ignoring case); the only one sent when it names none. */
function archivoDe(item: Record<string, unknown>, archivos: readonly File[]): File | undefined {
  const nombre = [item.nombreArchivo, item.fileName].find((n) => typeof n === 'string');
  if (typeof nombre !== 'string') return archivos.length === 1 ? archivos[0] : undefined;
  const buscado = nombre.trim().toLowerCase();
  return archivos.find((a) => a.name.trim().toLowerCase() === buscado);
}

/** One read item as an expense of its type: unknown types are "other" expenses, a mileage line has no amount. */
export function gastoLeido(
  item: Record<string, unknown>,
  archivos: readonly File[],
  hoy: string,
): GastoLeidoIA {
  const tipo = (TIPOS.has(String(item.tipo)) ? item.tipo : TipoGasto.OTROS) as GastoLeidoIA['tipo'];
  const kilometraje = tipo === TipoGasto.KILOMETRAJE;
  const fecha = typeof item.fechaNormalizado === 'string' ? item.fechaNormalizado.trim() : '';
  return {
    tipo,
    descripcion: typeof item.descripcion === 'string' ? item.descripcion.trim() : '',
    importe: kilometraje ? undefined : preferido(item.importeNormalizado, item.importe),
    distancia: kilometraje ? preferido(item.distanciaNormalizado, item.distancia) : undefined,
    fecha: fechaReal(fecha) ? fecha : hoy,
    medioPago: MEDIOS.has(String(item.medioPago)) ? (item.medioPago as GastoLeidoIA['medioPago']) : undefined,
    repercutible: item.repercutible === true,
    archivo: archivoDe(item, archivos),
  };
}

/** The expenses the AI reads from the receipt files, one per item of its answer. */
export async function leerJustificantesGastos(archivos: readonly File[]): Promise<GastoLeidoIA[]> {
  const respuesta = await ServicioIA.preguntarConContextoJson(
    CONTEXTO_JUSTIFICANTES,
    PETICION_JUSTIFICANTES,
    {},
    archivos,
  );
  const hoy = KeloDate.formatDateWS(KeloDate.today());
  return itemsDe(respuesta)
    .filter(esObjeto)
    .map((item) => gastoLeido(item, archivos, hoy));
}
