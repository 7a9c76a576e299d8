/** The height every row is taken to have until rows are measured, in rem. */
export const ESTIMATED_ROW_REM = 3;
const MIN_MARGIN_PX = 300;
const UNKNOWN_VIEW_PX = 800;

/** The running top offset of every row, and the total height after the last. */
export function rowOffsets(heights: readonly number[]): Float64Array {
  const offsets = new Float64Array(heights.length + 1);
  for (let i = 0; i < heights.length; i++) offsets[i + 1] = offsets[i] + heights[i];
  return offsets;
}

/** The index of the row that holds the vertical position (binary search over the offsets). */
export function rowAt(offsets: Float64Array, y: number): number {
  const rows = offsets.length - 1;
  if (rows <= 0) return 0;
  let low = 0;
  let high = rows - 1;
  while (low < high) {
    const middle = (low + high + 1) >>> 1;
    if (offsets[middle] <= y) low = middle;
    else high = middle - 1;
  }
  return low;
}

/**
 * The rows to draw, [first, last): those from the scroll position less a margin to the bottom of the
 * view plus the margin, the margin being at least 300 px or half the view.
 */
export function drawnRange(offsets: Float64Array, scrollTop: number, viewHeight: number): [number, number] {
  const rows = offsets.length - 1;
  if (rows <= 0) return [0, 0];
  const view = viewHeight > 0 ? viewHeight : UNKNOWN_VIEW_PX;
  const margin = Math.max(MIN_MARGIN_PX, view / 2);
  return [rowAt(offsets, Math.max(0, scrollTop - margin)), rowAt(offsets, scrollTop + view + margin) + 1];
}
