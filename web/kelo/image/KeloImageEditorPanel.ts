import { css, html, LitElement, nothing } from 'lit';
import { live } from 'lit/directives/live.js';
import '../button/KeloImageButton';
import type { KeloIGeneralPanel } from '../desktop/KeloIGeneralPanel';
import type { KeloSize } from '../desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../dialog/keloDialogWindow';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import { check, close, download, edit, zoomIn, zoomOut } from '../icon/keloGlyphs';
import { KeloIcon } from '../icon/KeloIcon';
import {
  brightness,
  contrast,
  crop,
  grayscale,
  image,
  perspective,
  reset,
  rotateLeft,
  rotateRight,
  turnRight,
} from '../icon/keloIconGlyphs';
import { KeloLogger } from '../logger/KeloLogger';
import { KeloMessageBox } from '../messagebox/KeloMessageBox';
import { KeloMessageResult } from '../messagebox/KeloMessageTypes';
import '../slider/KeloSlider';
import '../toggle/KeloToggleButton';
import type { KeloWindow } from '../window/KeloWindow';
import './KeloImageEditor';
import type { KeloImageEditor } from './KeloImageEditor';
import { checkedImageFile, downloadImage, uploadImage } from './keloImageTransfer';
import {
  KeloCropMode,
  KeloImageEditorMode,
  type KeloImageSizeLimits,
  type KeloImageTarget,
} from './KeloImageTypes';

const logger = new KeloLogger('components.desktop.paneles.auxiliares.KeloImageEditorPanel');

const ZOOM_STEP = 0.1;
/** The edits the slider beside the editor drives, one at a time. */
type SliderTool = 'brillo' | 'contraste' | 'giroFino';
const SLIDER_LABELS: Record<SliderTool, string> = {
  brillo: 'BRIGHTNESS',
  contraste: 'CONTRAST',
  giroFino: 'FINE_ROTATION',
};

/** What a panel is opened with. */
interface KeloImageEditorPanelOptions {
  title: string;
  mode: KeloImageEditorMode;
  uploadTarget?: KeloImageTarget;
  downloadTarget?: KeloImageTarget;
  file?: File;
  proposedName?: string;
  limits?: KeloImageSizeLimits;
}

/**
 * A window that shows an image (a given file, or the one a download target gives), lets the user edit it
 * when the mode allows, and uploads it reduced to the size limits. A successful upload closes the window
 * with OK; a failed one says why and leaves it open.
 */
export class KeloImageEditorPanel extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    mode: { state: true },
    image: { state: true },
    scale: { state: true },
    tool: { state: true },
    sliderValue: { state: true },
    cropMode: { state: true },
    grey: { state: true },
    busy: { state: true },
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
    .area {
      flex: 1;
      min-height: 0;
      display: flex;
      gap: 0.5rem;
    }
    .view {
      flex: 1;
      min-width: 0;
      overflow: auto;
      display: flex;
    }
    .view img {
      margin: auto;
      flex: none;
    }
    kelo-image_editor {
      flex: 1;
      min-width: 0;
    }
    .slider {
      display: flex;
      flex-direction: column;
      align-items: center;
      gap: 0.25rem;
      width: 5rem;
    }
    .slider kelo-slider {
      flex: 1;
    }
    .status {
      margin: auto;
      color: var(--kelo-textSecondary);
    }
    .status.error {
      color: var(--kelo-errorText, #c62828);
    }
    .bar {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.25rem;
    }
    .bar .end {
      margin-left: auto;
    }
    kelo-toggle_button kelo-icon {
      width: 1.25rem;
      height: 1.25rem;
    }
  `;

  owner: KeloWindow | undefined;
  isUnique = false;
  windowTitle = '';
  mode = KeloImageEditorMode.DISPLAY_ONLY;
  uploadTarget: KeloImageTarget | undefined;
  downloadTarget: KeloImageTarget | undefined;
  /** The file the panel was given; accepting without edits uploads it. */
  givenFile: File | undefined;
  proposedName = '';
  limits: KeloImageSizeLimits | undefined;
  /** The image shown: the given file checked, or the downloaded one. */
  protected image: File | undefined;
  protected scale = 1;
  protected tool: SliderTool | undefined;
  protected sliderValue = 0;
  protected cropMode: KeloCropMode | undefined;
  protected grey = false;
  protected busy = false;
  protected error = '';
  private imageUrl = '';
  /** The rotation held when fine rotation was turned on. */
  private fineBase = 0;
  private readonly loaded: Promise<void>;

  constructor(options?: KeloImageEditorPanelOptions) {
    super();
    if (options) {
      Object.assign(this, {
        windowTitle: options.title,
        mode: options.mode,
        uploadTarget: options.uploadTarget,
        downloadTarget: options.downloadTarget,
        givenFile: options.file,
        proposedName: options.proposedName ?? '',
        limits: options.limits,
      });
    }
    this.loaded = this.loadImage();
  }

  /** Resolves to the window's result once it closes: OK after a successful upload. */
  static async show(
    title: string,
    mode: KeloImageEditorMode,
    uploadTarget?: KeloImageTarget,
    downloadTarget?: KeloImageTarget,
    file?: File,
    proposedName?: string,
    limits?: KeloImageSizeLimits,
    owner?: KeloWindow,
  ): Promise<unknown> {
    const window = KeloImageEditorPanel.getWindow(
      title,
      mode,
      uploadTarget,
      downloadTarget,
      file,
      proposedName,
      limits,
      owner,
    );
    return (await showDialogWindow(window)).result;
  }

  /** The panel's window, not shown yet. */
  static getWindow(
    title: string,
    mode: KeloImageEditorMode,
    uploadTarget?: KeloImageTarget,
    downloadTarget?: KeloImageTarget,
    file?: File,
    proposedName?: string,
    limits?: KeloImageSizeLimits,
    owner?: KeloWindow,
  ): KeloWindow {
    const panel = new KeloImageEditorPanel({
      title,
      mode,
      uploadTarget,
      downloadTarget,
      file,
      proposedName,
      limits,
    });
    return createDialogWindow(panel, owner, true);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(image, '1.25rem');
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

  /** Settles once the image has loaded, or failed to (the panel then shows why). */
  whenLoaded(): Promise<void> {
    return this.loaded;
  }

  private get editor(): KeloImageEditor | null {
    return this.renderRoot?.querySelector('kelo-image_editor') ?? null;
  }

  private async loadImage(): Promise<void> {
    try {
      const file = this.givenFile
        ? await checkedImageFile(this.givenFile)
        : this.downloadTarget
          ? await downloadImage(this.downloadTarget, this.proposedName)
          : undefined;
      if (!file) return;
      this.image = file;
      this.imageUrl = URL.createObjectURL(file);
      if (this.mode === KeloImageEditorMode.EDITING) await this.startEditing();
    } catch (error) {
      logger.error('the image could not be loaded', error);
      this.error = messageOf(error);
    }
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    // Activation takes a window out and back in at once: only a panel that stays out lets its image go.
    queueMicrotask(() => {
      if (this.isConnected || !this.imageUrl) return;
      URL.revokeObjectURL(this.imageUrl);
      this.imageUrl = '';
    });
  }

  private zoom(step: number): void {
    this.scale = Math.max(ZOOM_STEP, Math.round((this.scale + step) * 10) / 10);
  }

  private async startEditing(): Promise<void> {
    this.mode = KeloImageEditorMode.EDITING;
    this.resetTools();
    await this.updateComplete;
    const editor = this.editor;
    if (!editor || !this.image) return;
    await editor.loadImage(this.image, this.image.type);
    editor.resetEdits();
  }

  private stopEditing(): void {
    this.resetTools();
    this.mode = KeloImageEditorMode.DISPLAY_EDIT_ENABLE;
  }

  private resetTools(): void {
    this.tool = undefined;
    this.cropMode = undefined;
    this.grey = false;
    this.scale = 1;
  }

  private rotate(quarter: 1 | -1): void {
    const editor = this.editor;
    if (!editor) return;
    this.endFineRotation(editor);
    this.cropMode = undefined;
    editor.applyGiro(Math.round(editor.getGiro() / 90) * 90 + quarter * 90);
  }

  private endFineRotation(editor: KeloImageEditor): void {
    if (this.tool === 'giroFino') this.tool = undefined;
    editor.fineRotate = false;
  }

  /** Turns a slider tool on (showing its current value) or off. */
  private toggleSliderTool(tool: SliderTool, on: boolean): void {
    const editor = this.editor;
    if (!editor) return;
    this.endFineRotation(editor);
    this.tool = on ? tool : undefined;
    if (!on) return;
    if (tool === 'brillo') this.sliderValue = editor.getBrillo();
    else if (tool === 'contraste') this.sliderValue = editor.getContraste();
    else {
      this.sliderValue = 0;
      this.fineBase = editor.getGiro();
      this.cropMode = undefined;
      editor.setCropMode(undefined);
      editor.fineRotate = true;
    }
  }

  private readonly onSlider = (event: CustomEvent<{ value: number }>) => {
    const editor = this.editor;
    const value = event.detail.value;
    if (!editor || !this.tool) return;
    this.sliderValue = value;
    if (this.tool === 'brillo') editor.applyBrillo(value);
    else if (this.tool === 'contraste') editor.applyContraste(value);
    else editor.applyGiro(this.fineBase + value);
  };

  /** Rectangle and perspective crops exclude each other; turning either off removes the crop. */
  private toggleCrop(mode: KeloCropMode, on: boolean): void {
    const editor = this.editor;
    if (!editor) return;
    this.endFineRotation(editor);
    this.cropMode = on ? mode : undefined;
    editor.setCropMode(this.cropMode);
  }

  private toggleGrey(on: boolean): void {
    this.grey = on;
    this.editor?.setEscalaGrises(on);
  }

  private resetAll(): void {
    const editor = this.editor;
    if (!editor) return;
    this.endFineRotation(editor);
    this.resetTools();
    editor.setCropMode(undefined);
    editor.resetEdits();
  }

  /** Accepting: uploads (the edit result while editing, else the given file) or, with nothing to send, closes. */
  private async accept(): Promise<void> {
    if (this.busy) return;
    const target = this.uploadTarget;
    const editing = this.mode === KeloImageEditorMode.EDITING;
    if (!target || !this.image || (!editing && !this.givenFile)) {
      this.owner?.requestClose();
      return;
    }
    this.busy = true;
    try {
      const file = editing ? await this.editor?.aplicarResultadoFile(this.proposedName) : this.image;
      if (!file) return;
      await uploadImage(file, target, this.limits);
      if (this.owner) {
        this.owner.result = KeloMessageResult.OK;
        this.owner.requestClose();
      }
    } catch (error) {
      logger.error('the image could not be uploaded', error);
      await KeloMessageBox.showWarning(
        translate('ATENCION'),
        `${translate('ALGO_SALIO_MAL')}\n${messageOf(error)}`,
        this.owner,
      );
    } finally {
      this.busy = false;
    }
  }

  /** Saves the edit result under the loaded image's name. */
  private async download(): Promise<void> {
    const blob = await this.editor?.aplicarResultadoBlob();
    if (!blob || !this.image) return;
    const url = URL.createObjectURL(blob);
    const link = document.createElement('a');
    link.href = url;
    link.download = this.image.name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(url), 0);
  }

  protected override render() {
    const editing = this.mode === KeloImageEditorMode.EDITING;
    return html`<div class="area">${editing ? this.renderEditor() : this.renderView()}</div>
      <div class="bar">${editing ? this.renderEditingTools() : this.renderDisplayTools()}</div>`;
  }

  private renderView() {
    if (this.error) return html`<span class="status error" role="alert">${this.error}</span>`;
    if (!this.image) return html`<span class="status">${translate('LOADING_IMAGE')}</span>`;
    return html`<div class="view">
      <img
        src=${this.imageUrl}
        alt=${this.image.name}
        style="zoom: ${this.scale}"
        @load=${() => this.requestUpdate()}
      />
    </div>`;
  }

  private renderEditor() {
    const tool = this.tool;
    return html`<kelo-image_editor></kelo-image_editor> ${
        tool
          ? html`<div class="slider">
              <span class="label">${translate(SLIDER_LABELS[tool])}</span>
              <kelo-slider
                vertical
                .min=${-100}
                .max=${100}
                .value=${this.sliderValue}
                @kelo-value_change=${this.onSlider}
              ></kelo-slider>
              <span class="value">${this.sliderValue}</span>
            </div>`
          : nothing
      }`;
  }

  private button(name: string, icon: unknown, tooltip: string, action: () => void, disabled = false) {
    return html`<kelo-image_button
      class=${name}
      .icon=${icon}
      .tooltip=${translate(tooltip)}
      aria-label=${translate(tooltip)}
      ?disabled=${disabled}
      @click=${action}
    ></kelo-image_button>`;
  }

  private toggle(
    name: string,
    icon: unknown,
    tooltip: string,
    active: boolean,
    action: (on: boolean) => void,
  ) {
    return html`<kelo-toggle_button
      class=${name}
      .active=${live(active)}
      .tooltip=${translate(tooltip)}
      aria-label=${translate(tooltip)}
      @kelo-change=${(event: CustomEvent<{ active: boolean }>) => action(event.detail.active)}
      ><kelo-icon .src=${icon}></kelo-icon
    ></kelo-toggle_button>`;
  }

  private renderDisplayTools() {
    const shown = !!this.image;
    return html`${this.button('zoom-in', zoomIn, 'ZOOM_IN', () => this.zoom(ZOOM_STEP), !shown)}
      ${this.button('zoom-out', zoomOut, 'ZOOM_OUT', () => this.zoom(-ZOOM_STEP), !shown)}
      ${
        this.mode === KeloImageEditorMode.DISPLAY_EDIT_ENABLE
          ? this.button('edit', edit, 'EDIT', () => void this.startEditing(), !shown)
          : nothing
      }
      <span class="end"></span>
      ${this.button('accept', check, 'OK', () => void this.accept(), this.busy)}`;
  }

  private renderEditingTools() {
    const tool = this.tool;
    const cropping = this.cropMode;
    return html`${this.button('rotate-left', rotateLeft, 'ROTATE_LEFT', () => this.rotate(-1))}
      ${this.button('rotate-right', rotateRight, 'ROTATE_RIGHT', () => this.rotate(1))}
      ${this.toggle('fine', turnRight, 'FINE_ROTATION', tool === 'giroFino', (on) =>
        this.toggleSliderTool('giroFino', on),
      )}
      ${this.toggle('grey', grayscale, 'GREY_SCALE', this.grey, (on) => this.toggleGrey(on))}
      ${this.toggle('brightness', brightness, 'BRIGHTNESS_ADJUSTMENT', tool === 'brillo', (on) =>
        this.toggleSliderTool('brillo', on),
      )}
      ${this.toggle('contrast', contrast, 'CONTRAST_ADJUSTMENT', tool === 'contraste', (on) =>
        this.toggleSliderTool('contraste', on),
      )}
      ${this.toggle('crop', crop, 'CROP', cropping === KeloCropMode.RECT, (on) =>
        this.toggleCrop(KeloCropMode.RECT, on),
      )}
      ${this.toggle('perspective', perspective, 'PERSPECTIVE', cropping === KeloCropMode.QUAD, (on) =>
        this.toggleCrop(KeloCropMode.QUAD, on),
      )}
      ${this.button('reset', reset, 'RESET_EDITS', () => this.resetAll())}
      <span class="end"></span>
      ${this.button('download', download, 'DOWNLOAD', () => void this.download())}
      ${this.button('cancel', close, 'CANCEL', () => this.stopEditing())}
      ${this.button('accept', check, 'OK', () => void this.accept(), this.busy)}`;
  }
}

function messageOf(error: unknown): string {
  return error instanceof Error && error.message ? error.message : String(error);
}

defineElement('kelo-image_editor_panel', KeloImageEditorPanel);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-image_editor_panel': KeloImageEditorPanel;
  }
}
