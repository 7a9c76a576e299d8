import { expect, test } from 'vitest';
import { placeDatePopup } from './keloDatePopupPlace';

const view = { width: 1000, height: 800 };
const size = { width: 260, height: 300 };

test.each([
  [
    'below the box when there is room',
    { left: 100, top: 200, bottom: 232 },
    { left: 100, top: 232, above: false },
  ],
  [
    'above the box near the bottom of the window',
    { left: 100, top: 600, bottom: 632 },
    { left: 100, top: 299, above: true },
  ],
  [
    'moved left by the overflow at the right edge',
    { left: 900, top: 200, bottom: 232 },
    { left: 740, top: 232, above: false },
  ],
  [
    'both near the bottom right corner',
    { left: 800, top: 700, bottom: 732 },
    { left: 740, top: 399, above: true },
  ],
])('%s', (_case, box, place) => {
  expect(placeDatePopup(box, size, view)).toEqual(place);
});
