import { KeloDate } from '../../kelo/util/KeloDate';
import { makeDate } from '../../kelo/util/KeloDateText';

/** The period a time sheet or a workday register shows. */
export const TipoVista = {
  DIA: 'DIA',
  SEMANA: 'SEMANA',
  DOS_SEMANAS: 'DOS_SEMANAS',
  QUINCENA: 'QUINCENA',
  MES: 'MES',
} as const;
export type TipoVista = (typeof TipoVista)[keyof typeof TipoVista];

/** The views in the order the period button cycles through them. */
export const ORDEN_VISTAS: readonly TipoVista[] = Object.values(TipoVista);

export function esTipoVista(valor: unknown): valor is TipoVista {
  return ORDEN_VISTAS.includes(valor as TipoVista);
}

/** The first and last day of a period, both at local midnight. */
export interface Periodo {
  inicio: Date;
  fin: Date;
}

/**
 * Days are counted on the calendar (year, month, day), never in milliseconds, so that a summer-time change
 * inside a period moves no bound off midnight.
 */
const dia = (fecha: Date, dias = 0) =>
  makeDate(fecha.getFullYear(), fecha.getMonth(), fecha.getDate() + dias);

/** The latest day on or before the date that falls on the first weekday (0 Sunday to 6 Saturday). */
function inicioSemana(fecha: Date, primerDiaSemana: number): Date {
  return dia(fecha, -((fecha.getDay() - primerDiaSemana + 7) % 7));
}

/** The period of the view that holds the pivot date. */
export function periodoDe(vista: TipoVista, pivote: Date, primerDiaSemana: number): Periodo {
  const p = dia(pivote);
  switch (vista) {
    case TipoVista.DIA:
      return { inicio: p, fin: p };
    case TipoVista.SEMANA: {
      const inicio = inicioSemana(p, primerDiaSemana);
      return { inicio, fin: dia(inicio, 6) };
    }
    case TipoVista.DOS_SEMANAS: {
      // the two weeks end with the pivot's own week
      const inicio = dia(inicioSemana(p, primerDiaSemana), -7);
      return { inicio, fin: dia(inicio, 13) };
    }
    case TipoVista.QUINCENA: {
      const primera = p.getDate() <= 15;
      const inicio = makeDate(p.getFullYear(), p.getMonth(), primera ? 1 : 16);
      const fin = primera ? makeDate(p.getFullYear(), p.getMonth(), 15) : dia(KeloDate.lastMonthDay(p));
      return { inicio, fin };
    }
    case TipoVista.MES:
      return { inicio: dia(KeloDate.firstMonthDay(p)), fin: dia(KeloDate.lastMonthDay(p)) };
  }
}

/** The pivot of the next (`sentido` 1) or previous (-1) period of the view. */
export function moverPivote(vista: TipoVista, pivote: Date, sentido: 1 | -1, primerDiaSemana: number): Date {
  switch (vista) {
    case TipoVista.DIA:
      return dia(pivote, sentido);
    case TipoVista.SEMANA:
    case TipoVista.DOS_SEMANAS:
      return dia(pivote, 7 * sentido);
    case TipoVista.QUINCENA:
    case TipoVista.MES: {
      const { inicio, fin } = periodoDe(vista, pivote, primerDiaSemana);
      return sentido > 0 ? dia(fin, 1) : dia(inicio, -1);
    }
  }
}

/** The view after the current one among the enabled ones, wrapping round; the same when none is enabled. */
export function siguienteVista(actual: TipoVista, habilitadas: ReadonlySet<TipoVista>): TipoVista {
  const desde = ORDEN_VISTAS.indexOf(actual);
  for (let paso = 1; paso <= ORDEN_VISTAS.length; paso++) {
    const vista = ORDEN_VISTAS[(desde + paso) % ORDEN_VISTAS.length]!;
    if (habilitadas.has(vista)) return vista;
  }
  return actual;
}
