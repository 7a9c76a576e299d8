/**
 * Prints a PDF through a hidden frame. WebKit (the desktop host's engine) shows no print dialog for a
 * PDF in a frame, so there `canPrint` is false and the downloader opens the file instead.
 */
export class PdfPrinter {
  static readonly RETIRAR_IFRAME_MS = 60000;

  constructor(
    private readonly agente: () => string = () => globalThis.navigator?.userAgent ?? '',
    private readonly documento: () => Document = () => globalThis.document,
  ) {}

  get isWebKit(): boolean {
    const ua = this.agente();
    return /AppleWebKit/.test(ua) && !/Chrome|Chromium|Edg/.test(ua);
  }

  canPrint(mimeType?: string, filename?: string): boolean {
    if (this.isWebKit) return false;
    return (
      (mimeType ?? '').trim().toLowerCase() === 'application/pdf' ||
      !!filename?.toLowerCase().endsWith('.pdf')
    );
  }

  print(blob: Blob): void {
    const pdf = blob.type === 'application/pdf' ? blob : new Blob([blob], { type: 'application/pdf' });
    const url = URL.createObjectURL(pdf);
    const doc = this.documento();
    const marco = doc.createElement('iframe');
    Object.assign(marco.style, {
      position: 'absolute',
      top: '0',
      left: '0',
      width: '1px',
      height: '1px',
      border: '0',
      opacity: '0',
    });
    marco.addEventListener('load', () => {
      marco.contentWindow?.focus();
      marco.contentWindow?.print();
    });
    marco.src = url;
    doc.body.append(marco);
    setTimeout(() => {
      marco.remove();
      URL.revokeObjectURL(url);
    }, PdfPrinter.RETIRAR_IFRAME_MS);
  }
}
