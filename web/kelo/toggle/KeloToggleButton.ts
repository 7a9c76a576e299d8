import { css } from 'lit';
import { KeloButton } from '../button/KeloButton';
import { defineElement } from '../element/defineElement';

/** A button that stays pressed: a click flips `active` and fires "kelo-change" {active}. */
export class KeloToggleButton extends KeloButton {
  static override properties = {
    ...KeloButton.properties,
    active: { type: Boolean, reflect: true },
  };

  static override styles = [
    KeloButton.styles,
    css`
      :host([active]) {
        color: var(--kelo-text);
        background: var(--kelo-selectedItemBackground);
        border-color: var(--kelo-selectedItemBorder);
      }
      :host([active]:hover) {
        background: var(--kelo-itemBackgroundActive);
      }
    `,
  ];

  active = false;
  /** Any value the owner keeps with the button. */
  tag: unknown;

  constructor() {
    super();
    this.addEventListener('click', () => {
      this.active = !this.active;
      this.dispatchEvent(new CustomEvent('kelo-change', { detail: { active: this.active } }));
    });
  }

  protected override updated(changed: Map<string, unknown>): void {
    super.updated(changed);
    if (changed.has('active')) this.setAttribute('aria-pressed', String(this.active));
  }
}

defineElement('kelo-toggle_button', KeloToggleButton);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-toggle_button': KeloToggleButton;
  }
}
