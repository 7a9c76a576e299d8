import { describe, expect, test } from 'vitest';
import { columnTrack, parseColumnWidth } from './keloColumnWidth';

describe('column widths', () => {
  test.each([
    ['1*', { flexible: true, weight: 1 }, 'minmax(0px, 1fr)'],
    [' 2.5 * ', { flexible: true, weight: 2.5 }, 'minmax(0px, 2.5fr)'],
    ['*', { flexible: true, weight: 1 }, 'minmax(0px, 1fr)'],
    ['0*', { flexible: true, weight: 1 }, 'minmax(0px, 1fr)'],
    ['10rem', { flexible: false, length: '10rem' }, '10rem'],
    ['120px', { flexible: false, length: '120px' }, '120px'],
  ])('%j', (text, width, track) => {
    expect(parseColumnWidth(text)).toEqual(width);
    expect(columnTrack(parseColumnWidth(text))).toBe(track);
  });
});
