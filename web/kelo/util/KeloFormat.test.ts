import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeloFormat, KeloWeekDay } from './KeloFormat';

beforeEach(() =>
  KeloFormat.setFormat({
    locale: 'es-ES',
    decimalsSeparator: ',',
    thousandsSeparator: '.',
    dateFormat: 'dd/MM/yyyy',
  }),
);

describe('formatNum with a pattern', () => {
  test.each([
    [1234.5678, 'N2', '1.234,57'],
    [1.005, 'N2', '1,01'],
    [-0.001, 'N2', '0,00'],
    [1234.5, 'N0', '1.235'],
    [1234.5, '#,##0.00', '1.234,50'],
    [1234.5, '#0.0#', '1234,5'],
    [1234.567, '#0.0#', '1234,57'],
    [1234, '#,###.##', '1.234'],
    [0.5, '#.##', '0,5'],
    [-2.5, '0', '-3'],
    [12.5, undefined, '12,5'],
    [NaN, 'N2', ''],
    [null, 'N2', ''],
  ])('%s with %s gives "%s"', (value, pattern, expected) => {
    expect(KeloFormat.formatNum(value, pattern)).toBe(expected);
  });
});

describe('formatDate', () => {
  const date = new Date(2024, 2, 5, 14, 7, 9, 45);

  test.each([
    ['dd/MM/yyyy', '05/03/2024'],
    ['d/M/yy', '5/3/24'],
    ['yyyy-MM-ddTHH:mm:ss', '2024-03-05T14:07:09'],
    ['H:m:s.TTT', '14:7:9.045'],
    ['hh:mm AMPM', '02:07 PM'],
    ['h ampm', '2 pm'],
    ['d MMMM yyyy', '5 marzo 2024'],
    ['dddd, d MMM', 'martes, 5 mar'],
    // A name that holds pattern letters is written once, never read again.
    ['MMMM M', 'marzo 3'],
  ])('with %s', (pattern, expected) => {
    expect(KeloFormat.formatDate(date, pattern)).toBe(expected);
  });

  test('uses the format date pattern by default and converts texts first', () => {
    expect(KeloFormat.formatDate('2024-12-31')).toBe('31/12/2024');
    expect(KeloFormat.formatDate('2024-12-31 23:59:58', 'HH:mm:ss')).toBe('23:59:58');
  });

  test('empty input gives an empty text, an invalid date gives NaN', () => {
    expect(KeloFormat.formatDate(null)).toBe('');
    expect(KeloFormat.formatDate('')).toBe('');
    expect(KeloFormat.formatDate(new Date(NaN))).toBe('NaN');
    expect(KeloFormat.formatDate('2024-02-31')).toBe('NaN');
  });

  test('month names follow the format locale', () => {
    KeloFormat.setFormat({ locale: 'en-US' });
    expect(KeloFormat.formatDate(date, 'MMMM')).toBe('March');
    KeloFormat.setFormat({ locale: 'ca_ES' });
    expect(KeloFormat.formatDate(date, 'MMMM')).toBe('març');
    expect(KeloFormat.getIntlLocale()).toBe('ca-ES');
    KeloFormat.setFormat({ locale: 'not a locale!' });
    expect(KeloFormat.getIntlLocale()).toBeUndefined();
    expect(KeloFormat.formatDate(date, 'dd/MM')).toBe('05/03');
  });

  test('formatDateTime appends the time to the date pattern', () => {
    expect(KeloFormat.formatDateTime(date)).toBe('05/03/2024 14:07');
    expect(KeloFormat.formatDateTime(date, true, true)).toBe('05/03/2024 14:07:09.045');
    expect(KeloFormat.formatDateTime(date, true, false, 'yyyy-MM-dd')).toBe('2024-03-05 14:07:09');
  });
});

test.each([
  [90, false, undefined, '1:30'],
  [90, true, undefined, '01:30'],
  [-90, false, undefined, '-1:30'],
  [-90, true, undefined, '-01:30'],
  [-30, false, undefined, '-0:30'],
  [0, false, undefined, '0:00'],
  [0, false, 0, ''],
  [1505, false, undefined, '25:05'],
  [59.6, false, undefined, '1:00'],
  [null, false, undefined, ''],
])('formatTime(%s, pad %s, blank %s) is "%s"', (minutes, pad, blank, expected) => {
  expect(KeloFormat.formatTime(minutes, pad, blank)).toBe(expected);
});

test('number formats merge the caller overrides', () => {
  expect(KeloFormat.getIntegerFormat()).toMatchObject({ step: 1, fixedDecimals: false });
  expect(KeloFormat.getDecimalFormat({ fixedDecimals: true })).toMatchObject({
    step: 0.01,
    fixedDecimals: true,
  });
});

test('the first day of the week counts Sunday as 0', () => {
  KeloFormat.setFormat({ firstDayOfWeek: KeloWeekDay.SUNDAY });
  expect(KeloFormat.getFirstDayOfWeek()).toBe(0);
  KeloFormat.setFormat({ firstDayOfWeek: KeloWeekDay.MONDAY });
  expect(KeloFormat.getFirstDayOfWeek()).toBe(1);
});

describe('browser format', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.resetModules();
  });

  async function browserFormat(languages: string[]) {
    vi.stubGlobal('navigator', { languages, language: languages[0] });
    vi.resetModules();
    const { KeloFormat: Fresh } = await import('./KeloFormat');
    return Fresh;
  }

  test.each([
    [['es-ES'], { locale: 'es-ES', decimalsSeparator: ',', thousandsSeparator: '.', dateFormat: 'd/M/yyyy' }],
    [['en-US'], { locale: 'en-US', decimalsSeparator: '.', thousandsSeparator: ',', dateFormat: 'M/d/yyyy' }],
    [['de-DE'], { locale: 'de-DE', decimalsSeparator: ',', thousandsSeparator: '.', dateFormat: 'd.M.yyyy' }],
    [['en-GB', 'es'], { locale: 'en-GB', firstDayOfWeek: KeloWeekDay.MONDAY, dateFormat: 'dd/MM/yyyy' }],
    [['pt-BR'], { locale: 'pt-BR', firstDayOfWeek: KeloWeekDay.SUNDAY, dateFormat: 'dd/MM/yyyy' }],
  ])('for %j', async (languages, expected) => {
    const Fresh = await browserFormat(languages);
    expect({ ...Fresh.getBrowserFormat() }).toMatchObject(expected);
    expect(Fresh.get()).toMatchObject(expected);
  });

  test('language and country come from the first preferred language', async () => {
    const Fresh = await browserFormat(['ca-ES', 'es']);
    expect(Fresh.getBrowserLanguage()).toBe('ca');
    expect(Fresh.getBrowserCountry()).toBe('ES');
  });

  test('changing the current format does not change the browser format', async () => {
    const Fresh = await browserFormat(['es-ES']);
    Fresh.get().decimalsSeparator = '#';
    expect(Fresh.getBrowserFormat().decimalsSeparator).toBe(',');
  });
});
