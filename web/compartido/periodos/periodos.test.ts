import { describe, expect, test } from 'vitest';
import { KeloDate } from '../../kelo/util/KeloDate';
import { makeDate } from '../../kelo/util/KeloDateText';
import { moverPivote, periodoDe, siguienteVista, TipoVista, type Periodo } from './periodos';

const { DIA, SEMANA, DOS_SEMANAS, QUINCENA, MES } = TipoVista;
const LUNES = 1;
const DOMINGO = 0;

const texto = (p: Periodo) => `${KeloDate.formatDateWS(p.inicio)}..${KeloDate.formatDateWS(p.fin)}`;
const fecha = (iso: string) => {
  const [a, m, d] = iso.split('-').map(Number);
  return makeDate(a!, m! - 1, d!);
};

// Both test time zones change to summer time in March (New York on the 8th, Madrid on the 29th) and back
// in autumn (Madrid on 25 October, New York on 1 November): the rows that cross those days check that
// every bound stays a calendar day at midnight.
// [view, first weekday, pivot, period, period after moving forward, period after moving back]
const CASOS: [TipoVista, number, string, string, string, string][] = [
  [DIA, LUNES, '2026-01-31', '2026-01-31..2026-01-31', '2026-02-01..2026-02-01', '2026-01-30..2026-01-30'],
  [DIA, LUNES, '2026-12-31', '2026-12-31..2026-12-31', '2027-01-01..2027-01-01', '2026-12-30..2026-12-30'],
  [DIA, LUNES, '2026-03-29', '2026-03-29..2026-03-29', '2026-03-30..2026-03-30', '2026-03-28..2026-03-28'],
  [DIA, LUNES, '2026-03-08', '2026-03-08..2026-03-08', '2026-03-09..2026-03-09', '2026-03-07..2026-03-07'],
  [SEMANA, LUNES, '2026-03-01', '2026-02-23..2026-03-01', '2026-03-02..2026-03-08', '2026-02-16..2026-02-22'],
  [
    SEMANA,
    DOMINGO,
    '2026-03-01',
    '2026-03-01..2026-03-07',
    '2026-03-08..2026-03-14',
    '2026-02-22..2026-02-28',
  ],
  [SEMANA, LUNES, '2026-12-30', '2026-12-28..2027-01-03', '2027-01-04..2027-01-10', '2026-12-21..2026-12-27'],
  [SEMANA, LUNES, '2026-03-26', '2026-03-23..2026-03-29', '2026-03-30..2026-04-05', '2026-03-16..2026-03-22'],
  [
    SEMANA,
    DOMINGO,
    '2026-03-10',
    '2026-03-08..2026-03-14',
    '2026-03-15..2026-03-21',
    '2026-03-01..2026-03-07',
  ],
  [SEMANA, LUNES, '2026-10-25', '2026-10-19..2026-10-25', '2026-10-26..2026-11-01', '2026-10-12..2026-10-18'],
  [
    DOS_SEMANAS,
    LUNES,
    '2026-03-01',
    '2026-02-16..2026-03-01',
    '2026-02-23..2026-03-08',
    '2026-02-09..2026-02-22',
  ],
  [
    DOS_SEMANAS,
    LUNES,
    '2027-01-02',
    '2026-12-21..2027-01-03',
    '2026-12-28..2027-01-10',
    '2026-12-14..2026-12-27',
  ],
  [
    DOS_SEMANAS,
    DOMINGO,
    '2026-03-09',
    '2026-03-01..2026-03-14',
    '2026-03-08..2026-03-21',
    '2026-02-22..2026-03-07',
  ],
  [
    DOS_SEMANAS,
    LUNES,
    '2026-10-28',
    '2026-10-19..2026-11-01',
    '2026-10-26..2026-11-08',
    '2026-10-12..2026-10-25',
  ],
  [
    QUINCENA,
    LUNES,
    '2026-02-16',
    '2026-02-16..2026-02-28',
    '2026-03-01..2026-03-15',
    '2026-02-01..2026-02-15',
  ],
  [
    QUINCENA,
    LUNES,
    '2026-03-01',
    '2026-03-01..2026-03-15',
    '2026-03-16..2026-03-31',
    '2026-02-16..2026-02-28',
  ],
  [
    QUINCENA,
    LUNES,
    '2028-02-20',
    '2028-02-16..2028-02-29',
    '2028-03-01..2028-03-15',
    '2028-02-01..2028-02-15',
  ],
  [
    QUINCENA,
    LUNES,
    '2026-12-31',
    '2026-12-16..2026-12-31',
    '2027-01-01..2027-01-15',
    '2026-12-01..2026-12-15',
  ],
  [
    QUINCENA,
    LUNES,
    '2027-01-15',
    '2027-01-01..2027-01-15',
    '2027-01-16..2027-01-31',
    '2026-12-16..2026-12-31',
  ],
  [
    QUINCENA,
    DOMINGO,
    '2026-03-20',
    '2026-03-16..2026-03-31',
    '2026-04-01..2026-04-15',
    '2026-03-01..2026-03-15',
  ],
  [MES, LUNES, '2026-01-31', '2026-01-01..2026-01-31', '2026-02-01..2026-02-28', '2025-12-01..2025-12-31'],
  [MES, LUNES, '2026-12-01', '2026-12-01..2026-12-31', '2027-01-01..2027-01-31', '2026-11-01..2026-11-30'],
  [MES, LUNES, '2026-03-29', '2026-03-01..2026-03-31', '2026-04-01..2026-04-30', '2026-02-01..2026-02-28'],
  [MES, DOMINGO, '2026-11-01', '2026-11-01..2026-11-30', '2026-12-01..2026-12-31', '2026-10-01..2026-10-31'],
];

describe('periods', () => {
  test.each(CASOS)('%s (first weekday %i) at %s', (vista, primer, pivote, actual, siguiente, anterior) => {
    const p = fecha(pivote);
    const alrededor = (sentido: 1 | -1) =>
      texto(periodoDe(vista, moverPivote(vista, p, sentido, primer), primer));
    expect(texto(periodoDe(vista, p, primer))).toBe(actual);
    expect(alrededor(1)).toBe(siguiente);
    expect(alrededor(-1)).toBe(anterior);
    for (const limite of Object.values(periodoDe(vista, p, primer)) as Date[])
      expect([limite.getHours(), limite.getMinutes()]).toEqual([0, 0]);
  });

  test('a pivot with a time of day gives the same period, at midnight', () => {
    const tarde = makeDate(2026, 2, 29, 23, 30);
    expect(texto(periodoDe(SEMANA, tarde, LUNES))).toBe('2026-03-23..2026-03-29');
    expect(moverPivote(DIA, tarde, 1, LUNES).getHours()).toBe(0);
  });

  test('moving forward then back by a week returns to the same period', () => {
    let pivote = fecha('2026-03-20');
    for (let i = 0; i < 60; i++) pivote = moverPivote(DOS_SEMANAS, pivote, 1, LUNES);
    for (let i = 0; i < 60; i++) pivote = moverPivote(DOS_SEMANAS, pivote, -1, LUNES);
    expect(KeloDate.formatDateWS(pivote)).toBe('2026-03-20');
  });
});

describe('view cycling', () => {
  const todas = new Set([SEMANA, DOS_SEMANAS, QUINCENA, MES]);
  test.each([
    [SEMANA, todas, DOS_SEMANAS],
    [MES, todas, SEMANA],
    [DIA, todas, SEMANA],
    [QUINCENA, new Set([DIA, QUINCENA]), DIA],
    [SEMANA, new Set<TipoVista>(), SEMANA],
  ])('from %s', (actual, habilitadas, siguiente) => {
    expect(siguienteVista(actual, habilitadas)).toBe(siguiente);
  });
});
