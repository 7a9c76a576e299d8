import { KeloI18n, translate } from '../i18n/KeloI18n';
import { KeloClock } from './KeloClock';
import {
  convertDate,
  dateName,
  monthTitleName,
  DATE_PATTERN,
  INSTANT_PATTERN,
  makeDate,
  parseDateText,
  parseDateTimeText,
  TIMESTAMP_PATTERN,
  type KeloDateInput,
} from './KeloDateText';
import { KeloFormat } from './KeloFormat';

const DAY_MS = 86_400_000;
const MONTH_KEYS = [
  'JANUARY', 'FEBRUARY', 'MARCH', 'APRIL', 'MAY', 'JUNE',
  'JULY', 'AUGUST', 'SEPTEMBER', 'OCTOBER', 'NOVEMBER', 'DECEMBER',
]; // prettier-ignore
const WEEKDAY_KEYS = [
  'SUN_AB1', 'MONDAY_AB1', 'TUESDAY_AB1', 'WEDNESDAY_AB1', 'THURSDAY_AB1', 'FRIDAY_AB1', 'SATURDAY_AB1',
]; // prettier-ignore

/** The loaded language when the platform's locale data knows it, so its names can be used. */
function namingLanguage(): string | undefined {
  const language = KeloI18n.getLoadedLanguage().toLowerCase();
  try {
    return Intl.DateTimeFormat.supportedLocalesOf([language]).length > 0 ? language : undefined;
  } catch {
    return undefined;
  }
}

function daysInMonth(year: number, month: number): number {
  return makeDate(year, month + 1, 0).getDate();
}

/** Dates are local calendar days and local times throughout; the server's texts are local time too. */
export class KeloDate {
  static now(): Date {
    return KeloClock.now();
  }

  static today(): Date {
    return KeloDate.clearTime(KeloClock.now());
  }

  static yesterday(): Date {
    return KeloDate.addDays(KeloDate.today(), -1);
  }

  static tomorrow(): Date {
    return KeloDate.addDays(KeloDate.today(), 1);
  }

  /** Local midnight of the date's day (a new date). */
  static clearTime(date: Date): Date {
    return makeDate(date.getFullYear(), date.getMonth(), date.getDate());
  }

  /** The day of a convertible value, or nothing. */
  static dateWithoutTime(value: KeloDateInput): Date | undefined {
    const date = convertDate(value);
    return KeloDate.isValidDate(date) ? KeloDate.clearTime(date) : undefined;
  }

  /** Whole calendar days from a to b; a summer-time change does not make a day shorter. */
  static diffDays(a: KeloDateInput, b: KeloDateInput): number {
    const from = KeloDate.dateWithoutTime(a);
    const to = KeloDate.dateWithoutTime(b);
    return from && to ? Math.round((to.getTime() - from.getTime()) / DAY_MS) : NaN;
  }

  static isValidDate(value: unknown): value is Date {
    return value instanceof Date && !Number.isNaN(value.getTime());
  }

  /** The date part of "yyyy-MM-dd" or of "yyyy-MM-dd HH:mm:ss" (the time is ignored). */
  static fromString(text: string | null | undefined): Date | undefined {
    if (!text) return undefined;
    return parseDateText(text, text.length <= 10 ? DATE_PATTERN : TIMESTAMP_PATTERN);
  }

  static toString(value: KeloDateInput): string {
    return KeloFormat.formatDate(value, DATE_PATTERN);
  }

  static formatDate(value: KeloDateInput, pattern?: string): string {
    return KeloFormat.formatDate(value, pattern);
  }

  static toKeloDateString(value: KeloDateInput): string {
    return KeloFormat.formatDate(value, DATE_PATTERN);
  }

  static formatDateWS(value: KeloDateInput): string {
    return KeloFormat.formatDate(value, DATE_PATTERN);
  }

  static formatDateDB(value: KeloDateInput): string {
    return KeloFormat.formatDate(value, DATE_PATTERN);
  }

  /** "yyyy-MM-ddTHH:mm:ss" in local time. */
  static formatInstantWS(value: KeloDateInput): string {
    return KeloFormat.formatDate(value, INSTANT_PATTERN);
  }

  /** "yyyy-MM-dd HH:mm:ss" in local time. */
  static formatTimestampWS(value: KeloDateInput): string {
    return KeloFormat.formatDate(value, TIMESTAMP_PATTERN);
  }

  static convert(value: KeloDateInput): Date | undefined {
    return convertDate(value);
  }

  /** The text read with the pattern, else as "yyyy-MM-dd"; nothing when neither gives a real date. */
  static parseDate(text: string | null | undefined, pattern?: string): Date | undefined {
    if (!text) return undefined;
    return (pattern ? parseDateText(text, pattern) : undefined) ?? parseDateText(text, DATE_PATTERN);
  }

  /** The text read with the pattern, else as "yyyy-MM-dd HH:mm:ss"; missing time fields are 0. */
  static parseDateTime(text: string | null | undefined, pattern?: string): Date | undefined {
    if (!text) return undefined;
    return (
      (pattern ? parseDateTimeText(text, pattern) : undefined) ?? parseDateTimeText(text, TIMESTAMP_PATTERN)
    );
  }

  static getDaysOfMonth(date: Date = KeloDate.today()): number {
    return daysInMonth(date.getFullYear(), date.getMonth());
  }

  /** The long month name (month 1 to 12 or a date), capitalised, in the loaded language. */
  static getMonthStr(month: number | Date): string {
    const index = month instanceof Date ? month.getMonth() : month - 1;
    if (!(index >= 0 && index < 12)) return '';
    const language = namingLanguage();
    if (!language) return translate(MONTH_KEYS[index]);
    const name = monthTitleName(makeDate(2000, index, 1), language);
    return name.charAt(0).toLocaleUpperCase(language) + name.slice(1);
  }

  static getMonthYearStr(month: number | Date, year: number): string {
    return `${KeloDate.getMonthStr(month)} ${year}`;
  }

  /** The narrow weekday (Sunday 0 to Saturday 6) in the loaded language, upper-cased, without a final stop. */
  static getABWeekStr(day: number): string {
    if (!(day >= 0 && day < 7)) return '';
    const language = namingLanguage();
    if (!language) return translate(WEEKDAY_KEYS[day]);
    // 2 January 2000 was a Sunday.
    const name = dateName(makeDate(2000, 0, 2 + day), 'weekday', 'narrow', language);
    return name.replace(/\.$/, '').toLocaleUpperCase(language);
  }

  /** -1, 0 or 1 by day (or by instant with `datesOnly` off); nothing when a side is not a date. */
  static compare(a: KeloDateInput, b: KeloDateInput, datesOnly = true): -1 | 0 | 1 | undefined {
    const first = datesOnly ? KeloDate.dateWithoutTime(a) : convertDate(a);
    const second = datesOnly ? KeloDate.dateWithoutTime(b) : convertDate(b);
    if (!KeloDate.isValidDate(first) || !KeloDate.isValidDate(second)) return undefined;
    return Math.sign(first.getTime() - second.getTime()) as -1 | 0 | 1;
  }

  /** Whether the date's day lies between both days, both included; `to` defaults to `from`. */
  static isDateBetween(date: KeloDateInput, from: KeloDateInput, to: KeloDateInput = from): boolean {
    const afterStart = KeloDate.compare(date, from);
    const beforeEnd = KeloDate.compare(date, to);
    return afterStart !== undefined && beforeEnd !== undefined && afterStart >= 0 && beforeEnd <= 0;
  }

  /** Calendar days added, the time of day kept. */
  static addDays(date: Date, days: number): Date {
    return makeDate(
      date.getFullYear(),
      date.getMonth(),
      date.getDate() + days,
      date.getHours(),
      date.getMinutes(),
      date.getSeconds(),
      date.getMilliseconds(),
    );
  }

  static subtractDays(date: Date, days: number): Date {
    return KeloDate.addDays(date, -days);
  }

  /** Months added keeping the day, but never past the target month's last day (31/01 + 1 is 28/02 or 29/02). */
  static addMonths(date: Date, months: number): Date {
    const target = date.getFullYear() * 12 + date.getMonth() + months;
    const year = Math.floor(target / 12);
    const month = target - year * 12;
    return makeDate(
      year,
      month,
      Math.min(date.getDate(), daysInMonth(year, month)),
      date.getHours(),
      date.getMinutes(),
      date.getSeconds(),
      date.getMilliseconds(),
    );
  }

  static subtractMonths(date: Date, months: number): Date {
    return KeloDate.addMonths(date, -months);
  }

  static addYears(date: Date, years: number): Date {
    return KeloDate.addMonths(date, years * 12);
  }

  static subtractYears(date: Date, years: number): Date {
    return KeloDate.addMonths(date, -years * 12);
  }

  static firstYearDay(date: Date = KeloDate.today()): Date {
    return makeDate(date.getFullYear(), 0, 1);
  }

  /** 31 December at 23:59:59.999. */
  static lastYearDay(date: Date = KeloDate.today()): Date {
    return makeDate(date.getFullYear(), 11, 31, 23, 59, 59, 999);
  }

  static firstMonthDay(date: Date = KeloDate.today()): Date {
    return makeDate(date.getFullYear(), date.getMonth(), 1);
  }

  /** The month's last day at 23:59:59.999. */
  static lastMonthDay(date: Date = KeloDate.today()): Date {
    return makeDate(date.getFullYear(), date.getMonth(), KeloDate.getDaysOfMonth(date), 23, 59, 59, 999);
  }
}
