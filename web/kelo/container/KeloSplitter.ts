import { css, html, LitElement, type PropertyValues } from 'lit';
import { defineElement } from '../element/defineElement';
import { KeloResizeController } from '../element/KeloResizeController';
import { beginPointerDrag } from '../element/keloPointerDrag';
import { dragHandle } from '../icon/keloGlyphs';
import { KeloCss } from '../util/KeloCss';
import {
  clampPanel1,
  KeloSplitterGrow,
  rememberPanel1,
  resizedPanel1,
  type KeloSplitterMemory,
  type KeloSplitterSizes,
} from './keloSplitterLayout';

export { KeloSplitterGrow } from './keloSplitterLayout';

const SEPARATOR_REM = 0.5;

/**
 * Two slotted panels, "panel1" and "panel2", side by side (stacked when `vertical`) with a separator
 * that can be dragged. How a change of the splitter's size is shared follows `resizeGrow`; the minimums
 * (CSS lengths) hold while dragging and, for the proportional rule, while resizing.
 */
export class KeloSplitter extends LitElement {
  static override properties = {
    vertical: { type: Boolean, reflect: true },
    hidePanel1: { type: Boolean, reflect: true, attribute: 'hide-panel1' },
    hidePanel2: { type: Boolean, reflect: true, attribute: 'hide-panel2' },
    minPanel1: { type: String, attribute: 'min-panel1' },
    minPanel2: { type: String, attribute: 'min-panel2' },
    startSizePanel1: { type: String, attribute: 'start-size-panel1' },
    resizeGrow: { type: String, attribute: 'resize-grow' },
    panel1Size: { state: true },
    dragging: { type: Boolean, reflect: true },
  };

  static override styles = css`
    :host {
      display: block;
      min-width: 0;
      min-height: 0;
    }
    .frame {
      display: flex;
      width: 100%;
      height: 100%;
      min-width: 0;
      min-height: 0;
    }
    :host([vertical]) .frame {
      flex-direction: column;
    }
    .panel {
      position: relative;
      min-width: 0;
      min-height: 0;
      overflow: hidden;
      display: flex;
    }
    .panel ::slotted(*) {
      flex: 1;
      min-width: 0;
      min-height: 0;
    }
    .panel1 {
      flex: none;
    }
    .panel2,
    :host([hide-panel2]) .panel1 {
      flex: 1;
    }
    .panel[hidden],
    .separator[hidden] {
      display: none;
    }
    .separator {
      flex: none;
      display: flex;
      background: linear-gradient(var(--kelo-controlBorder), var(--kelo-controlBorder)) center / 1px 100%
        no-repeat;
      align-items: center;
      justify-content: center;
      width: ${SEPARATOR_REM}rem;
      color: var(--kelo-textSecondary);
      cursor: col-resize;
      touch-action: none;
      user-select: none;
    }
    :host([vertical]) .separator {
      background-size: 100% 1px;
      width: auto;
      height: ${SEPARATOR_REM}rem;
      cursor: row-resize;
    }
    .separator:hover,
    :host([dragging]) .separator {
      background-color: var(--kelo-itemBackgroundHover);
    }
    .grip {
      display: flex;
      width: 0.75rem;
      height: 1.5rem;
      border-radius: 0.125rem;
      background: var(--kelo-windowBackground1, var(--kelo-controlBackground));
    }
    :host([vertical]) .grip {
      transform: rotate(90deg);
    }
    .grip svg {
      width: 100%;
      height: 100%;
    }
  `;

  vertical = false;
  hidePanel1 = false;
  hidePanel2 = false;
  minPanel1 = '';
  minPanel2 = '';
  startSizePanel1 = '';
  resizeGrow: KeloSplitterGrow = KeloSplitterGrow.PROPORTIONAL;
  protected panel1Size = 0;
  protected dragging = false;
  private memory: KeloSplitterMemory | undefined;
  private laidOut = false;
  private drag: { offset: number } | undefined;
  private endDrag: (() => void) | undefined;
  private readonly resizes = new KeloResizeController(this, () => {
    if (!this.drag) this.applyLayout();
  });

  /** Panel 1 takes the size (within the minimums), and the grow rule keeps it from now on. */
  setPanel1Size(size: string): void {
    const sizes = this.sizes();
    this.panel1Size = sizes.total > 0 ? clampPanel1(KeloCss.toPixel(size), sizes) : KeloCss.toPixel(size);
    this.memory = rememberPanel1(this.panel1Size, sizes);
    this.laidOut = sizes.total > 0;
  }

  setResizeGrow(rule: KeloSplitterGrow): void {
    this.resizeGrow = rule;
    if (this.laidOut) this.memory = rememberPanel1(this.panel1Size, this.sizes());
  }

  /** Lays the panels out again: the start size the first time, else the grow rule. */
  applyLayout(): void {
    const sizes = this.sizes();
    if (sizes.total <= 0) return;
    if (!this.laidOut || !this.memory) {
      this.laidOut = true;
      const start = startSize(this.startSizePanel1, sizes.total);
      this.panel1Size = clampPanel1(start, sizes);
      this.memory = rememberPanel1(this.panel1Size, sizes);
      return;
    }
    this.panel1Size = resizedPanel1(this.resizeGrow, this.memory, sizes);
  }

  private get frame(): HTMLElement | null {
    return this.renderRoot?.querySelector('.frame') ?? null;
  }

  private sizes(): KeloSplitterSizes {
    const frame = this.frame;
    const total = frame ? (this.vertical ? frame.clientHeight : frame.clientWidth) : 0;
    return {
      total,
      separator: KeloCss.convertRemToPixels(SEPARATOR_REM),
      min1: this.minPanel1 ? KeloCss.toPixel(this.minPanel1) : 0,
      min2: this.minPanel2 ? KeloCss.toPixel(this.minPanel2) : 0,
    };
  }

  protected override updated(changed: PropertyValues): void {
    if (changed.has('vertical') && changed.get('vertical') !== undefined) {
      // A new orientation starts again from the start size.
      this.memory = undefined;
      this.laidOut = false;
      this.applyLayout();
    }
    const shown = (name: 'hidePanel1' | 'hidePanel2') => changed.get(name) === true && !this[name];
    if (shown('hidePanel1') || shown('hidePanel2')) this.applyLayout();
  }

  protected override firstUpdated(): void {
    this.resizes.observe(this.frame!);
    requestAnimationFrame(() => this.applyLayout());
  }

  protected override render() {
    const extent = this.vertical ? 'height' : 'width';
    const oneHidden = this.hidePanel1 || this.hidePanel2;
    return html`<div class="frame" part="frame">
      <div
        class="panel panel1"
        part="panel1"
        ?hidden=${this.hidePanel1}
        style=${this.hidePanel2 ? '' : `${extent}: ${this.panel1Size}px`}
      >
        <slot name="panel1"></slot>
      </div>
      <div
        class="separator"
        part="separator"
        ?hidden=${oneHidden}
        @pointerdown=${this.onPress}
        @pointermove=${this.onMove}
        @pointerup=${this.onRelease}
        @pointercancel=${this.onRelease}
      >
        <span class="grip">${dragHandle}</span>
      </div>
      <div class="panel panel2" part="panel2" ?hidden=${this.hidePanel2}><slot name="panel2"></slot></div>
    </div>`;
  }

  private pointerAlong(event: PointerEvent): number {
    const box = this.frame!.getBoundingClientRect();
    return this.vertical ? event.clientY - box.top : event.clientX - box.left;
  }

  private readonly onPress = (event: PointerEvent) => {
    if (event.button !== 0) return;
    event.preventDefault();
    this.endDrag = beginPointerDrag(event.currentTarget as Element, event);
    this.drag = { offset: this.pointerAlong(event) - this.panel1Size };
    this.dragging = true;
  };

  private readonly onMove = (event: PointerEvent) => {
    if (!this.drag) return;
    this.panel1Size = clampPanel1(this.pointerAlong(event) - this.drag.offset, this.sizes());
  };

  private readonly onRelease = () => {
    if (!this.drag) return;
    this.drag = undefined;
    this.dragging = false;
    this.endDrag?.();
    this.memory = rememberPanel1(this.panel1Size, this.sizes());
  };
}

/** A length, or a share of the whole ("30%"); half the whole when unset. */
function startSize(size: string, total: number): number {
  const text = size.trim();
  if (text === '') return total / 2;
  return text.endsWith('%') ? (total * (Number(text.slice(0, -1)) || 0)) / 100 : KeloCss.toPixel(text);
}

defineElement('kelo-splitter', KeloSplitter);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-splitter': KeloSplitter;
  }
}
