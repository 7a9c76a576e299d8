import { KeloDate } from '../util/KeloDate';
import { KeloString } from '../util/KeloString';
import { KeloColumnType } from './KeloColumnType';
import type { KeloDatagridColumn, KeloDatagridRow } from './KeloDatagridColumn';

const text = (value: unknown) => (value === null || value === undefined ? '' : String(value).normalize());
const number = (value: unknown) =>
  typeof value === 'number' && !Number.isNaN(value) ? value : Number(value) || 0;

/** A date's time; a text is read as a date first. Missing and invalid dates sort before every valid one. */
function time(value: unknown): number {
  const date =
    value instanceof Date
      ? value
      : typeof value === 'string' && value !== ''
        ? (KeloDate.parseDate(value) ?? new Date(value))
        : undefined;
  const ms = date?.getTime();
  return ms === undefined || Number.isNaN(ms) ? -Infinity : ms;
}

/** The text of a SELECT value among the entries of its row. */
function itemText(column: KeloDatagridColumn, row: KeloDatagridRow, value: unknown): string {
  const item = column
    .itemsFor(row)
    .find((entry) => entry.value === value || String(entry.value) === String(value));
  return text(item ? item.text : value);
}

/** How a data grid orders two rows by the column, as its type compares values (ascending). */
export function datagridComparator(
  column: KeloDatagridColumn,
): (a: KeloDatagridRow, b: KeloDatagridRow) => number {
  const valueOf = (row: KeloDatagridRow) => row.rowData[column.position];
  const compareTexts = KeloString.textComparer();
  switch (column.type) {
    case KeloColumnType.INTEGER:
    case KeloColumnType.DECIMAL:
      return (a, b) => number(valueOf(a)) - number(valueOf(b));
    case KeloColumnType.BOOL:
      return (a, b) => Number(!!valueOf(b)) - Number(!!valueOf(a));
    case KeloColumnType.DATE:
      return (a, b) => {
        const [x, y] = [time(valueOf(a)), time(valueOf(b))];
        return x === y ? 0 : x < y ? -1 : 1;
      };
    case KeloColumnType.SELECT:
      return (a, b) => compareTexts(itemText(column, a, valueOf(a)), itemText(column, b, valueOf(b)));
    default:
      return (a, b) => compareTexts(text(valueOf(a)), text(valueOf(b)));
  }
}

/** The rows sorted by the column (stable), descending when asked. */
export function sortDatagridRows(
  rows: readonly KeloDatagridRow[],
  column: KeloDatagridColumn,
  ascending: boolean,
): KeloDatagridRow[] {
  const compare = datagridComparator(column);
  const sign = ascending ? 1 : -1;
  return [...rows].sort((a, b) => sign * compare(a, b));
}
