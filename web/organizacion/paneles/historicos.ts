import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { KeloDate } from '../../kelo/util/KeloDate';

/** An entry of a dated history: from `fecha` on, a rate or the id of a record. */
export interface EntradaHistorico {
  fecha?: string;
  tarifa?: number;
  idEntidad?: number;
}

/** A rate with two decimals. */
export const textoTarifa = (e: EntradaHistorico): string => KeloFormat.formatNum(e.tarifa ?? 0, 'N2');

/**
 * The tooltip of a dated history: its title, then one line per entry, newest first, with the day and
 * the value as `valor` writes it. Nothing without entries.
 */
export function textoHistorico(
  titulo: string,
  entradas: readonly EntradaHistorico[] | undefined,
  valor: (e: EntradaHistorico) => string,
): string {
  if (!entradas?.length) return '';
  const lineas = [...entradas]
    .sort((a, b) => (b.fecha ?? '').localeCompare(a.fecha ?? ''))
    .map((e) => [e.fecha ? KeloDate.formatDate(e.fecha) : '', valor(e)].filter(Boolean).join('  '));
  return [translate(titulo), ...lineas].join('\n');
}

/** The history read by `leer`, or nothing when it cannot be read: a tooltip is never worth a warning. */
export async function leerHistorico(
  leer: () => Promise<EntradaHistorico[] | undefined>,
): Promise<EntradaHistorico[] | undefined> {
  try {
    return await leer();
  } catch {
    return undefined;
  }
}
