/** The crop of the image editor: an axis-aligned rectangle, or a four-corner quadrilateral straightened. */
export enum KeloCropMode {
  RECT = 'RECT',
  QUAD = 'QUAD',
}

/** What the image editor panel opens with. */
export enum KeloImageEditorMode {
  DISPLAY_ONLY = 'DISPLAY_ONLY',
  EDITING = 'EDITING',
  DISPLAY_EDIT_ENABLE = 'DISPLAY_EDIT_ENABLE',
}

/** An address the panel posts a form to: the fields are sent as they are, in their order. */
export interface KeloImageTarget {
  url: string;
  parametros?: Record<string, string>;
}

/** The largest image an upload may carry: pixels per side and bytes. */
export interface KeloImageSizeLimits {
  width?: number;
  height?: number;
  size?: number;
}

export const KELO_DEFAULT_IMAGE_LIMITS: Required<KeloImageSizeLimits> = {
  width: 1024,
  height: 1024,
  size: 8196096,
};

/** A point in pixels. */
export interface KeloPoint {
  x: number;
  y: number;
}
