import { describe, expect, test } from 'vitest';
import { KeloDate } from '../util/KeloDate';
import { KeloWeekDay } from '../util/KeloFormat';
import { KeloCalendarSelectionMode } from './KeloCalendarTypes';
import {
  calendarBounds,
  dayCells,
  monthCells,
  selectionAfterClick,
  stepMonth,
  stepYear,
  yearCells,
  type KeloDayGrid,
} from './keloCalendarModel';

const { SINGLE, RANGE, MULTIPLE } = KeloCalendarSelectionMode;
const day = (text: string) => KeloDate.fromString(text)!;
const texts = (dates: readonly Date[]) => dates.map((date) => KeloDate.toString(date));

const grid = (over: Partial<KeloDayGrid>): KeloDayGrid => ({
  month: 6,
  year: 2025,
  firstDayOfWeek: KeloWeekDay.MONDAY,
  bounds: calendarBounds(),
  mode: SINGLE,
  selected: [],
  disabled: [],
  custom: [],
  ...over,
});

describe('day grid', () => {
  // June 2025 begins on a Sunday.
  test.each([
    ['Monday', KeloWeekDay.MONDAY, '2025-05-26'],
    ['Sunday', KeloWeekDay.SUNDAY, '2025-06-01'],
    ['Saturday', KeloWeekDay.SATURDARY, '2025-05-31'],
  ])('with %s first, a month whose 1st is a Sunday starts on %s', (_name, firstDayOfWeek, start) => {
    const cells = dayCells(grid({ firstDayOfWeek }));
    expect(cells).toHaveLength(42);
    expect(KeloDate.toString(cells[0].value)).toBe(start);
    expect(cells[0].out).toBe(start !== '2025-06-01');
    expect(cells.filter((cell) => !cell.out)).toHaveLength(30);
  });

  test('days before displayDateStart are blank; the previous-month step is refused', () => {
    const bounds = calendarBounds('2025-03-15');
    const cells = dayCells(grid({ month: 3, bounds })).filter((cell) => !cell.out);
    expect(cells.slice(0, 14).every((cell) => cell.text === '' && cell.value === undefined)).toBe(true);
    expect(cells[14].text).toBe('15');
    expect(stepMonth(2025, 3, -1, bounds)).toBeUndefined();
    expect(stepMonth(2025, 3, 1, bounds)).toEqual({ year: 2025, month: 4 });
  });

  test('the forward step is refused when the next month begins after displayDateEnd', () => {
    const bounds = calendarBounds(undefined, '2025-04-30');
    expect(stepMonth(2025, 4, 1, bounds)).toBeUndefined();
    expect(stepMonth(2025, 1, -1, bounds)).toEqual({ year: 2024, month: 12 });
    expect(stepMonth(2025, 12, 1, calendarBounds())).toEqual({ year: 2026, month: 1 });
  });

  test('the supported days end the navigation at 1900 and 2100', () => {
    expect(stepMonth(1900, 1, -1, calendarBounds())).toBeUndefined();
    expect(stepMonth(2100, 12, 1, calendarBounds('1800-01-01', '2300-01-01'))).toBeUndefined();
    const last = dayCells(grid({ year: 2100, month: 12 }));
    expect(last.filter((cell) => cell.out && cell.value && cell.value.getFullYear() === 2101)).toEqual([]);
  });

  test('disabled days and marks: the first mark covering a day, an end date included', () => {
    const first = { date: day('2025-06-10'), endDate: day('2025-06-12'), info: 'Trip', color: 'red' };
    const second = { date: day('2025-06-12'), info: 'Fair', color: 'blue', backgroud: 'yellow' };
    const cells = dayCells(grid({ disabled: [day('2025-06-03')], custom: [first, second] }));
    const of = (n: string) => cells.find((cell) => !cell.out && cell.text === n)!;
    expect(of('3').disabled).toBe(true);
    expect([of('9'), of('10'), of('12'), of('13')].map((cell) => cell.custom?.info)).toEqual([
      undefined,
      'Trip',
      'Trip',
      undefined,
    ]);
  });

  test.each([
    [SINGLE, ['2025-06-20', '2025-06-10'], ['20']],
    [RANGE, ['2025-06-20'], ['20']],
    [RANGE, ['2025-06-20', '2025-06-10'], ['10', '11', '12', '13', '14', '15', '16', '17', '18', '19', '20']],
    [MULTIPLE, ['2025-06-20', '2025-06-10'], ['10', '20']],
  ])('%s with %j draws %j selected', (mode, selected, shown) => {
    const cells = dayCells(grid({ mode, selected: selected.map(day) }));
    expect(cells.filter((cell) => cell.selected && !cell.out).map((cell) => cell.text)).toEqual(shown);
  });
});

describe('month and year views', () => {
  test('a month whose 31st counted from its 1st is before the start, or whose 1st is after the end, is blank', () => {
    const cells = monthCells(2025, calendarBounds('2025-03-02', '2025-10-01'));
    expect(cells.map((cell) => cell.text !== '')).toEqual([
      false, true, true, true, true, true, true, true, true, true, false, false,
    ]); // prettier-ignore
    expect(cells[1].text).toBe('FEB_AB3');
  });

  test('twelve years from four before; years outside the bounds blank; steps stay within them', () => {
    const bounds = calendarBounds('2020-05-01', '2030-01-01');
    expect(yearCells(2025, bounds).map((cell) => cell.text)).toEqual([
      '2021', '2022', '2023', '2024', '2025', '2026', '2027', '2028', '2029', '2030', '', '',
    ]); // prettier-ignore
    expect(stepYear(2025, 12, bounds)).toBeUndefined();
    expect(stepYear(2025, -1, bounds)).toBe(2024);
    expect(stepYear(2020, -1, bounds)).toBeUndefined();
  });
});

describe('selection by click', () => {
  const click = (mode: KeloCalendarSelectionMode, selected: string[], on: string, keys = {}) =>
    texts(selectionAfterClick(mode, selected.map(day), day(on), { ctrl: false, shift: false, ...keys }));

  test.each([
    ['SINGLE replaces', SINGLE, ['2025-06-01'], '2025-06-05', {}, ['2025-06-05']],
    ['RANGE adds a second day', RANGE, ['2025-06-20'], '2025-06-10', {}, ['2025-06-20', '2025-06-10']],
    [
      'RANGE drops the oldest of three',
      RANGE,
      ['2025-06-20', '2025-06-10'],
      '2025-06-25',
      {},
      ['2025-06-10', '2025-06-25'],
    ],
    ['RANGE removes a chosen day', RANGE, ['2025-06-20', '2025-06-10'], '2025-06-20', {}, ['2025-06-10']],
    ['MULTIPLE plain click on the only day empties', MULTIPLE, ['2025-06-10'], '2025-06-10', {}, []],
    [
      'MULTIPLE plain click elsewhere replaces',
      MULTIPLE,
      ['2025-06-10', '2025-06-12'],
      '2025-06-12',
      {},
      ['2025-06-12'],
    ],
    [
      'MULTIPLE Ctrl adds',
      MULTIPLE,
      ['2025-06-10'],
      '2025-06-12',
      { ctrl: true },
      ['2025-06-10', '2025-06-12'],
    ],
    [
      'MULTIPLE Ctrl removes',
      MULTIPLE,
      ['2025-06-10', '2025-06-12'],
      '2025-06-10',
      { ctrl: true },
      ['2025-06-12'],
    ],
    [
      'MULTIPLE Shift runs back from the last day, moving the run to the end',
      MULTIPLE,
      ['2025-06-10', '2025-06-05', '2025-06-12'],
      '2025-06-09',
      { shift: true },
      ['2025-06-05', '2025-06-12', '2025-06-11', '2025-06-10', '2025-06-09'],
    ],
    [
      'MULTIPLE Shift without a selection is a plain click',
      MULTIPLE,
      [],
      '2025-06-09',
      { shift: true },
      ['2025-06-09'],
    ],
  ])('%s', (_case, mode, selected, on, keys, expected) => {
    expect(click(mode, selected, on, keys)).toEqual(expected);
  });
});
