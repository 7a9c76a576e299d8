import { KeloFormat } from './KeloFormat';
import { KeloNumber } from './KeloNumber';
import type { KeloNumberOptions } from './KeloNumberOptions';

type MaybeText = string | null | undefined;

const WIDE_SPACES = /[\u00a0\u2000-\u200b\u202f\u205f\u3000]/g;
const BYTE_UNITS = ['bytes', 'KB', 'MB', 'GB', 'TB', 'PB'];
const EMAIL = /^[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+$/;
const DOMAIN_LABEL = /^[A-Za-z0-9](?:[A-Za-z0-9-]*[A-Za-z0-9])?$/;

/** Collators by locale and sensitivity: building one costs far more than a comparison, and lists sort by thousands. */
const collators = new Map<string, Intl.Collator>();
function collatorOf(sensitivity: 'variant' | 'base'): Intl.Collator {
  const key = `${KeloFormat.get().locale}|${sensitivity}`;
  let found = collators.get(key);
  if (!found) {
    found = new Intl.Collator(KeloFormat.getIntlLocale(), { sensitivity });
    collators.set(key, found);
  }
  return found;
}
const withoutReturns = (text: string) => (text.includes('\r') ? text.replace(/\r/g, '') : text);

function stripMarks(text: string): string {
  return text.normalize('NFD').replace(/\p{M}/gu, '');
}

function compareWith(a: MaybeText, b: MaybeText, compareTexts: Intl.Collator): number {
  const whiteA = KeloString.isWhiteOrNull(a);
  const whiteB = KeloString.isWhiteOrNull(b);
  if (whiteA || whiteB) return whiteA === whiteB ? 0 : whiteA ? -1 : 1;
  return compareTexts.compare(withoutReturns(a!), withoutReturns(b!));
}

export class KeloString {
  static readonly DEFAULT_WRAP_TEXT_LENGTH = 80;

  /** Nothing or an empty text (a text of blanks is not white). */
  static isWhiteOrNull(text: MaybeText): text is null | undefined | '' {
    return text === null || text === undefined || text === '';
  }

  static preventNull(text: MaybeText): string {
    return text ?? '';
  }

  static areWhiteOrNull(...texts: MaybeText[]): boolean {
    return texts.every((text) => KeloString.isWhiteOrNull(text));
  }

  static padLeft(value: string | number, length: number, fill = ' '): string {
    let text = String(value);
    while (fill && text.length < length) text = fill + text;
    return text;
  }

  static padRigth(value: string | number, length: number, fill = ' '): string {
    let text = String(value);
    while (fill && text.length < length) text += fill;
    return text;
  }

  static escapeRegExp(text: string): string {
    return text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  }

  /** Every occurrence of `search` replaced literally (no pattern characters, no "$&" expansion). */
  static replaceAll(search: string, replacement: string, text: string): string {
    return search ? text.split(search).join(replacement) : text;
  }

  /** Each "{n}" replaced by the n-th value when that value exists, in one pass. */
  static format(text: string, ...values: unknown[]): string {
    return text.replace(/\{(\d+)\}/g, (placeholder, index: string) =>
      Number(index) < values.length ? String(values[Number(index)]) : placeholder,
    );
  }

  /**
   * A number for display: rounded to the step (1 by default), the format's decimal separator, optional
   * grouping, decimals padded to the step's with `fixedDecimals`, negatives in parentheses with
   * `accountingNotation`. Nothing and the blank value give an empty text.
   */
  static formatNum(value: number | null | undefined, options: KeloNumberOptions = {}): string {
    if (value === null || value === undefined || Number.isNaN(value) || value === options.blanckValue)
      return '';
    const step = options.step || 1;
    const decimals = KeloNumber.countDecimalPlaces(step);
    const rounded = KeloNumber.round(value, step);
    const [integer, fraction = ''] = Math.abs(rounded).toFixed(decimals).split('.');
    const format = KeloFormat.get();
    const head = options.showThousandsSeparator
      ? integer.replace(/\B(?=(\d{3})+(?!\d))/g, format.thousandsSeparator)
      : integer;
    const tail = options.fixedDecimals ? fraction : fraction.replace(/0+$/, '');
    const text = tail ? `${head || '0'}${format.decimalsSeparator}${tail}` : head || '0';
    if (rounded >= 0) return text;
    return options.accountingNotation ? `(${text})` : `-${text}`;
  }

  /** White values are equal and sort first; otherwise a locale comparison without carriage returns. */
  static compare(a: MaybeText, b: MaybeText): number {
    return compareWith(a, b, collatorOf('variant'));
  }

  static compareIgnoreCase(a: MaybeText, b: MaybeText): number {
    return compareWith(a, b, collatorOf('base'));
  }

  /**
   * `compare` (or, ignoring case and accents, `compareIgnoreCase`) bound to the current locale once: for
   * a sort, which compares many times.
   */
  static textComparer(ignoreCase = false): (a: MaybeText, b: MaybeText) => number {
    const collator = collatorOf(ignoreCase ? 'base' : 'variant');
    return (a, b) => compareWith(a, b, collator);
  }

  /**
   * The current locale's collator (ignoring case and accents when asked) that `compare` uses: it orders
   * texts without carriage returns as `compare` does, the empty text first.
   */
  static collator(ignoreCase = false): Intl.Collator {
    return collatorOf(ignoreCase ? 'base' : 'variant');
  }

  /** Letters and digits only, without accents, in lower case: "Año Nuevo-2" gives "anonuevo2". */
  static normalizeSimilarText(text: MaybeText): string {
    return stripMarks(text ?? '')
      .replace(/[^A-Za-z0-9]/g, '')
      .toLowerCase();
  }

  static areSimilar(a: MaybeText, b: MaybeText): boolean {
    return KeloString.normalizeSimilarText(a) === KeloString.normalizeSimilarText(b);
  }

  static contains(text: MaybeText, search: MaybeText, ignoreAccents = true, ignoreCase = true): boolean {
    if (KeloString.isWhiteOrNull(text)) return false;
    if (KeloString.isWhiteOrNull(search)) return true;
    const prepare = (value: string) => {
      const plain = ignoreAccents ? stripMarks(value) : value;
      return ignoreCase ? plain.toLowerCase() : plain;
    };
    return prepare(text).includes(prepare(search));
  }

  /**
   * With characters: removes leading and trailing runs of any of them. Without: turns no-break and
   * other wide spaces into blanks and trims.
   */
  static trim(text: MaybeText, characters?: string): string {
    if (!text) return '';
    if (!characters) return text.replace(WIDE_SPACES, ' ').trim();
    const set = `[${KeloString.escapeRegExp(characters)}]+`;
    return text.replace(new RegExp(`^${set}|${set}$`, 'g'), '');
  }

  /**
   * Wraps at `width` characters: runs of blanks and non-blanks are added to the line while it fits, a run
   * that does not fit starts a new line, line breaks end lines, and a longer word stays whole.
   */
  static wrapText(text: MaybeText, width = KeloString.DEFAULT_WRAP_TEXT_LENGTH): string {
    if (!text) return '';
    const lines: string[] = [];
    let line = '';
    for (const run of text.match(/\s+|\S+/g) ?? []) {
      if (/[\r\n]/.test(run)) {
        const pieces = run.split(/\r\n|\r|\n/);
        lines.push(line);
        lines.push(...pieces.slice(1, -1).map(() => ''));
        line = pieces[pieces.length - 1];
      } else if (line === '' || line.length + run.length <= width) {
        line += run;
      } else {
        lines.push(line);
        line = run;
      }
    }
    lines.push(line);
    return lines.join('\n');
  }

  /** A byte count with two decimals in Spanish notation: 1536 gives "1,50 KB". */
  static bytes2text(bytes: number): string {
    let size = Math.max(0, bytes || 0);
    let unit = 0;
    while (size >= 1024 && unit < BYTE_UNITS.length - 1) {
      size /= 1024;
      unit++;
    }
    return `${size.toFixed(2).replace('.', ',')} ${BYTE_UNITS[unit]}`;
  }

  /** The text's UTF-8 bytes in Base64. */
  static textToBase64(text: string): string {
    let binary = '';
    for (const byte of new TextEncoder().encode(text)) binary += String.fromCharCode(byte);
    return btoa(binary);
  }

  static isValidEmail(email: MaybeText): boolean {
    const text = (email ?? '').trim();
    if (!EMAIL.test(text) || text.includes('..')) return false;
    const [local, domain] = text.split('@');
    if (local.startsWith('.') || local.endsWith('.')) return false;
    const labels = domain.split('.');
    return (
      labels.length > 1 &&
      labels.every((label) => DOMAIN_LABEL.test(label)) &&
      /^[A-Za-z]{2,}$/.test(labels[labels.length - 1])
    );
  }

  /** The name when free; otherwise its base followed by " (1)", " (2)", … until the name is free. */
  static uniqueName(name: string, taken: Iterable<string>): string {
    const names = new Set(taken);
    if (!names.has(name)) return name;
    const base = name.replace(/ \(\d+\)$/, '');
    for (let n = 1; ; n++) {
      const candidate = `${base} (${n})`;
      if (!names.has(candidate)) return candidate;
    }
  }

  static uniqueNameFromProperty<T>(name: string, objects: readonly T[], property: keyof T): string {
    return KeloString.uniqueName(
      name,
      objects.map((object) => String(object[property] ?? '')),
    );
  }
}
