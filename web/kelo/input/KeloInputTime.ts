import { css, html, type PropertyValues } from 'lit';
import { live } from 'lit/directives/live.js';
import { styleMap } from 'lit/directives/style-map.js';
import { defineElement } from '../element/defineElement';
import { KeloFormat } from '../util/KeloFormat';
import { KeloNumericInput } from './KeloNumericInput';

/** Keys that pass as they are; every other key without Ctrl or Meta is refused. */
const PASSING_KEYS = new Set([':', 'Backspace', 'Delete', 'ArrowLeft', 'ArrowRight', 'Tab', 'Home', 'End']);
/** Typed in place of the colon. */
const COLON_KEYS = new Set(['.', ',', ';']);
const HOUR = 60;

/**
 * A time box: a number of minutes shown as hours and minutes ("1:30" for 90). Arrow keys and the wheel
 * add or take away an hour with the caret in the hours, else a minute. Enter and leaving the box commit
 * the text, and "kelo-change" {value} follows every change of the value after the first render.
 */
export class KeloInputTime extends KeloNumericInput {
  static override properties = {
    ...KeloNumericInput.properties,
    fixexSize: { type: Boolean, attribute: 'fixex-size', reflect: true },
  };

  static override styles = [
    KeloNumericInput.styles,
    css`
      :host {
        width: 6em;
      }
      :host([fixex-size]) {
        flex: none;
        width: 5em;
      }
    `,
  ];

  override step: number | undefined = 1;
  fixexSize = false;

  constructor() {
    super();
    this.addEventListener('wheel', this.onWheel, { passive: false });
  }

  /** Empty for the blank value, else "-", the hours, ":" and two digits of minutes. */
  formatToText(minutes: number): string {
    const value = this.validate(minutes);
    return KeloFormat.formatTime(value, false, this.blanckValue);
  }

  /**
   * Reads "h:mm", "h" or ":mm", optionally after "-"; a missing part is 0. An empty or unreadable text is
   * the blank value (or 0). The result is validated.
   */
  parseTime(text: string): number {
    const empty = this.blanckValue ?? 0;
    const trimmed = (text ?? '').trim();
    if (!trimmed) return empty;
    const negative = trimmed.startsWith('-');
    const parts = (negative ? trimmed.slice(1) : trimmed).split(':');
    if (parts.length > 2 || parts.some((part) => !/^\d*$/.test(part))) return empty;
    const [hours, minutes = ''] = parts.map((part) => (part === '' ? 0 : Number(part)));
    const total = HOUR * Number(hours) + Number(minutes);
    return this.validate(negative && total !== 0 ? -total : total);
  }

  /** Commits the text of the box: the value read from it, shown formatted. */
  updateValueFromInput(): void {
    const input = this.getInput();
    if (!input) return;
    this.value = this.parseTime(input.value);
    input.value = this.formatToText(this.value);
  }

  incrementTime(minutes = 1): void {
    this.addMinutes(minutes);
  }

  decrementTime(minutes = 1): void {
    this.addMinutes(-minutes);
  }

  protected override updated(changed: PropertyValues): void {
    // The first render only shows the starting value; changes after it are told.
    if (!changed.has('value') || changed.get('value') === undefined) return;
    if (this.validate(this.value) !== this.validate(changed.get('value') as number)) {
      this.dispatchEvent(new CustomEvent('kelo-change', { detail: { value: this.value } }));
    }
  }

  protected override render() {
    const color = this.negativeColor(this.value);
    return html`<kelo-input_text
      style=${styleMap({ '--kelo-input-color': color })}
      .value=${live(this.formatToText(this.value))}
      .placeholder=${this.placeholder}
      ?disabled=${this.disabled}
      ?readonly=${this.readOnly}
      @keydown=${this.onKeyDown}
      @focusout=${() => this.updateValueFromInput()}
    ></kelo-input_text>`;
  }

  private addMinutes(minutes: number): void {
    const input = this.getInput();
    const base = input ? this.parseTime(input.value) : this.validate(this.value);
    this.value = this.validate((base === this.blanckValue ? 0 : base) + minutes);
    if (input) input.value = this.formatToText(this.value);
  }

  /** Whether the caret is in the hours: at or before the colon (anywhere when there is none). */
  private caretInHours(): boolean {
    const input = this.getInput();
    if (!input) return true;
    const colon = input.value.indexOf(':');
    return colon < 0 || input.selectionStart <= colon;
  }

  /** An hour or a minute up or down, the changed part selected again. */
  private arrow(direction: 1 | -1): void {
    const hours = this.caretInHours();
    this.addMinutes(direction * (hours ? HOUR : 1));
    const input = this.getInput();
    if (!input) return;
    const text = input.value;
    const colon = text.indexOf(':');
    if (colon < 0) return;
    if (hours) input.setSelectionRange(text.startsWith('-') ? 1 : 0, colon);
    else input.setSelectionRange(colon + 1, text.length);
  }

  private readonly onKeyDown = (event: KeyboardEvent) => {
    if (this.disabled || this.readOnly) return;
    const key = event.key;
    if (key === 'Enter') {
      this.updateValueFromInput();
    } else if (key === 'ArrowUp' || key === 'ArrowDown') {
      event.preventDefault();
      this.arrow(key === 'ArrowUp' ? 1 : -1);
    } else if (COLON_KEYS.has(key)) {
      event.preventDefault();
      this.insertColon();
    } else if (!PASSING_KEYS.has(key) && !/^\d$/.test(key) && !event.ctrlKey && !event.metaKey) {
      event.preventDefault();
    }
  };

  private insertColon(): void {
    const input = this.getInput();
    if (!input) return;
    if (document.execCommand('insertText', false, ':')) return;
    const { selectionStart: start, selectionEnd: end } = input;
    input.value = `${input.value.slice(0, start)}:${input.value.slice(end)}`;
    input.setSelectionRange(start + 1, start + 1);
  }

  private readonly onWheel = (event: WheelEvent) => {
    if (this.disabled || this.readOnly || event.deltaY === 0) return;
    event.preventDefault();
    this.arrow(event.deltaY < 0 ? 1 : -1);
  };
}

defineElement('kelo-input_time', KeloInputTime);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-input_time': KeloInputTime;
  }
}
