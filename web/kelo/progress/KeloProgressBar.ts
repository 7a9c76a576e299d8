import { css, html, LitElement } from 'lit';
import { defineElement } from '../element/defineElement';

function clampPercent(value: number): number {
  return Number.isFinite(value) ? Math.min(100, Math.max(0, value)) : 0;
}

/** A horizontal bar filled to `value` percent (0–100). */
export class KeloProgressBar extends LitElement {
  static override properties = {
    value: { type: Number },
    disabled: { type: Boolean, reflect: true },
  };

  static override styles = css`
    :host {
      display: block;
      height: 0.5rem;
      border-radius: 0.25rem;
      overflow: hidden;
      background: var(--kelo-progressbarbackground);
    }
    :host([disabled]) {
      opacity: 0.4;
    }
    .fill {
      height: 100%;
      background: var(--kelo-progressbarcolor);
      transition: width var(--kelo-transitionDuration, 0.15s);
    }
  `;

  value = 0;
  disabled = false;

  setPercent(percent: number): void {
    this.value = clampPercent(percent);
  }

  /** 100 × value ÷ total; 0 when the total is 0 or less. */
  setValue(value: number, total: number): void {
    this.setPercent(total > 0 ? (100 * value) / total : 0);
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.setAttribute('role', 'progressbar');
  }

  protected override willUpdate(): void {
    this.value = clampPercent(this.value);
    this.setAttribute('aria-valuenow', String(Math.round(this.value)));
  }

  protected override render() {
    return html`<div class="fill" style="width: ${this.value}%"></div>`;
  }
}

defineElement('kelo-progress_bar', KeloProgressBar);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-progress_bar': KeloProgressBar;
  }
}
