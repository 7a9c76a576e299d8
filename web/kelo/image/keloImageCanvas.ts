import { translate } from '../i18n/KeloI18n';
import { cropRectangle } from './keloCropHandles';
import { quadResultSize, warpPerspective } from './keloHomography';
import { KeloImageError } from './keloImageDecode';
import { adjustPixels, rotatedSize, type KeloImageEdits } from './keloImagePixels';
import { KeloCropMode, type KeloPoint } from './KeloImageTypes';

export type KeloImageSource = HTMLCanvasElement | ImageBitmap | HTMLImageElement;

export function sourceSize(source: KeloImageSource): { width: number; height: number } {
  return source instanceof HTMLImageElement
    ? { width: source.naturalWidth, height: source.naturalHeight }
    : { width: source.width, height: source.height };
}

export function createCanvas(width: number, height: number): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(width));
  canvas.height = Math.max(1, Math.round(height));
  return canvas;
}

export function context2d(canvas: HTMLCanvasElement, willReadFrequently = false): CanvasRenderingContext2D {
  const context = canvas.getContext('2d', { willReadFrequently });
  if (!context) throw new KeloImageError(translate('COULD_NOT_GET_THE_CANVAS_CONTEXT'));
  return context;
}

/**
 * The source drawn at width × height, turned about its centre onto a canvas that holds the whole turned
 * image, then brightened, contrasted and greyed as asked.
 */
export function renderEdited(
  source: KeloImageSource,
  width: number,
  height: number,
  edits: KeloImageEdits,
): HTMLCanvasElement {
  const size = rotatedSize(width, height, edits.gradosGiro);
  const canvas = createCanvas(size.width, size.height);
  const adjusts = edits.brillo !== 0 || edits.contraste !== 0 || edits.escalaGrises;
  const context = context2d(canvas, adjusts);
  context.imageSmoothingQuality = 'high';
  context.translate(canvas.width / 2, canvas.height / 2);
  context.rotate((edits.gradosGiro * Math.PI) / 180);
  context.drawImage(source, -width / 2, -height / 2, width, height);
  if (adjusts) {
    const pixels = context.getImageData(0, 0, canvas.width, canvas.height);
    adjustPixels(pixels.data, edits);
    context.putImageData(pixels, 0, 0);
  }
  return canvas;
}

/**
 * The crop of the edited full-resolution image, whose handles are given in preview pixels: each axis is
 * scaled by the output's size over the preview's. Without a crop, the image itself.
 */
export function cropOutput(
  output: HTMLCanvasElement,
  preview: { width: number; height: number },
  mode: KeloCropMode | undefined,
  handles: readonly KeloPoint[],
): HTMLCanvasElement {
  const sx = output.width / preview.width;
  const sy = output.height / preview.height;
  if (mode === KeloCropMode.RECT && handles.length >= 2) {
    const r = cropRectangle(handles);
    const canvas = createCanvas(r.width * sx, r.height * sy);
    context2d(canvas).drawImage(
      output,
      r.x * sx,
      r.y * sy,
      r.width * sx,
      r.height * sy,
      0,
      0,
      canvas.width,
      canvas.height,
    );
    return canvas;
  }
  if (mode === KeloCropMode.QUAD && handles.length === 4) {
    const corners = handles.map((h) => ({ x: h.x * sx, y: h.y * sy }));
    const size = quadResultSize(corners);
    const source = context2d(output, true).getImageData(0, 0, output.width, output.height);
    const canvas = createCanvas(size.width, size.height);
    const pixels = warpPerspective(source, corners, canvas.width, canvas.height);
    context2d(canvas).putImageData(new ImageData(pixels, canvas.width, canvas.height), 0, 0);
    return canvas;
  }
  return output;
}

/** The canvas encoded; the engine encodes away from the page's thread. */
export async function encodeCanvas(canvas: HTMLCanvasElement, type: string, quality?: number): Promise<Blob> {
  const blob = await new Promise<Blob | null>((resolve) => canvas.toBlob(resolve, type, quality));
  if (!blob || blob.size === 0) throw new KeloImageError(translate('COULD_NOT_GENERATE_THE_IMAGE'));
  return blob;
}

/** The type a result is encoded in: the one given, else the source name's extension, else PNG. */
export function resultMime(mime: string | undefined, sourceName: string): string {
  if (mime) return mime;
  const extension = /\.([a-z0-9]+)(?:[?#].*)?$/i.exec(sourceName)?.[1]?.toLowerCase();
  if (extension === 'jpg' || extension === 'jpeg') return 'image/jpeg';
  return 'image/png';
}
