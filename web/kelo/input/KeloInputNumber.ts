import { css, html, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { live } from 'lit/directives/live.js';
import { styleMap } from 'lit/directives/style-map.js';
import { defineElement } from '../element/defineElement';
import { linkedElement } from '../element/linkedElement';
import { KeloFormat } from '../util/KeloFormat';
import { KeloNumber } from '../util/KeloNumber';
import type { KeloNumberOptions } from '../util/KeloNumberOptions';
import { KeloString } from '../util/KeloString';
import { cleanNumberText, parseNumberText, plainNumber } from './keloNumberText';
import { KeloNumericInput } from './KeloNumericInput';

const OPTION_NAMES = [
  'step',
  'fixedDecimals',
  'showThousandsSeparator',
  'blanckValue',
  'accountingNotation',
  'max',
  'min',
  'highlightNegatives',
  'highlightColor',
] as const;

/**
 * A number box. At rest it shows the value formatted (`formatNum` of `KeloString`); focused, the plain
 * number to edit, all of it selected. Only digits, "-" and the decimal separator can be typed. Enter and
 * leaving the box commit the text, and "kelo-change" {value} follows a commit that changed the value.
 */
export class KeloInputNumber extends KeloNumericInput {
  static override properties = {
    ...KeloNumericInput.properties,
    fixedDecimals: { type: Boolean, attribute: 'fixed-decimals' },
    showThousandsSeparator: { type: Boolean, attribute: 'show-thousands-separator' },
    accountingNotation: { type: Boolean, attribute: 'accounting-notation' },
    disabledBackgroud: { type: Boolean, attribute: 'disabled-backgroud', reflect: true },
    borderNone: { type: Boolean, attribute: 'border-none', reflect: true },
    for: { type: String },
    bind: { attribute: false },
    editing: { state: true },
  };

  static override styles = [
    KeloNumericInput.styles,
    css`
      :host {
        gap: 0.125rem;
        width: 8em;
      }
      :host([border-none]) kelo-input_text::part(frame) {
        border-color: transparent;
        box-shadow: none;
      }
      :host(:not([disabled-backgroud])) kelo-input_text::part(frame) {
        background-color: var(--kelo-controlBackground);
      }
    `,
  ];

  fixedDecimals = false;
  showThousandsSeparator = false;
  accountingNotation = false;
  /** Disabled and read-only boxes take the read-only background; off, they keep the normal one. */
  disabledBackgroud = true;
  borderNone = false;
  for = '';
  bind: HTMLElement | undefined;
  protected editing = false;

  constructor() {
    super();
    this.addEventListener('click', () => {
      const linked = linkedElement(this, this.bind, this.for);
      if (linked && !linked.contains(this)) linked.click();
    });
  }

  /** Takes every option present in the record. */
  setNumberOptions(options: KeloNumberOptions): void {
    const target = this as unknown as Record<string, unknown>;
    for (const name of OPTION_NAMES) if (options[name] !== undefined) target[name] = options[name];
  }

  /** The text shown at rest: empty for the blank value, else the formatted number. */
  formatToText(value: number): string {
    const number = this.validate(value);
    if (number === this.blanckValue) return '';
    return KeloString.formatNum(number, {
      step: this.step,
      fixedDecimals: this.fixedDecimals,
      showThousandsSeparator: this.showThousandsSeparator,
      blanckValue: this.blanckValue,
      accountingNotation: this.accountingNotation,
    });
  }

  /** A typed text as a number (not yet validated); an empty text is the blank value, or 0. */
  parseNumber(text: string): number {
    const empty = this.blanckValue ?? 0;
    if (!text || !text.trim()) return empty;
    const decimal = KeloNumber.countDecimalPlaces(this.step || 1) > 0;
    return parseNumberText(
      text,
      decimal,
      KeloFormat.getThousandsSeparator(),
      KeloFormat.getDecimalsSeparator(),
      empty,
    );
  }

  /** Shows the plain number, all of it selected, in the normal colour. */
  enterEditMode(): void {
    this.editing = true;
    const input = this.getInput();
    if (!input) return;
    input.value = this.plainText(this.value);
    input.selectAll();
  }

  /** Commits the typed text and shows the formatted value. */
  exitEditMode(): void {
    this.commit();
    this.editing = false;
    const input = this.getInput();
    if (input) input.value = this.formatToText(this.value);
  }

  protected plainText(value: number): string {
    if (value === this.blanckValue) return '';
    return plainNumber(this.validate(value), KeloFormat.getDecimalsSeparator());
  }

  /** Reads the typed text into `value`; "kelo-change" when it changed. */
  protected commit(): void {
    const input = this.getInput();
    if (!input) return;
    const before = this.value;
    const text = input.value;
    const next = !text.trim() ? (this.blanckValue ?? 0) : this.validate(this.parseNumber(text));
    this.value = next;
    if (next !== before && !(Number.isNaN(next) && Number.isNaN(before))) {
      this.dispatchEvent(new CustomEvent('kelo-change', { detail: { value: next } }));
    }
  }

  /** Content after the box (the up and down buttons). */
  protected renderAfter(): TemplateResult | typeof nothing {
    return nothing;
  }

  protected override willUpdate(changed: PropertyValues): void {
    super.willUpdate(changed);
    const input = this.getInput();
    if (!input || !changed.has('value')) return;
    if (!this.editing) return;
    // Code changed the value while the user edits: the typed text stays when it already says it.
    if (this.validate(this.parseNumber(input.value)) !== this.validate(this.value)) {
      input.value = this.plainText(this.value);
    }
  }

  protected override render() {
    const color = this.editing ? undefined : this.negativeColor(this.value);
    return html`<kelo-input_text
        style=${styleMap({ '--kelo-input-color': color })}
        .value=${live(this.editing ? (this.getInput()?.value ?? '') : this.formatToText(this.value))}
        .placeholder=${this.placeholder}
        ?disabled=${this.disabled}
        ?readonly=${this.readOnly}
        @focusin=${this.onFocusIn}
        @focusout=${this.onFocusOut}
        @keydown=${this.onKeyDown}
        @input=${this.onInput}
      ></kelo-input_text>
      ${this.renderAfter()}`;
  }

  private readonly onFocusIn = () => {
    if (!this.editing) this.enterEditMode();
  };

  private readonly onFocusOut = () => {
    if (this.editing) this.exitEditMode();
  };

  private readonly onKeyDown = (event: KeyboardEvent) => {
    if (event.key === 'Enter') {
      this.commit();
      this.enterEditMode();
      return;
    }
    if (event.ctrlKey || event.metaKey || event.altKey || event.key.length > 1) return;
    const accepted = (event.key >= '0' && event.key <= '9') || event.key === '-';
    if (!accepted && event.key !== KeloFormat.getDecimalsSeparator()) event.preventDefault();
  };

  private readonly onInput = () => {
    const input = this.getInput();
    if (!input) return;
    const clean = cleanNumberText(input.value, KeloFormat.getDecimalsSeparator());
    if (clean === input.value) return;
    input.value = clean;
    input.setSelectionRange(clean.length, clean.length);
  };
}

defineElement('kelo-input_number', KeloInputNumber);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-input_number': KeloInputNumber;
  }
}
