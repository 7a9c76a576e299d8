import { KeloMenuSeparator } from './KeloMenuSeparator';
import { defineElement } from '../element/defineElement';

/** A line between groups of drop-down items. */
export class KeloMenuBarSeparator extends KeloMenuSeparator {}

defineElement('kelo-menu_bar_separator', KeloMenuBarSeparator);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-menu_bar_separator': KeloMenuBarSeparator;
  }
}
