import { KeloCss } from '../util/KeloCss';

/** Rows drawn beyond those in view, above and below. */
const EXTRA_ROWS = 10;
/** The attribute of a row out of the window: it takes no style or layout (display: none). */
export const FAR_ROW = 'lejos';

/**
 * Which of a grid's shown rows are drawn: those near the view. The others stay in the document, built,
 * but out of style and layout, and two spacers hold their height; a grid of thousands of rows costs the
 * engine what a screenful does. The rows' height is taken from a drawn row once one is laid out.
 */
export class KeloDatagridWindow {
  /** The height of a row in pixels; 0 until measured (the default row height and its border apply). */
  rowHeight = 0;
  private drawn = new Set<HTMLElement>();

  /** A new row starts out of the window, until the next update takes it in. */
  static prepare(row: HTMLElement): void {
    row.setAttribute(FAR_ROW, '');
  }

  height(): number {
    return this.rowHeight || KeloCss.convertRemToPixels(2) + 1;
  }

  /** Draws the shown rows (in display order) near the view and sizes the spacers for the rest. */
  update(
    shown: HTMLElement[],
    scrollTop: number,
    view: number,
    above: HTMLElement,
    below: HTMLElement,
  ): void {
    const height = this.height();
    const first = Math.max(0, Math.floor(scrollTop / height) - EXTRA_ROWS);
    const last = Math.min(shown.length - 1, Math.ceil((scrollTop + view) / height) + EXTRA_ROWS);
    const next = new Set(shown.slice(first, last + 1));
    for (const row of this.drawn) if (!next.has(row)) row.setAttribute(FAR_ROW, '');
    for (const row of next) row.removeAttribute(FAR_ROW);
    this.drawn = next;
    above.style.height = `${first * height}px`;
    below.style.height = `${Math.max(0, shown.length - 1 - last) * height}px`;
  }

  /** Forgets the rows drawn (they were built again). */
  reset(): void {
    this.drawn.clear();
  }

  /** Takes the height from a drawn row; answers whether it changed, so that the window is laid again. */
  measure(): boolean {
    const row = [...this.drawn].find((candidate) => candidate.isConnected && !candidate.hidden);
    const measured = row?.getBoundingClientRect().height ?? 0;
    if (measured <= 0 || Math.abs(measured - this.height()) < 0.5) return false;
    this.rowHeight = measured;
    return true;
  }

  /** The scroll position that brings the row at this place among the shown rows into a view that tall. */
  scrollFor(place: number, scrollTop: number, view: number): number {
    const height = this.height();
    const top = place * height;
    if (top < scrollTop) return top;
    if (top + height > scrollTop + view) return top + height - view;
    return scrollTop;
  }
}
