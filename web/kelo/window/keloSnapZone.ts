import type { KeloBounds } from './KeloWindowTypes';

/** Where a dragged window would snap: a quarter, a half, the whole desktop, or nowhere. */
export type KeloSnapZone =
  | { kind: 'quarter'; right: boolean; bottom: boolean }
  | { kind: 'half'; right: boolean }
  | { kind: 'maximize' }
  | undefined;

export interface KeloSnapInput {
  /** The pointer, relative to the desktop's top-left corner. */
  x: number;
  y: number;
  /** The desktop's inner size minus its slot margins. */
  parentWidth: number;
  /** The desktop's own height (the bottom zone is measured from it). */
  desktopHeight: number;
  slotTop: number;
  slotBottom: number;
  canMaximize: boolean;
  windowTop: number;
  /** The pointer's y when the drag last moved the window vertically. */
  lastMoveY: number;
}

const EDGE = 8;
const BAND = 96;
const MAXIMIZE_PUSH = 8;

/**
 * The zone under the pointer. An edge together with the top or bottom band is a quarter, an edge alone
 * a half; maximising needs the window already at the top and the pointer pushed on above it. The edge
 * zones win over maximising, so a window dropped into a top corner takes that corner's quarter.
 */
export function keloSnapZone(input: KeloSnapInput): KeloSnapZone {
  const left = input.x <= EDGE;
  const right = input.x >= input.parentWidth - EDGE;
  const top = input.y <= input.slotTop + BAND;
  const bottom = input.y >= input.desktopHeight - input.slotBottom - BAND;
  if ((left || right) && (top || bottom)) return { kind: 'quarter', right, bottom: !top };
  if (left || right) return { kind: 'half', right };
  if (input.canMaximize && input.windowTop <= 0 && input.y < input.lastMoveY - MAXIMIZE_PUSH)
    return { kind: 'maximize' };
  return undefined;
}

/** The outer box the zone stands for, relative to the working area's top-left corner. */
export function keloSnapArea(zone: NonNullable<KeloSnapZone>, width: number, height: number): KeloBounds {
  const halfWidth = width / 2;
  const halfHeight = height / 2;
  switch (zone.kind) {
    case 'quarter':
      return {
        top: zone.bottom ? halfHeight : 0,
        left: zone.right ? halfWidth : 0,
        width: halfWidth,
        height: halfHeight,
      };
    case 'half':
      return { top: 0, left: zone.right ? halfWidth : 0, width: halfWidth, height };
    case 'maximize':
      return { top: 0, left: 0, width, height };
  }
}
