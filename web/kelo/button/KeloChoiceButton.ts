import { css, html, nothing } from 'lit';
import { defineElement } from '../element/defineElement';
import { KeloIcon } from '../icon/KeloIcon';
import { chevronDown } from '../icon/keloGlyphs';
import { KeloContextMenu } from '../menu/KeloContextMenu';
import '../menu/KeloContextMenuItem';
import { KeloContextMenuItem } from '../menu/KeloContextMenuItem';
import { KeloButton } from './KeloButton';

/**
 * A button with a choice of actions: its slotted context-menu items. It shows the active item (at index
 * `value`) and an arrow; pressing the button runs the active item (or opens the menu when it has no
 * callback), the arrow opens a menu of all items. With `rememberLast` the item chosen from the menu
 * becomes the active one.
 */
export class KeloChoiceButton extends KeloButton {
  static override properties = {
    ...KeloButton.properties,
    hideText: { type: Boolean, attribute: 'hide-text' },
    hideIcon: { type: Boolean, attribute: 'hide-icon' },
    value: { type: Number, reflect: true },
    rememberLast: { type: Boolean, attribute: 'remember-last' },
    iconWidth: { type: String, attribute: 'icon-width' },
    iconHeight: { type: String, attribute: 'icon-height' },
  };

  static override styles = [
    KeloButton.styles,
    css`
      :host {
        padding: 0;
        gap: 0;
        align-items: stretch;
      }
      .main {
        display: inline-flex;
        align-items: center;
        gap: 0.375rem;
        padding: 0.25rem 0.5rem 0.25rem 0.75rem;
      }
      .arrow {
        display: inline-flex;
        align-items: center;
        padding: 0 0.375rem;
        border-left: 1px solid var(--kelo-buttonBorder);
      }
      .arrow svg {
        width: 0.875rem;
        height: 0.875rem;
      }
      .arrow:hover {
        background: var(--kelo-buttonBackgroundActive);
      }
    `,
  ];

  hideText = false;
  hideIcon = false;
  value = 0;
  rememberLast = false;
  iconWidth = '1rem';
  iconHeight = '';
  private menu: KeloContextMenu | undefined;
  private menuWasOpen = false;

  constructor() {
    super();
    this.addEventListener('click', (event) => this.onClick(event));
  }

  /** The items: the context-menu items among the children. */
  get items(): KeloContextMenuItem[] {
    return [...this.children].filter(
      (child): child is KeloContextMenuItem => child instanceof KeloContextMenuItem,
    );
  }

  get activeItem(): KeloContextMenuItem | undefined {
    return this.items[this.value];
  }

  /** Runs the active item's callback with a copy of it; opens the menu when it has none. */
  triggerActiveItem(event?: Event): void {
    const item = this.activeItem;
    if (this.disabled || !item) return;
    if (!item.callback) {
      this.toggleMenu();
      return;
    }
    item.callback(event as MouseEvent, this.cloneElement(item));
  }

  /** Opens the menu with copies of all items, or closes it when it is open. */
  toggleMenu(): void {
    if (this.isMenuOpen()) {
      KeloContextMenu.removeContextMenu();
      return;
    }
    if (this.disabled) return;
    const copies = this.items.map((item, index) => {
      const copy = this.cloneElement(item);
      copy.callback = (event, chosen) => {
        item.callback?.(event, chosen);
        if (this.rememberLast) this.value = index;
      };
      return copy;
    });
    this.menu = new KeloContextMenu(copies);
    this.menu.showOnElement(this);
  }

  isMenuOpen(): boolean {
    return this.menu !== undefined && KeloContextMenu.openedMenu === this.menu && this.menu.isConnected;
  }

  /** A copy of an item: text, icon, sub-items, callback, tag, tooltip and shortcut. */
  cloneElement(item: KeloContextMenuItem): KeloContextMenuItem {
    const icon = item.icon ? new KeloIcon(item.icon.src, item.icon.width, item.icon.height) : undefined;
    const copy = new KeloContextMenuItem(item.text, icon, item.items, item.callback, item.tag);
    copy.tooltip = item.tooltip;
    copy.shortcut = item.shortcut;
    copy.header = item.header;
    return copy;
  }

  protected override render() {
    const item = this.activeItem;
    const icon =
      item?.icon && !this.hideIcon
        ? html`<kelo-icon
            .src=${item.icon.src}
            .width=${this.iconWidth}
            .height=${this.iconHeight || this.iconWidth}
          ></kelo-icon>`
        : nothing;
    return html`<span class="main" part="main">${icon}${item && !this.hideText ? item.text : nothing}</span
      ><span class="arrow" part="arrow" @mousedown=${this.onArrowPress}>${chevronDown}</span>`;
  }

  protected override firstUpdated(): void {
    // Items added later show once the button draws again.
    new MutationObserver(() => this.requestUpdate()).observe(this, { childList: true });
  }

  private readonly onArrowPress = (event: MouseEvent) => {
    const dismissal = KeloContextMenu.lastDismissal;
    this.menuWasOpen = this.isMenuOpen() || (dismissal?.event === event && dismissal.menu === this.menu);
  };

  private onClick(event: MouseEvent): void {
    const onArrow = event.composedPath().some((target) => (target as Element).classList?.contains('arrow'));
    if (!onArrow) {
      this.triggerActiveItem(event);
      return;
    }
    const wasOpen = this.menuWasOpen;
    this.menuWasOpen = false;
    if (!wasOpen) this.toggleMenu();
  }
}

defineElement('kelo-choice_button', KeloChoiceButton);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-choice_button': KeloChoiceButton;
  }
}
