import { render } from 'lit';
import { KeloColumnType } from '../grid/KeloColumnType';
import { KeloArray } from '../util/KeloArray';
import { KeloDate } from '../util/KeloDate';
import { KeloString } from '../util/KeloString';
import type { KeloDataviewColumn } from './KeloDataviewColumn';

/** A cell's field value, or why the cell shows nothing. */
export type KeloFieldValue = { value: unknown } | { problem: string };

/**
 * The value of the column's field in the record: the member, or what it answers when it is a function
 * the column calls. A missing field or member, a function the column does not expect (or the reverse) and
 * a function that fails give the problem to log instead.
 */
export function fieldValue(column: KeloDataviewColumn, item: unknown): KeloFieldValue {
  const field = column.field;
  if (!field) return { problem: 'Column without defined field' };
  const member =
    item !== null && typeof item === 'object' ? (item as Record<string, unknown>)[field] : undefined;
  if (member === undefined || member === null) return { problem: `Field '${field}' is not defined` };
  const isFunction = typeof member === 'function';
  if (column.fieldIsFunction && !isFunction)
    return { problem: `The field '${field}' is marked as a function but is not a function.` };
  if (!column.fieldIsFunction && isFunction)
    return { problem: `The field '${field}' is not marked as a function but is a function.` };
  if (!isFunction) return { value: member };
  try {
    return { value: (member as () => unknown).call(item) };
  } catch (error) {
    return { problem: `The field '${field}' failed: ${String(error)}` };
  }
}

/** What a typed cell shows for a value, and whether it is a negative number to highlight. */
export function cellText(column: KeloDataviewColumn, value: unknown): { text: string; negative: boolean } {
  if (value === undefined || value === null) return { text: '', negative: false };
  switch (column.columnType) {
    case KeloColumnType.INTEGER:
    case KeloColumnType.DECIMAL:
      if (typeof value !== 'number') break;
      return {
        text: KeloString.formatNum(value, column.numberOptions),
        negative: value < 0 && !!column.numberOptions?.highlightNegatives,
      };
    case KeloColumnType.DATE:
      return { text: KeloDate.formatDate(value as Date | string), negative: false };
    case KeloColumnType.BOOL:
      if (typeof value === 'boolean') return { text: value ? 'true' : 'false', negative: false };
      break;
  }
  return { text: String(value), negative: false };
}

/** The text of what a column's renderer draws for the record. */
export function renderedText(column: KeloDataviewColumn, item: unknown): string {
  const output = column.render!(item as object);
  if (typeof output === 'string') return output;
  const box = document.createElement('div');
  render(output, box);
  return box.textContent?.trim() ?? '';
}

/**
 * A sorted copy of the records by the column: its comparator when it has one; a function field by what
 * it answers; a plain field as `KeloArray.sortByField` sorts; a drawn column by the text it draws.
 */
export function sortedByColumn(
  data: readonly unknown[],
  column: KeloDataviewColumn,
  ascending: boolean,
): unknown[] {
  const list = [...data];
  if (column.sort) {
    const sign = ascending ? 1 : -1;
    return list.sort((a, b) => sign * column.sort!(a as object, b as object));
  }
  if (column.field && column.fieldIsFunction) {
    const valueOf = (item: unknown) => {
      const read = fieldValue(column, item);
      return 'value' in read ? read.value : undefined;
    };
    return KeloArray.sortByValue(list, valueOf, ascending);
  }
  if (column.field) return KeloArray.sortByField(list as object[], column.field, ascending);
  if (column.render) return KeloArray.sortByValue(list, (item) => renderedText(column, item), ascending);
  return list;
}
