import { css, html } from 'lit';
import { defineElement } from '../element/defineElement';
import { KeloButton } from './KeloButton';

export type KeloChevronDirection = 'right' | 'left' | 'up' | 'down';

/** The turn of the corner drawn by two borders, and the shift that centres what is seen of it. */
const TURN: Record<KeloChevronDirection, string> = {
  right: 'translateX(-20%) rotate(-45deg)',
  down: 'translateY(-20%) rotate(45deg)',
  left: 'translateX(20%) rotate(135deg)',
  up: 'translateY(20%) rotate(-135deg)',
};

/** A small button holding a chevron drawn by style, pointing in its `direction`. */
export class KeloChevronButton extends KeloButton {
  static override properties = {
    ...KeloButton.properties,
    direction: { type: String, reflect: true },
  };

  static override styles = [
    KeloButton.styles,
    css`
      :host {
        min-height: 0;
        width: 1.5rem;
        height: 1.5rem;
        padding: 0;
        border-color: transparent;
        background: transparent;
        box-shadow: none;
      }
      .chevron {
        width: 0.45rem;
        height: 0.45rem;
        border-right: 2px solid currentColor;
        border-bottom: 2px solid currentColor;
        transition: transform var(--kelo-transitionDuration, 0.15s);
      }
    `,
  ];

  direction: KeloChevronDirection = 'right';

  protected override render() {
    const turn = TURN[this.direction] ?? TURN.right;
    return html`<span class="chevron" style="transform: ${turn}"></span>`;
  }
}

defineElement('kelo-chevron_button', KeloChevronButton);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-chevron_button': KeloChevronButton;
  }
}
