// Reading and writing dates with text patterns ("dd/MM/yyyy", "yyyy-MM-dd HH:mm:ss", ...), always in local
// time. Kept free of the current format so that both `KeloFormat` and `KeloDate` can build on it.

/** What `convertDate` accepts: a date, milliseconds, a text, [year, month from 0, day] or {year, month, date}. */
export type KeloDateInput =
  | Date
  | string
  | number
  | readonly number[]
  | { year: number; month: number; date: number }
  | null
  | undefined;

export const DATE_PATTERN = 'yyyy-MM-dd';
export const INSTANT_PATTERN = 'yyyy-MM-ddTHH:mm:ss';
export const TIMESTAMP_PATTERN = 'yyyy-MM-dd HH:mm:ss';

const byLength = (tokens: string[]) => [...tokens].sort((a, b) => b.length - a.length);

const WRITE_TOKENS = byLength([
  'yyyy', 'yy', 'MMMM', 'MMM', 'MM', 'M', 'DDDD', 'dddd', 'DDD', 'ddd', 'dd', 'd',
  'HH', 'H', 'hh', 'h', 'mm', 'm', 'ss', 's', 'TTT', 'ttt', 'AMPM', 'ampm',
]); // prettier-ignore

type Field = 'year' | 'month' | 'day' | 'hour' | 'minute' | 'second';

const READ_TOKENS: Record<string, Field> = {
  yyyy: 'year', yy: 'year', MM: 'month', M: 'month', dd: 'day', d: 'day',
  HH: 'hour', H: 'hour', hh: 'hour', h: 'hour', mm: 'minute', m: 'minute', ss: 'second', s: 'second',
}; // prettier-ignore
const READ_TOKEN_LIST = byLength(Object.keys(READ_TOKENS));

const formatters = new Map<string, Intl.DateTimeFormat>();

function formatter(locale: string | undefined, options: Intl.DateTimeFormatOptions): Intl.DateTimeFormat {
  const key = `${locale ?? ''}|${JSON.stringify(options)}`;
  let cached = formatters.get(key);
  if (!cached) {
    try {
      cached = new Intl.DateTimeFormat(locale || undefined, options);
    } catch {
      // An unknown locale text falls back to the environment's locale instead of breaking every date.
      cached = new Intl.DateTimeFormat(undefined, options);
    }
    formatters.set(key, cached);
  }
  return cached;
}

/** The name of the date's month or weekday in the locale (`undefined` for the environment's). */
export function dateName(
  date: Date,
  part: 'month' | 'weekday',
  style: 'long' | 'short' | 'narrow',
  locale?: string,
): string {
  return formatter(locale, { [part]: style }).format(date);
}

/**
 * The month's long name as a title shows it. ICU writes a month alone in the genitive in some languages
 * (Greek "Ιουνίου"); beside a year it writes the nominative ("Ιούνιος"), which is taken from there.
 */
export function monthTitleName(date: Date, locale?: string): string {
  const parts = formatter(locale, { month: 'long', year: 'numeric' }).formatToParts(date);
  return parts.find((part) => part.type === 'month')?.value ?? dateName(date, 'month', 'long', locale);
}

const pad = (value: number, length: number) => String(value).padStart(length, '0');

function writeToken(date: Date, token: string, locale: string | undefined): string {
  const hours = date.getHours();
  switch (token) {
    case 'yyyy':
      return pad(date.getFullYear(), 4);
    case 'yy':
      return pad(date.getFullYear() % 100, 2);
    case 'MMMM':
      return dateName(date, 'month', 'long', locale);
    case 'MMM':
      return dateName(date, 'month', 'short', locale);
    case 'MM':
      return pad(date.getMonth() + 1, 2);
    case 'M':
      return String(date.getMonth() + 1);
    case 'DDDD':
    case 'dddd':
      return dateName(date, 'weekday', 'long', locale);
    case 'DDD':
    case 'ddd':
      return dateName(date, 'weekday', 'short', locale);
    case 'dd':
      return pad(date.getDate(), 2);
    case 'd':
      return String(date.getDate());
    case 'HH':
      return pad(hours, 2);
    case 'H':
      return String(hours);
    case 'hh':
      return pad(hours % 12 || 12, 2);
    case 'h':
      return String(hours % 12 || 12);
    case 'mm':
      return pad(date.getMinutes(), 2);
    case 'm':
      return String(date.getMinutes());
    case 'ss':
      return pad(date.getSeconds(), 2);
    case 's':
      return String(date.getSeconds());
    case 'TTT':
    case 'ttt':
      return pad(date.getMilliseconds(), 3);
    case 'AMPM':
      return hours < 12 ? 'AM' : 'PM';
    default:
      return hours < 12 ? 'am' : 'pm';
  }
}

/**
 * Writes the date with the pattern in one left-to-right pass, the longest token winning at each position,
 * so that a written month name is never read again as a token. An invalid date gives "NaN".
 */
export function writeDate(date: Date, pattern: string, locale?: string): string {
  if (Number.isNaN(date.getTime())) return 'NaN';
  let text = '';
  for (let i = 0; i < pattern.length;) {
    const token = WRITE_TOKENS.find((candidate) => pattern.startsWith(candidate, i));
    if (token) {
      text += writeToken(date, token, locale);
      i += token.length;
    } else {
      text += pattern[i++];
    }
  }
  return text;
}

/** A local date and time; years below 100 are taken literally, not as 19xx. */
export function makeDate(year: number, month: number, day: number, h = 0, m = 0, s = 0, ms = 0): Date {
  const date = new Date(0);
  date.setFullYear(year, month, day);
  date.setHours(h, m, s, ms);
  return date;
}

function fieldOrder(pattern: string): Field[] {
  const fields: Field[] = [];
  for (let i = 0; i < pattern.length;) {
    const token = READ_TOKEN_LIST.find((candidate) => pattern.startsWith(candidate, i));
    if (token) {
      fields.push(READ_TOKENS[token]);
      i += token.length;
    } else {
      i++;
    }
  }
  return fields;
}

/** Two-digit years: 0 to 49 are 2000 to 2049, 50 to 99 are 1950 to 1999. */
function fullYear(year: number): number {
  if (year >= 100) return year;
  return year < 50 ? 2000 + year : 1900 + year;
}

/**
 * Reads a date (and time) from the runs of digits of the text, taken in the order in which the pattern's
 * tokens appear. Values out of range and roll-overs (31/02) give nothing; missing time fields are 0.
 */
function readDate(text: string, pattern: string, withTime: boolean): Date | undefined {
  const runs = text.match(/\d+/g) ?? [];
  if (runs.length < 3) return undefined;
  const order = fieldOrder(pattern);
  const read = (field: Field): number | undefined => {
    const index = order.indexOf(field);
    return index >= 0 && index < runs.length ? Number(runs[index]) : undefined;
  };
  const [rawYear, month, day] = [read('year'), read('month'), read('day')];
  if (rawYear === undefined || month === undefined || day === undefined) return undefined;
  const year = fullYear(rawYear);
  const [hour, minute, second] = withTime
    ? [read('hour') ?? 0, read('minute') ?? 0, read('second') ?? 0]
    : [0, 0, 0];
  if (month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59) return undefined;
  const date = makeDate(year, month - 1, day, hour, minute, second);
  // Checking the calendar fields (not the hour) refuses roll-overs but accepts a time that a summer-time
  // change skips, which the date object moves forward by the change.
  if (date.getFullYear() !== year || date.getMonth() !== month - 1 || date.getDate() !== day)
    return undefined;
  return date;
}

export function parseDateText(text: string, pattern: string): Date | undefined {
  return readDate(text, pattern, false);
}

export function parseDateTimeText(text: string, pattern: string): Date | undefined {
  return readDate(text, pattern, true);
}

/**
 * Any accepted date value as a date: a text of up to 10 characters is read as "yyyy-MM-dd", a longer one
 * as "yyyy-MM-dd HH:mm:ss" (a "T" in its place works as well). Unreadable values give nothing.
 */
export function convertDate(value: KeloDateInput): Date | undefined {
  if (value === null || value === undefined) return undefined;
  if (value instanceof Date) return value;
  if (typeof value === 'number') return Number.isFinite(value) ? new Date(value) : undefined;
  if (typeof value === 'string') {
    return value.length <= 10
      ? parseDateText(value, DATE_PATTERN)
      : parseDateTimeText(value, TIMESTAMP_PATTERN);
  }
  const [year, month, day] = Array.isArray(value)
    ? value
    : [
        (value as { year: number }).year,
        (value as { month: number }).month,
        (value as { date: number }).date,
      ];
  if (![year, month, day].every((part) => typeof part === 'number' && Number.isFinite(part)))
    return undefined;
  return makeDate(year, month, day);
}
