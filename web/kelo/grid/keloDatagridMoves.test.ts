import { describe, expect, test } from 'vitest';
import { KeloColumnType } from './KeloColumnType';
import { datagridMove } from './keloDatagridMoves';

/** A grid of 4 cells a row over the rows 0, 2 and 5 (the others removed or on other pages). */
const desde = (
  key: string,
  row: number,
  col: number,
  { shiftKey = false, type = KeloColumnType.TEXT, dejar = true } = {},
) => datagridMove({ key, shiftKey, row, col, cells: 4, rows: [0, 2, 5], type, canLeave: () => dejar });

describe('moves between grid cells', () => {
  test.each<[string, ReturnType<typeof desde>, ReturnType<typeof datagridMove>]>([
    ['Right moves on in the row', desde('ArrowRight', 2, 1), { row: 2, col: 2 }],
    [
      'Right on the last cell wraps to the first of the same row',
      desde('ArrowRight', 2, 3),
      { row: 2, col: 0 },
    ],
    ['Left on the first cell wraps to the last', desde('Left', 0, 0), { row: 0, col: 3 }],
    ['Right with the caret inside the text stays', desde('ArrowRight', 2, 1, { dejar: false }), undefined],
    ['Down goes to the next row shown', desde('ArrowDown', 2, 1), { row: 5, col: 1 }],
    ['Down on the last row wraps to the first', desde('Down', 5, 1), { row: 0, col: 1 }],
    ['Up on the first row wraps to the last', desde('ArrowUp', 0, 2), { row: 5, col: 2 }],
    ['Up in a select is the select’s', desde('ArrowUp', 2, 2, { type: KeloColumnType.SELECT }), undefined],
    [
      'Enter goes right, even with the caret inside',
      desde('Enter', 2, 1, { dejar: false }),
      { row: 2, col: 2 },
    ],
    ['Enter in a date confirms it', desde('Enter', 2, 1, { type: KeloColumnType.DATE }), 'commit-date'],
    ['Tab on the last cell goes to the first of the next row', desde('Tab', 2, 3), { row: 5, col: 0 }],
    ['Tab on the last cell of the last row goes to the first cell', desde('Tab', 5, 3), { row: 0, col: 0 }],
    [
      'Shift+Tab on the first cell goes to the last of the row before',
      desde('Tab', 2, 0, { shiftKey: true }),
      { row: 0, col: 3 },
    ],
    [
      'Shift+Tab on the very first cell goes to the very last',
      desde('Tab', 0, 0, { shiftKey: true }),
      { row: 5, col: 3 },
    ],
    ['other keys pass', desde('a', 2, 1), undefined],
    ['a row that is not shown moves nowhere', desde('Tab', 3, 1), undefined],
  ])('%s', (_, move, expected) => {
    expect(move).toEqual(expected);
  });
});
