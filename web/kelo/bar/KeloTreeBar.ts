import { html, LitElement } from 'lit';
import { keloCrumbStyles } from './keloCrumbStyles';
import { defineElement } from '../element/defineElement';

/** An item of a tree: its name and its parent (none for the root). */
export interface KeloTreeBarItem {
  name: string;
  parentItem?: KeloTreeBarItem | null;
}

/**
 * The chain from the top-most item below the root down to the current item, one button each; a click
 * dispatches "kelo-change" with that item.
 */
export class KeloTreeBar extends LitElement {
  static override styles = keloCrumbStyles;

  private currentItem: KeloTreeBarItem | undefined;

  setCurrentItem(item: KeloTreeBarItem | undefined): void {
    this.currentItem = item;
    this.requestUpdate();
  }

  getCurrentItem(): KeloTreeBarItem | undefined {
    return this.currentItem;
  }

  /** The chain shown for the item; the root (the item without parent) is left out. */
  getItemsGerarchy(item: KeloTreeBarItem | undefined): KeloTreeBarItem[] {
    const chain: KeloTreeBarItem[] = [];
    const seen = new Set<KeloTreeBarItem>();
    for (let current = item; current?.parentItem && !seen.has(current); current = current.parentItem) {
      seen.add(current);
      chain.unshift(current);
    }
    return chain;
  }

  protected override render() {
    const chain = this.getItemsGerarchy(this.currentItem);
    return chain.map(
      (item, index) =>
        html`<button
            class="crumb"
            @click=${() => this.dispatchEvent(new CustomEvent('kelo-change', { detail: item }))}
          >
            ${item.name}</button
          ><span class="separator ${index === chain.length - 1 ? 'last' : ''}">&gt;</span>`,
    );
  }
}

defineElement('kelo-tree_bar', KeloTreeBar);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-tree_bar': KeloTreeBar;
  }
}
