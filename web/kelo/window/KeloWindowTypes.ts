export enum KeloWindowState {
  RESTORED = 'RESTORED',
  MAXIMIZED = 'MAXIMIZED',
  MINIMIZED = 'MINIMIZED',
  /** Fills the whole desktop with no title bar and no content padding (principal screens). */
  SMASHED = 'SMASHED',
}

export enum KeloWindowPosition {
  CENTER_OWNER = 'CENTER_OWNER',
  CENTER = 'CENTER',
  /** Placed by the desktop's cascade. */
  UNDEFINED = 'UNDEFINED',
}

/** A window's box in pixels, relative to its desktop. */
export interface KeloBounds {
  top: number;
  left: number;
  width: number;
  height: number;
}
