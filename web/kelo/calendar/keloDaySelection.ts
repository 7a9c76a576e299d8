import { KeloDate } from '../util/KeloDate';

/** What a drag over days does to the selection: replace it, or add or take out the days dragged over. */
export type KeloDragMode = 'set' | 'add' | 'remove';

const dayKey = (date: Date) => KeloDate.toString(date);

/** The days as calendar days, each once, in ascending order. */
export function uniqueDays(dates: readonly Date[]): Date[] {
  const byDay = new Map<string, Date>();
  for (const date of dates) if (KeloDate.isValidDate(date)) byDay.set(dayKey(date), KeloDate.clearTime(date));
  return [...byDay.keys()].sort().map((key) => byDay.get(key)!);
}

export function includesDay(dates: readonly Date[], day: Date): boolean {
  return dates.some((date) => KeloDate.compare(date, day) === 0);
}

/** Without Ctrl a drag sets the selection; with Ctrl it removes when it starts on a selected day, else adds. */
export function dragModeOf(ctrlKey: boolean, startSelected: boolean): KeloDragMode {
  if (!ctrlKey) return 'set';
  return startSelected ? 'remove' : 'add';
}

/** Every day from one to the other, whichever comes first. */
export function daysBetween(a: Date, b: Date): Date[] {
  const [from, to] = KeloDate.compare(a, b)! <= 0 ? [a, b] : [b, a];
  return Array.from({ length: KeloDate.diffDays(from, to) + 1 }, (_, i) =>
    KeloDate.addDays(KeloDate.clearTime(from), i),
  );
}

/** The selection a drag from `start` to `current` gives, unique and ascending. */
export function dragPreview(
  mode: KeloDragMode,
  start: Date,
  current: Date,
  selected: readonly Date[],
): Date[] {
  const dragged = daysBetween(start, current);
  if (mode === 'set') return dragged;
  if (mode === 'add') return uniqueDays([...selected, ...dragged]);
  return uniqueDays(selected.filter((date) => !includesDay(dragged, date)));
}

/** A click without a drag: the day alone, or the day toggled with Ctrl. */
export function clickSelection(selected: readonly Date[], day: Date, ctrlKey: boolean): Date[] {
  if (!ctrlKey) return [KeloDate.clearTime(day)];
  return includesDay(selected, day)
    ? uniqueDays(selected.filter((date) => KeloDate.compare(date, day) !== 0))
    : uniqueDays([...selected, day]);
}
