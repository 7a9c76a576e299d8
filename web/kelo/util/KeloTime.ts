/** How a quantity of time is shown. */
export enum KeloTimeFormat {
  HOURS = 'HOURS',
  MINUTES = 'MINUTES',
  HOURS_AND_MINUTES = 'HOURS_AND_MINUTES',
}

export class KeloTime {
  /**
   * Minutes as hours and minutes: 90 gives "01:30", or "1:30" without padding. The sign is written once,
   * before the hours (-90 gives "-01:30"); fractions of a minute are rounded.
   */
  static minutesToHours(minutes: number, withoutPadding = false): string {
    const total = Math.round(Math.abs(minutes));
    const hours = String(Math.floor(total / 60));
    const sign = minutes < 0 && total > 0 ? '-' : '';
    return `${sign}${withoutPadding ? hours : hours.padStart(2, '0')}:${String(total % 60).padStart(2, '0')}`;
  }
}
