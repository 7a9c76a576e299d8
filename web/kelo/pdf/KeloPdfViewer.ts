import { css, html, LitElement } from 'lit';
import type { PDFDocumentProxy, RenderTask } from 'pdfjs-dist/legacy/build/pdf.mjs';
import '../button/KeloButton';
import type { KeloIGeneralPanel } from '../desktop/KeloIGeneralPanel';
import type { KeloSize } from '../desktop/KeloSize';
import { createDialogWindow } from '../dialog/keloDialogWindow';
import { defineElement } from '../element/defineElement';
import { KeloFile } from '../file/KeloFile';
import { refusalText } from '../file/KeloUpload';
import { translate } from '../i18n/KeloI18n';
import { KeloIcon } from '../icon/KeloIcon';
import { filePdf } from '../icon/keloIconGlyphs';
import { KeloLogger } from '../logger/KeloLogger';
import type { KeloWindow } from '../window/KeloWindow';
import { KeloPdfError, loadPdfLibrary, type KeloPdfLibrary } from './keloPdfLibrary';

const logger = new KeloLogger('components.desktop.paneles.auxiliares.KeloPdfViewer');

const START_ZOOM = 1.5;
const ZOOM_STEP = 0.25;
const SMALLEST_ZOOM = 0.5;

/** A document to show: its address, or its bytes. */
export type KeloPdfSource = string | Uint8Array | ArrayBuffer;

/**
 * A page-by-page viewer of a PDF document, drawn on a canvas by the PDF library (loaded with the first
 * viewer). Only the page's content is drawn: no form fields, links or annotations, and the document's
 * scripts are never run.
 */
export class KeloPdfViewer extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    pageNumber: { state: true },
    pageCount: { state: true },
    zoom: { state: true },
    loading: { state: true },
    error: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      width: 100%;
      height: 100%;
      min-height: 0;
      box-sizing: border-box;
    }
    .bar {
      display: flex;
      align-items: center;
      gap: 0.5rem;
      flex-wrap: wrap;
    }
    .frame {
      flex: 1;
      min-height: 0;
      overflow: auto;
      display: flex;
    }
    canvas {
      margin: 0 auto;
      flex: none;
      box-shadow: 0 0 0.25rem rgba(0, 0, 0, 0.3);
    }
    .status {
      margin: auto;
      color: var(--kelo-textSecondary);
    }
    .status.error {
      color: var(--kelo-errorText, #c62828);
    }
  `;

  owner: KeloWindow | undefined;
  isUnique = false;
  windowTitle = '';
  /** An address or the document's bytes; a local file wins when given. */
  source: KeloPdfSource | undefined;
  file: Blob | undefined;
  protected pageNumber = 1;
  protected pageCount = 0;
  protected zoom = START_ZOOM;
  protected loading = false;
  protected error = '';
  private document: PDFDocumentProxy | undefined;
  private renderTask: RenderTask | undefined;
  private opened: Promise<void> | undefined;

  /** The viewer's window, not shown yet. */
  static getWindow(title: string, source?: KeloPdfSource, file?: Blob, owner?: KeloWindow): KeloWindow {
    const viewer = new KeloPdfViewer();
    Object.assign(viewer, { windowTitle: title, source, file });
    return createDialogWindow(viewer, owner, true);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(filePdf, '1.25rem');
  }

  getTitle(): string {
    return this.windowTitle;
  }

  getMinSize(): KeloSize {
    return { width: '20rem', height: '27rem' };
  }

  getMaxSize(): undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '80rem', height: '50rem' };
  }

  /** Settles once the document is open and its first page drawn, or has failed (the viewer says why). */
  whenOpened(): Promise<void> {
    this.opened ??= this.open();
    return this.opened;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    void this.whenOpened();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    // Activation takes a window out and back in at once: only a viewer that stays out lets its document go.
    queueMicrotask(() => {
      if (this.isConnected) return;
      this.renderTask?.cancel();
      void this.document?.loadingTask.destroy();
      this.document = undefined;
    });
  }

  private async open(): Promise<void> {
    this.loading = true;
    try {
      const data = await this.readSource();
      const pdfjs = await loadPdfLibrary();
      this.document = await openDocument(pdfjs, data);
      this.pageCount = this.document.numPages;
      this.pageNumber = 1;
      this.loading = false;
      await this.drawPage();
    } catch (error) {
      logger.error('the document could not be shown', error);
      this.error = error instanceof Error && error.message ? error.message : String(error);
    } finally {
      this.loading = false;
    }
  }

  /** The document's bytes: the local file read, the address fetched, or the data given. */
  private async readSource(): Promise<Uint8Array> {
    if (this.file) {
      if (this.file.size === 0) throw new KeloPdfError(translate('THE_FILE_IS_EMPTY'));
      try {
        return new Uint8Array(await this.file.arrayBuffer());
      } catch {
        throw new KeloPdfError(translate('ERROR_READING_THE_PDF_FILE'));
      }
    }
    const source = this.source;
    if (typeof source === 'string') {
      const answer = await KeloFile.fetch(source);
      if (!answer.ok) throw new KeloPdfError(refusalText(answer.status, await answer.text().catch(() => '')));
      return new Uint8Array(await (await answer.blob()).arrayBuffer());
    }
    // the library takes the bytes over: a copy keeps the caller's own
    const bytes = source instanceof ArrayBuffer ? new Uint8Array(source.slice(0)) : source?.slice();
    if (!bytes?.length) throw new KeloPdfError(translate('THE_FILE_IS_EMPTY'));
    return bytes;
  }

  /** Draws the current page at the zoom, sharp on dense screens; a newer draw cancels an older one. */
  private async drawPage(): Promise<void> {
    const document = this.document;
    await this.updateComplete;
    const canvas = this.renderRoot.querySelector('canvas');
    if (!document || !canvas) return;
    const page = await document.getPage(this.pageNumber);
    const viewport = page.getViewport({ scale: this.zoom });
    const density = window.devicePixelRatio || 1;
    this.renderTask?.cancel();
    canvas.width = Math.floor(viewport.width * density);
    canvas.height = Math.floor(viewport.height * density);
    canvas.style.width = `${Math.floor(viewport.width)}px`;
    canvas.style.height = `${Math.floor(viewport.height)}px`;
    const task = page.render({
      canvas,
      viewport,
      transform: density === 1 ? undefined : [density, 0, 0, density, 0, 0],
      annotationMode: (await loadPdfLibrary()).AnnotationMode.DISABLE,
    });
    this.renderTask = task;
    try {
      await task.promise;
    } catch (error) {
      if ((error as Error | undefined)?.name !== 'RenderingCancelledException') throw error;
    }
  }

  private go(page: number): void {
    this.pageNumber = page;
    void this.drawPage();
  }

  private zoomBy(step: number): void {
    if (step < 0 && this.zoom <= SMALLEST_ZOOM) return;
    this.zoom += step;
    void this.drawPage();
  }

  protected override render() {
    const open = this.pageCount > 0;
    return html`<div class="bar">
        <kelo-button
          class="previous"
          aria-label=${translate('PREVIOUS_PAGE')}
          ?disabled=${!open || this.pageNumber <= 1}
          @click=${() => this.go(this.pageNumber - 1)}
          >⏪</kelo-button
        >
        <span class="page"
          >${translate('PAGE')} ${open ? this.pageNumber : 0} ${translate('OF')} ${this.pageCount}</span
        >
        <kelo-button
          class="next"
          aria-label=${translate('NEXT_PAGE')}
          ?disabled=${!open || this.pageNumber >= this.pageCount}
          @click=${() => this.go(this.pageNumber + 1)}
          >⏩</kelo-button
        >
        <kelo-button class="zoom-out" ?disabled=${!open} @click=${() => this.zoomBy(-ZOOM_STEP)}
          >➖ ${translate('ZOOM')}</kelo-button
        >
        <kelo-button class="zoom-in" ?disabled=${!open} @click=${() => this.zoomBy(ZOOM_STEP)}
          >➕ ${translate('ZOOM')}</kelo-button
        >
      </div>
      <div class="frame">${this.renderFrame()}</div>`;
  }

  private renderFrame() {
    if (this.error) {
      return html`<span class="status error" role="alert">${translate('ERROR_X', this.error)}</span>`;
    }
    if (this.loading) return html`<span class="status">${translate('LOADING_PDF')}</span>`;
    return html`<canvas></canvas>`;
  }
}

/**
 * Opens the bytes as a document with everything that could run code switched off. A document that asks
 * for a password, or that is no PDF, is refused with words the user can read.
 */
async function openDocument(pdfjs: KeloPdfLibrary, data: Uint8Array): Promise<PDFDocumentProxy> {
  const task = pdfjs.getDocument({ data, enableXfa: false, stopAtErrors: false });
  try {
    return await task.promise;
  } catch (error) {
    const name = (error as Error | undefined)?.name;
    if (name === 'PasswordException') {
      throw new KeloPdfError(translate('THE_PDF_IS_PASSWORD_PROTECTED'));
    }
    if (name === 'InvalidPDFException') throw new KeloPdfError(translate('THE_FILE_IS_NOT_A_VALID_PDF'));
    throw error;
  }
}

defineElement('kelo-pdf_viewer', KeloPdfViewer);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-pdf_viewer': KeloPdfViewer;
  }
}
