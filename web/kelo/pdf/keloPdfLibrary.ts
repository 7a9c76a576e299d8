import { translate } from '../i18n/KeloI18n';

export type KeloPdfLibrary = typeof import('pdfjs-dist/legacy/build/pdf.mjs');

/** A failure of the PDF viewer whose message is meant for the user. */
export class KeloPdfError extends Error {
  override name = 'KeloPdfError';
}

let library: Promise<KeloPdfLibrary> | undefined;

/**
 * The PDF library, fetched with its worker the first time a viewer needs it and kept for the page. A
 * failed fetch is forgotten, so the next viewer tries again. The build for older engines is used: the
 * web view's engine may lag behind the browsers the modern build targets.
 */
export function loadPdfLibrary(): Promise<KeloPdfLibrary> {
  library ??= Promise.all([
    import('pdfjs-dist/legacy/build/pdf.mjs'),
    import('pdfjs-dist/legacy/build/pdf.worker.min.mjs?url'),
  ]).then(
    ([pdfjs, worker]) => {
      pdfjs.GlobalWorkerOptions.workerSrc = worker.default;
      return pdfjs;
    },
    () => {
      library = undefined;
      throw new KeloPdfError(translate('COULD_NOT_LOAD_THE_PDF_LIBRARY'));
    },
  );
  return library;
}
