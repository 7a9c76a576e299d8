import { css, html, LitElement, nothing } from 'lit';
import type { KeloIcon } from '../icon/KeloIcon';
import { KeloShortcut } from '../shortcut/KeloShortcut';
import { KeloTooltip } from '../tooltip/KeloTooltip';
import type { KeloTooltipContent } from '../tooltip/KeloTooltipBox';
import type { KeloContextMenuSeparator } from './KeloContextMenuSeparator';
import { defineElement } from '../element/defineElement';

export type KeloContextMenuCallback = (event: MouseEvent, item: KeloContextMenuItem) => void;

export type KeloContextMenuEntry = KeloContextMenuItem | KeloContextMenuSeparator;

/**
 * An entry of a context menu: icon, text, the shortcut's label (shown only) and an arrow when it has
 * sub-items. Without callback and sub-items it is inert. A text of one or two hyphens draws a line.
 */
export class KeloContextMenuItem extends LitElement {
  static override properties = {
    text: { type: String },
    icon: { attribute: false },
    items: { attribute: false },
    callback: { attribute: false },
    header: { type: Boolean, reflect: true },
    tooltip: { attribute: false },
    shortcut: { attribute: false },
    showIcon: { type: Boolean, attribute: 'show-icon', reflect: true },
    inertItem: { type: Boolean, reflect: true, attribute: 'inert-item' },
    separator: { type: Boolean, reflect: true },
    open: { type: Boolean, reflect: true },
  };

  static override styles = css`
    :host {
      display: flex;
      align-items: center;
      gap: 0.5rem;
      min-height: 1.875rem;
      padding: 0 0.5rem;
      border-radius: 0.25rem;
      cursor: pointer;
      white-space: nowrap;
      user-select: none;
    }
    :host(:not([inert-item]):hover),
    :host([open]) {
      background: var(--kelo-itemBackgroundHover);
    }
    :host([inert-item]) {
      cursor: default;
    }
    :host([header]) {
      font-weight: 600;
      border-bottom: 1px solid var(--kelo-controlBorder);
      border-radius: 0;
      margin-bottom: 0.25rem;
    }
    :host([separator]) {
      min-height: 0;
      height: 1px;
      margin: 0.25rem 0.5rem;
      padding: 0;
      background: var(--kelo-controlBorder);
      cursor: default;
    }
    .icon {
      display: none;
      width: 1.25rem;
      justify-content: center;
    }
    :host([show-icon]) .icon,
    :host([header]) .icon {
      display: inline-flex;
    }
    .text {
      flex: 1;
    }
    .shortcut {
      margin-left: 1.5rem;
      color: var(--kelo-textSecondary);
      text-align: right;
    }
    .arrow {
      width: 0.75rem;
      text-align: right;
      color: var(--kelo-textSecondary);
    }
  `;

  text = '';
  icon: KeloIcon | undefined;
  items: KeloContextMenuEntry[] = [];
  callback: KeloContextMenuCallback | undefined;
  /** Any value for the caller. */
  tag: unknown;
  header = false;
  tooltip: KeloTooltipContent;
  shortcut: KeloShortcut | undefined;
  /** Set by the menu when any of its items has an icon. */
  showIcon = false;
  inertItem = false;
  separator = false;
  open = false;
  private readonly tooltipController = new KeloTooltip(this);

  constructor(
    text = '',
    icon?: KeloIcon,
    items: KeloContextMenuEntry[] = [],
    callback?: KeloContextMenuCallback,
    tag?: unknown,
  ) {
    super();
    this.text = text;
    this.icon = icon;
    this.items = items;
    this.callback = callback;
    this.tag = tag;
  }

  get isSeparator(): boolean {
    return this.text === '-' || this.text === '--';
  }

  get hasItems(): boolean {
    return this.items.length > 0;
  }

  setTooltip(content: KeloTooltipContent): this {
    this.tooltip = content;
    return this;
  }

  /** The shortcut is only shown; whoever offers the action registers it. */
  setShortcut(shortcut: string | KeloShortcut | null | undefined): this {
    this.shortcut = shortcut ? KeloShortcut.from(shortcut) : undefined;
    return this;
  }

  protected override willUpdate(changed: Map<string, unknown>): void {
    this.separator = this.isSeparator;
    this.inertItem = this.separator || (!this.callback && !this.hasItems);
    if (changed.has('tooltip')) this.tooltipController.setTooltip(this.tooltip);
    this.setAttribute('role', this.separator ? 'separator' : 'menuitem');
  }

  protected override render() {
    if (this.separator) return nothing;
    return html`<span class="icon">${this.icon ?? nothing}</span>
      <span class="text">${this.text}</span>
      ${this.shortcut ? html`<span class="shortcut">${this.shortcut.toLabel()}</span>` : nothing}
      <span class="arrow">${this.hasItems ? '›' : ''}</span>`;
  }
}

defineElement('kelo-context_menu_item', KeloContextMenuItem);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-context_menu_item': KeloContextMenuItem;
  }
}
