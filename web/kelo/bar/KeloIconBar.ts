import { css, html, LitElement } from 'lit';
import { KeloShortcutDispatcher, type KeloShortcutTarget } from '../shortcut/KeloShortcutDispatcher';
import { KeloIconBarItem, type KeloIconBarSeparator } from './KeloIconBarItem';

export type KeloIconBarEntry = KeloIconBarItem | KeloIconBarSeparator;

/** A toolbar of icon buttons; while connected it dispatches its items' registered shortcuts. */
export class KeloIconBar extends LitElement {
  static override styles = css`
    :host {
      display: flex;
      align-items: center;
      gap: 0.125rem;
      padding: 0.125rem;
    }
  `;

  items: KeloIconBarEntry[] = [];
  shortcutsEnabled: boolean | (() => boolean) = true;

  constructor(items: KeloIconBarEntry[] = []) {
    super();
    this.items = items;
  }

  setItems(items: KeloIconBarEntry[]): void {
    this.items = items;
    if (this.isConnected) this.replaceChildren(...items);
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.setAttribute('role', 'toolbar');
    if (this.items.length > 0 && this.items.some((item) => item.parentElement !== this))
      this.replaceChildren(...this.items);
    KeloShortcutDispatcher.register(this);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    KeloShortcutDispatcher.unregister(this);
  }

  canDispatchShortcuts(): boolean {
    const enabled =
      typeof this.shortcutsEnabled === 'function' ? this.shortcutsEnabled() : this.shortcutsEnabled;
    return this.isConnected && enabled;
  }

  /** The first registered shortcut that matches: the items given, then the other child items. */
  findShortcutTarget(event: KeyboardEvent): KeloShortcutTarget | undefined {
    const children = [...this.children].filter((child) => !this.items.includes(child as KeloIconBarEntry));
    const item = [...this.items, ...children].find(
      (candidate): candidate is KeloIconBarItem =>
        candidate instanceof KeloIconBarItem &&
        candidate.shortcutRegistered &&
        !!candidate.shortcut?.matches(event),
    );
    return item && { shortcut: item.shortcut!, disabled: item.disabled, execute: () => item.execute(event) };
  }

  protected override render() {
    return html`<slot></slot>`;
  }
}

if (typeof customElements !== 'undefined' && !customElements.get('kelo-icon_bar')) {
  customElements.define('kelo-icon_bar', KeloIconBar);
}
