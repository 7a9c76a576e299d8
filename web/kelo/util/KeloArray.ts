import { KeloString } from './KeloString';
import { KeloObject } from './KeloObject';
import { keloTextRanks } from './keloTextRanks';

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

type Kind = ReturnType<typeof kindOf>;

/** The values as numbers that order them as their kind does (whole ranks for texts); none when it has no order. */
function sortKeys(
  values: unknown[],
  kind: Kind,
  otherAsText: boolean,
): { keys: number[]; ranks: boolean } | undefined {
  switch (kind) {
    case 'number':
      return { keys: values.map((value) => Number(value) || 0), ranks: false };
    case 'boolean':
      return { keys: values.map(booleanRank), ranks: true };
    case 'date':
      return { keys: values.map(timeOf), ranks: false };
    default:
      if (kind !== 'string' && !otherAsText) return undefined;
      return { keys: keloTextRanks(values.map(textOf), KeloString.collator(true)), ranks: true };
  }
}

/** The indexes in order of their whole ranks (none below 0), stable: a counting sort, no comparison. */
function orderByRanks(ranks: number[], ascending: boolean): number[] {
  let top = 0;
  for (const rank of ranks) if (rank > top) top = rank;
  const slot = (rank: number) => (ascending ? rank : top - rank);
  const starts = new Int32Array(top + 2);
  for (const rank of ranks) starts[slot(rank) + 1]++;
  for (let place = 1; place < starts.length; place++) starts[place] += starts[place - 1];
  const order = new Array<number>(ranks.length);
  ranks.forEach((rank, index) => (order[starts[slot(rank)]++] = index));
  return order;
}

/** Sorts the list in place (stable) by the values, read once per record, by the kind of the first non-empty one. */
function sortByKind<T>(
  list: T[],
  valueOf: (item: T) => unknown,
  ascending: boolean,
  otherAsText: boolean,
): T[] {
  const values = list.map(valueOf);
  const first = values.find((value) => !isEmptyValue(value));
  if (first === undefined) return list;
  const sorting = sortKeys(values, kindOf(first), otherAsText);
  if (!sorting) return list;
  const { keys, ranks } = sorting;
  const sign = ascending ? 1 : -1;
  const order = ranks
    ? orderByRanks(keys, ascending)
    : keys
        .map((_, index) => index)
        .sort((i, j) => (keys[i] === keys[j] ? 0 : keys[i] < keys[j] ? -sign : sign));
  const records = order.map((index) => list[index]);
  records.forEach((record, index) => (list[index] = record));
  return list;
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
    return sortByKind(list, (item) => (item as Item | null)?.[field], ascending, false);
  }

  /**
   * Sorts in place (stable) by a value computed once per record, compared as `sortByField` compares a
   * field; values of other kinds are compared as texts.
   */
  static sortByValue<T>(list: T[], valueOf: (item: T) => unknown, ascending = true): T[] {
    return sortByKind(list, valueOf, ascending, true);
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
