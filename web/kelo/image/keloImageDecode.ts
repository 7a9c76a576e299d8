import { translate } from '../i18n/KeloI18n';
import { readImageHeader, type KeloImageHeader } from './keloImageHeader';

/** A failure of the image tools whose message is meant for the user. */
export class KeloImageError extends Error {
  override name = 'KeloImageError';
}

/**
 * The most pixels an image may have to be opened: a 48-megapixel phone photo fits; beyond it the copies
 * that editing makes (over 250 MB each) would exhaust the web view.
 */
export const KELO_MAX_IMAGE_PIXELS = 64_000_000;

/** What a file that is not an image is called in the message: a chosen file or a downloaded one. */
export type KeloImageOrigin = 'file' | 'download';

async function readBytes(file: Blob): Promise<Uint8Array> {
  try {
    return new Uint8Array(await file.arrayBuffer());
  } catch {
    throw new KeloImageError(translate('ERROR_READING_THE_FILE'));
  }
}

/**
 * Checks a file before it is decoded: not empty, an image by its bytes, whole, and not larger than the
 * pixel limit; each failure with its own message. Answers the header read.
 */
export async function checkImageFile(file: Blob, origin: KeloImageOrigin = 'file'): Promise<KeloImageHeader> {
  if (file.size === 0) throw new KeloImageError(translate('THE_FILE_IS_EMPTY'));
  const header = readImageHeader(await readBytes(file));
  if (!header) {
    throw new KeloImageError(
      translate(
        origin === 'file' ? 'THE_SELECTED_FILE_IS_NOT_AN_IMAGE' : 'THE_DOWNLOADED_RESOURCE_IS_NOT_AN_IMAGE',
      ),
    );
  }
  if (!header.complete || header.width <= 0 || header.height <= 0) {
    throw new KeloImageError(translate('THE_IMAGE_IS_INCOMPLETE_OR_DAMAGED'));
  }
  if (header.width * header.height > KELO_MAX_IMAGE_PIXELS) {
    throw new KeloImageError(
      translate('THE_IMAGE_IS_TOO_LARGE_X_X_MAX_X', header.width, header.height, KELO_MAX_IMAGE_PIXELS / 1e6),
    );
  }
  return header;
}

/**
 * The file checked and decoded, with its header. The web engine decodes it away from the page's thread,
 * so a large photo does not freeze the screen; the photo's orientation mark is applied.
 */
export async function decodeImageFile(
  file: Blob,
  origin: KeloImageOrigin = 'file',
): Promise<{ image: ImageBitmap; header: KeloImageHeader }> {
  const header = await checkImageFile(file, origin);
  try {
    return { image: await createImageBitmap(file, { imageOrientation: 'from-image' }), header };
  } catch {
    throw new KeloImageError(translate('COULD_NOT_LOAD_THE_IMAGE'));
  }
}
