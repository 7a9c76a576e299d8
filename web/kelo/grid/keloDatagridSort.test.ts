import { describe, expect, test } from 'vitest';
import { KeloColumnType } from './KeloColumnType';
import { KeloDatagridColumn, type KeloDatagridRow } from './KeloDatagridColumn';
import { sortDatagridRows } from './keloDatagridSort';

const rows = (values: unknown[]): KeloDatagridRow[] =>
  values.map((value, id) => ({ htmlRowElement: undefined, rowData: [id, value] }));
const order = (type: KeloColumnType, values: unknown[], ascending = true, options = {}) =>
  sortDatagridRows(rows(values), new KeloDatagridColumn('v', type, 'V', 1, true, options), ascending).map(
    (row) => row.rowData[1],
  );

describe('data grid sorting by column type', () => {
  test.each<[string, KeloColumnType, unknown[], boolean, unknown[]]>([
    [
      'DATE: empty and invalid first, texts read as dates',
      KeloColumnType.DATE,
      ['2024-05-01', '', new Date(2023, 0, 1), 'not a date', null, '2024-01-01T10:00:00.000Z'],
      true,
      ['', 'not a date', null, new Date(2023, 0, 1), '2024-01-01T10:00:00.000Z', '2024-05-01'],
    ],
    [
      'DATE descending reverses it',
      KeloColumnType.DATE,
      ['2024-05-01', '', '2023-01-01'],
      false,
      ['2024-05-01', '2023-01-01', ''],
    ],
    [
      'BOOL: true before false',
      KeloColumnType.BOOL,
      [false, true, false, true],
      true,
      [true, true, false, false],
    ],
    ['INTEGER: none as 0', KeloColumnType.INTEGER, [5, null, -3, 2], true, [-3, null, 2, 5]],
    [
      'TEXT: by locale, none as empty',
      KeloColumnType.TEXT,
      ['b', undefined, 'Á', 'a'],
      true,
      [undefined, 'a', 'Á', 'b'],
    ],
  ])('%s', (_, type, values, ascending, expected) => {
    expect(order(type, values, ascending)).toEqual(expected);
  });

  test('SELECT compares the entries texts, not the values', () => {
    const items = [
      { value: 1, text: 'Zaragoza' },
      { value: 2, text: 'Bilbao' },
      { value: 3, text: 'Madrid' },
    ];
    expect(order(KeloColumnType.SELECT, [1, 2, 3], true, { items })).toEqual([2, 3, 1]);
  });

  test('equal values keep their order', () => {
    const sorted = sortDatagridRows(
      rows([1, 1, 1]),
      new KeloDatagridColumn('v', KeloColumnType.INTEGER, 'V', 1),
      false,
    );
    expect(sorted.map((row) => row.rowData[0])).toEqual([0, 1, 2]);
  });
});
