import { KeloCss } from '../util/KeloCss';
import type { KeloWindow } from './KeloWindow';
import { KeloWindowState, type KeloBounds } from './KeloWindowTypes';

/** The grips, named by the edges they move: "n", "ne", "e", "se", "s", "sw", "w", "nw". */
export const KELO_WINDOW_GRIPS = ['n', 'ne', 'e', 'se', 's', 'sw', 'w', 'nw'] as const;
export type KeloWindowGrip = (typeof KELO_WINDOW_GRIPS)[number];

interface Resize {
  grip: KeloWindowGrip;
  startX: number;
  startY: number;
  start: KeloBounds;
  current: KeloBounds;
  min: { width: number; height: number };
  max: { width: number; height: number };
  restoreFirst: boolean;
}

function limit(length: string, fallback: number): number {
  const pixels = KeloCss.toPixel(length);
  return pixels > 0 ? pixels : fallback;
}

/** Resizing a window by one of its eight grips, inside the panel's limits. */
export class KeloWindowResize {
  private resize: Resize | undefined;
  private readonly onMove = (event: MouseEvent) => this.move(event);
  private readonly onUp = () => this.release();

  constructor(private readonly win: KeloWindow) {}

  start(event: MouseEvent, grip: KeloWindowGrip): void {
    const win = this.win;
    const fills = win.state === KeloWindowState.MAXIMIZED || win.state === KeloWindowState.SMASHED;
    const start = fills ? win.getBounds() : { ...win.pixelBounds };
    if (fills) win.boundsRestaurar = { ...start };
    this.resize = {
      grip,
      startX: event.clientX,
      startY: event.clientY,
      start,
      current: { ...start },
      min: {
        width: limit(win.minWidth, KeloCss.convertRemToPixels(4)),
        height: limit(win.minHeight, KeloCss.convertRemToPixels(3)),
      },
      max: { width: limit(win.maxWidth, Infinity), height: limit(win.maxHeight, Infinity) },
      restoreFirst: fills,
    };
    document.addEventListener('mousemove', this.onMove);
    document.addEventListener('mouseup', this.onUp);
  }

  cancel(): void {
    this.stop();
  }

  /** A size is taken only strictly inside the limits; the north edge also only while the top stays at 0 or more. */
  private move(event: MouseEvent): void {
    const resize = this.resize;
    if (!resize) return;
    if (resize.restoreFirst) {
      resize.restoreFirst = false;
      this.win.restoreTo(resize.start);
    }
    const { grip, start, current, min, max } = resize;
    const dx = event.clientX - resize.startX;
    const dy = event.clientY - resize.startY;
    const inside = (size: number, low: number, high: number) => size > low && size < high;
    if (grip.includes('e') || grip.includes('w')) {
      const west = grip.includes('w');
      const width = west ? start.width - dx : start.width + dx;
      if (inside(width, min.width, max.width)) {
        current.width = width;
        if (west) current.left = start.left + dx;
      }
    }
    if (grip.includes('n') || grip.includes('s')) {
      const north = grip.includes('n');
      const height = north ? start.height - dy : start.height + dy;
      const top = start.top + dy;
      if (inside(height, min.height, max.height) && (!north || top >= 0)) {
        current.height = height;
        if (north) current.top = top;
      }
    }
    this.win.setBounds(current.top, current.left, current.width, current.height);
  }

  private release(): void {
    const resized = this.resize !== undefined;
    this.stop();
    if (!resized) return;
    this.win.updateRestoreBounds();
    this.win.notifyResize();
  }

  private stop(): void {
    this.resize = undefined;
    document.removeEventListener('mousemove', this.onMove);
    document.removeEventListener('mouseup', this.onUp);
  }
}
