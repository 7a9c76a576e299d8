/** A box in viewport pixels. */
export interface KeloFloatingAnchor {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

const GAP = 4;
const MARGIN = 8;

/**
 * Where a floating panel of the size opens by its anchor in a view of the size: 4 px below it, or 4 px
 * above when it does not fit below (against the bottom margin when it fits neither way); left-aligned
 * with the anchor, right-aligned when it would overflow; always 8 px inside the view.
 */
export function keloFloatingPlace(
  anchor: KeloFloatingAnchor,
  size: { width: number; height: number },
  view: { width: number; height: number },
): { left: number; top: number } {
  const below = anchor.bottom + GAP;
  const above = anchor.top - GAP - size.height;
  let top: number;
  if (below + size.height <= view.height - MARGIN) top = below;
  else if (above >= MARGIN) top = above;
  else top = view.height - MARGIN - size.height;
  let left = anchor.left;
  if (left + size.width > view.width - MARGIN) left = anchor.right - size.width;
  const clamp = (value: number, max: number) => Math.max(MARGIN, Math.min(value, max));
  return {
    left: clamp(left, view.width - MARGIN - size.width),
    top: clamp(top, view.height - MARGIN - size.height),
  };
}
