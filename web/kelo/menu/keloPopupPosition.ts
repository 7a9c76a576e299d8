import { KeloCss } from '../util/KeloCss';

/** A box in viewport pixels. */
export interface KeloPopupAnchor {
  left: number;
  top: number;
  right: number;
  bottom: number;
}

export interface KeloPopupPlace {
  left: number;
  top: number;
}

function viewport(): { width: number; height: number } {
  const root = document.documentElement;
  return { width: root.clientWidth || window.innerWidth, height: root.clientHeight || window.innerHeight };
}

function clamp(value: number, max: number): number {
  return Math.max(0, Math.min(value, max));
}

/**
 * Where a pop-up of the given size opens so that it stays inside the viewport (with a 0.5rem margin on
 * the right and at the bottom):
 * - "point": at the pointer, moved left and up as far as needed;
 * - "below": under the anchor, above it when there is no room below;
 * - "beside": right of the anchor level with its top, left of it when there is no room on the right.
 */
export function keloPopupPosition(
  kind: 'point' | 'below' | 'beside',
  anchor: KeloPopupAnchor,
  size: { width: number; height: number },
): KeloPopupPlace {
  const margin = KeloCss.convertRemToPixels(0.5);
  const { width, height } = viewport();
  const maxLeft = width - margin - size.width;
  const maxTop = height - margin - size.height;
  let left = kind === 'beside' ? anchor.right : anchor.left;
  let top = kind === 'below' ? anchor.bottom : anchor.top;
  if (kind === 'beside' && left > maxLeft && anchor.left - size.width >= 0) left = anchor.left - size.width;
  if (kind === 'below' && top > maxTop && anchor.top - size.height >= 0) top = anchor.top - size.height;
  return { left: clamp(left, maxLeft), top: clamp(top, maxTop) };
}
