import { css, LitElement, type CSSResultGroup } from 'lit';
import { KeloTooltipMixin } from '../tooltip/KeloTooltipMixin';
import { keloFillingTextStyles } from './keloInnerFieldStyles';
import { safeNumber, validateNumber } from './keloNumberText';
import './KeloInputText';
import type { KeloInputText } from './KeloInputText';

/**
 * What the number and the time boxes share: a text box inside, right-aligned, and a value validated by
 * `min`, `max` and `step` that may be the blank value (shown as an empty box).
 */
export abstract class KeloNumericInput extends KeloTooltipMixin(LitElement) {
  static override shadowRootOptions: ShadowRootInit = {
    ...LitElement.shadowRootOptions,
    delegatesFocus: true,
  };

  static override properties = {
    value: { type: Number },
    min: { type: Number },
    max: { type: Number },
    step: { type: Number },
    blanckValue: { type: Number, attribute: 'blanck-value' },
    placeholder: { type: String },
    highlightNegatives: { type: Boolean, attribute: 'highlight-negatives' },
    highlightColor: { type: String, attribute: 'highlight-color' },
    disabled: { type: Boolean, reflect: true },
    readOnly: { type: Boolean, reflect: true, attribute: 'readonly' },
  };

  static override styles: CSSResultGroup = [
    keloFillingTextStyles,
    css`
      :host {
        display: inline-flex;
        vertical-align: middle;
        align-items: stretch;
        min-width: 0;
        --kelo-input-text-align: end;
        --kelo-input-placeholder-justify: flex-end;
      }
      kelo-input_text::part(frame) {
        min-height: 2rem;
      }
    `,
  ];

  value = 0;
  min: number | undefined;
  max: number | undefined;
  step: number | undefined;
  blanckValue: number | undefined;
  placeholder = '';
  highlightNegatives = false;
  highlightColor = '';
  disabled = false;
  readOnly = false;

  getInput(): KeloInputText | null {
    return this.renderRoot?.querySelector('kelo-input_text') ?? null;
  }

  override focus(options?: FocusOptions): void {
    const input = this.getInput();
    if (input) input.focus(options);
    else void this.updateComplete.then(() => this.getInput()?.focus(options));
  }

  /** Clamped to `max` and `min`, rounded to the step; the blank value and unreadable numbers stay blank. */
  validate(value: number): number {
    if (this.blanckValue !== undefined && value === this.blanckValue) return value;
    const number = safeNumber(value, this.blanckValue ?? 0);
    if (number === this.blanckValue) return number;
    return validateNumber(number, this.min, this.max, this.step) || 0;
  }

  /** The colour of a negative value with `highlightNegatives` (red by default); nothing otherwise. */
  protected negativeColor(value: number): string | undefined {
    if (!this.highlightNegatives || !(this.validate(value) < 0)) return undefined;
    return this.highlightColor || 'var(--kelo-invalidValue, red)';
  }
}
