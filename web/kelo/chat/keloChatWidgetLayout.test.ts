import { describe, expect, test } from 'vitest';
import {
  flippedSide,
  flippedVertical,
  isChatWidgetPosition,
  resizedPanel,
  type KeloChatWidgetPosition,
} from './keloChatWidgetLayout';

test.each([
  ['bottom-right', 'bottom-left', 'top-right'],
  ['bottom-left', 'bottom-right', 'top-left'],
  ['top-right', 'top-left', 'bottom-right'],
  ['top-left', 'top-right', 'bottom-left'],
] as const)('%s flips to %s (side) and %s (edge)', (position, side, edge) => {
  expect(flippedSide(position)).toBe(side);
  expect(flippedVertical(position)).toBe(edge);
});

test.each([
  ['bottom-right', true],
  ['top-left', true],
  ['middle', false],
  ['', false],
  [null, false],
  [3, false],
])('isChatWidgetPosition(%j) is %s', (value, valid) => expect(isChatWidgetPosition(value)).toBe(valid));

describe('resizedPanel', () => {
  const base = {
    handle: { width: true, height: true },
    start: { width: 384, height: 512 },
    window: { width: 1280, height: 800 },
    rem: 16,
  };
  test.each<[KeloChatWidgetPosition, { x: number; y: number }, { width: number; height: number }]>([
    ['bottom-right', { x: -100, y: -50 }, { width: 484, height: 562 }],
    ['bottom-left', { x: 100, y: -50 }, { width: 484, height: 562 }],
    ['top-right', { x: -100, y: 50 }, { width: 484, height: 562 }],
    ['top-left', { x: 100.4, y: 50.6 }, { width: 484, height: 563 }],
    ['bottom-right', { x: 100, y: 50 }, { width: 284, height: 462 }],
  ])('a %s panel dragged by %j is %j', (position, moved, size) => {
    expect(resizedPanel({ ...base, position, moved })).toEqual(size);
  });

  test('stays within 16rem and the window less 3rem wide, 18rem and the window less 8rem high', () => {
    const far = resizedPanel({ ...base, position: 'bottom-right', moved: { x: -5000, y: -5000 } });
    expect(far).toEqual({ width: 1280 - 48, height: 800 - 128 });
    const near = resizedPanel({ ...base, position: 'bottom-right', moved: { x: 5000, y: 5000 } });
    expect(near).toEqual({ width: 256, height: 288 });
  });

  test('an edge handle changes one dimension only', () => {
    const moved = { x: -100, y: -100 };
    expect(
      resizedPanel({ ...base, position: 'bottom-right', moved, handle: { width: true, height: false } }),
    ).toEqual({ width: 484, height: 512 });
  });
});
