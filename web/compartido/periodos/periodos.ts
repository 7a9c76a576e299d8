import { KeloDate } from '../../kelo/util/KeloDate';
import { makeDate } from '../../kelo/util/KeloDateText';
import { ORDEN_VISTAS, TipoVista } from './TipoVista';

/** The first and last day of a period, both at local midnight. */
export interface Periodo {
  desde: Date;
  hasta: Date;
}

// Every date here is a local calendar day built from its year, month and day, so that a summer-time
// change inside a period never shifts a day.

const dia = (fecha: Date, mas = 0) => makeDate(fecha.getFullYear(), fecha.getMonth(), fecha.getDate() + mas);

/** The latest day on or before the date that falls on the weekday `primerDia` (0 Sunday to 6 Saturday). */
function inicioSemana(fecha: Date, primerDia: number): Date {
  return dia(fecha, -((fecha.getDay() - primerDia + 7) % 7));
}

/**
 * The days a view shows around the pivot: the pivot alone; its week from the first day of the week; the
 * week before it and its week, so that two weeks always end with the pivot's; the fortnight of the
 * month (1 to 15, 16 to the end); the whole month.
 */
export function periodoDe(vista: TipoVista, pivote: Date, primerDiaSemana: number): Periodo {
  const anio = pivote.getFullYear();
  const mes = pivote.getMonth();
  const ultimoDelMes = () => makeDate(anio, mes + 1, 0);
  switch (vista) {
    case TipoVista.DIA:
      return { desde: dia(pivote), hasta: dia(pivote) };
    case TipoVista.SEMANA: {
      const desde = inicioSemana(pivote, primerDiaSemana);
      return { desde, hasta: dia(desde, 6) };
    }
    case TipoVista.DOS_SEMANAS: {
      const desde = dia(inicioSemana(pivote, primerDiaSemana), -7);
      return { desde, hasta: dia(desde, 13) };
    }
    case TipoVista.QUINCENA:
      return pivote.getDate() <= 15
        ? { desde: makeDate(anio, mes, 1), hasta: makeDate(anio, mes, 15) }
        : { desde: makeDate(anio, mes, 16), hasta: ultimoDelMes() };
    case TipoVista.MES:
      return { desde: makeDate(anio, mes, 1), hasta: ultimoDelMes() };
  }
}

/**
 * The pivot one period on (`sentido` 1) or back (-1): a day or a week from the pivot for the day and
 * week views (two weeks move by one), the day after the period's end or before its start for the
 * fortnight and the month.
 */
export function pivoteMovido(vista: TipoVista, pivote: Date, primerDiaSemana: number, sentido: 1 | -1): Date {
  switch (vista) {
    case TipoVista.DIA:
      return dia(pivote, sentido);
    case TipoVista.SEMANA:
    case TipoVista.DOS_SEMANAS:
      return dia(pivote, 7 * sentido);
    case TipoVista.QUINCENA:
    case TipoVista.MES: {
      const { desde, hasta } = periodoDe(vista, pivote, primerDiaSemana);
      return sentido > 0 ? dia(hasta, 1) : dia(desde, -1);
    }
  }
}

/** The date is within the bounds, each of which may be missing. */
export function dentroDeLimites(fecha: Date, minima?: Date, maxima?: Date): boolean {
  const compara = (otra: Date | undefined) => (otra ? KeloDate.compare(fecha, otra) : 0);
  return (compara(minima) ?? 0) >= 0 && (compara(maxima) ?? 0) <= 0;
}

/** The next view after `actual` that is offered, in the fixed order and wrapping round; `actual` when none is. */
export function vistaSiguiente(actual: TipoVista, ofrecidas: ReadonlySet<TipoVista>): TipoVista {
  const desde = ORDEN_VISTAS.indexOf(actual);
  for (let paso = 1; paso <= ORDEN_VISTAS.length; paso++) {
    const candidata = ORDEN_VISTAS[(desde + paso) % ORDEN_VISTAS.length];
    if (ofrecidas.has(candidata)) return candidata;
  }
  return actual;
}
