import { css } from 'lit';
import { defineElement } from '../element/defineElement';
import type { KeloIconSource } from '../icon/KeloIcon';
import { KeloPanelPage } from './KeloPanelPage';

/** A page of a book: its panel, its header's `name` and `icon`; shown while `selected`. */
export class KeloBookPage extends KeloPanelPage {
  static override properties = {
    name: { type: String, reflect: true },
    icon: { attribute: false },
    index: { type: Number },
    selected: { type: Boolean, reflect: true },
  };

  static override styles = css`
    :host {
      display: none;
    }
    :host([selected]) {
      display: flex;
      flex-direction: column;
      flex: 1;
      min-height: 0;
      overflow: auto;
    }
  `;

  name = '';
  icon: KeloIconSource;
  /** Its place in the book (set by the book). */
  index = -1;
  selected = false;
}

defineElement('kelo-book_page', KeloBookPage);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-book_page': KeloBookPage;
  }
}
