import { css, html, LitElement, type PropertyValues } from 'lit';
import { defineElement } from '../element/defineElement';
import { KeloResizeController } from '../element/KeloResizeController';
import { beginPointerDrag } from '../element/keloPointerDrag';
import { KeloCss } from '../util/KeloCss';
import { handleOffset, sliderValue, valueAtOffset, type KeloSliderRange } from './keloSliderMath';

const HANDLE_REM = 0.5;

/**
 * A slider: a 0.5rem handle dragged along a bar (top to bottom when `vertical`). "kelo-value_change"
 * {value} follows every new value while dragging and from the wheel; "kelo-change" {value} the end of a
 * drag that left the value different from where it began.
 */
export class KeloSlider extends LitElement {
  static override properties = {
    min: { type: Number },
    max: { type: Number },
    step: { type: Number },
    vertical: { type: Boolean, reflect: true },
    value: { type: Number },
    dragging: { type: Boolean, reflect: true },
  };

  static override styles = css`
    :host {
      display: inline-block;
      position: relative;
      vertical-align: middle;
      width: 10rem;
      height: 1.25rem;
      touch-action: none;
    }
    :host([vertical]) {
      width: 1.25rem;
      height: 10rem;
    }
    .bar {
      position: absolute;
      left: 0;
      right: 0;
      top: 50%;
      height: 0.25rem;
      transform: translateY(-50%);
      border-radius: 0.125rem;
      background: var(--kelo-controlBorder);
    }
    :host([vertical]) .bar {
      top: 0;
      bottom: 0;
      left: 50%;
      width: 0.25rem;
      height: auto;
      transform: translateX(-50%);
    }
    .fill {
      position: absolute;
      left: 0;
      top: 0;
      bottom: 0;
      border-radius: inherit;
      background: var(--kelo-switch-activeColor, var(--kelo-selectedItemBorder));
    }
    :host([vertical]) .fill {
      right: 0;
      bottom: auto;
    }
    .handle {
      position: absolute;
      top: 0;
      bottom: 0;
      width: ${HANDLE_REM}rem;
      box-sizing: border-box;
      border-radius: 0.25rem;
      background: var(--kelo-controlBackground);
      border: 1px solid var(--kelo-buttonBorderHover, var(--kelo-controlBorder));
      box-shadow: var(--kelo-buttonShadow);
      cursor: grab;
    }
    :host([vertical]) .handle {
      left: 0;
      right: 0;
      top: auto;
      width: auto;
      height: ${HANDLE_REM}rem;
    }
    :host([dragging]) .handle {
      cursor: grabbing;
      border-color: var(--kelo-selectedItemBorder);
    }
  `;

  min = 0;
  max = 100;
  step = 1;
  vertical = false;
  value: number = Number.NaN;
  protected dragging = false;
  private dragStart: { value: number; pointer: number; offset: number } | undefined;
  private endDrag: (() => void) | undefined;

  constructor() {
    super();
    this.addEventListener('wheel', (event) => this.onWheel(event), { passive: false });
    // The handle's place depends on the bar's length.
    new KeloResizeController(this, () => this.requestUpdate());
  }

  private get range(): KeloSliderRange {
    const min = Number.isFinite(this.min) ? this.min : 0;
    const max = Number.isFinite(this.max) ? Math.max(min, this.max) : Math.max(min, 100);
    return { min, max, step: this.step };
  }

  private length(): number {
    return this.vertical ? this.clientHeight : this.clientWidth;
  }

  protected override willUpdate(changed: PropertyValues): void {
    // A missing or unreadable value is the minimum; every value stays within the range (0 included).
    if (changed.has('value') || changed.has('min') || changed.has('max')) {
      const value = sliderValue(this.value, this.range);
      if (value !== this.value) this.value = value;
    }
  }

  protected override render() {
    const handle = KeloCss.convertRemToPixels(HANDLE_REM);
    const offset = handleOffset(this.value, this.range, this.length(), handle);
    const side = this.vertical ? 'top' : 'left';
    const extent = this.vertical ? 'height' : 'width';
    return html`<div class="bar"><div class="fill" style="${extent}: ${offset + handle / 2}px"></div></div>
      <div
        class="handle"
        part="handle"
        style="${side}: ${offset}px"
        @pointerdown=${this.onPress}
        @pointermove=${this.onMove}
        @pointerup=${this.onRelease}
        @pointercancel=${this.onRelease}
      ></div>`;
  }

  private setValueFromOffset(offset: number): void {
    const handle = KeloCss.convertRemToPixels(HANDLE_REM);
    const value = valueAtOffset(offset, this.range, this.length(), handle);
    if (value === this.value) return;
    this.value = value;
    this.dispatchEvent(new CustomEvent('kelo-value_change', { detail: { value } }));
  }

  private readonly onPress = (event: PointerEvent) => {
    if (event.button !== 0) return;
    event.preventDefault();
    this.endDrag = beginPointerDrag(event.currentTarget as Element, event);
    const pointer = this.vertical ? event.clientY : event.clientX;
    const offset = handleOffset(
      this.value,
      this.range,
      this.length(),
      KeloCss.convertRemToPixels(HANDLE_REM),
    );
    this.dragStart = { value: this.value, pointer, offset };
    this.dragging = true;
  };

  private readonly onMove = (event: PointerEvent) => {
    const start = this.dragStart;
    if (!start) return;
    const pointer = this.vertical ? event.clientY : event.clientX;
    this.setValueFromOffset(start.offset + pointer - start.pointer);
  };

  private readonly onRelease = () => {
    const start = this.dragStart;
    if (!start) return;
    this.dragStart = undefined;
    this.dragging = false;
    this.endDrag?.();
    if (this.value !== start.value) {
      this.dispatchEvent(new CustomEvent('kelo-change', { detail: { value: this.value } }));
    }
  };

  /**
   * A vertical slider moves one step down the bar (towards `max`) for the wheel turned down and up for
   * it turned up; a horizontal one moves towards `max` for a turn up or to the right, else towards `min`.
   */
  private onWheel(event: WheelEvent): void {
    const delta = this.vertical ? event.deltaY : event.deltaX !== 0 ? event.deltaX : -event.deltaY;
    if (delta === 0) return;
    event.preventDefault();
    const step = this.step > 0 ? this.step : 1;
    const value = sliderValue(this.value + Math.sign(delta) * step, this.range);
    if (value === this.value) return;
    this.value = value;
    this.dispatchEvent(new CustomEvent('kelo-value_change', { detail: { value } }));
  }
}

defineElement('kelo-slider', KeloSlider);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-slider': KeloSlider;
  }
}
