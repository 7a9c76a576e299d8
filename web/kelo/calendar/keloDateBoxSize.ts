export interface KeloDateBoxMeasures {
  message: string;
  /** Pixels of one rem. */
  rem: number;
  /** What the drawn dialog measures, once it is drawn (pixels). */
  messageHeight?: number;
  calendar?: { width: number; height: number };
  buttonHeight?: number;
}

/**
 * The date dialog's size in pixels: 18rem plus 6 px per character of the message's longest line (16rem at
 * most), at least the calendar's width and at most 34rem wide; the message, the calendar and the button
 * (estimated until they are drawn) plus 4.5rem high, within 18rem and 32rem.
 */
export function dateBoxSize({ message, rem, messageHeight, calendar, buttonHeight }: KeloDateBoxMeasures) {
  const lines = message.split('\n');
  const longest = Math.max(...lines.map((line) => line.length));
  const wanted = 18 * rem + Math.min(16 * rem, 6 * longest);
  const width = Math.min(34 * rem, Math.max(calendar?.width ?? 0, wanted));
  const estimated =
    Math.max(48, 20 * Math.ceil(message.length / Math.max(20, Math.floor(width / 7)))) +
    6 * (lines.length - 1);
  const height =
    (messageHeight ?? estimated) + (calendar?.height ?? 14 * rem) + (buttonHeight ?? 2.5 * rem) + 4.5 * rem;
  return { width, height: Math.min(32 * rem, Math.max(18 * rem, height)) };
}
