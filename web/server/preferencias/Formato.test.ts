import { beforeAll, describe, expect, test } from 'vitest';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { Formato } from './Formato';
import { aplicarIdioma, IDIOMAS } from './idiomas';
import { getLocaleFormat } from './locales';

// Dates are built from local calendar fields, and the suite runs under two time zones with different
// summer-time rules: the days of those changes (10 and 31 March 2024) must not move.
const MARTES_5_MARZO = new Date(2024, 2, 5);

function enLocale(locale: string): void {
  KeloFormat.setFormat(getLocaleFormat(locale));
}

// The Basque texts the application's own formats use (the language has no platform formats here).
const EUSKERA: Record<string, string> = {
  ENERO: 'Urtarrila', FEBRERO: 'Otsaila', MARZO: 'Martxoa', ABRIL: 'Apirila', MAYO: 'Maiatza',
  JUNIO: 'Ekaina', JULIO: 'Uztaila', AGOSTO: 'Abuztua', SEPTIEMBRE: 'Iraila', OCTUBRE: 'Urria',
  NOVIEMBRE: 'Azaroa', DICIEMBRE: 'Abendua',
  LUNES: 'Astelehena', MARTES: 'Asteartea', MIERCOLES: 'Asteazkena', JUEVES: 'Osteguna',
  VIERNES: 'Ostirala', SABADO: 'Larunbata', DOMINGO: 'Igandea',
  LUN: 'al.', MAR: 'ar.', MIE: 'az.', JUE: 'og.', VIE: 'or.', SAB: 'lr.', DOM: 'ig.',
}; // prettier-ignore

beforeAll(() => IDIOMAS.registrar('eu', EUSKERA));

describe('numbers in the locale in use', () => {
  // locale, money, integer, three decimals of a negative number
  test.each([
    ['es_ES', '1.234.567,89', '1.235', '-1.234,568'],
    ['en_GB', '1,234,567.89', '1,235', '-1,234.568'],
    ['de_DE', '1.234.567,89', '1.235', '-1.234,568'],
    ['ca_ES', '1.234.567,89', '1.235', '-1.234,568'],
    ['eu_ES', '1.234.567,89', '1.235', '-1.234,568'],
    ['el_GR', '1.234.567,89', '1.235', '-1.234,568'],
    ['pt_PT', '1 234 567,89', '1 235', '-1 234,568'],
    ['de_CH', '1’234’567.89', '1’235', '-1’234.568'],
  ])('%s', (locale, moneda, entero, decimal) => {
    enLocale(locale);
    expect(Formato.moneda(1234567.891)).toBe(moneda);
    expect(Formato.entero(1234.5)).toBe(entero);
    expect(Formato.decimal(-1234.5678, 3)).toBe(decimal);
    expect(Formato.moneda(undefined)).toBe('');
  });

  test('number-box formats: grouped, no blank value; currency with fixed decimals in accounting notation', () => {
    expect(Formato.getIntegerFormat()).toMatchObject({
      step: 1,
      showThousandsSeparator: true,
      blanckValue: undefined,
    });
    expect(Formato.getDecimalFormat({ step: 0.001 })).toMatchObject({
      step: 0.001,
      showThousandsSeparator: true,
    });
    expect(Formato.getCurrencyOptions()).toMatchObject({
      step: 0.01,
      fixedDecimals: true,
      accountingNotation: true,
      showThousandsSeparator: true,
    });
    expect(Formato.getCurrencyFormat({ accountingNotation: false }).accountingNotation).toBe(false);
  });
});

describe('dates in the locale in use', () => {
  test.each([
    ['es_ES', '05/03/24', '31/03/24', '10/03/24'],
    ['en_GB', '05/03/24', '31/03/24', '10/03/24'],
    ['de_DE', '05.03.2024', '31.03.2024', '10.03.2024'],
    ['ca_ES', '05/03/24', '31/03/24', '10/03/24'],
    ['eu_ES', '05/03/24', '31/03/24', '10/03/24'],
    ['el_GR', '5/3/2024', '31/3/2024', '10/3/2024'],
    ['pt_PT', '05/03/2024', '31/03/2024', '10/03/2024'],
    ['en_US', '3/5/24', '3/31/24', '3/10/24'],
  ])('%s writes %s', (locale, corriente, cambioMadrid, cambioNuevaYork) => {
    enLocale(locale);
    expect(Formato.fecha(MARTES_5_MARZO)).toBe(corriente);
    expect(Formato.fecha('2024-03-31')).toBe(cambioMadrid);
    expect(Formato.fecha('2024-03-10')).toBe(cambioNuevaYork);
    expect(Formato.fecha(MARTES_5_MARZO, 'yyyy-MM-dd')).toBe('2024-03-05');
  });

  // locale, weekday, its initial, month, short month, day and month, with weekday and year
  test.each([
    ['es_ES', 'martes', 'M', 'marzo', 'mar', '5 de marzo', 'martes, 5 de marzo de 2024'],
    ['de_DE', 'Dienstag', 'D', 'März', 'Mär', '5. März', 'Dienstag, 5. März 2024'],
    ['ca_ES', 'dimarts', 'dt.', 'març', 'març', '5 de març', 'dimarts, 5 de març del 2024'],
    ['pt_PT', 'terça-feira', 'T', 'março', 'mar.', '5 de março', 'terça-feira, 5 de março de 2024'],
    ['eu_ES', 'asteartea', 'AR', 'martxoa', 'mar.', 'martxoaren 5a', '2024(e)ko martxoaren 5a, asteartea'],
  ])('names in %s', (locale, dia, inicial, mes, mesCorto, diaMes, completa) => {
    aplicarIdioma(locale.slice(0, 2));
    enLocale(locale);
    expect(Formato.diaSemana(MARTES_5_MARZO)).toBe(dia);
    expect(Formato.diaSemana(MARTES_5_MARZO, true)).toBe(inicial);
    expect(Formato.mes(MARTES_5_MARZO)).toBe(mes);
    expect(Formato.mes(MARTES_5_MARZO, true)).toBe(mesCorto);
    expect(Formato.diaMes(MARTES_5_MARZO)).toBe(diaMes);
    expect(Formato.fechaConDiaSemana(MARTES_5_MARZO, true)).toBe(completa);
  });

  test('Basque uses the application texts: no platform locale, the year before the day and month', () => {
    aplicarIdioma('eu');
    enLocale('eu_ES');
    expect(Formato.getLocaleIntl()).toBeUndefined();
    expect(Formato.diaMes('2024-03-31', true)).toBe('2024(e)ko martxoaren 31a');
    expect(Formato.fechaConDiaSemana('2024-03-10')).toBe('martxoaren 10a, igandea');
    // Each day's initial differs from the others, where the first letters of the names (A, A, A, O, O) do not.
    const semana = [4, 5, 6, 7, 8, 9, 10].map((dia) => Formato.diaSemana(new Date(2024, 2, dia), true));
    expect(semana).toEqual(['AL', 'AR', 'AZ', 'OG', 'OR', 'LR', 'IG']);
  });

  // language, format locale, short month, day and month: the names follow the language the texts are in
  test.each([
    ['en', 'es_ES', 'Mar', 'March 5'],
    ['de', 'es_ES', 'Mär', '5. März'],
    ['es', 'en_GB', 'mar', '5 de marzo'],
    ['en', 'en_GB', 'Mar', '5 March'],
    ['eu', 'es_ES', 'mar.', 'martxoaren 5a'],
  ])('%s texts with the %s format write month names in the language', (idioma, locale, mesCorto, diaMes) => {
    aplicarIdioma(idioma);
    enLocale(locale);
    expect(Formato.mes(MARTES_5_MARZO, true)).toBe(mesCorto);
    expect(Formato.diaMes(MARTES_5_MARZO)).toBe(diaMes);
  });

  test('the locale in use for the platform: the format locale with "-"', () => {
    enLocale('de_AT');
    expect(Formato.getLocaleIntl()).toBe('de-AT');
  });

  test('no date, or an unreadable one, gives an empty text', () => {
    enLocale('es_ES');
    expect(Formato.diaSemana(undefined)).toBe('');
    expect(Formato.mes('not a date')).toBe('');
    expect(Formato.fechaConDiaSemana(Number.NaN)).toBe('');
  });
});

describe('time-sheet quantities', () => {
  // minutes, format, in Spanish, in English, with the unit (Spanish)
  test.each([
    [90, 'HORAS', '1,5', '1.5', '1,5 h'],
    [125, 'HORAS', '2,08', '2.08', '2,08 h'],
    [120, 'HORAS', '2', '2', '2 h'],
    [0, 'HORAS', '0', '0', '0 h'],
    [125, 'HORAS_Y_MINUTOS', '2:05', '2:05', '2:05'],
    [-90, 'HORAS_Y_MINUTOS', '-1:30', '-1:30', '-1:30'],
    [125, 'HORA_DE_FIN', '2:05', '2:05', '2:05'],
    [1500, 'MINUTOS', '1.500', '1,500', '1.500 min'],
  ])('%i minutes as %s', (minutos, formato, es, en, conUnidad) => {
    enLocale('es_ES');
    expect(Formato.partes(minutos, formato)).toBe(es);
    expect(Formato.partesConUnidad(minutos, formato)).toBe(conUnidad);
    enLocale('en_GB');
    expect(Formato.partes(minutos, formato)).toBe(en);
  });

  test('no quantity shows nothing, not even the unit', () => {
    expect(Formato.partesConUnidad(undefined, 'HORAS')).toBe('');
    expect(Formato.unidadPartes('HORAS_Y_MINUTOS')).toBe('');
    expect(Formato.tiempo(75)).toBe('1:15');
  });

  test.each([
    ['1,5', 'HORAS', 90],
    ['1.5', 'HORAS', 90],
    [' 2 ', 'HORAS', 120],
    ['0,01', 'HORAS', 1],
    ['-0,5', 'HORAS', -30],
    ['abc', 'HORAS', 0],
    ['2:05', 'HORAS_Y_MINUTOS', 125],
    ['2.05', 'HORAS_Y_MINUTOS', 125],
    ['2,5', 'HORAS_Y_MINUTOS', 125],
    ['3', 'HORAS_Y_MINUTOS', 180],
    [':45', 'HORAS_Y_MINUTOS', 45],
    ['-1:30', 'HORAS_Y_MINUTOS', -90],
    ['x:y', 'HORAS_Y_MINUTOS', 0],
    ['8:15', 'HORA_DE_FIN', 495],
    ['45', 'MINUTOS', 45],
    ['abc', 'MINUTOS', 0],
    ['', 'HORAS', 0],
    ['   ', 'MINUTOS', 0],
    [undefined, 'HORAS_Y_MINUTOS', 0],
  ])('parsePartes(%j, %s) is %i', (texto, formato, minutos) => {
    expect(Formato.parsePartes(texto, formato)).toBe(minutos);
  });

  test.each([
    [52, 15, 45],
    [53, 15, 60],
    [52.5, 15, 60], // halfway rounds up
    [0, 15, 0],
    [-52, 15, -45],
    [7, 30, 0],
    [97, 60, 120],
    [52.4, 1, 52],
    [52.6, 0, 53],
    [52.5, -5, 53],
  ])('redondearPartes(%d, %d) is %d', (minutos, paso, redondeado) => {
    expect(Formato.redondearPartes(minutos, paso)).toBe(redondeado);
  });
});
