const isEmpty = (value: unknown) => value === undefined || value === null || value === '';

/**
 * Whether two field values count as the same: identical values; an empty value (none or the empty text)
 * only with another empty value or false; Dates of the same time; texts equal once trimmed; objects with
 * the same JSON text.
 */
export function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (isEmpty(a) || isEmpty(b)) return (isEmpty(a) || a === false) && (isEmpty(b) || b === false);
  if (a instanceof Date || b instanceof Date) {
    return a instanceof Date && b instanceof Date && a.getTime() === b.getTime();
  }
  if (typeof a === 'string' && typeof b === 'string') return a.trim() === b.trim();
  if (typeof a === 'object' && typeof b === 'object') return JSON.stringify(a) === JSON.stringify(b);
  return false;
}

/** A deep copy of plain data: Dates, lists and plain objects are copied, anything else is shared. */
export function cloneValue<V>(value: V): V {
  if (value instanceof Date) return new Date(value.getTime()) as V;
  if (Array.isArray(value)) return value.map(cloneValue) as V;
  if (value && typeof value === 'object' && Object.getPrototypeOf(value) === Object.prototype) {
    const copy: Record<string, unknown> = {};
    for (const key of Object.keys(value)) copy[key] = cloneValue((value as Record<string, unknown>)[key]);
    return copy as V;
  }
  return value;
}

/** A copy of a record: its own members copied deeply, its prototype kept. */
export function clone<T>(record: T): T {
  if (!record || typeof record !== 'object' || record instanceof Date || Array.isArray(record)) {
    return cloneValue(record);
  }
  const copy = Object.create(Object.getPrototypeOf(record) as object) as Record<string, unknown>;
  for (const key of Object.keys(record)) copy[key] = cloneValue((record as Record<string, unknown>)[key]);
  return copy as T;
}
