import { KeloString } from './KeloString';
import { KeloObject } from './KeloObject';

type Item = Record<string, unknown>;

/** Values that say nothing about a field's kind: a record may lack the field or leave it blank. */
const isEmptyValue = (value: unknown) => value === null || value === undefined || value === '';

function kindOf(value: unknown): 'string' | 'number' | 'boolean' | 'date' | 'other' {
  if (value instanceof Date) return 'date';
  const kind = typeof value;
  return kind === 'string' || kind === 'number' || kind === 'boolean' ? kind : 'other';
}

const booleanRank = (value: unknown) => (value === false ? 0 : value === true ? 1 : 2);
const textOf = (value: unknown) => (isEmptyValue(value) ? '' : String(value));
// A missing or invalid date sorts before every valid one, so that the comparison stays consistent.
const timeOf = (value: unknown) =>
  value instanceof Date && !Number.isNaN(value.getTime()) ? value.getTime() : -Infinity;

function comparator(
  kind: ReturnType<typeof kindOf>,
  field: string,
): ((a: Item, b: Item) => number) | undefined {
  switch (kind) {
    case 'string':
      return (a, b) => KeloString.compareIgnoreCase(textOf(a[field]), textOf(b[field]));
    case 'number':
      return (a, b) => (Number(a[field]) || 0) - (Number(b[field]) || 0);
    case 'boolean':
      return (a, b) => booleanRank(a[field]) - booleanRank(b[field]);
    case 'date':
      return (a, b) => {
        const [x, y] = [timeOf(a[field]), timeOf(b[field])];
        return x === y ? 0 : x < y ? -1 : 1;
      };
    default:
      return undefined;
  }
}

/** List helpers over records that carry an id field ("id" unless told otherwise). */
export class KeloArray {
  /**
   * Sorts in place (stable) by the field, by the kind of its first non-empty value (neither null,
   * undefined nor the empty text): texts by locale ignoring case and accents (missing as the empty
   * text), numbers by difference (missing as 0), false before true before missing, dates by time
   * (missing or invalid first). A field with no value of those kinds leaves the list as it is.
   */
  static sortByField<T extends object>(list: T[], field: string, ascending = true): T[] {
    const first = list.find((item) => !isEmptyValue((item as Item)[field]));
    if (first === undefined) return list;
    const compare = comparator(kindOf((first as Item)[field]), field);
    if (!compare) return list;
    return list.sort((a, b) => (ascending ? 1 : -1) * compare(a as Item, b as Item));
  }

  static findIndex<T extends object>(list: readonly T[], id: unknown, idField = 'id'): number {
    return list.findIndex((item) => (item as Item)[idField] === id);
  }

  static find<T extends object>(list: readonly T[], id: unknown, idField = 'id'): T | undefined {
    const index = KeloArray.findIndex(list, id, idField);
    return index < 0 ? undefined : list[index];
  }

  /** Whether a record with the same id as `object` is in the list. */
  static objectExists<T extends object>(list: readonly T[], object: T, idField = 'id'): boolean {
    return KeloArray.findIndex(list, (object as Item)[idField], idField) >= 0;
  }

  /** Removes the record with the same id as `object`; answers whether one was removed. */
  static removeObject<T extends object>(list: T[], object: T, idField = 'id'): boolean {
    const index = KeloArray.findIndex(list, (object as Item)[idField], idField);
    if (index >= 0) list.splice(index, 1);
    return index >= 0;
  }

  /** Same length and, for every record of b, a deeply equal record of a with the same id. */
  static equals<T extends object>(
    a: readonly T[] | null | undefined,
    b: readonly T[] | null | undefined,
    idField = 'id',
  ): boolean {
    if (!a || !b) return !a && !b;
    if (a.length !== b.length) return false;
    return b.every((item) => {
      const match = KeloArray.find(a, (item as Item)[idField], idField);
      return match !== undefined && KeloObject.deepEqual(match, item);
    });
  }

  /** Whether some id has no record in the list. */
  static anyIdMissing(ids: readonly unknown[], list: readonly object[], idField = 'id'): boolean {
    return ids.some((id) => KeloArray.findIndex(list, id, idField) < 0);
  }
}
