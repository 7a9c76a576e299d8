import { css, html, LitElement } from 'lit';
import type { KeloShortcutTarget } from '../shortcut/KeloShortcutDispatcher';
import { itemShortcutTarget, KeloShortcutHost, shortcutsEnabledNow } from '../shortcut/KeloShortcutHost';
import { KeloIconBarItem } from './KeloIconBarItem';
import type { KeloIconBarSeparator } from './KeloIconBarSeparator';
import './KeloIconBarSeparator';
import { defineElement } from '../element/defineElement';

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
    new KeloShortcutHost(this);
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
  }

  canDispatchShortcuts(): boolean {
    return this.isConnected && shortcutsEnabledNow(this.shortcutsEnabled);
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
    return itemShortcutTarget(item, event);
  }

  protected override render() {
    return html`<slot></slot>`;
  }
}

defineElement('kelo-icon_bar', KeloIconBar);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-icon_bar': KeloIconBar;
  }
}
