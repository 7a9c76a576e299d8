import { KeloPosition } from '../util/KeloPosition';

export interface KeloBox {
  left: number;
  top: number;
  width: number;
  height: number;
}

/**
 * The top-left corner of a badge of `size` against the box (page coordinates): outside a side (NORTH,
 * SOUTH, EAST, WEST) at the gap from it, in its centre, or inside a side (INNER_…) at the gap from it;
 * centred on the other axis.
 */
export function placeResult(box: KeloBox, position: KeloPosition, size: number, gap: number) {
  const centreX = box.left + (box.width - size) / 2;
  const centreY = box.top + (box.height - size) / 2;
  const right = box.left + box.width;
  const bottom = box.top + box.height;
  switch (position) {
    case KeloPosition.NORTH:
      return { left: centreX, top: box.top - size - gap };
    case KeloPosition.SOUTH:
      return { left: centreX, top: bottom + gap };
    case KeloPosition.EAST:
      return { left: right + gap, top: centreY };
    case KeloPosition.WEST:
      return { left: box.left - size - gap, top: centreY };
    case KeloPosition.INNER_NORTH:
      return { left: centreX, top: box.top + gap };
    case KeloPosition.INNER_SOUTH:
      return { left: centreX, top: bottom - size - gap };
    case KeloPosition.INNER_EAST:
      return { left: right - size - gap, top: centreY };
    case KeloPosition.INNER_WEST:
      return { left: box.left + gap, top: centreY };
    default:
      return { left: centreX, top: centreY };
  }
}
