import { css, LitElement } from 'lit';
import { defineElement } from '../element/defineElement';

/** A vertical line as tall as an icon. */
export class KeloIconBarSeparator extends LitElement {
  static override styles = css`
    :host {
      display: block;
      align-self: center;
      width: 1px;
      height: 1.25rem;
      margin: 0 0.25rem;
      background: var(--kelo-controlBorder);
    }
  `;
}

defineElement('kelo-icon_bar_separator', KeloIconBarSeparator);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-icon_bar_separator': KeloIconBarSeparator;
  }
}
