/** A corner of the window where the chat widget sits. */
export type KeloChatWidgetPosition = 'bottom-right' | 'bottom-left' | 'top-right' | 'top-left';

export const KELO_CHAT_WIDGET_POSITIONS: readonly KeloChatWidgetPosition[] = [
  'bottom-right',
  'bottom-left',
  'top-right',
  'top-left',
];

export function isChatWidgetPosition(value: unknown): value is KeloChatWidgetPosition {
  return KELO_CHAT_WIDGET_POSITIONS.includes(value as KeloChatWidgetPosition);
}

/** The same edge, the other side. */
export function flippedSide(position: KeloChatWidgetPosition): KeloChatWidgetPosition {
  return position.endsWith('-left')
    ? (position.replace('-left', '-right') as KeloChatWidgetPosition)
    : (position.replace('-right', '-left') as KeloChatWidgetPosition);
}

/** The same side, the other edge. */
export function flippedVertical(position: KeloChatWidgetPosition): KeloChatWidgetPosition {
  return position.startsWith('top')
    ? (position.replace('top', 'bottom') as KeloChatWidgetPosition)
    : (position.replace('bottom', 'top') as KeloChatWidgetPosition);
}

/** Which edges of the panel a handle moves: the free horizontal edge, the free vertical one, or both. */
export interface KeloResizeHandle {
  width: boolean;
  height: boolean;
}

export interface KeloPanelResize {
  position: KeloChatWidgetPosition;
  handle: KeloResizeHandle;
  /** The panel's size in pixels when the drag began. */
  start: { width: number; height: number };
  /** How far the pointer moved since then, in pixels. */
  moved: { x: number; y: number };
  window: { width: number; height: number };
  /** Pixels of one rem. */
  rem: number;
}

const clamp = (value: number, min: number, max: number) => Math.max(min, Math.min(value, Math.max(min, max)));

/**
 * The panel's size while a handle is dragged: it grows away from its corner (leftwards for the right
 * corners, upwards for the bottom ones), its width kept within [16rem, window − 3rem] and its height within
 * [18rem, window − 8rem], in whole pixels.
 */
export function resizedPanel({ position, handle, start, moved, window, rem }: KeloPanelResize) {
  const towardsLeft = position.endsWith('-right');
  const towardsTop = position.startsWith('bottom');
  const width = handle.width ? start.width + (towardsLeft ? -moved.x : moved.x) : start.width;
  const height = handle.height ? start.height + (towardsTop ? -moved.y : moved.y) : start.height;
  return {
    width: Math.round(clamp(width, 16 * rem, window.width - 3 * rem)),
    height: Math.round(clamp(height, 18 * rem, window.height - 8 * rem)),
  };
}
