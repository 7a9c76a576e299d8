import { expect, test } from 'vitest';
import { KeloDate } from '../util/KeloDate';
import { clickSelection, dragModeOf, dragPreview, uniqueDays } from './keloDaySelection';

const day = (n: number, hour = 0) => new Date(2025, 4, n, hour);
const days = (dates: Date[]) => dates.map((date) => KeloDate.toString(date).slice(8));

test.each([
  [false, false, 'set'],
  [false, true, 'set'],
  [true, false, 'add'],
  [true, true, 'remove'],
] as const)('a drag with Ctrl %s starting on a day selected %s is "%s"', (ctrl, selected, mode) => {
  expect(dragModeOf(ctrl, selected)).toBe(mode);
});

test.each([
  ['set gives exactly the dragged days, backwards too', 'set', 5, 2, [10, 12], ['02', '03', '04', '05']],
  [
    'add adds the days dragged back from the 5th to the 2nd',
    'add',
    5,
    2,
    [10, 3],
    ['02', '03', '04', '05', '10'],
  ],
  ['remove takes the dragged days out', 'remove', 2, 4, [1, 2, 3, 4, 5], ['01', '05']],
] as const)('%s', (_case, mode, from, to, selected, expected) => {
  expect(
    days(
      dragPreview(
        mode,
        day(from),
        day(to),
        selected.map((n) => day(n)),
      ),
    ),
  ).toEqual(expected);
});

test('days are compared as calendar days whatever their time, kept once and ascending', () => {
  expect(days(uniqueDays([day(9, 15), day(3), day(9), day(3, 23)]))).toEqual(['03', '09']);
  expect(days(clickSelection([day(3, 12), day(9)], day(3), true))).toEqual(['09']);
  expect(days(clickSelection([day(9)], day(3, 18), true))).toEqual(['03', '09']);
  expect(days(clickSelection([day(9), day(1)], day(3), false))).toEqual(['03']);
});
