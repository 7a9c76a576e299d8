/**
 * Where a date pop-up of the given size goes: at the box's bottom-left corner; above the box (its bottom
 * 1 px above it) when it would pass the bottom of the window; moved left by what would pass the right edge.
 */
export function placeDatePopup(
  box: { left: number; top: number; bottom: number },
  size: { width: number; height: number },
  view: { width: number; height: number },
): { left: number; top: number; above: boolean } {
  const above = box.bottom + size.height > view.height;
  const top = above ? box.top - size.height - 1 : box.bottom;
  const overflow = box.left + size.width - view.width;
  return { left: Math.max(0, overflow > 0 ? box.left - overflow : box.left), top: Math.max(0, top), above };
}
