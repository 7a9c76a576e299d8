import { css, html, LitElement, type PropertyValues } from 'lit';
import { defineElement } from '../element/defineElement';
import { linkedElement } from '../element/linkedElement';
import { KeloTooltipMixin } from '../tooltip/KeloTooltipMixin';

/**
 * The two texts of a switch, `off` and `on`, the one matching `state` highlighted; a click focuses and
 * clicks the linked switch, so it acts as the switch's label. Without `fit` it takes the room it is
 * given; with it, only what its texts need.
 */
export class KeloSwitchState extends KeloTooltipMixin(LitElement) {
  static override properties = {
    on: { type: String },
    off: { type: String },
    state: { type: Boolean, reflect: true },
    disabled: { type: Boolean, reflect: true },
    fit: { type: Boolean, reflect: true },
    for: { type: String },
    bind: { attribute: false },
  };

  static override styles = css`
    :host {
      display: inline-flex;
      flex: 1;
      align-items: center;
      gap: 0.5rem;
      min-width: 0;
      cursor: pointer;
      user-select: none;
      color: var(--kelo-textSecondary);
    }
    :host([fit]) {
      flex: none;
    }
    :host([disabled]) {
      cursor: default;
      color: var(--kelo-textDisabled);
    }
    span {
      white-space: nowrap;
      overflow: hidden;
      text-overflow: ellipsis;
    }
    span[active] {
      color: var(--kelo-text);
      font-weight: 600;
    }
    :host([disabled]) span[active] {
      color: var(--kelo-textDisabled);
    }
  `;

  on = '';
  off = '';
  state = false;
  disabled = false;
  fit = false;
  for = '';
  bind: HTMLElement | undefined;

  /** A text alone is shown as both states' text. */
  constructor(text?: string) {
    super();
    if (text) this.on = this.off = text;
    this.addEventListener('click', () => this.activateLinked());
  }

  protected override willUpdate(changed: PropertyValues): void {
    super.willUpdate(changed);
  }

  protected override render() {
    if (this.on === this.off) return html`<span active>${this.on}</span>`;
    return html`<span ?active=${!this.state}>${this.off}</span><span ?active=${this.state}>${this.on}</span>`;
  }

  private activateLinked(): void {
    const linked = linkedElement(this, this.bind, this.for);
    if (this.disabled || !linked || linked.contains(this)) return;
    linked.focus();
    linked.click();
  }
}

defineElement('kelo-switch_state', KeloSwitchState);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-switch_state': KeloSwitchState;
  }
}
