import { KeloString } from './KeloString';

type Plain = Record<string, unknown>;

function isPlainObject(value: unknown): value is Plain {
  if (value === null || typeof value !== 'object') return false;
  const prototype = Object.getPrototypeOf(value);
  return prototype === Object.prototype || prototype === null;
}

/** Absent and blank texts count as the empty text when texts are normalised. */
function normalText(value: unknown): unknown {
  if (value === null || value === undefined) return '';
  return typeof value === 'string' && value.trim() === '' ? '' : value;
}

export class KeloObject {
  /** A copy through JSON: dates become texts, functions and undefined members are dropped. */
  static clone<T>(value: T): T {
    return value === undefined ? value : (JSON.parse(JSON.stringify(value)) as T);
  }

  /** A structured clone: dates, maps, sets and typed arrays keep their kind. */
  static deepClone<T>(value: T): T {
    return structuredClone(value);
  }

  /**
   * Structural equality of plain objects, lists and values. Dates are equal when they hold the same instant.
   * With `normalizeTexts`, a text compared with an absent or blank value counts as equal when it is blank.
   */
  static deepEqual(a: unknown, b: unknown, normalizeTexts = false): boolean {
    if (a === b) return true;
    if ((a === null || a === undefined) && (b === null || b === undefined)) return true;
    if (normalizeTexts && (typeof a === 'string' || typeof b === 'string'))
      return normalText(a) === normalText(b);
    if (a instanceof Date && b instanceof Date) return a.getTime() === b.getTime();
    if (Array.isArray(a) || Array.isArray(b)) {
      if (!Array.isArray(a) || !Array.isArray(b) || a.length !== b.length) return false;
      return a.every((item, index) => KeloObject.deepEqual(item, b[index], normalizeTexts));
    }
    if (isPlainObject(a) && isPlainObject(b)) {
      const keys = Object.keys(a);
      if (keys.length !== Object.keys(b).length) return false;
      return keys.every(
        (key) => Object.hasOwn(b, key) && KeloObject.deepEqual(a[key], b[key], normalizeTexts),
      );
    }
    return false;
  }

  /** Nested plain objects as one level of keys joined by the separator; dates and other values are leaves. */
  static flattenObject(object: Plain, prefix = '', separator = '.'): Plain {
    const flat: Plain = {};
    for (const [key, value] of Object.entries(object)) {
      const path = prefix ? `${prefix}${separator}${key}` : key;
      if (isPlainObject(value)) Object.assign(flat, KeloObject.flattenObject(value, path, separator));
      else flat[path] = value;
    }
    return flat;
  }

  /** The value's JSON text, in UTF-8, in Base64. */
  static jsonToBase64(value: unknown): string {
    return KeloString.textToBase64(JSON.stringify(value));
  }

  static base64ToJson<T = unknown>(base64: string): T {
    const bytes = Uint8Array.from(atob(base64), (char) => char.charCodeAt(0));
    return JSON.parse(new TextDecoder().decode(bytes)) as T;
  }
}
