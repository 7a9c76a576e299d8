import { css, html, LitElement, nothing, type PropertyValues } from 'lit';
import { KeloErgonomics } from '../device/KeloErgonomics';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import { chat } from '../icon/keloIconGlyphs';
import {
  arrowDown,
  arrowLeft,
  arrowRight,
  arrowUp,
  close,
  windowMaximize,
  windowRestore,
} from '../icon/keloGlyphs';
import { keloTooltip } from '../tooltip/KeloTooltip';
import { KeloCss } from '../util/KeloCss';
import {
  flippedSide,
  flippedVertical,
  isChatWidgetPosition,
  resizedPanel,
  type KeloChatWidgetPosition,
  type KeloResizeHandle,
} from './keloChatWidgetLayout';

const DEFAULT_STORAGE_KEY = 'kelo-chatWidget-position';
const SLIDE_MS = 280;
const SLIDE_CLEANUP_MS = 400;

const HANDLES: Record<string, KeloResizeHandle> = {
  edgeH: { width: false, height: true },
  edgeV: { width: true, height: false },
  corner: { width: true, height: true },
};

/**
 * A floating button in a corner of the window that opens a resizable chat panel holding the slotted
 * content, or a page in a frame when `src` is set. The corner can be swapped to the other side or edge
 * (and remembered in local storage), the panel maximised over the whole window and resized from its free
 * edges.
 */
export class KeloChatWidget extends LitElement {
  static override properties = {
    open: { type: Boolean, reflect: true },
    widgetTitle: { type: String, attribute: 'widget-title' },
    position: { type: String, reflect: true },
    maximized: { type: Boolean, reflect: true },
    noMaximize: { type: Boolean, attribute: 'no-maximize' },
    label: { type: String },
    noHeader: { type: Boolean, attribute: 'no-header' },
    noResize: { type: Boolean, attribute: 'no-resize' },
    rememberPosition: { type: Boolean, attribute: 'remember-position' },
    storageKey: { type: String, attribute: 'storage-key' },
    src: { type: String },
    frameCreated: { state: true },
  };

  static override styles = css`
    :host {
      --offset: var(--kelo-chatWidget-offset, 1.5rem);
      --size: var(--kelo-chatWidget-size, 3.5rem);
      position: fixed;
      z-index: var(--kelo-chatWidget-zIndex, 1000);
      width: var(--size);
      height: var(--size);
      color: var(--kelo-text);
    }
    :host([position$='right']),
    :host(:not([position])) {
      right: var(--offset);
    }
    :host([position$='left']) {
      left: var(--offset);
    }
    :host([position^='bottom']),
    :host(:not([position])) {
      bottom: var(--offset);
    }
    :host([position^='top']) {
      top: var(--offset);
    }
    button {
      font: inherit;
      cursor: pointer;
    }
    .launcher {
      display: flex;
      align-items: center;
      justify-content: center;
      width: var(--size);
      height: var(--size);
      padding: 0;
      border: none;
      border-radius: 50%;
      background: var(--kelo-chatWidget-accent);
      color: var(--kelo-chatWidgetOnAccent);
      box-shadow: var(--kelo-chatWidgetButtonShadow);
    }
    .launcher:hover {
      box-shadow: var(--kelo-chatWidgetButtonShadowHover);
    }
    .launcher svg {
      width: 50%;
      height: 50%;
    }
    .move {
      position: absolute;
      display: flex;
      align-items: center;
      justify-content: center;
      width: 1.5rem;
      height: 1.5rem;
      padding: 0;
      border: 1px solid var(--kelo-controlBorder);
      border-radius: 50%;
      background: var(--kelo-windowBackground1);
      color: var(--kelo-text);
      opacity: 0;
      transition: opacity var(--kelo-transitionDuration, 0.15s);
    }
    :host(:hover) .move,
    .move:focus-visible {
      opacity: 1;
    }
    .move svg {
      width: 0.875rem;
      height: 0.875rem;
    }
    /* Both move buttons stand inside the window from the launcher: beside it and above or below it. */
    :host([position$='right']) .side,
    :host(:not([position])) .side {
      right: calc(100% + 0.25rem);
    }
    :host([position$='left']) .side {
      left: calc(100% + 0.25rem);
    }
    .side {
      top: calc(50% - 0.75rem);
    }
    .vertical {
      left: calc(50% - 0.75rem);
    }
    :host([position^='bottom']) .vertical,
    :host(:not([position])) .vertical {
      bottom: calc(100% + 0.25rem);
    }
    :host([position^='top']) .vertical {
      top: calc(100% + 0.25rem);
    }
    :host([open]) .move {
      display: none;
    }
    .panel {
      position: absolute;
      display: none;
      flex-direction: column;
      width: min(var(--kelo-chatWidget-panelWidth, 24rem), calc(100vw - 2 * var(--offset)));
      height: min(var(--kelo-chatWidget-panelHeight, 32rem), calc(100vh - var(--size) - 3 * var(--offset)));
      box-sizing: border-box;
      background: var(--kelo-windowBackground1);
      border: 1px solid var(--kelo-windowBorder);
      border-radius: var(--kelo-windowBorderRadius, 0.5rem);
      box-shadow: var(--kelo-chatWidgetPanelShadow);
      overflow: hidden;
    }
    :host([open]) .panel {
      display: flex;
    }
    :host([position$='right']) .panel,
    :host(:not([position])) .panel {
      right: 0;
    }
    :host([position$='left']) .panel {
      left: 0;
    }
    :host([position^='bottom']) .panel,
    :host(:not([position])) .panel {
      bottom: calc(var(--size) + var(--offset));
    }
    :host([position^='top']) .panel {
      top: calc(var(--size) + var(--offset));
    }
    :host([maximized]) .panel {
      position: fixed;
      inset: 0;
      width: auto;
      height: auto;
      border-radius: 0;
    }
    :host([maximized]) .launcher {
      visibility: hidden;
    }
    header {
      display: flex;
      align-items: center;
      gap: 0.25rem;
      padding: 0.375rem 0.5rem 0.375rem 0.875rem;
      background: var(--kelo-chatWidget-accent);
      color: var(--kelo-chatWidgetOnAccent);
    }
    .title {
      flex: 1;
      min-width: 0;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
      font-weight: 600;
    }
    header button {
      display: flex;
      align-items: center;
      justify-content: center;
      width: 1.75rem;
      height: 1.75rem;
      padding: 0;
      border: none;
      border-radius: 0.25rem;
      background: transparent;
      color: inherit;
    }
    header button:hover {
      background: var(--kelo-chatWidgetHeaderButtonBackgroundHover);
    }
    header svg {
      width: 1rem;
      height: 1rem;
    }
    .body {
      flex: 1;
      min-height: 0;
      overflow: auto;
    }
    iframe {
      display: block;
      width: 100%;
      height: 100%;
      border: none;
    }
    .handle {
      position: absolute;
      touch-action: none;
    }
    .edgeH {
      left: 0;
      right: 0;
      height: 6px;
      cursor: ns-resize;
    }
    .edgeV {
      top: 0;
      bottom: 0;
      width: 6px;
      cursor: ew-resize;
    }
    .corner {
      width: 12px;
      height: 12px;
    }
    /* The free edges are the ones away from the widget's corner. */
    :host([position^='bottom']) .edgeH,
    :host(:not([position])) .edgeH,
    :host([position^='bottom']) .corner,
    :host(:not([position])) .corner {
      top: 0;
    }
    :host([position^='top']) .edgeH,
    :host([position^='top']) .corner {
      bottom: 0;
    }
    :host([position$='right']) .edgeV,
    :host(:not([position])) .edgeV,
    :host([position$='right']) .corner,
    :host(:not([position])) .corner {
      left: 0;
    }
    :host([position$='left']) .edgeV,
    :host([position$='left']) .corner {
      right: 0;
    }
    :host([position='bottom-right']) .corner,
    :host(:not([position])) .corner,
    :host([position='top-left']) .corner {
      cursor: nwse-resize;
    }
    :host([position='bottom-left']) .corner,
    :host([position='top-right']) .corner {
      cursor: nesw-resize;
    }
    :host([resizing]) .body {
      pointer-events: none;
      user-select: none;
    }
  `;

  open = false;
  widgetTitle = '';
  position: KeloChatWidgetPosition = 'bottom-right';
  maximized = false;
  noMaximize = false;
  label = '';
  noHeader = false;
  noResize = false;
  rememberPosition = false;
  storageKey = '';
  src = '';
  /** The frame exists from the first opening on, and then stays with its page. */
  private frameCreated = false;
  private slideCleanup: (() => void) | undefined;

  toggle(): void {
    this.open = !this.open;
  }

  openPanel(): void {
    this.open = true;
  }

  close(): void {
    this.open = false;
  }

  maximize(): void {
    this.maximized = true;
  }

  restore(): void {
    this.maximized = false;
  }

  toggleMaximize(): void {
    this.maximized = !this.maximized;
  }

  flipSide(): void {
    this.moveTo(flippedSide(this.currentPosition()));
  }

  flipVertical(): void {
    this.moveTo(flippedVertical(this.currentPosition()));
  }

  override connectedCallback(): void {
    super.connectedCallback();
    if (!this.rememberPosition) return;
    const stored = this.readStoredPosition();
    if (stored) this.position = stored;
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.slideCleanup?.();
  }

  private get key(): string {
    return this.storageKey || DEFAULT_STORAGE_KEY;
  }

  private currentPosition(): KeloChatWidgetPosition {
    return isChatWidgetPosition(this.position) ? this.position : 'bottom-right';
  }

  private readStoredPosition(): KeloChatWidgetPosition | undefined {
    try {
      const value = localStorage.getItem(this.key);
      return isChatWidgetPosition(value) ? value : undefined;
    } catch {
      return undefined;
    }
  }

  protected override willUpdate(changed: PropertyValues<this>): void {
    if (changed.has('open') && this.open) this.frameCreated ||= Boolean(this.src);
    if (changed.has('src') && this.open) this.frameCreated ||= Boolean(this.src);
  }

  protected override updated(changed: PropertyValues<this>): void {
    if (changed.has('open') && changed.get('open') !== undefined) {
      this.dispatchEvent(
        new CustomEvent('kelo-chatWidget_toggle', {
          detail: { open: this.open },
          bubbles: true,
          composed: true,
        }),
      );
    }
    if (changed.has('position') && changed.get('position') !== undefined && this.rememberPosition) {
      try {
        localStorage.setItem(this.key, this.currentPosition());
      } catch {
        // A storage that refuses the value leaves the corner unremembered.
      }
    }
  }

  /** Moves to the corner, sliding from the old place unless motion is reduced. */
  private moveTo(position: KeloChatWidgetPosition): void {
    this.slideCleanup?.();
    const before = this.getBoundingClientRect();
    this.position = position;
    if (KeloErgonomics.isMotionReduced()) return;
    // The reflected attribute places the host at once; the slide starts from where it was.
    this.setAttribute('position', position);
    const after = this.getBoundingClientRect();
    const dx = before.left - after.left;
    const dy = before.top - after.top;
    if (!dx && !dy) return;
    this.style.transition = 'none';
    this.style.transform = `translate(${dx}px, ${dy}px)`;
    void this.offsetWidth;
    this.style.transition = `transform ${SLIDE_MS}ms cubic-bezier(0.22, 1, 0.36, 1)`;
    this.style.transform = '';
    const timer = setTimeout(() => this.slideCleanup?.(), SLIDE_CLEANUP_MS);
    const end = () => this.slideCleanup?.();
    this.addEventListener('transitionend', end);
    this.slideCleanup = () => {
      clearTimeout(timer);
      this.removeEventListener('transitionend', end);
      this.style.transition = '';
      this.style.transform = '';
      this.slideCleanup = undefined;
    };
  }

  private startResize(event: PointerEvent, handle: KeloResizeHandle): void {
    if (event.button !== 0) return;
    event.preventDefault();
    const panel = this.renderRoot.querySelector<HTMLElement>('.panel');
    const target = event.currentTarget as HTMLElement;
    if (!panel) return;
    const rect = panel.getBoundingClientRect();
    const start = { width: rect.width, height: rect.height };
    const origin = { x: event.clientX, y: event.clientY };
    target.setPointerCapture(event.pointerId);
    this.setAttribute('resizing', '');
    const move = (e: PointerEvent) => {
      const size = resizedPanel({
        position: this.currentPosition(),
        handle,
        start,
        moved: { x: e.clientX - origin.x, y: e.clientY - origin.y },
        window: { width: window.innerWidth, height: window.innerHeight },
        rem: KeloCss.convertRemToPixels(1),
      });
      this.style.setProperty('--kelo-chatWidget-panelWidth', `${size.width}px`);
      this.style.setProperty('--kelo-chatWidget-panelHeight', `${size.height}px`);
    };
    const end = () => {
      this.removeAttribute('resizing');
      target.removeEventListener('pointermove', move);
      target.removeEventListener('pointerup', end);
      target.removeEventListener('pointercancel', end);
    };
    target.addEventListener('pointermove', move);
    target.addEventListener('pointerup', end);
    target.addEventListener('pointercancel', end);
  }

  private renderMoveButtons() {
    const position = this.currentPosition();
    const sideArrow = position.endsWith('right') ? arrowLeft : arrowRight;
    const edgeArrow = position.startsWith('bottom') ? arrowUp : arrowDown;
    return html`<button
        class="move side"
        aria-label=${translate('MOVE_CHAT_SIDE')}
        ${keloTooltip(translate('MOVE_CHAT_SIDE'))}
        @click=${() => this.flipSide()}
      >
        ${sideArrow}
      </button>
      <button
        class="move vertical"
        aria-label=${translate('MOVE_CHAT_VERTICAL')}
        ${keloTooltip(translate('MOVE_CHAT_VERTICAL'))}
        @click=${() => this.flipVertical()}
      >
        ${edgeArrow}
      </button>`;
  }

  private renderHeader(title: string) {
    if (this.noHeader) return nothing;
    const maximizeKey = this.maximized ? 'RESTORE' : 'MAXIMIZE';
    return html`<header>
      <span class="title">${title}</span>
      ${
        this.noMaximize
          ? nothing
          : html`<button
              class="maximize"
              aria-label=${translate(maximizeKey)}
              ${keloTooltip(translate(maximizeKey))}
              @click=${() => this.toggleMaximize()}
            >
              ${this.maximized ? windowRestore : windowMaximize}
            </button>`
      }
      <button
        class="close"
        aria-label=${translate('CLOSE')}
        ${keloTooltip(translate('CLOSE'))}
        @click=${() => this.close()}
      >
        ${close}
      </button>
    </header>`;
  }

  private renderHandles() {
    if (this.noResize || this.maximized) return nothing;
    return Object.entries(HANDLES).map(
      ([name, handle]) =>
        html`<div
          class="handle ${name}"
          @pointerdown=${(e: PointerEvent) => this.startResize(e, handle)}
        ></div>`,
    );
  }

  protected override render() {
    const title = this.widgetTitle || translate('CHAT_ASSISTANT');
    const label = this.label || translate('OPEN_CHAT');
    const body =
      this.src && this.frameCreated
        ? html`<iframe src=${this.src} title=${title} allow="clipboard-write"></iframe>`
        : html`<slot></slot>`;
    return html`<div class="panel" role="dialog" aria-label=${title}>
        ${this.renderHeader(title)}
        <div class="body">${body}</div>
        ${this.renderHandles()}
      </div>
      ${this.renderMoveButtons()}
      <button
        class="launcher"
        aria-label=${label}
        ${keloTooltip(label)}
        aria-expanded=${this.open ? 'true' : 'false'}
        @click=${() => this.toggle()}
      >
        ${this.open ? close : chat}
      </button>`;
  }
}

defineElement('kelo-chat_widget', KeloChatWidget);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-chat_widget': KeloChatWidget;
  }
}
