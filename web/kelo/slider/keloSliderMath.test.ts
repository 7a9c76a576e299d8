import { describe, expect, test } from 'vitest';
import { handleOffset, roundToStep, sliderValue, valueAtOffset } from './keloSliderMath';

describe('slider values', () => {
  test.each([
    [44, 10, 40],
    [46, 10, 50],
    [45, 10, 40],
    [-44, 10, -40],
    [-46, 10, -50],
    [-45, 10, -50],
    [0.26, 0.1, 0.3],
    [7, 0, 7],
  ])('%d rounded to a step of %d is %d', (value, step, expected) => {
    expect(roundToStep(value, step)).toBeCloseTo(expected, 10);
  });

  test.each([
    [0, 0],
    [undefined, -20],
    [Number.NaN, -20],
    ['abc', -20],
    ['', -20],
    [150, 100],
    [-50, -20],
    ['30', 30],
  ])('the value %s within -20..100 reads as %d', (value, expected) => {
    expect(sliderValue(value, { min: -20, max: 100, step: 1 })).toBe(expected);
  });

  test('offsets and values along a 108-pixel bar with an 8-pixel handle', () => {
    const range = { min: 0, max: 100, step: 10 };
    expect(handleOffset(50, range, 108, 8)).toBe(50);
    expect(valueAtOffset(44, range, 108, 8)).toBe(40);
    expect(valueAtOffset(46, range, 108, 8)).toBe(50);
    expect(valueAtOffset(-30, range, 108, 8)).toBe(0);
    expect(valueAtOffset(500, range, 108, 8)).toBe(100);
    expect(valueAtOffset(10, { min: 5, max: 5, step: 1 }, 108, 8)).toBe(5);
  });
});
