import { css, html, LitElement, nothing } from 'lit';
import { translate } from '../i18n/KeloI18n';
import type { KeloIcon } from '../icon/KeloIcon';
import { KeloShortcut } from '../shortcut/KeloShortcut';
import { KeloTextCase, KeloTextCaseMode } from '../text/KeloTextCase';
import { KELO_MENU_BAR_CLOSE_SUBMENU, KELO_MENU_BAR_RESET } from './keloMenuBarEvents';
import { KeloMenuBarSeparator } from './KeloMenuBarSeparator';
import { defineElement } from '../element/defineElement';

export type KeloMenuBarCallback = (event: Event | undefined, item: KeloMenuBarItem) => void;

export type KeloMenuBarEntry = KeloMenuBarItem | KeloMenuBarSeparator;

/**
 * An item of a menu bar: on the bar itself (text and icon) or in a drop-down (icon column, text, the
 * shortcut's label and an arrow when it has sub-items).
 */
export class KeloMenuBarItem extends LitElement {
  static override properties = {
    text: { type: String },
    icon: { attribute: false },
    items: { attribute: false },
    callback: { attribute: false },
    disabled: { type: Boolean, reflect: true },
    shortcut: { attribute: false },
    shortcutRegistered: { type: Boolean },
    isChild: { type: Boolean, reflect: true, attribute: 'is-child' },
    selected: { type: Boolean, reflect: true },
    highlighted: { type: Boolean, reflect: true },
    open: { type: Boolean, reflect: true },
    showIcon: { type: Boolean, reflect: true, attribute: 'show-icon' },
  };

  static override styles = css`
    :host {
      display: flex;
      align-items: center;
      gap: 0.375rem;
      height: 100%;
      padding: 0 0.75rem;
      white-space: nowrap;
      user-select: none;
      cursor: default;
      border-radius: 0.25rem;
    }
    :host([selected]),
    :host(:not([is-child]):not([disabled]):hover) {
      background: var(--kelo-itemBackgroundActive);
    }
    :host([is-child]) {
      height: auto;
      min-height: 1.875rem;
      padding: 0 0.5rem;
    }
    :host([is-child][highlighted]),
    :host([is-child][open]) {
      background: var(--kelo-itemBackgroundHover);
    }
    :host([disabled]) {
      color: var(--kelo-textDisabled);
    }
    .icon {
      display: none;
      width: 1.25rem;
      justify-content: center;
    }
    :host([show-icon]) .icon,
    :host(:not([is-child])) .icon.has {
      display: inline-flex;
    }
    .text {
      flex: 1;
    }
    .shortcut {
      margin-left: 1.5rem;
      color: var(--kelo-textSecondary);
    }
    .arrow {
      width: 0.75rem;
      text-align: right;
      color: var(--kelo-textSecondary);
    }
  `;

  text = '';
  icon: KeloIcon | undefined;
  items: KeloMenuBarEntry[] = [];
  callback: KeloMenuBarCallback | undefined;
  disabled = false;
  shortcut: KeloShortcut | undefined;
  shortcutRegistered = true;
  isChild = false;
  selected = false;
  highlighted = false;
  open = false;
  showIcon = false;

  constructor(
    text = '',
    icon?: KeloIcon,
    callback?: KeloMenuBarCallback,
    items: KeloMenuBarEntry[] = [],
    disabled = false,
  ) {
    super();
    this.text = text;
    this.icon = icon;
    this.callback = callback;
    this.items = items;
    this.disabled = disabled;
  }

  /** "TEXT_CASE" with one item per case, a separator and the cycle with its shortcut. */
  static createTextCaseItem(
    shortcut: string | KeloShortcut = KeloTextCase.DEFAULT_SHORTCUT,
  ): KeloMenuBarItem {
    const modes: [string, KeloTextCaseMode][] = [
      ['TEXT_CASE_SENTENCE', KeloTextCaseMode.SENTENCE],
      ['TEXT_CASE_LOWER', KeloTextCaseMode.LOWER],
      ['TEXT_CASE_UPPER', KeloTextCaseMode.UPPER],
      ['TEXT_CASE_TITLE', KeloTextCaseMode.TITLE],
    ];
    const cycle = new KeloMenuBarItem(translate('TEXT_CASE_CYCLE'), undefined, () => KeloTextCase.cycle());
    cycle.setShortcut(shortcut);
    return new KeloMenuBarItem(translate('TEXT_CASE'), undefined, undefined, [
      ...modes.map(
        ([key, mode]) => new KeloMenuBarItem(translate(key), undefined, () => KeloTextCase.apply(mode)),
      ),
      new KeloMenuBarSeparator(),
      cycle,
    ]);
  }

  get hasItems(): boolean {
    return this.items.length > 0;
  }

  /** With `register` the bar dispatches the shortcut; otherwise it is only shown. */
  setShortcut(shortcut: string | KeloShortcut | null | undefined, register = true): this {
    this.shortcut = shortcut ? KeloShortcut.from(shortcut) : undefined;
    this.shortcutRegistered = register;
    if (this.shortcut && register && this.shortcut.isBrowserReserved) {
      console.warn(
        `KeloMenuBarItem '${this.text}': the shortcut ${this.shortcut.toLabel()} is reserved by the browser and will never reach the page`,
      );
    }
    return this;
  }

  /** Resets the menu bar and runs the callback, unless the item is disabled or has none. */
  execute(event?: Event): void {
    if (this.disabled || !this.callback) return;
    window.dispatchEvent(new Event(KELO_MENU_BAR_RESET));
    this.callback(event, this);
  }

  /** Closes the drop-down opened from this item, and those below it. */
  closeSubmenu(): void {
    window.dispatchEvent(new CustomEvent(KELO_MENU_BAR_CLOSE_SUBMENU, { detail: this }));
  }

  protected override willUpdate(): void {
    this.setAttribute('role', 'menuitem');
    this.setAttribute('aria-disabled', String(this.disabled));
    if (this.hasItems) this.setAttribute('aria-haspopup', 'menu');
  }

  protected override render() {
    const icon = html`<span class="icon ${this.icon ? 'has' : ''}">${this.icon ?? nothing}</span>`;
    if (!this.isChild) return html`${icon}<span class="text">${this.text}</span>`;
    return html`${icon}<span class="text">${this.text}</span>
      ${this.shortcut ? html`<span class="shortcut">${this.shortcut.toLabel()}</span>` : nothing}
      <span class="arrow">${this.hasItems ? '›' : ''}</span>`;
  }
}

defineElement('kelo-menu_bar_item', KeloMenuBarItem);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-menu_bar_item': KeloMenuBarItem;
  }
}
