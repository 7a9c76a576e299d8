import { describe, expect, test } from 'vitest';
import { KeloDatagridPaging } from './keloDatagridPaging';

const shown = (paging: KeloDatagridPaging, rows: number) =>
  Array.from({ length: rows }, (_, n) => n + 1).filter((ordinal) => paging.shows(ordinal));

describe('paging', () => {
  test.each<[string, number, number, number, string, number[]]>([
    ['25 rows by 10, the first page', 25, 10, 0, '1 / 3', [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]],
    ['a page past the last shows the last', 25, 10, 7, '3 / 3', [21, 22, 23, 24, 25]],
    ['a page before the first shows the first', 25, 10, -1, '1 / 3', [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]],
    ['at least one row a page', 3, 0, 2, '3 / 3', [3]],
    ['no rows, no pages', 0, 10, 1, '0 / 0', []],
  ])('%s', (_, rows, perPage, page, label, ordinals) => {
    const paging = new KeloDatagridPaging();
    paging.set(true, perPage, rows);
    paging.page = paging.clamp(page);
    expect(paging.label()).toBe(label);
    expect(shown(paging, rows)).toEqual(ordinals);
  });

  test('removed rows shrink the page count and keep the page within it', () => {
    const paging = new KeloDatagridPaging();
    paging.set(true, 10, 25);
    paging.page = 2;
    paging.count(20);
    expect([paging.pages, paging.page]).toEqual([2, 1]);
  });

  test('off, every row shows', () => {
    const paging = new KeloDatagridPaging();
    paging.set(false, 10, 25);
    expect(shown(paging, 25)).toHaveLength(25);
  });
});
