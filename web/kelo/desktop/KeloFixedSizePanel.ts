import { LitElement } from 'lit';
import type { KeloSize } from './KeloSize';

/** A panel whose window keeps one size: its smallest and largest sizes are its default one. */
export abstract class KeloFixedSizePanel extends LitElement {
  abstract getDefaultSize(): KeloSize;

  getMinSize(): KeloSize {
    return this.getDefaultSize();
  }

  getMaxSize(): KeloSize {
    return this.getDefaultSize();
  }
}
