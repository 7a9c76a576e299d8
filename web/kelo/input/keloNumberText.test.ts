import { describe, expect, test } from 'vitest';
import {
  cleanNumberText,
  KELO_MAX_NUMBER,
  parseNumberText,
  plainNumber,
  validateNumber,
} from './keloNumberText';

describe('number text', () => {
  test.each([
    ['12,3456', '12,3456'],
    ['1-2', '12'],
    ['-12', '-12'],
    ['--1', '-1'],
    ['1,2,3', '1,23'],
    ['1.234,5', '1234,5'],
    ['a1b', '1'],
  ])('typed %s is kept as %s', (typed, kept) => {
    expect(cleanNumberText(typed, ',')).toBe(kept);
  });

  test.each([
    ['12,3456', true, 12.3456],
    ['12,7', false, 12],
    ['1.234,5', true, 1234.5],
    ['-', true, 0],
    ['123456789012345678901234', false, KELO_MAX_NUMBER],
    ['-123456789012345678901234', false, -KELO_MAX_NUMBER],
  ])('%s (decimal: %s) reads as %d', (text, decimal, expected) => {
    expect(parseNumberText(text, decimal, '.', ',', 0)).toBe(expected);
  });

  test('written plainly, never in exponent form', () => {
    expect(plainNumber(12.5, ',')).toBe('12,5');
    expect(plainNumber(1e21, ',')).toBe('1000000000000000000000');
    expect(plainNumber(-0.0000001, ',')).toBe('-0,0000001');
  });

  test.each([
    [12.3456, undefined, undefined, 0.01, 12.35],
    [-5, 0, undefined, 1, 0],
    [150, 0, 100, 1, 100],
    [7, undefined, undefined, 0, 7],
  ])('%d with min %s, max %s and step %s is %d', (value, min, max, step, expected) => {
    expect(validateNumber(value, min, max, step)).toBe(expected);
  });
});
