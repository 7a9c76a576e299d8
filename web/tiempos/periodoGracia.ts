import { KeloDate } from '../kelo/util/KeloDate';

/** A grace period's length as the form shows it. */
export interface DuracionGracia {
  readonly dias: number;
  readonly horas: number;
}

/** The minutes sent for a length of days and hours. */
export function minutosGracia({ dias, horas }: DuracionGracia): number {
  return dias * 1440 + horas * 60;
}

/**
 * What is left of a grace period ending at `fin` ("yyyy-MM-dd HH:mm:ss", local time): whole days and
 * the remaining whole hours; nothing left once it is over or when the end cannot be read.
 */
export function duracionRestante(fin: string, ahora: Date): DuracionGracia {
  const final = KeloDate.parseDateTime(fin);
  const minutos = final ? Math.max(0, Math.round((final.getTime() - ahora.getTime()) / 60_000)) : 0;
  return { dias: Math.floor(minutos / 1440), horas: Math.floor((minutos % 1440) / 60) };
}

/** The end of a grace period of `minutos` starting now, as the server writes it. */
export function finGracia(ahora: Date, minutos: number): string {
  return KeloDate.formatTimestampWS(new Date(ahora.getTime() + minutos * 60_000));
}
