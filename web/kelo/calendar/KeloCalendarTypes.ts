/** What a calendar shows: the days of a month, the months of a year, or twelve years. */
export enum KeloCalendarView {
  DAYS = 0,
  MONTH = 1,
  YEARS = 2,
}

export enum KeloCalendarSelectionMode {
  SINGLE = 'SINGLE',
  RANGE = 'RANGE',
  MULTIPLE = 'MULTIPLE',
}

/** A mark on days of the calendar: bold in its colour, on its background, with its text as tooltip. */
export interface KeloCalendarCustomDate {
  date: Date;
  /** The last marked day (inclusive); the mark covers `date` alone without one. */
  endDate?: Date;
  info: string;
  color: string;
  /** Spelled so by the callers. */
  backgroud?: string;
}

/** A cell of one of the calendar's views; blank cells (outside the bounds) have no value. */
export interface KeloCalendarCell {
  text: string;
  value?: Date;
  /** A day of the previous or the next month. */
  out: boolean;
  selected: boolean;
  disabled: boolean;
  /** The first mark covering the day. */
  custom?: KeloCalendarCustomDate;
}
