import { css, html } from 'lit';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import { KeloInputNumber } from './KeloInputNumber';

/** A held button repeats its change after this delay, at this interval (milliseconds). */
const REPEAT_DELAY_MS = 350;
const REPEAT_INTERVAL_MS = 65;

/**
 * A number box with a button that adds one step ("▲") and one that takes one away ("▼"), repeating while
 * held. The buttons change `value` directly and fire no event: owners read `value` when they save.
 */
export class KeloInputNumberUpDown extends KeloInputNumber {
  static override styles = [
    ...KeloInputNumber.styles,
    css`
      .buttons {
        display: flex;
        flex-direction: column;
        flex: none;
        gap: 1px;
      }
      button {
        flex: 1;
        min-height: 0;
        width: 1.5rem;
        margin: 0;
        padding: 0;
        font-size: 0.625rem;
        line-height: 1;
        color: var(--kelo-buttonText);
        background: var(--kelo-buttonBackground);
        border: 1px solid var(--kelo-buttonBorder);
        border-radius: 0.25rem;
        cursor: pointer;
      }
      button:hover:not(:disabled) {
        background: var(--kelo-buttonBackgroundHover);
      }
      button:active:not(:disabled) {
        background: var(--kelo-buttonBackgroundActive);
      }
      button:disabled {
        opacity: 0.5;
        cursor: default;
      }
    `,
  ];

  private delay: ReturnType<typeof setTimeout> | undefined;
  private repeat: ReturnType<typeof setInterval> | undefined;

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.stopRepeat();
  }

  protected override renderAfter() {
    const blocked = this.disabled || this.readOnly;
    const button = (direction: 1 | -1, glyph: string, label: string) =>
      html`<button
        type="button"
        tabindex="-1"
        aria-label=${label}
        ?disabled=${blocked}
        @pointerdown=${(event: PointerEvent) => this.press(event, direction)}
        @pointerup=${this.stopRepeat}
        @pointerleave=${this.stopRepeat}
        @pointercancel=${this.stopRepeat}
        @mousedown=${(event: MouseEvent) => event.preventDefault()}
      >
        ${glyph}
      </button>`;
    return html`<span class="buttons">
      ${button(1, '▲', translate('INCREASE'))} ${button(-1, '▼', translate('DECREASE'))}
    </span>`;
  }

  private press(event: PointerEvent, direction: 1 | -1): void {
    if (this.disabled || this.readOnly || event.button !== 0) return;
    event.preventDefault();
    this.stopRepeat();
    this.change(direction);
    this.delay = setTimeout(() => {
      this.repeat = setInterval(() => this.change(direction), REPEAT_INTERVAL_MS);
    }, REPEAT_DELAY_MS);
  }

  /** One step up or down from what the box shows, clamped and rounded; the box takes the focus. */
  private change(direction: 1 | -1): void {
    const step = typeof this.step === 'number' && this.step && !Number.isNaN(this.step) ? this.step : 1;
    const input = this.getInput();
    const base =
      this.editing && input ? this.validate(this.parseNumber(input.value)) : this.validate(this.value);
    this.value = this.validate((base === this.blanckValue ? 0 : base) + direction * step);
    input?.focus({ preventScroll: true });
  }

  private readonly stopRepeat = () => {
    clearTimeout(this.delay);
    clearInterval(this.repeat);
    this.delay = this.repeat = undefined;
  };
}

defineElement('kelo-input_number_up_down', KeloInputNumberUpDown);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-input_number_up_down': KeloInputNumberUpDown;
  }
}
