import { describe, expect, test } from 'vitest';
import { KeloNumber } from './KeloNumber';

describe('KeloNumber.round', () => {
  test.each([
    [1.005, 0.01, 1.01],
    [-1.005, 0.01, -1.01],
    [2.675, 0.01, 2.68],
    [1.255, 0.05, 1.25],
    [0.1 + 0.2, 0.1, 0.3],
    [7.5, 1, 8],
    [-7.5, 1, -8],
    [-0.004, 0.01, 0],
    [12.3, 0.25, 12.25],
    [1234.5678, 10, 1230],
    [Number.MAX_SAFE_INTEGER, 1, Number.MAX_SAFE_INTEGER],
    [-9007199254740990, 2, -9007199254740990],
  ])('%d at step %d gives %d', (value, step, expected) => {
    expect(KeloNumber.round(value, step)).toBe(expected);
  });

  test('a step of 0 or NaN leaves the value as it is', () => {
    expect(KeloNumber.round(3.14159, 0)).toBe(3.14159);
    expect(KeloNumber.round(NaN, 0.01)).toBeNaN();
  });
});

describe('KeloNumber.decimalAdjust, floor and ceil', () => {
  test.each([
    ['round', 1.005, -2, 1.01],
    ['round', 55, 1, 60],
    ['floor', 1.119, -2, 1.11],
    ['ceil', 1.001, -2, 1.01],
    ['floor', -1.001, -2, -1.01],
    ['round', 1e-7, -8, 1e-7],
  ] as const)('%s of %d at 10^%d gives %d', (type, value, exponent, expected) => {
    expect(KeloNumber.decimalAdjust(type, value, exponent)).toBe(expected);
  });

  test('floor and ceil shift the decimal point', () => {
    expect(KeloNumber.floor(8.459, -1)).toBe(8.4);
    expect(KeloNumber.ceil(8.41, -1)).toBe(8.5);
  });
});

test.each([
  [0.01, 2],
  [1, 0],
  [0.125, 3],
  [1e-7, 7],
  [1.5e-10, 11],
  [120, 0],
])('countDecimalPlaces of %d is %d', (value, expected) => {
  expect(KeloNumber.countDecimalPlaces(value)).toBe(expected);
});

test.each([
  [0, '0 KB'],
  [-5, '0 KB'],
  [500, '0.49 KB'],
  [1024, '1.00 KB'],
  [1025 * 1024, '1.00 MB'],
  [1536 * 1024 * 1024, '1.50 GB'],
  [2 ** 60, '1024.00 PB'],
])('sizeToString of %d is %s', (bytes, expected) => {
  expect(KeloNumber.sizeToString(bytes)).toBe(expected);
});
