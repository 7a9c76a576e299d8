// @vitest-environment happy-dom
import { afterEach, expect, test } from 'vitest';
import { KeloCss } from './KeloCss';

afterEach(() => document.documentElement.style.removeProperty('font-size'));

test.each([
  [undefined, 0],
  ['', 0],
  ['none', 0],
  ['0', 0],
  ['0px', 0],
  [0, 0],
  ['700px', 700],
  ['12.5', 12.5],
  [' 2rem ', 26],
  ['1.5em', 19.5],
  ['auto', 13],
  ['80%', 13],
  ['xpx', 13],
])('toPixel(%j) at a 13px root is %d', (length, pixels) => {
  document.documentElement.style.fontSize = '13px';
  expect(KeloCss.toPixel(length)).toBe(pixels);
});

test('rem conversion follows the root font size', () => {
  document.documentElement.style.fontSize = '20px';
  expect(KeloCss.convertRemToPixels(2)).toBe(40);
});

test('measureString leaves nothing behind', () => {
  const before = document.body.childElementCount;
  const box = KeloCss.measureString('Hola', { fontSize: '13px' });
  expect(box).toEqual({ width: expect.any(Number), height: expect.any(Number) });
  expect(document.body.childElementCount).toBe(before);
});
