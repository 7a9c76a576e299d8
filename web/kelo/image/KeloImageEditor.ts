import { css, html, LitElement, nothing } from 'lit';
import { defineElement } from '../element/defineElement';
import { KeloResizeController } from '../element/KeloResizeController';
import { translate } from '../i18n/KeloI18n';
import { grabHandle, initialHandles, moveHandle } from './keloCropHandles';
import {
  context2d,
  createCanvas,
  cropOutput,
  encodeCanvas,
  renderEdited,
  resultMime,
  sourceSize,
  type KeloImageSource,
} from './keloImageCanvas';
import { decodeImageFile, KeloImageError } from './keloImageDecode';
import { KELO_NO_EDITS, type KeloImageEdits } from './keloImagePixels';
import { resizeImageFile } from './keloImageResize';
import { KeloCropMode, type KeloPoint } from './KeloImageTypes';

/** Side taken for an element that has no size yet. */
const UNSIZED_SIDE = 640;
const HANDLE_RADIUS = 5;

/**
 * A canvas editor of one image: it turns, brightens, contrasts and greys a reduced copy that fits the
 * element (the preview), lets the user place a rectangular or four-corner crop on it, and makes the result
 * from the full-resolution image through the same steps.
 */
export class KeloImageEditor extends LitElement {
  static override properties = {
    fineRotate: { type: Boolean },
    loading: { state: true },
    error: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      align-items: center;
      justify-content: center;
      position: relative;
      min-width: 0;
      min-height: 0;
      overflow: hidden;
    }
    canvas {
      display: block;
      max-width: 100%;
      max-height: 100%;
      touch-action: none;
    }
    canvas.cropping {
      cursor: crosshair;
    }
    .status {
      color: var(--kelo-textSecondary);
    }
    .status.error {
      color: var(--kelo-errorText, #c62828);
    }
  `;

  /** Sizes the original or its preview are resized with; static so that callers need no element. */
  static resizeImageFile = resizeImageFile;

  src: string | Blob | undefined;
  mime = '';
  originalImage: KeloImageSource | undefined;
  baseEditedImage: HTMLCanvasElement | undefined;
  editedImage: HTMLCanvasElement | undefined;
  cropMode: KeloCropMode | undefined;
  cropPoints: KeloPoint[] = [];
  gradosGiro = 0;
  brillo = 0;
  contraste = 0;
  aplicarEscalaGrises = false;
  fineRotate = false;
  protected loading = false;
  protected error = '';
  private grabbed = -1;
  private loadCount = 0;

  constructor() {
    super();
    new KeloResizeController(this, () => this.rebuildBase());
  }

  private get canvas(): HTMLCanvasElement | null {
    return this.renderRoot?.querySelector('canvas') ?? null;
  }

  private get edits(): KeloImageEdits {
    return {
      gradosGiro: this.gradosGiro,
      brillo: this.brillo,
      contraste: this.contraste,
      escalaGrises: this.aplicarEscalaGrises,
    };
  }

  /**
   * Loads an image: a file is checked and decoded off the page's thread; an address is loaded as an image
   * element without credentials. Rejects with the reason when it cannot be shown (the element says it).
   */
  async loadImage(source: string | Blob, mime = ''): Promise<void> {
    const load = ++this.loadCount;
    this.src = source;
    this.mime = mime || (source instanceof Blob ? source.type : '');
    this.loading = true;
    this.error = '';
    try {
      const image =
        typeof source === 'string' ? await loadImageElement(source) : (await decodeImageFile(source)).image;
      if (load !== this.loadCount) return;
      this.releaseOriginal();
      this.originalImage = image;
      this.removeCrop();
      this.rebuildBase();
    } catch (error) {
      if (load === this.loadCount) this.error = error instanceof Error ? error.message : String(error);
      throw error;
    } finally {
      if (load === this.loadCount) this.loading = false;
    }
  }

  setCropMode(mode: KeloCropMode | undefined): void {
    this.cropMode = mode;
    const preview = this.editedImage;
    this.cropPoints = mode && preview ? initialHandles(mode, preview.width, preview.height) : [];
    this.draw();
  }

  setEscalaGrises(on: boolean): void {
    this.aplicarEscalaGrises = on;
    this.rebuildPreview();
  }

  applyBrillo(value: number): void {
    this.brillo = value;
    this.rebuildPreview();
  }

  getBrillo(): number {
    return this.brillo;
  }

  applyContraste(value: number): void {
    this.contraste = value;
    this.rebuildPreview();
  }

  getContraste(): number {
    return this.contraste;
  }

  /** Turns the image (any number of degrees, kept as 0 to 359); the crop goes, since the preview changes shape. */
  applyGiro(degrees: number): void {
    this.removeCrop();
    this.gradosGiro = (((degrees + 360) % 360) + 360) % 360;
    this.rebuildPreview();
  }

  getGiro(): number {
    return this.gradosGiro;
  }

  resetEdits(): void {
    Object.assign(this, {
      aplicarEscalaGrises: KELO_NO_EDITS.escalaGrises,
      brillo: KELO_NO_EDITS.brillo,
      contraste: KELO_NO_EDITS.contraste,
      gradosGiro: KELO_NO_EDITS.gradosGiro,
    });
    this.removeCrop();
    this.rebuildPreview();
  }

  getMime(): string {
    return this.mime;
  }

  /** The edited, cropped image at full resolution, or nothing while no image is loaded. */
  async aplicarResultadoBlob(): Promise<Blob | undefined> {
    const original = this.originalImage;
    const preview = this.editedImage;
    if (!original || !preview) return undefined;
    const { width, height } = sourceSize(original);
    const output = renderEdited(original, width, height, this.edits);
    const result = cropOutput(output, preview, this.cropMode, this.cropPoints);
    const name = typeof this.src === 'string' ? this.src : this.src instanceof File ? this.src.name : '';
    return encodeCanvas(result, resultMime(this.mime, name));
  }

  async aplicarResultadoFile(name: string): Promise<File | undefined> {
    const blob = await this.aplicarResultadoBlob();
    return blob && new File([blob], name, { type: blob.type });
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.grabbed = -1;
  }

  private releaseOriginal(): void {
    if (this.originalImage instanceof ImageBitmap) this.originalImage.close();
    this.originalImage = undefined;
  }

  private removeCrop(): void {
    this.cropMode = undefined;
    this.cropPoints = [];
  }

  /** The reduced copy that fits the element, and the preview from it; the crop keeps its place. */
  private rebuildBase(): void {
    const original = this.originalImage;
    if (!original) return;
    const { width, height } = sourceSize(original);
    const scale = Math.min(
      (this.clientWidth || UNSIZED_SIDE) / width,
      (this.clientHeight || UNSIZED_SIDE) / height,
    );
    const base = createCanvas(width * scale, height * scale);
    const context = context2d(base);
    context.imageSmoothingQuality = 'high';
    context.drawImage(original, 0, 0, base.width, base.height);
    const before = this.editedImage;
    this.baseEditedImage = base;
    this.rebuildPreview();
    const after = this.editedImage;
    if (before && after && this.cropPoints.length > 0) {
      const sx = after.width / before.width;
      const sy = after.height / before.height;
      this.cropPoints = this.cropPoints.map((p) => ({ x: p.x * sx, y: p.y * sy }));
      this.draw();
    }
  }

  private rebuildPreview(): void {
    const base = this.baseEditedImage;
    if (!base) return;
    this.editedImage = renderEdited(base, base.width, base.height, this.edits);
    this.requestUpdate();
    void this.updateComplete.then(() => this.draw());
  }

  protected override updated(): void {
    this.draw();
  }

  /** The preview, the thirds grid while turning finely, and the crop's shade and handles. */
  private draw(): void {
    const canvas = this.canvas;
    const preview = this.editedImage;
    if (!canvas || !preview) return;
    if (canvas.width !== preview.width || canvas.height !== preview.height) {
      canvas.width = preview.width;
      canvas.height = preview.height;
    }
    const context = context2d(canvas);
    const { width, height } = canvas;
    context.clearRect(0, 0, width, height);
    context.drawImage(preview, 0, 0);
    if (this.fineRotate) drawThirds(context, width, height);
    if (this.cropMode && this.cropPoints.length > 0)
      drawCrop(context, this.cropMode, this.cropPoints, width, height);
    canvas.classList.toggle('cropping', !!this.cropMode);
  }

  /** A pointer position in preview pixels. */
  private toPreview(event: PointerEvent): KeloPoint {
    const canvas = this.canvas!;
    const box = canvas.getBoundingClientRect();
    return {
      x: ((event.clientX - box.left) * canvas.width) / (box.width || 1),
      y: ((event.clientY - box.top) * canvas.height) / (box.height || 1),
    };
  }

  private readonly onPointerDown = (event: PointerEvent) => {
    if (!this.cropMode || event.button !== 0) return;
    this.grabbed = grabHandle(this.cropPoints, this.toPreview(event));
    if (this.grabbed >= 0) event.preventDefault();
  };

  private readonly onPointerMove = (event: PointerEvent) => {
    const preview = this.editedImage;
    if (this.grabbed < 0 || !this.cropMode || !preview) return;
    this.cropPoints = moveHandle(
      this.cropMode,
      this.cropPoints,
      this.grabbed,
      this.toPreview(event),
      preview,
    );
    this.draw();
  };

  private readonly onPointerEnd = () => {
    this.grabbed = -1;
  };

  protected override render() {
    if (this.loading) return html`<span class="status">${translate('LOADING_IMAGE')}</span>`;
    if (this.error) return html`<span class="status error" role="alert">${this.error}</span>`;
    if (!this.editedImage) return nothing;
    return html`<canvas
      @pointerdown=${this.onPointerDown}
      @pointermove=${this.onPointerMove}
      @pointerup=${this.onPointerEnd}
      @pointerleave=${this.onPointerEnd}
      @pointercancel=${this.onPointerEnd}
    ></canvas>`;
  }
}

/** An image from an address, fetched without credentials and decoded before it is drawn. */
async function loadImageElement(url: string): Promise<HTMLImageElement> {
  const image = new Image();
  image.crossOrigin = 'anonymous';
  image.src = url;
  try {
    await image.decode();
  } catch {
    throw new KeloImageError(translate('COULD_NOT_LOAD_THE_IMAGE'));
  }
  return image;
}

function drawThirds(context: CanvasRenderingContext2D, width: number, height: number): void {
  context.save();
  context.strokeStyle = 'rgba(255, 255, 255, 0.6)';
  context.setLineDash([5, 5]);
  context.lineWidth = 1;
  context.beginPath();
  for (const third of [1, 2]) {
    context.moveTo((width * third) / 3, 0);
    context.lineTo((width * third) / 3, height);
    context.moveTo(0, (height * third) / 3);
    context.lineTo(width, (height * third) / 3);
  }
  context.stroke();
  context.restore();
}

function drawCrop(
  context: CanvasRenderingContext2D,
  mode: KeloCropMode,
  points: readonly KeloPoint[],
  width: number,
  height: number,
): void {
  context.save();
  context.beginPath();
  context.rect(0, 0, width, height);
  if (mode === KeloCropMode.RECT) {
    const [a, b] = points;
    context.rect(Math.min(a.x, b.x), Math.min(a.y, b.y), Math.abs(b.x - a.x), Math.abs(b.y - a.y));
  } else {
    context.moveTo(points[0].x, points[0].y);
    for (const p of points.slice(1)) context.lineTo(p.x, p.y);
    context.closePath();
  }
  context.fillStyle = 'rgba(0, 0, 0, 0.5)';
  context.fill('evenodd');
  for (const p of points) {
    context.beginPath();
    context.arc(p.x, p.y, HANDLE_RADIUS, 0, Math.PI * 2);
    context.fillStyle = '#fff';
    context.fill();
    context.strokeStyle = '#000';
    context.lineWidth = 1;
    context.stroke();
  }
  context.restore();
}

defineElement('kelo-image_editor', KeloImageEditor);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-image_editor': KeloImageEditor;
  }
}
