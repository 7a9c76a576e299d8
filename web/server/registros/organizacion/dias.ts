import { KeloDate } from '../../../kelo/util/KeloDate';
import type { KeloDateInput } from '../../../kelo/util/KeloDateText';

/**
 * The day of a date or of a date text as "yyyy-MM-dd", or nothing. Days compare as texts, so a range test
 * does not depend on the time of day or on summer time.
 */
export function diaDe(valor: KeloDateInput): string | undefined {
  if (valor === null || valor === undefined || valor === '') return undefined;
  if (typeof valor === 'string' && /^\d{4}-\d{2}-\d{2}/.test(valor)) return valor.slice(0, 10);
  const fecha = KeloDate.dateWithoutTime(valor);
  return fecha ? KeloDate.toString(fecha) : undefined;
}

/** The day lies from `inicio` to `fin`, both included; without `fin`, it is `inicio` itself. */
export function diaEnRango(
  fecha: KeloDateInput,
  inicio: string | null | undefined,
  fin: string | null | undefined,
): boolean {
  const dia = diaDe(fecha);
  const desde = diaDe(inicio);
  if (!dia || !desde) return false;
  const hasta = diaDe(fin) ?? desde;
  return desde <= dia && dia <= hasta;
}
