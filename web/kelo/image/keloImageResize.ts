import { translate } from '../i18n/KeloI18n';
import { context2d, createCanvas, encodeCanvas } from './keloImageCanvas';
import { decodeImageFile, KeloImageError } from './keloImageDecode';

/** Qualities tried in turn: 0.92 down by 0.05 while at least 0.5. */
const QUALITIES = Array.from({ length: 9 }, (_, i) => Math.round((0.92 - i * 0.05) * 100) / 100);
const SHRINK = 0.9;
const SMALLEST_SIDE = 320;
/** Types the web engines encode with a quality; any other is encoded once per size. */
const LOSSY = new Set(['image/jpeg', 'image/webp']);
const ENCODABLE = new Set(['image/jpeg', 'image/webp', 'image/png']);

/**
 * The image of the file fitted within max width × max height (never enlarged) and encoded in its own
 * type at falling qualities until it is no larger than max bytes (any size without a maximum); when no
 * quality fits, the sides are cut to 90 % and the qualities tried again, failing once a side would go
 * below 320 pixels. The result has the given file's name.
 */
export async function resizeImageFile(
  file: File,
  maxWidth?: number,
  maxHeight?: number,
  maxBytes?: number,
): Promise<File> {
  const { image, header } = await decodeImageFile(file);
  try {
    const own = file.type || header.mime;
    const type = ENCODABLE.has(own) ? own : 'image/png';
    const scale = Math.min((maxWidth || Infinity) / image.width, (maxHeight || Infinity) / image.height, 1);
    let width = image.width * scale;
    let height = image.height * scale;
    for (;;) {
      const canvas = createCanvas(width, height);
      const context = context2d(canvas);
      context.imageSmoothingQuality = 'high';
      context.drawImage(image, 0, 0, canvas.width, canvas.height);
      for (const quality of LOSSY.has(type) ? QUALITIES : [undefined]) {
        const blob = await encodeCanvas(canvas, type, quality);
        if (!maxBytes || blob.size <= maxBytes) return new File([blob], file.name, { type: blob.type });
      }
      width *= SHRINK;
      height *= SHRINK;
      if (Math.round(width) < SMALLEST_SIDE || Math.round(height) < SMALLEST_SIDE) {
        throw new KeloImageError(translate('COULD_NOT_REDUCE_THE_IMAGE_TO_THE_MAXIMUM_SIZE'));
      }
    }
  } finally {
    image.close();
  }
}
