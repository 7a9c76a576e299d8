import { KeloColumnType } from './KeloColumnType';

/** Where a key in a grid cell leads: a cell, committing the date typed there, or nowhere (the key passes). */
export type KeloDatagridMove = { row: number; col: number } | 'commit-date' | undefined;

export interface KeloDatagridKey {
  key: string;
  shiftKey: boolean;
  /** The focused cell: its row and cell index (the delete column counts). */
  row: number;
  col: number;
  /** The cells of a row. */
  cells: number;
  /** The rows a key moves through, in display order. */
  rows: readonly number[];
  /** The type of the focused cell's column; none for the delete cell. */
  type: KeloColumnType | undefined;
  /** Whether the cell's caret lets an arrow key leave it that way. */
  canLeave(direction: 'left' | 'right'): boolean;
}

const LEFT = new Set(['ArrowLeft', 'Left']);
const RIGHT = new Set(['ArrowRight', 'Right']);
const UP = new Set(['ArrowUp', 'Up']);
const DOWN = new Set(['ArrowDown', 'Down']);

/**
 * The move a key makes from a grid cell. Left and Right leave a text only from its ends and wrap within
 * the row; Up and Down wrap over the rows, except in a select, which takes them; Enter commits a date, or
 * goes right; Tab and Shift+Tab go right and left, on to the next or previous row at the ends.
 */
export function datagridMove(key: KeloDatagridKey): KeloDatagridMove {
  const { row, col, cells, rows } = key;
  const position = rows.indexOf(row);
  if (position < 0 || cells === 0) return undefined;
  const next = rows[(position + 1) % rows.length];
  const previous = rows[(position - 1 + rows.length) % rows.length];
  const right = { row, col: (col + 1) % cells };
  if (LEFT.has(key.key)) return key.canLeave('left') ? { row, col: (col - 1 + cells) % cells } : undefined;
  if (RIGHT.has(key.key)) return key.canLeave('right') ? right : undefined;
  if (UP.has(key.key) || DOWN.has(key.key)) {
    if (key.type === KeloColumnType.SELECT) return undefined;
    return { row: UP.has(key.key) ? previous : next, col };
  }
  if (key.key === 'Enter') return key.type === KeloColumnType.DATE ? 'commit-date' : right;
  if (key.key !== 'Tab') return undefined;
  if (key.shiftKey) return col === 0 ? { row: previous, col: cells - 1 } : { row, col: col - 1 };
  return col === cells - 1 ? { row: next, col: 0 } : right;
}
