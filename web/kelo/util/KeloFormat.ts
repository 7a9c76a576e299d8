import { convertDate, writeDate, type KeloDateInput } from './KeloDateText';
import { KeloNumber } from './KeloNumber';
import type { KeloNumberOptions } from './KeloNumberOptions';
import { KeloTime } from './KeloTime';

export enum KeloWeekDay {
  MONDAY = 1,
  THUESDAY = 2,
  WEDNESDAY = 3,
  THURSDAY = 4,
  FRIDAY = 5,
  SATURDARY = 6,
  SUNDAY = 7,
}

/** The locale format as it is stored in the preferences. */
export interface KeloFormatRecord {
  locale: string;
  firstDayOfWeek: KeloWeekDay;
  thousandsSeparator: string;
  decimalsSeparator: string;
  dateFormat: string;
}

const FIELDS = ['locale', 'firstDayOfWeek', 'thousandsSeparator', 'decimalsSeparator', 'dateFormat'] as const;

function groupThousands(digits: string, separator: string): string {
  return digits.replace(/\B(?=(\d{3})+(?!\d))/g, separator);
}

/** Writes a non-negative number with the separators of the format. */
function writeNumber(text: string, grouped: boolean, format: KeloFormat): string {
  const [integer, decimals] = text.split('.');
  const head = grouped ? groupThousands(integer || '0', format.thousandsSeparator) : integer || '0';
  return decimals ? `${head}${format.decimalsSeparator}${decimals}` : head;
}

interface NumberPattern {
  maxDecimals: number;
  minDecimals: number;
  grouped: boolean;
}

function readNumberPattern(pattern: string): NumberPattern | undefined {
  const fixed = /^N(\d)$/.exec(pattern);
  if (fixed) return { maxDecimals: Number(fixed[1]), minDecimals: Number(fixed[1]), grouped: true };
  if (!/[0#]/.test(pattern)) return undefined;
  const point = pattern.indexOf('.');
  const decimals = point < 0 ? '' : pattern.slice(point + 1);
  return {
    maxDecimals: (decimals.match(/[0#]/g) ?? []).length,
    minDecimals: (decimals.match(/0/g) ?? []).length,
    grouped: pattern.includes(','),
  };
}

function readWeekInfo(locale: string): KeloWeekDay | undefined {
  const intlLocale = new Intl.Locale(locale) as Intl.Locale & {
    getWeekInfo?: () => { firstDay: number };
    weekInfo?: { firstDay: number };
  };
  const firstDay = (intlLocale.getWeekInfo?.() ?? intlLocale.weekInfo)?.firstDay;
  return firstDay !== undefined && firstDay >= 1 && firstDay <= 7 ? firstDay : undefined;
}

function computeBrowserFormat(): KeloFormat {
  const locale = KeloFormat.getBrowserLocale();
  try {
    const decimalsSeparator = (1.1).toLocaleString(locale).charAt(1);
    const thousandsText = (1000).toLocaleString(locale);
    let thousandsSeparator = thousandsText.charAt(1);
    if (thousandsText.length === 4) {
      // Spanish writes four-digit numbers without grouping; larger numbers still use the opposite mark.
      const spanish = KeloFormat.getBrowserLanguage() === 'es';
      thousandsSeparator = spanish ? (decimalsSeparator === '.' ? ',' : '.') : '';
    }
    const dateFormat = new Date(2000, 8, 4)
      .toLocaleDateString(locale)
      .replace('04', 'dd')
      .replace('4', 'd')
      .replace('09', 'MM')
      .replace('9', 'M')
      .replace('2000', 'yyyy')
      .replace('00', 'yy');
    const firstDayOfWeek = readWeekInfo(locale) ?? KeloWeekDay.MONDAY;
    return new KeloFormat({ locale, firstDayOfWeek, thousandsSeparator, decimalsSeparator, dateFormat });
  } catch {
    // A locale the environment cannot handle keeps the built-in defaults.
    return new KeloFormat({ locale });
  }
}

/** The locale format (singleton): separators, first day of the week and date pattern. */
export class KeloFormat implements KeloFormatRecord {
  locale = '';
  firstDayOfWeek = KeloWeekDay.MONDAY;
  thousandsSeparator = '.';
  decimalsSeparator = ',';
  dateFormat = 'dd/MM/yyyy';

  private static current: KeloFormat | undefined;
  private static browser: KeloFormat | undefined;

  constructor(record?: Partial<KeloFormatRecord> | null) {
    for (const field of FIELDS) {
      const value = record?.[field];
      if (value !== undefined && value !== null) (this as Record<string, unknown>)[field] = value;
    }
  }

  /** Copies the record into the current format; without one the browser's format applies. */
  static setFormat(record?: Partial<KeloFormatRecord> | null): void {
    KeloFormat.current = record ? new KeloFormat(record) : KeloFormat.getBrowserFormat();
  }

  static get(): KeloFormat {
    return (KeloFormat.current ??= KeloFormat.getBrowserFormat());
  }

  /** The format's locale as a tag the platform's Intl accepts ("es_ES" becomes "es-ES"), or nothing. */
  static getIntlLocale(): string | undefined {
    const locale = KeloFormat.get().locale.replace(/_/g, '-');
    if (!locale) return undefined;
    try {
      return Intl.getCanonicalLocales(locale)[0];
    } catch {
      return undefined;
    }
  }

  /** The first day of the week with Sunday as 0, as `Date.getDay` counts. */
  static getFirstDayOfWeek(): number {
    return KeloFormat.get().firstDayOfWeek % 7;
  }

  static getThousandsSeparator(): string {
    return KeloFormat.get().thousandsSeparator;
  }

  static getDecimalsSeparator(): string {
    return KeloFormat.get().decimalsSeparator;
  }

  static getDateFormat(): string {
    return KeloFormat.get().dateFormat;
  }

  /** The browser's format (computed once; each call answers a copy the caller may change). */
  static getBrowserFormat(): KeloFormat {
    return new KeloFormat((KeloFormat.browser ??= computeBrowserFormat()));
  }

  static getBrowserLocale(): string {
    const nav = globalThis.navigator;
    return nav?.languages?.[0] || nav?.language || 'en';
  }

  static getBrowserLanguage(): string {
    return KeloFormat.getBrowserLocale().split(/[-_]/)[0].toLowerCase();
  }

  static getBrowserCountry(): string {
    try {
      return new Intl.Locale(KeloFormat.getBrowserLocale()).region ?? '';
    } catch {
      return '';
    }
  }

  static getIntegerFormat(overrides?: KeloNumberOptions): KeloNumberOptions {
    return {
      step: 1,
      fixedDecimals: false,
      showThousandsSeparator: false,
      accountingNotation: false,
      ...overrides,
    };
  }

  static getDecimalFormat(overrides?: KeloNumberOptions): KeloNumberOptions {
    return {
      step: 0.01,
      fixedDecimals: false,
      showThousandsSeparator: false,
      accountingNotation: false,
      ...overrides,
    };
  }

  /**
   * Formats a number with a pattern: "N2" (two decimals, grouped thousands); "#,##0.0#" (grouping when
   * the pattern holds ",", at most as many decimals as "0"/"#" after the point, at least as many as "0");
   * no pattern: the plain number with the decimal separator.
   */
  static formatNum(value: number | null | undefined, pattern = ''): string {
    if (typeof value !== 'number' || Number.isNaN(value)) return '';
    const format = KeloFormat.get();
    const rule = readNumberPattern(pattern);
    if (!rule) return String(value).replace('.', format.decimalsSeparator);
    const rounded = KeloNumber.decimalAdjust('round', value, -rule.maxDecimals);
    let text = Math.abs(rounded).toFixed(rule.maxDecimals);
    for (let shown = rule.maxDecimals; shown > rule.minDecimals && text.endsWith('0'); shown--) {
      text = text.slice(0, -1);
    }
    return (rounded < 0 ? '-' : '') + writeNumber(text.replace(/\.$/, ''), rule.grouped, format);
  }

  /** A date (or a convertible value) with the pattern, by default the format's date pattern. */
  static formatDate(value: KeloDateInput, pattern?: string): string {
    if (value === null || value === undefined || value === '') return '';
    const date = convertDate(value);
    if (!date) return 'NaN';
    return writeDate(date, pattern || KeloFormat.get().dateFormat, KeloFormat.getIntlLocale());
  }

  /** The date pattern followed by " HH:mm", with ":ss" and ".TTT" when asked. */
  static formatDateTime(
    value: KeloDateInput,
    withSeconds = false,
    withMillis = false,
    pattern?: string,
  ): string {
    const datePattern = pattern || KeloFormat.get().dateFormat;
    return KeloFormat.formatDate(
      value,
      `${datePattern} HH:mm${withSeconds ? ':ss' : ''}${withMillis ? '.TTT' : ''}`,
    );
  }

  /** Minutes as "1:30" (or "01:30" padded); "-1:30" for negative values; empty for the blank value. */
  static formatTime(minutes: number | null | undefined, pad = false, blankValue?: number): string {
    if (typeof minutes !== 'number' || Number.isNaN(minutes) || minutes === blankValue) return '';
    return KeloTime.minutesToHours(minutes, !pad);
  }
}
