import { KeloMenuSeparator } from './KeloMenuSeparator';
import { defineElement } from '../element/defineElement';

/** A line between groups of items. */
export class KeloContextMenuSeparator extends KeloMenuSeparator {}

defineElement('kelo-context_menu_separator', KeloContextMenuSeparator);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-context_menu_separator': KeloContextMenuSeparator;
  }
}
