import { describe, expect, test } from 'vitest';
import { clampPanel1, KeloSplitterGrow, rememberPanel1, resizedPanel1 } from './keloSplitterLayout';

const sizes = (total: number, min1 = 0, min2 = 0) => ({ total, separator: 8, min1, min2 });

describe('splitter layout', () => {
  test.each([
    [300, 50, 100, 300],
    [20, 50, 100, 50],
    [950, 50, 100, 892],
  ])('a panel 1 of %d in 1000 pixels with minimums %d and %d is %d', (size, min1, min2, expected) => {
    expect(clampPanel1(size, sizes(1000, min1, min2))).toBe(expected);
  });

  test.each([
    [KeloSplitterGrow.GROW_PANEL_2, 300],
    [KeloSplitterGrow.GROW_PANEL_1, 100],
    [KeloSplitterGrow.PROPORTIONAL, 240],
  ])('after 1000 pixels shrink to 800, %s gives panel 1 %d pixels', (rule, expected) => {
    const memory = rememberPanel1(300, sizes(1000));
    expect(resizedPanel1(rule, memory, sizes(800))).toBeCloseTo(expected, 6);
  });

  test('the proportional rule still holds the minimums', () => {
    const memory = rememberPanel1(100, sizes(1000));
    expect(resizedPanel1(KeloSplitterGrow.PROPORTIONAL, memory, sizes(400, 80, 0))).toBe(80);
    const wide = rememberPanel1(900, sizes(1000));
    expect(resizedPanel1(KeloSplitterGrow.PROPORTIONAL, wide, sizes(400, 0, 100))).toBe(292);
  });
});
