import { translate } from '../kelo/i18n/KeloI18n';
import { KeloDate } from '../kelo/util/KeloDate';

/** The named periods a report may cover, counted from today's local date. */
export const PeriodoPredefinido = {
  MES_ACTUAL: 'MES_ACTUAL',
  MES_ANTERIOR: 'MES_ANTERIOR',
  MES_ANTERIOR2: 'MES_ANTERIOR2',
  ANIO_ACTUAL: 'ANIO_ACTUAL',
  ANIO_ANTERIOR: 'ANIO_ANTERIOR',
  HOY: 'HOY',
  AYER: 'AYER',
  ULTIMA_SEMANA: 'ULTIMA_SEMANA',
  ULTIMA_QUINCENA: 'ULTIMA_QUINCENA',
  ULTIMO_MES: 'ULTIMO_MES',
  ULTIMO_TRIMESTRE: 'ULTIMO_TRIMESTRE',
  ULTIMO_SEMESTRE: 'ULTIMO_SEMESTRE',
  ULTIMO_ANIO: 'ULTIMO_ANIO',
} as const;
export type PeriodoPredefinido = (typeof PeriodoPredefinido)[keyof typeof PeriodoPredefinido];

export interface OpcionPeriodo {
  name: string;
  value: string;
}

export interface FechasPeriodo {
  fechaInicio: Date;
  fechaFin: Date;
}

const P = PeriodoPredefinido;
const MESES_SUELTOS: PeriodoPredefinido[] = [
  P.MES_ACTUAL,
  P.MES_ANTERIOR,
  P.MES_ANTERIOR2,
  P.ANIO_ACTUAL,
  P.ANIO_ANTERIOR,
];
const HISTORICOS: PeriodoPredefinido[] = [
  P.HOY,
  P.AYER,
  P.ULTIMA_SEMANA,
  P.ULTIMA_QUINCENA,
  P.ULTIMO_MES,
  P.ULTIMO_TRIMESTRE,
  P.ULTIMO_SEMESTRE,
  P.ULTIMO_ANIO,
];

const inicioMes = (d: Date, meses: number) =>
  KeloDate.addMonths(new Date(d.getFullYear(), d.getMonth(), 1), meses);
const finMes = (inicio: Date) => new Date(inicio.getFullYear(), inicio.getMonth() + 1, 0);

/** The whole months and years first (when asked), then the periods counted back from today. */
export function periodosPredefinidos(historicos: boolean, mesesSueltos: boolean): OpcionPeriodo[] {
  return [
    ...(mesesSueltos ? MESES_SUELTOS.map((p) => ({ value: p, name: etiquetaMesSuelto(p) })) : []),
    ...(historicos ? HISTORICOS.map((p) => ({ value: p, name: translate(p) })) : []),
  ];
}

/** The dates of a named period; month and year steps keep the day, clamped to the month's length. */
export function fechasPredefinidas(periodo: PeriodoPredefinido): FechasPeriodo {
  const hoy = KeloDate.today();
  const mes = (n: number) => ({ fechaInicio: inicioMes(hoy, n), fechaFin: finMes(inicioMes(hoy, n)) });
  const anio = (a: number) => ({ fechaInicio: new Date(a, 0, 1), fechaFin: new Date(a, 11, 31) });
  const atras = (desde: Date) => ({ fechaInicio: desde, fechaFin: hoy });
  switch (periodo) {
    case 'MES_ACTUAL':
      return mes(0);
    case 'MES_ANTERIOR':
      return mes(-1);
    case 'MES_ANTERIOR2':
      return mes(-2);
    case 'ANIO_ACTUAL':
      return anio(hoy.getFullYear());
    case 'ANIO_ANTERIOR':
      return anio(hoy.getFullYear() - 1);
    case 'HOY':
      return atras(hoy);
    case 'AYER':
      return { fechaInicio: KeloDate.addDays(hoy, -1), fechaFin: KeloDate.addDays(hoy, -1) };
    case 'ULTIMA_SEMANA':
      return atras(KeloDate.addDays(hoy, -7));
    case 'ULTIMA_QUINCENA':
      return atras(KeloDate.addDays(hoy, -15));
    case 'ULTIMO_MES':
      return atras(KeloDate.addMonths(hoy, -1));
    case 'ULTIMO_TRIMESTRE':
      return atras(KeloDate.addMonths(hoy, -3));
    case 'ULTIMO_SEMESTRE':
      return atras(KeloDate.addMonths(hoy, -6));
    case 'ULTIMO_ANIO':
      return atras(KeloDate.addMonths(hoy, -12));
  }
}

/** This year and the ones before it, newest first; the value is the year. */
export function periodosAuditoria(n: number): OpcionPeriodo[] {
  const anio = KeloDate.today().getFullYear();
  return Array.from({ length: n }, (_, i) => ({
    value: String(anio - i),
    name: translate('AUDITORIA_DEL_X', anio - i),
  }));
}

/** A whole month's label says which month; a whole year's, which year. */
function etiquetaMesSuelto(p: PeriodoPredefinido): string {
  const { fechaInicio } = fechasPredefinidas(p);
  const anual = p === PeriodoPredefinido.ANIO_ACTUAL || p === PeriodoPredefinido.ANIO_ANTERIOR;
  const detalle = anual
    ? String(fechaInicio.getFullYear())
    : KeloDate.getMonthYearStr(fechaInicio, fechaInicio.getFullYear());
  return `${p === PeriodoPredefinido.MES_ANTERIOR2 ? translate('HACE_2_MESES') : translate(p)} (${detalle})`;
}
