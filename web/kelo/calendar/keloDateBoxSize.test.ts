import { expect, test } from 'vitest';
import { dateBoxSize } from './keloDateBoxSize';

const rem = 13;

test.each([
  [
    'a short message before anything is drawn',
    'Pick a day',
    {},
    { width: 18 * rem + 60, height: 48 + 14 * rem + 2.5 * rem + 4.5 * rem },
  ],
  [
    'a long line is cut to 16rem more, two lines add 6 px',
    `${'x'.repeat(200)}\nend`,
    {},
    { width: 34 * rem, height: 20 * 4 + 6 + 21 * rem },
  ],
  [
    'the drawn calendar is wider',
    'Day',
    { calendar: { width: 400, height: 250 } },
    { width: 400, height: 48 + 250 + 7 * rem },
  ],
  [
    'measured parts, kept under 32rem',
    'Day',
    { messageHeight: 300, calendar: { width: 200, height: 250 }, buttonHeight: 30 },
    { width: 18 * rem + 18, height: 32 * rem },
  ],
])('%s', (_case, message, measured, size) => {
  expect(dateBoxSize({ message, rem, ...measured })).toEqual(size);
});
