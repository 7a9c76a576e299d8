import { expect, test } from 'vitest';
import { KeloPosition } from '../util/KeloPosition';
import { placeResult } from './keloResultPlace';

const box = { left: 100, top: 200, width: 60, height: 40 };

test.each([
  [KeloPosition.NORTH, 122, 180],
  [KeloPosition.SOUTH, 122, 244],
  [KeloPosition.EAST, 164, 212],
  [KeloPosition.WEST, 80, 212],
  [KeloPosition.CENTER, 122, 212],
  [KeloPosition.INNER_NORTH, 122, 204],
  [KeloPosition.INNER_SOUTH, 122, 220],
  [KeloPosition.INNER_EAST, 140, 212],
  [KeloPosition.INNER_WEST, 104, 212],
])('a 16-pixel badge %s of the box is at (%d, %d)', (position, left, top) => {
  expect(placeResult(box, position, 16, 4)).toEqual({ left, top });
});
