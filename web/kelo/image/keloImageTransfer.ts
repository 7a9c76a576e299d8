import { KeloFile } from '../file/KeloFile';
import { KeloUpload, KeloUploadRefusal, refusalText } from '../file/KeloUpload';
import { checkImageFile } from './keloImageDecode';
import { resizeImageFile } from './keloImageResize';
import { KELO_DEFAULT_IMAGE_LIMITS, type KeloImageSizeLimits, type KeloImageTarget } from './KeloImageTypes';

function targetForm(target: KeloImageTarget): FormData {
  const form = new FormData();
  for (const [name, value] of Object.entries(target.parametros ?? {})) form.append(name, value);
  return form;
}

/**
 * The image a download target gives: its parameters posted as a form to its address. The answer must be
 * an image by its bytes (an error page or a document is refused); it is named with the given name.
 */
export async function downloadImage(target: KeloImageTarget, name: string): Promise<File> {
  const answer = await KeloFile.fetch(target.url, { method: 'POST', body: targetForm(target) });
  if (!answer.ok) {
    const body = await answer.text().catch(() => '');
    throw new KeloUploadRefusal(refusalText(answer.status, body));
  }
  const blob = await answer.blob();
  const header = await checkImageFile(blob, 'download');
  return new File([blob], name, { type: header.mime });
}

/** The given file when it is an image by its bytes, with the type those say. */
export async function checkedImageFile(file: File): Promise<File> {
  const header = await checkImageFile(file);
  return file.type === header.mime ? file : new File([file], file.name, { type: header.mime });
}

/**
 * Uploads an image reduced to the limits (1024 × 1024 pixels and the default byte limit where none is
 * given): one file part named after the file, then the target's parameters. Nothing is sent when the
 * image cannot be reduced; rejects with the reason otherwise refused.
 */
export async function uploadImage(
  file: File,
  target: KeloImageTarget,
  limits: KeloImageSizeLimits | undefined,
): Promise<void> {
  const { width, height, size } = { ...KELO_DEFAULT_IMAGE_LIMITS, ...definedLimits(limits) };
  const reduced = await resizeImageFile(file, width, height, size);
  await KeloUpload.send(target.url, KeloUpload.buildForm(reduced, target.parametros));
}

function definedLimits(limits: KeloImageSizeLimits | undefined): KeloImageSizeLimits {
  return Object.fromEntries(
    Object.entries(limits ?? {}).filter(([, value]) => typeof value === 'number' && value > 0),
  );
}
