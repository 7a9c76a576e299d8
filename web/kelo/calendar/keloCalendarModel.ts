import { translate } from '../i18n/KeloI18n';
import { KeloDate } from '../util/KeloDate';
import { makeDate } from '../util/KeloDateText';
import { KeloFormat } from '../util/KeloFormat';
import {
  KeloCalendarSelectionMode,
  type KeloCalendarCell,
  type KeloCalendarCustomDate,
} from './KeloCalendarTypes';

// The calendar's grids, bounds, navigation and selection rules, apart from the element that draws them.

/** The days the framework's date controls offer: dates outside are not dates for them. */
export const KELO_FIRST_DAY = makeDate(1900, 0, 1);
export const KELO_LAST_DAY = makeDate(2100, 11, 31);

const MONTH_KEYS = [
  'JAN_AB3', 'FEB_AB3', 'MAR_AB3', 'APR_AB3', 'MAY_AB3', 'JUN_AB3',
  'JUL_AB3', 'AUG_AB3', 'SEP_AB3', 'OCT_AB3', 'NOV_AB3', 'DEC_AB3',
]; // prettier-ignore

/** The first and last day a calendar may show: its display bounds within the supported days. */
export interface KeloCalendarBounds {
  start: Date;
  end: Date;
}

export function isSupportedDay(date: Date | undefined): date is Date {
  return KeloDate.isValidDate(date) && KeloDate.isDateBetween(date, KELO_FIRST_DAY, KELO_LAST_DAY);
}

/** The display bounds ("yyyy-MM-dd" texts, either optional) kept within the supported days. */
export function calendarBounds(start?: string | null, end?: string | null): KeloCalendarBounds {
  const from = KeloDate.fromString(start);
  const to = KeloDate.fromString(end);
  return {
    start: from && KeloDate.compare(from, KELO_FIRST_DAY)! > 0 ? from : KELO_FIRST_DAY,
    end: to && KeloDate.compare(to, KELO_LAST_DAY)! < 0 ? to : KELO_LAST_DAY,
  };
}

const sameDay = (a: Date, b: Date) => KeloDate.compare(a, b) === 0;
const monthIndex = (year: number, month: number) => year * 12 + month - 1;
const inside = (date: Date, bounds: KeloCalendarBounds) =>
  KeloDate.isDateBetween(date, bounds.start, bounds.end);

/** Whether the day is drawn selected: the first date, the range between two dates, or any date. */
export function isSelectedDay(
  mode: KeloCalendarSelectionMode,
  selected: readonly Date[],
  day: Date,
): boolean {
  if (selected.length === 0) return false;
  switch (mode) {
    case KeloCalendarSelectionMode.RANGE: {
      if (selected.length === 1) return sameDay(selected[0], day);
      const [a, b] = selected;
      const [from, to] = KeloDate.compare(a, b)! <= 0 ? [a, b] : [b, a];
      return KeloDate.isDateBetween(day, from, to);
    }
    case KeloCalendarSelectionMode.MULTIPLE:
      return selected.some((date) => sameDay(date, day));
    default:
      return sameDay(selected[0], day);
  }
}

export function customDateOf(
  marks: readonly KeloCalendarCustomDate[],
  day: Date,
): KeloCalendarCustomDate | undefined {
  return marks.find((mark) => KeloDate.isDateBetween(day, mark.date, mark.endDate ?? mark.date));
}

export interface KeloDayGrid {
  month: number;
  year: number;
  firstDayOfWeek: number;
  bounds: KeloCalendarBounds;
  mode: KeloCalendarSelectionMode;
  selected: readonly Date[];
  disabled: readonly Date[];
  custom: readonly KeloCalendarCustomDate[];
}

/**
 * The day cells of the month (1 to 12): always six weeks, from the first day of the week on or before the
 * 1st (`firstDayOfWeek` as `KeloWeekDay`, Monday 1 to Sunday 7); days outside the bounds are blank.
 */
export function dayCells(grid: KeloDayGrid): KeloCalendarCell[] {
  const first = makeDate(grid.year, grid.month - 1, 1);
  const offset = (first.getDay() - grid.firstDayOfWeek + 7) % 7;
  return Array.from({ length: 42 }, (_, i) => {
    const day = makeDate(grid.year, grid.month - 1, 1 - offset + i);
    const out = day.getMonth() !== first.getMonth();
    if (!inside(day, grid.bounds)) return { text: '', out, selected: false, disabled: false };
    return {
      text: String(day.getDate()),
      value: day,
      out,
      selected: isSelectedDay(grid.mode, grid.selected, day),
      disabled: grid.disabled.some((date) => sameDay(date, day)),
      custom: customDateOf(grid.custom, day),
    };
  });
}

/** The seven narrow day names, from the first day of the week (`KeloWeekDay`). */
export function weekDayNames(firstDayOfWeek: number = KeloFormat.get().firstDayOfWeek): string[] {
  return Array.from({ length: 7 }, (_, i) => KeloDate.getABWeekStr((firstDayOfWeek + i) % 7));
}

/**
 * The twelve months of the year; a month whose 31st counted from its 1st falls before the start, or whose
 * 1st falls after the end, is blank. A value is the month's 1st.
 */
export function monthCells(year: number, bounds: KeloCalendarBounds, selected?: Date): KeloCalendarCell[] {
  return MONTH_KEYS.map((key, index) => {
    const first = makeDate(year, index, 1);
    const blank =
      KeloDate.compare(KeloDate.addDays(first, 30), bounds.start)! < 0 ||
      KeloDate.compare(first, bounds.end)! > 0;
    if (blank) return { text: '', out: false, selected: false, disabled: false };
    const chosen = selected !== undefined && selected.getFullYear() === year && selected.getMonth() === index;
    return { text: translate(key), value: first, out: false, selected: chosen, disabled: false };
  });
}

/** The twelve years from `year` − 4 to `year` + 7; years outside the bounds are blank. A value is 1 January. */
export function yearCells(year: number, bounds: KeloCalendarBounds, selected?: Date): KeloCalendarCell[] {
  return Array.from({ length: 12 }, (_, i) => {
    const shown = year - 4 + i;
    if (shown < bounds.start.getFullYear() || shown > bounds.end.getFullYear()) {
      return { text: '', out: false, selected: false, disabled: false };
    }
    return {
      text: String(shown),
      value: makeDate(shown, 0, 1),
      out: false,
      selected: selected?.getFullYear() === shown,
      disabled: false,
    };
  });
}

/** The years the YEARS view's title names ("2021 - 2032"). */
export function yearsTitle(year: number): string {
  return `${year - 4} - ${year + 7}`;
}

/** The month shown after a step of the DAYS view (1 back, 1 forward), or nothing when the bounds refuse it. */
export function stepMonth(year: number, month: number, step: 1 | -1, bounds: KeloCalendarBounds) {
  const target = monthIndex(year, month) + step;
  const first = makeDate(Math.floor(target / 12), target % 12, 1);
  if (target < monthIndex(bounds.start.getFullYear(), bounds.start.getMonth() + 1)) return undefined;
  if (KeloDate.compare(first, bounds.end)! > 0) return undefined;
  return { year: first.getFullYear(), month: first.getMonth() + 1 };
}

/** The year shown after a step of the MONTH view (1) or the YEARS view (12), or nothing outside the bounds. */
export function stepYear(year: number, step: number, bounds: KeloCalendarBounds): number | undefined {
  const target = year + step;
  return target >= bounds.start.getFullYear() && target <= bounds.end.getFullYear() ? target : undefined;
}

/** The day moved inside the bounds. */
export function clampDay(day: Date, bounds: KeloCalendarBounds): Date {
  if (KeloDate.compare(day, bounds.start)! < 0) return KeloDate.clearTime(bounds.start);
  if (KeloDate.compare(day, bounds.end)! > 0) return KeloDate.clearTime(bounds.end);
  return day;
}

export interface KeloClickKeys {
  ctrl: boolean;
  shift: boolean;
}

/** The selection after a click on the day, by the mode's rules. */
export function selectionAfterClick(
  mode: KeloCalendarSelectionMode,
  selected: readonly Date[],
  day: Date,
  keys: KeloClickKeys,
): Date[] {
  const without = selected.filter((date) => !sameDay(date, day));
  switch (mode) {
    case KeloCalendarSelectionMode.RANGE:
      return without.length < selected.length ? without : [...selected, day].slice(-2);
    case KeloCalendarSelectionMode.MULTIPLE: {
      if (keys.ctrl) return without.length < selected.length ? without : [...selected, day];
      if (keys.shift && selected.length > 0) {
        const last = selected[selected.length - 1];
        const step = KeloDate.compare(day, last)! >= 0 ? 1 : -1;
        const run = Array.from({ length: Math.abs(KeloDate.diffDays(last, day)) + 1 }, (_, i) =>
          KeloDate.addDays(last, i * step),
        );
        return [...selected.filter((date) => !run.some((d) => sameDay(d, date))), ...run];
      }
      return selected.length > 0 && sameDay(selected[0], day) ? [] : [day];
    }
    default:
      return [day];
  }
}
