import { describe, expect, test } from 'vitest';
import { keloSnapArea, keloSnapZone, type KeloSnapInput } from './keloSnapZone';

const base: KeloSnapInput = {
  x: 600,
  y: 400,
  parentWidth: 1280,
  desktopHeight: 800,
  slotTop: 0,
  slotBottom: 0,
  canMaximize: true,
  windowTop: 120,
  lastMoveY: 400,
};

describe('keloSnapZone', () => {
  test.each([
    ['the middle', {}, undefined],
    ['the left edge', { x: 8 }, { kind: 'half', right: false }],
    ['just off the left edge', { x: 9 }, undefined],
    ['the right edge', { x: 1272 }, { kind: 'half', right: true }],
    ['the top-left corner', { x: 3, y: 96 }, { kind: 'quarter', right: false, bottom: false }],
    ['the bottom-right corner', { x: 1279, y: 704 }, { kind: 'quarter', right: true, bottom: true }],
    ['the top band below a 2rem bar', { x: 2, y: 120, slotTop: 26 }, { kind: 'quarter', right: false, bottom: false }],
    ['a top corner while the maximise push also holds', { x: 2, y: 1, windowTop: 0, lastMoveY: 30 }, { kind: 'quarter', right: false, bottom: false }],
    ['pushed on 9px above where the window stopped', { y: 1, windowTop: 0, lastMoveY: 10 }, { kind: 'maximize' }],
    ['pushed on only 8px', { y: 2, windowTop: 0, lastMoveY: 10 }, undefined],
    ['pushed while the window is not at the top', { y: 1, windowTop: 5, lastMoveY: 10 }, undefined],
    ['pushed when maximising is not allowed', { y: 1, windowTop: 0, lastMoveY: 10, canMaximize: false }, undefined],
  ] as const)('%s', (_, change, zone) => {
    expect(keloSnapZone({ ...base, ...change })).toEqual(zone);
  }); // prettier-ignore
});

describe('keloSnapArea', () => {
  test.each([
    [
      { kind: 'quarter', right: false, bottom: false },
      { top: 0, left: 0, width: 640, height: 400 },
    ],
    [
      { kind: 'quarter', right: true, bottom: true },
      { top: 400, left: 640, width: 640, height: 400 },
    ],
    [
      { kind: 'half', right: true },
      { top: 0, left: 640, width: 640, height: 800 },
    ],
    [{ kind: 'maximize' }, { top: 0, left: 0, width: 1280, height: 800 }],
  ] as const)('%o', (zone, area) => {
    expect(keloSnapArea(zone, 1280, 800)).toEqual(area);
  });
});
