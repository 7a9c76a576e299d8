/** The edits the preview and the result share: a turn about the centre and three colour changes. */
export interface KeloImageEdits {
  /** Degrees, 0 to 359. */
  gradosGiro: number;
  /** −100 to 100, added to red, green and blue. */
  brillo: number;
  /** −100 to 100. */
  contraste: number;
  escalaGrises: boolean;
}

export const KELO_NO_EDITS: Readonly<KeloImageEdits> = {
  gradosGiro: 0,
  brillo: 0,
  contraste: 0,
  escalaGrises: false,
};

/** Below a millionth of a pixel a size is taken as whole, so that a quarter turn adds no pixel. */
const EPSILON = 1e-6;

/** The size of the canvas that holds a width × height image turned by `degrees` about its centre. */
export function rotatedSize(
  width: number,
  height: number,
  degrees: number,
): { width: number; height: number } {
  const radians = (degrees * Math.PI) / 180;
  const cos = Math.abs(Math.cos(radians));
  const sin = Math.abs(Math.sin(radians));
  return {
    width: Math.ceil(width * cos + height * sin - EPSILON),
    height: Math.ceil(width * sin + height * cos - EPSILON),
  };
}

/** The contrast factor of a contrast value c: 259 × (c + 255) / (255 × (259 − c)). */
export function contrastFactor(contrast: number): number {
  return (259 * (contrast + 255)) / (255 * (259 - contrast));
}

const clamp = (value: number) => Math.min(255, Math.max(0, value));

/**
 * Changes RGBA pixels in place: brightness added, then contrast about the middle grey, both clamped,
 * then, with grey scale, each of red, green and blue set to their mean. Alpha is left as it is, and
 * with no change asked the pixels are not touched at all.
 */
export function adjustPixels(data: Uint8ClampedArray, edits: Omit<KeloImageEdits, 'gradosGiro'>): void {
  const { brillo, contraste, escalaGrises } = edits;
  if (brillo === 0 && contraste === 0 && !escalaGrises) return;
  const factor = contrastFactor(contraste);
  const table = new Uint8ClampedArray(256);
  for (let value = 0; value < 256; value++) {
    const bright = clamp(value + brillo);
    table[value] = contraste === 0 ? bright : clamp(factor * (bright - 128) + 128);
  }
  for (let i = 0; i < data.length; i += 4) {
    const r = table[data[i]];
    const g = table[data[i + 1]];
    const b = table[data[i + 2]];
    if (escalaGrises) {
      const mean = (r + g + b) / 3;
      data[i] = data[i + 1] = data[i + 2] = mean;
    } else {
      data[i] = r;
      data[i + 1] = g;
      data[i + 2] = b;
    }
  }
}
