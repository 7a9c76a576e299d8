import { describe, expect, test } from 'vitest';
import { KeloDate } from '../../kelo/util/KeloDate';
import { dentroDeLimites, periodoDe, pivoteMovido, vistaSiguiente } from './periodos';
import { ORDEN_VISTAS, TipoVista } from './TipoVista';

// Run under both of the suite's time zones (Europe/Madrid and America/New_York): the summer-time
// changes of 2026 are 8 March and 1 November in New York, 29 March and 25 October in Madrid.

const fecha = (texto: string) => KeloDate.fromString(texto) as Date;
const texto = (d: Date) => KeloDate.toString(d);
const rango = (vista: TipoVista, pivote: Date, primerDia: number) => {
  const { desde, hasta } = periodoDe(vista, pivote, primerDia);
  for (const d of [desde, hasta]) expect([d.getHours(), d.getMinutes()]).toEqual([0, 0]);
  return `${texto(desde)}..${texto(hasta)}`;
};

const LUNES = 1;
const DOMINGO = 0;
const { DIA, SEMANA, DOS_SEMANAS, QUINCENA, MES } = TipoVista;

describe('period bounds and moves', () => {
  // view, pivot, first day of the week -> its period, the period one move on, the period one move back
  test.each([
    [DIA, '2026-01-31', LUNES, '2026-01-31..2026-01-31', '2026-02-01..2026-02-01', '2026-01-30..2026-01-30'],
    [DIA, '2026-01-01', LUNES, '2026-01-01..2026-01-01', '2026-01-02..2026-01-02', '2025-12-31..2025-12-31'],
    [DIA, '2026-03-08', LUNES, '2026-03-08..2026-03-08', '2026-03-09..2026-03-09', '2026-03-07..2026-03-07'],
    [DIA, '2026-03-29', LUNES, '2026-03-29..2026-03-29', '2026-03-30..2026-03-30', '2026-03-28..2026-03-28'],
    [DIA, '2026-10-25', LUNES, '2026-10-25..2026-10-25', '2026-10-26..2026-10-26', '2026-10-24..2026-10-24'],
    [DIA, '2026-11-01', LUNES, '2026-11-01..2026-11-01', '2026-11-02..2026-11-02', '2026-10-31..2026-10-31'],
    // a Sunday pivot with Monday first: the Monday six days before to that Sunday
    [
      SEMANA,
      '2026-03-01',
      LUNES,
      '2026-02-23..2026-03-01',
      '2026-03-02..2026-03-08',
      '2026-02-16..2026-02-22',
    ],
    [
      SEMANA,
      '2026-03-04',
      DOMINGO,
      '2026-03-01..2026-03-07',
      '2026-03-08..2026-03-14',
      '2026-02-22..2026-02-28',
    ],
    [
      SEMANA,
      '2025-12-31',
      LUNES,
      '2025-12-29..2026-01-04',
      '2026-01-05..2026-01-11',
      '2025-12-22..2025-12-28',
    ],
    [
      SEMANA,
      '2026-03-26',
      LUNES,
      '2026-03-23..2026-03-29',
      '2026-03-30..2026-04-05',
      '2026-03-16..2026-03-22',
    ],
    [
      SEMANA,
      '2026-03-08',
      DOMINGO,
      '2026-03-08..2026-03-14',
      '2026-03-15..2026-03-21',
      '2026-03-01..2026-03-07',
    ],
    [
      SEMANA,
      '2026-10-28',
      LUNES,
      '2026-10-26..2026-11-01',
      '2026-11-02..2026-11-08',
      '2026-10-19..2026-10-25',
    ],
    // the Monday thirteen days before; a move shifts the two weeks by one
    [
      DOS_SEMANAS,
      '2026-03-01',
      LUNES,
      '2026-02-16..2026-03-01',
      '2026-02-23..2026-03-08',
      '2026-02-09..2026-02-22',
    ],
    [
      DOS_SEMANAS,
      '2026-01-02',
      LUNES,
      '2025-12-22..2026-01-04',
      '2025-12-29..2026-01-11',
      '2025-12-15..2025-12-28',
    ],
    [
      DOS_SEMANAS,
      '2026-03-30',
      LUNES,
      '2026-03-23..2026-04-05',
      '2026-03-30..2026-04-12',
      '2026-03-16..2026-03-29',
    ],
    [
      DOS_SEMANAS,
      '2026-11-04',
      DOMINGO,
      '2026-10-25..2026-11-07',
      '2026-11-01..2026-11-14',
      '2026-10-18..2026-10-31',
    ],
    [
      QUINCENA,
      '2026-02-16',
      LUNES,
      '2026-02-16..2026-02-28',
      '2026-03-01..2026-03-15',
      '2026-02-01..2026-02-15',
    ],
    [
      QUINCENA,
      '2026-03-01',
      LUNES,
      '2026-03-01..2026-03-15',
      '2026-03-16..2026-03-31',
      '2026-02-16..2026-02-28',
    ],
    [
      QUINCENA,
      '2024-02-20',
      LUNES,
      '2024-02-16..2024-02-29',
      '2024-03-01..2024-03-15',
      '2024-02-01..2024-02-15',
    ],
    [
      QUINCENA,
      '2025-12-20',
      LUNES,
      '2025-12-16..2025-12-31',
      '2026-01-01..2026-01-15',
      '2025-12-01..2025-12-15',
    ],
    [
      QUINCENA,
      '2026-03-29',
      LUNES,
      '2026-03-16..2026-03-31',
      '2026-04-01..2026-04-15',
      '2026-03-01..2026-03-15',
    ],
    [
      QUINCENA,
      '2026-11-01',
      LUNES,
      '2026-11-01..2026-11-15',
      '2026-11-16..2026-11-30',
      '2026-10-16..2026-10-31',
    ],
    [MES, '2026-01-31', LUNES, '2026-01-01..2026-01-31', '2026-02-01..2026-02-28', '2025-12-01..2025-12-31'],
    [MES, '2025-12-15', LUNES, '2025-12-01..2025-12-31', '2026-01-01..2026-01-31', '2025-11-01..2025-11-30'],
    [MES, '2026-03-08', LUNES, '2026-03-01..2026-03-31', '2026-04-01..2026-04-30', '2026-02-01..2026-02-28'],
    [MES, '2026-10-25', LUNES, '2026-10-01..2026-10-31', '2026-11-01..2026-11-30', '2026-09-01..2026-09-30'],
  ] as const)(
    '%s pivot %s, first day %i: %s, on %s, back %s',
    (vista, pivote, primerDia, actual, siguiente, anterior) => {
      const p = fecha(pivote);
      expect(rango(vista, p, primerDia)).toBe(actual);
      const adelante = pivoteMovido(vista, p, primerDia, 1);
      const atras = pivoteMovido(vista, p, primerDia, -1);
      for (const d of [adelante, atras]) expect([d.getHours(), d.getMinutes()]).toEqual([0, 0]);
      expect(rango(vista, adelante, primerDia)).toBe(siguiente);
      expect(rango(vista, atras, primerDia)).toBe(anterior);
    },
  );

  test('a move on and a move back return to the period started from, in every view', () => {
    for (const vista of ORDEN_VISTAS)
      for (const pivote of ['2026-03-29', '2026-03-08', '2025-12-31', '2026-10-25', '2026-11-01']) {
        const p = fecha(pivote);
        const ida = pivoteMovido(vista, pivoteMovido(vista, p, LUNES, 1), LUNES, -1);
        expect(rango(vista, ida, LUNES)).toBe(rango(vista, p, LUNES));
      }
  });
});

describe('view cycling and bounds', () => {
  test.each([
    [DIA, [SEMANA, DOS_SEMANAS, QUINCENA, MES], SEMANA],
    [MES, [SEMANA, DOS_SEMANAS, QUINCENA, MES], SEMANA],
    [SEMANA, [DIA, SEMANA], DIA],
    [QUINCENA, [QUINCENA], QUINCENA],
    [QUINCENA, [], QUINCENA],
  ] as const)('from %s with %j offered: %s', (actual, ofrecidas, esperada) => {
    expect(vistaSiguiente(actual, new Set(ofrecidas))).toBe(esperada);
  });

  test('bounds are inclusive and either may be missing', () => {
    const [min, max] = [fecha('2026-03-01'), fecha('2026-03-31')];
    expect(dentroDeLimites(fecha('2026-03-01'), min, max)).toBe(true);
    expect(dentroDeLimites(fecha('2026-03-31'), min, max)).toBe(true);
    expect(dentroDeLimites(fecha('2026-02-28'), min, max)).toBe(false);
    expect(dentroDeLimites(fecha('2026-04-01'), min)).toBe(true);
    expect(dentroDeLimites(fecha('2026-04-01'), undefined, max)).toBe(false);
  });
});
