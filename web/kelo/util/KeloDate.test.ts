// Run under several time zones (TZ=Europe/Madrid, TZ=America/New_York): the cases cross the summer-time
// changes of both (Madrid: 31/03/2024 and 27/10/2024; New York: 10/03/2024 and 03/11/2024).
import { afterEach, beforeEach, describe, expect, test } from 'vitest';
import { KeloI18n } from '../i18n/KeloI18n';
import { KeloClock } from './KeloClock';
import { KeloDate } from './KeloDate';
import { KeloFormat } from './KeloFormat';

/** Local fields of a date as "yyyy-MM-dd HH:mm:ss.SSS" for readable comparisons. */
const local = (date: Date | undefined) =>
  date === undefined ? undefined : KeloFormat.formatDate(date, 'yyyy-MM-dd HH:mm:ss.TTT');

beforeEach(() => KeloFormat.setFormat({ locale: 'es-ES', dateFormat: 'dd/MM/yyyy' }));
afterEach(() => KeloClock.set());

const SUMMER_TIME_DAYS = [
  ['Madrid spring', new Date(2024, 2, 30, 12)],
  ['Madrid autumn', new Date(2024, 9, 26, 12)],
  ['New York spring', new Date(2024, 2, 9, 12)],
  ['New York autumn', new Date(2024, 10, 2, 12)],
] as const;

describe('server texts are local time', () => {
  test.each([
    [new Date(2024, 2, 5, 9, 8, 7), '2024-03-05', '2024-03-05T09:08:07', '2024-03-05 09:08:07'],
    [new Date(2024, 2, 31, 3, 30), '2024-03-31', '2024-03-31T03:30:00', '2024-03-31 03:30:00'],
    [new Date(2024, 10, 3, 0, 0, 1), '2024-11-03', '2024-11-03T00:00:01', '2024-11-03 00:00:01'],
    [new Date(2024, 11, 31, 23, 59, 59), '2024-12-31', '2024-12-31T23:59:59', '2024-12-31 23:59:59'],
  ])('%s', (date, day, instant, timestamp) => {
    expect(KeloDate.formatDateWS(date)).toBe(day);
    expect(KeloDate.formatDateDB(date)).toBe(day);
    expect(KeloDate.toKeloDateString(date)).toBe(day);
    expect(KeloDate.toString(date)).toBe(day);
    expect(KeloDate.formatInstantWS(date)).toBe(instant);
    expect(KeloDate.formatTimestampWS(date)).toBe(timestamp);
    expect(KeloDate.parseDateTime(timestamp)?.getTime()).toBe(date.getTime());
    expect(KeloDate.convert(instant)?.getTime()).toBe(date.getTime());
  });

  test('every hour across each summer-time change reads back as the same instant', () => {
    for (const [, noon] of SUMMER_TIME_DAYS) {
      for (let hour = 0; hour < 48; hour++) {
        const instant = new Date(noon.getTime() + hour * 3_600_000);
        const text = KeloDate.formatTimestampWS(instant);
        const back = KeloDate.parseDateTime(text)!;
        // The hour repeated in autumn is written the same twice; its text reads as one of both instants.
        expect(KeloDate.formatTimestampWS(back)).toBe(text);
        expect(Math.abs(back.getTime() - instant.getTime()) % 3_600_000).toBe(0);
      }
    }
  });

  test('a time that the spring change skips still reads as that day', () => {
    const parsed = KeloDate.parseDateTime('2024-03-31 02:30:00');
    expect(parsed && KeloDate.toString(parsed)).toBe('2024-03-31');
    const parsedNewYork = KeloDate.parseDateTime('2024-03-10 02:30:00');
    expect(parsedNewYork && KeloDate.toString(parsedNewYork)).toBe('2024-03-10');
  });
});

describe('parsing', () => {
  test.each([
    ['05/03/2024', 'dd/MM/yyyy', '2024-03-05'],
    ['5-3-24', 'd-M-yy', '2024-03-05'],
    ['03/05/2024', 'MM/dd/yyyy', '2024-03-05'],
    ['2024-03-05', 'dd/MM/yyyy', '2024-03-05'],
    ['5.3.2024 10:20', 'd.M.yyyy', '2024-03-05'],
    ['05/03/00', 'dd/MM/yyyy', '2000-03-05'],
    ['05/03/0', 'dd/MM/yyyy', '2000-03-05'],
    ['05/03/49', 'dd/MM/yyyy', '2049-03-05'],
    ['05/03/50', 'dd/MM/yyyy', '1950-03-05'],
    ['05/03/99', 'dd/MM/yyyy', '1999-03-05'],
    ['29/02/2024', 'dd/MM/yyyy', '2024-02-29'],
    ['31/02/2024', 'dd/MM/yyyy', undefined],
    ['29/02/2023', 'dd/MM/yyyy', undefined],
    ['31/04/2024', 'dd/MM/yyyy', undefined],
    ['00/01/2024', 'dd/MM/yyyy', undefined],
    ['10/13/2024', 'dd/MM/yyyy', undefined],
    ['05/03', 'dd/MM/yyyy', undefined],
    ['', 'dd/MM/yyyy', undefined],
    ['sin fecha', undefined, undefined],
  ])('parseDate(%j, %j) is %s', (text, pattern, expected) => {
    const parsed = KeloDate.parseDate(text, pattern);
    expect(parsed && KeloDate.toString(parsed)).toBe(expected);
    if (parsed) expect(parsed.getHours() + parsed.getMinutes()).toBe(0);
  });

  test.each([
    ['05/03/2024 10:20', 'dd/MM/yyyy HH:mm', '2024-03-05 10:20:00.000'],
    ['2024-03-05 10:20:30', 'dd/MM/yyyy HH:mm', '2024-03-05 10:20:30.000'],
    ['2024-03-05', undefined, '2024-03-05 00:00:00.000'],
    ['05/03/24 7:05:09', 'd/M/yy H:m:s', '2024-03-05 07:05:09.000'],
    ['2024-03-05 24:00:00', undefined, undefined],
    ['2024-03-05 23:60:00', undefined, undefined],
    ['2024-02-30 10:00:00', undefined, undefined],
  ])('parseDateTime(%j, %j) is %s', (text, pattern, expected) => {
    expect(local(KeloDate.parseDateTime(text, pattern))).toBe(expected);
  });

  test('fromString takes only the day', () => {
    expect(local(KeloDate.fromString('2024-03-05 23:59:59'))).toBe('2024-03-05 00:00:00.000');
    expect(local(KeloDate.fromString('2024-03-05'))).toBe('2024-03-05 00:00:00.000');
    expect(KeloDate.fromString('2024-02-30')).toBeUndefined();
    expect(KeloDate.fromString(null)).toBeUndefined();
  });

  test.each([
    [[2024, 0, 31], '2024-01-31 00:00:00.000'],
    [{ year: 2024, month: 11, date: 1 }, '2024-12-01 00:00:00.000'],
    [[99, 0, 1], '0099-01-01 00:00:00.000'],
    ['2024-03-05', '2024-03-05 00:00:00.000'],
    ['2024-03-05 08:09:10', '2024-03-05 08:09:10.000'],
    ['2024-03-05T08:09:10', '2024-03-05 08:09:10.000'],
    [null, undefined],
    ['2024-13-01', undefined],
    [[2024, 'x', 1], undefined],
  ])('convert(%j)', (value, expected) => {
    expect(local(KeloDate.convert(value as Parameters<typeof KeloDate.convert>[0]))).toBe(expected);
  });

  test('convert keeps dates and reads milliseconds', () => {
    const date = new Date(2024, 5, 1);
    expect(KeloDate.convert(date)).toBe(date);
    expect(KeloDate.convert(date.getTime())?.getTime()).toBe(date.getTime());
  });
});

describe('calendar arithmetic', () => {
  test.each(SUMMER_TIME_DAYS)('adding days across the %s change keeps the time of day', (_, noon) => {
    const next = KeloDate.addDays(noon, 1);
    expect(next.getHours()).toBe(12);
    expect(KeloDate.diffDays(noon, next)).toBe(1);
    expect(KeloDate.subtractDays(next, 1).getTime()).toBe(noon.getTime());
    expect(KeloDate.diffDays(KeloDate.addDays(noon, -3), KeloDate.addDays(noon, 4))).toBe(7);
  });

  test('diffDays counts calendar days, not periods of 24 hours', () => {
    expect(KeloDate.diffDays(new Date(2024, 9, 26, 23, 30), new Date(2024, 9, 27, 0, 10))).toBe(1);
    expect(KeloDate.diffDays('2024-03-01', '2024-04-01')).toBe(31);
    expect(KeloDate.diffDays('2024-04-01', '2024-03-01')).toBe(-31);
    expect(KeloDate.diffDays('x', '2024-04-01')).toBeNaN();
  });

  test.each([
    ['2024-01-31 10:00:00', 1, '2024-02-29 10:00:00.000'],
    ['2023-01-31 10:00:00', 1, '2023-02-28 10:00:00.000'],
    ['2024-03-31 10:00:00', -1, '2024-02-29 10:00:00.000'],
    ['2024-10-31 10:00:00', 1, '2024-11-30 10:00:00.000'],
    ['2024-12-15 10:00:00', 1, '2025-01-15 10:00:00.000'],
    ['2024-01-15 10:00:00', -13, '2022-12-15 10:00:00.000'],
    ['2024-05-31 10:00:00', 25, '2026-06-30 10:00:00.000'],
  ])('%s plus %d months', (start, months, expected) => {
    const date = KeloDate.parseDateTime(start)!;
    expect(local(KeloDate.addMonths(date, months))).toBe(expected);
    expect(local(KeloDate.subtractMonths(date, -months))).toBe(expected);
  });

  test('years keep 29 February only in leap years', () => {
    const leapDay = new Date(2024, 1, 29);
    expect(local(KeloDate.addYears(leapDay, 1))).toBe('2025-02-28 00:00:00.000');
    expect(local(KeloDate.addYears(leapDay, 4))).toBe('2028-02-29 00:00:00.000');
    expect(local(KeloDate.subtractYears(leapDay, 1))).toBe('2023-02-28 00:00:00.000');
  });

  test('month and year bounds', () => {
    const day = new Date(2024, 1, 10, 15);
    expect(local(KeloDate.firstMonthDay(day))).toBe('2024-02-01 00:00:00.000');
    expect(local(KeloDate.lastMonthDay(day))).toBe('2024-02-29 23:59:59.999');
    expect(local(KeloDate.firstYearDay(day))).toBe('2024-01-01 00:00:00.000');
    expect(local(KeloDate.lastYearDay(day))).toBe('2024-12-31 23:59:59.999');
    expect(local(KeloDate.lastMonthDay(new Date(2024, 9, 1)))).toBe('2024-10-31 23:59:59.999');
    expect(KeloDate.getDaysOfMonth(new Date(2023, 1, 1))).toBe(28);
  });
});

describe('today and comparisons', () => {
  test('today, yesterday and tomorrow follow the clock on a summer-time day', () => {
    KeloClock.set(new Date(2024, 2, 31, 0, 30));
    expect(local(KeloDate.today())).toBe('2024-03-31 00:00:00.000');
    expect(local(KeloDate.yesterday())).toBe('2024-03-30 00:00:00.000');
    expect(local(KeloDate.tomorrow())).toBe('2024-04-01 00:00:00.000');
    KeloClock.set(new Date(2024, 10, 3, 23, 59));
    expect(local(KeloDate.today())).toBe('2024-11-03 00:00:00.000');
    expect(KeloDate.now().getMinutes()).toBe(59);
  });

  test.each([
    ['2024-03-05 08:00:00', '2024-03-05 20:00:00', true, 0],
    ['2024-03-05 08:00:00', '2024-03-05 20:00:00', false, -1],
    ['2024-03-06', '2024-03-05 20:00:00', true, 1],
    ['2024-03-06', 'no', true, undefined],
  ])('compare(%s, %s, days %s) is %s', (a, b, datesOnly, expected) => {
    expect(KeloDate.compare(a, b, datesOnly)).toBe(expected);
  });

  test('isDateBetween includes both ends and defaults the end to the start', () => {
    const day = new Date(2024, 2, 5, 18);
    expect(KeloDate.isDateBetween(day, '2024-03-05', '2024-03-07')).toBe(true);
    expect(KeloDate.isDateBetween(day, '2024-03-01', '2024-03-05')).toBe(true);
    expect(KeloDate.isDateBetween(day, '2024-03-05')).toBe(true);
    expect(KeloDate.isDateBetween(day, '2024-03-06', '2024-03-07')).toBe(false);
    expect(KeloDate.isDateBetween(day, 'x', '2024-03-07')).toBe(false);
  });

  test('dateWithoutTime and isValidDate', () => {
    expect(local(KeloDate.dateWithoutTime('2024-03-05 23:00:00'))).toBe('2024-03-05 00:00:00.000');
    expect(KeloDate.dateWithoutTime(new Date(NaN))).toBeUndefined();
    expect(KeloDate.isValidDate(new Date(NaN))).toBe(false);
    expect(KeloDate.isValidDate('2024-01-01')).toBe(false);
  });
});

describe('names in the loaded language', () => {
  test.each([
    ['ES', 3, 'Marzo', 0, 'D', 3, 'X'],
    ['EN', 3, 'March', 0, 'S', 3, 'W'],
    ['FR', 7, 'Juillet', 1, 'L', 4, 'J'],
    // The nominative, not the genitive "Ιουνίου" that the platform writes for a month alone.
    ['EL', 6, 'Ιούνιος', 1, 'Δ', 4, 'Π'],
    // Without the stop of the platform's narrow names ("dl.").
    ['CA', 9, 'Setembre', 1, 'DL', 0, 'DG'],
  ])('%s', (language, month, monthName, day1, initial1, day2, initial2) => {
    KeloI18n.loadTranslation({ language, messages: {} }, true);
    expect(KeloDate.getMonthStr(month)).toBe(monthName);
    expect(KeloDate.getMonthStr(new Date(2024, month - 1, 20))).toBe(monthName);
    expect(KeloDate.getMonthYearStr(month, 2024)).toBe(`${monthName} 2024`);
    expect(KeloDate.getABWeekStr(day1)).toBe(initial1);
    expect(KeloDate.getABWeekStr(day2)).toBe(initial2);
  });

  test('a language the platform does not know uses the framework texts', () => {
    KeloI18n.loadTranslation({ language: 'QQ', messages: { MARCH: 'Mars-qq', WEDNESDAY_AB1: 'w' } }, true);
    expect(KeloDate.getMonthStr(3)).toBe('Mars-qq');
    expect(KeloDate.getABWeekStr(3)).toBe('w');
    expect(KeloDate.getMonthStr(13)).toBe('');
  });
});
