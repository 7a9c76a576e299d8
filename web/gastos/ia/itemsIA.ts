import type { GastoLeidoIA } from '../../compartido/ia/usosIA';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { DetalleNotaGastos, MedioPago, TipoGasto } from '../entidades/DetalleNotaGastos';

// The expenses the AI reading finds in receipts become new lines of a note. What the reading answers is
// outside input: each expense is checked here before a line is built from it, so that a line the server
// would refuse (an over-long description, a negative amount) is never sent.

export const MAXIMO_ARCHIVOS_IA = 5;
export const MAXIMO_TOTAL_IA = 20 * 1024 * 1024;
export const MAXIMO_DESCRIPCION = 255;

/** A finite number not below 0; anything else is 0. */
const noNegativo = (n: number | undefined) => (n !== undefined && Number.isFinite(n) && n > 0 ? n : 0);

/**
 * A new line of the note from one expense read: the payment the reading did not tell is "EFECTIVO"; a
 * mileage expense keeps its distance, no amount and the current price per km; the description is cut to
 * 255 characters; negative or missing amounts and distances are 0.
 */
export function detalleDesdeGastoLeido(
  gasto: GastoLeidoIA,
  idNotaGastos: number,
  idCentroCoste: number,
  costeKilometraje: number,
): DetalleNotaGastos {
  const kilometraje = gasto.tipo === TipoGasto.KILOMETRAJE;
  return new DetalleNotaGastos({
    idDetalle: 0,
    idNotaGastos,
    idCentroCoste,
    tipo: gasto.tipo,
    descripcion: gasto.descripcion.slice(0, MAXIMO_DESCRIPCION),
    importe: kilometraje ? 0 : noNegativo(gasto.importe),
    distancia: kilometraje ? noNegativo(gasto.distancia) : 0,
    costeUd: costeKilometraje,
    fecha: gasto.fecha,
    medioPago: gasto.medioPago ?? MedioPago.EFECTIVO,
    repercutible: gasto.repercutible,
    facturable: false,
    tieneJustificante: false,
  });
}

/** How a line read is named when its receipt is asked about: date - start of description - amount. */
export function infoLineaIA(detalle: Pick<DetalleNotaGastos, 'fecha' | 'descripcion' | 'importe'>): string {
  const fecha = detalle.fecha ? KeloFormat.formatDate(detalle.fecha) : '';
  return `${fecha} - ${detalle.descripcion.slice(0, 10)} - ${KeloFormat.formatNum(detalle.importe, '0.00')}`;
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
