import { KeloCropMode, type KeloPoint } from './KeloImageTypes';

/** How far inside the preview's corners the handles start. */
export const KELO_HANDLE_INSET = 16;
/** How near a press must be to grab a handle. */
export const KELO_HANDLE_GRAB_RADIUS = 10;

/**
 * The handles of a new crop in a preview of that size: RECT [top-left, bottom-right, top-right,
 * bottom-left], QUAD [top-left, top-right, bottom-right, bottom-left].
 */
export function initialHandles(mode: KeloCropMode, width: number, height: number): KeloPoint[] {
  const left = KELO_HANDLE_INSET;
  const top = KELO_HANDLE_INSET;
  const right = width - KELO_HANDLE_INSET;
  const bottom = height - KELO_HANDLE_INSET;
  return mode === KeloCropMode.RECT
    ? [
        { x: left, y: top },
        { x: right, y: bottom },
        { x: right, y: top },
        { x: left, y: bottom },
      ]
    : [
        { x: left, y: top },
        { x: right, y: top },
        { x: right, y: bottom },
        { x: left, y: bottom },
      ];
}

/** The first handle within the grab radius of the point, or -1. */
export function grabHandle(handles: readonly KeloPoint[], point: KeloPoint): number {
  return handles.findIndex((h) => Math.hypot(h.x - point.x, h.y - point.y) <= KELO_HANDLE_GRAB_RADIUS);
}

/**
 * The handles after moving one to the point, kept inside the preview. A rectangle stays axis-aligned: the
 * top-left and bottom-right handles carry the edges they share with the other two, the top-right handle
 * sets the top and right edges, the bottom-left handle the left and bottom edges. A quadrilateral's
 * handle moves alone.
 */
export function moveHandle(
  mode: KeloCropMode,
  handles: readonly KeloPoint[],
  index: number,
  point: KeloPoint,
  size: { width: number; height: number },
): KeloPoint[] {
  const p = {
    x: Math.min(size.width, Math.max(0, point.x)),
    y: Math.min(size.height, Math.max(0, point.y)),
  };
  const moved = handles.map((h) => ({ ...h }));
  moved[index] = p;
  if (mode === KeloCropMode.QUAD) return moved;
  const [tl, br, tr, bl] = moved;
  switch (index) {
    case 0:
      tr.y = p.y;
      bl.x = p.x;
      break;
    case 1:
      tr.x = p.x;
      bl.y = p.y;
      break;
    case 2:
      tl.y = p.y;
      br.x = p.x;
      break;
    case 3:
      tl.x = p.x;
      br.y = p.y;
      break;
  }
  return moved;
}

/** The rectangle between the first two handles. */
export function cropRectangle(handles: readonly KeloPoint[]): {
  x: number;
  y: number;
  width: number;
  height: number;
} {
  const [a, b] = handles;
  return {
    x: Math.min(a.x, b.x),
    y: Math.min(a.y, b.y),
    width: Math.abs(b.x - a.x),
    height: Math.abs(b.y - a.y),
  };
}
