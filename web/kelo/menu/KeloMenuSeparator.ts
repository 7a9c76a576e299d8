import { css, LitElement } from 'lit';

/** A line between groups of menu items; each kind of menu defines it under its own element name. */
export class KeloMenuSeparator extends LitElement {
  static override styles = css`
    :host {
      display: block;
      height: 1px;
      margin: 0.25rem 0.5rem;
      background: var(--kelo-controlBorder);
    }
  `;
}
