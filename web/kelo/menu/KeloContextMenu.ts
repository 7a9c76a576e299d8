import { css, html, LitElement } from 'lit';
import { KeloShortcutDispatcher } from '../shortcut/KeloShortcutDispatcher';
import { KeloContextMenuItem, type KeloContextMenuEntry } from './KeloContextMenuItem';
import { KeloMenuBar } from './KeloMenuBar';
import { keloPopupPosition, type KeloPopupAnchor } from './keloPopupPosition';
import { defineElement } from '../element/defineElement';

type Placement = 'point' | 'below' | 'beside';

function pointAnchor(event: MouseEvent): KeloPopupAnchor {
  return { left: event.clientX, top: event.clientY, right: event.clientX, bottom: event.clientY };
}

/**
 * The pop-up menu: one open at a time, with fixed positioning, kept inside the viewport. A click on an
 * item runs its callback and closes the menu; a press outside, the browser's menu event or Escape close it.
 */
export class KeloContextMenu extends LitElement {
  static override styles = css`
    :host {
      position: fixed;
      z-index: 9000;
      display: flex;
      flex-direction: column;
      min-width: 10rem;
      max-height: calc(100vh - 1rem);
      overflow-y: auto;
      padding: 0.25rem;
      box-sizing: border-box;
      font-family: var(--kelo-font-family);
      font-size: 1rem;
      color: var(--kelo-text);
      background: var(--kelo-controlBackground);
      border: 1px solid var(--kelo-controlBorder);
      border-radius: var(--kelo-controlBorderRadius, 0.375rem);
      box-shadow: var(--kelo-floatingShadow);
    }
  `;

  /** The open menu (the top of its chain of sub-menus). */
  static openedMenu: KeloContextMenu | undefined;
  /** The menu that the last outside press or browser menu event closed, and that event. */
  static lastDismissal: { menu: KeloContextMenu; event: Event } | undefined;
  private static listening = false;

  items: KeloContextMenuEntry[];
  /** The item this menu opened from, for a sub-menu. */
  parentItem: KeloContextMenuItem | undefined;
  private parentMenu: KeloContextMenu | undefined;
  private childMenu: KeloContextMenu | undefined;

  constructor(items: KeloContextMenuEntry[] = []) {
    super();
    this.items = items;
    this.addEventListener('mousedown', (event) => event.preventDefault());
    this.addEventListener('click', (event) => this.onClick(event));
    this.addEventListener('mouseover', (event) => this.onHover(event));
  }

  static removeContextMenu(): void {
    const menu = KeloContextMenu.openedMenu;
    KeloContextMenu.openedMenu = undefined;
    menu?.closeChain();
  }

  showOnMouseEvent(event: MouseEvent): void {
    this.open(document.body, 'point', pointAnchor(event));
  }

  showOnElement(element: Element, owner: Element = document.body): void {
    this.open(owner, 'below', element.getBoundingClientRect());
  }

  /** The event's detail is a mouse event or holds one in `event`; the slot name places it in its owner. */
  showOnCustomEvent(event: CustomEvent, owner: Element = document.body, slotName?: string): void {
    const detail = event.detail as MouseEvent | { event?: MouseEvent } | undefined;
    const mouse = detail instanceof MouseEvent ? detail : detail?.event;
    if (!(mouse instanceof MouseEvent)) return;
    if (slotName) this.slot = slotName;
    this.open(owner, 'point', pointAnchor(mouse));
  }

  /** Opens as the item's sub-menu, at its right edge. */
  showOnMenuItem(parent: KeloContextMenuItem): void {
    const parentMenu = parent.parentElement instanceof KeloContextMenu ? parent.parentElement : undefined;
    this.parentItem = parent;
    this.parentMenu = parentMenu;
    if (parentMenu) parentMenu.childMenu = this;
    parent.open = true;
    void this.place(parentMenu?.parentElement ?? document.body, 'beside', parent.getBoundingClientRect());
  }

  protected override render() {
    return html`<slot></slot>`;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.setAttribute('role', 'menu');
  }

  private open(owner: Element, placement: Placement, anchor: KeloPopupAnchor): void {
    KeloContextMenu.removeContextMenu();
    KeloMenuBar.resetMenuBar();
    KeloContextMenu.listen();
    KeloContextMenu.openedMenu = this;
    void this.place(owner, placement, anchor);
  }

  /** Appends the menu hidden, then places it once its size is known. */
  private async place(owner: Element, placement: Placement, anchor: KeloPopupAnchor): Promise<void> {
    const items = this.items.filter((item) => item instanceof HTMLElement);
    const withIcons = items.some((item) => item instanceof KeloContextMenuItem && !!item.icon);
    for (const item of items) {
      if (!(item instanceof KeloContextMenuItem)) continue;
      item.showIcon = withIcons;
      item.open = false;
    }
    this.replaceChildren(...items);
    Object.assign(this.style, { left: '0px', top: '0px', visibility: 'hidden' });
    owner.appendChild(this);
    await this.updateComplete;
    await Promise.all(items.map((item) => (item as LitElement).updateComplete));
    if (!this.isConnected) return;
    const box = this.getBoundingClientRect();
    const { left, top } = keloPopupPosition(placement, anchor, box);
    Object.assign(this.style, { left: `${left}px`, top: `${top}px`, visibility: '' });
  }

  private closeChain(): void {
    this.childMenu?.closeChain();
    if (this.parentItem) this.parentItem.open = false;
    if (this.parentMenu?.childMenu === this) this.parentMenu.childMenu = undefined;
    this.remove();
  }

  private chainIncludes(path: EventTarget[]): boolean {
    return path.includes(this) || (this.childMenu?.chainIncludes(path) ?? false);
  }

  private itemOf(event: Event): KeloContextMenuItem | undefined {
    return event
      .composedPath()
      .find(
        (target): target is KeloContextMenuItem =>
          target instanceof KeloContextMenuItem && target.parentElement === this,
      );
  }

  private onClick(event: MouseEvent): void {
    const item = this.itemOf(event);
    if (!item || item.inertItem || !item.callback) return;
    item.callback(event, item);
    KeloContextMenu.removeContextMenu();
  }

  /** Hovering an item closes the sub-menus of its siblings and opens its own. */
  private onHover(event: MouseEvent): void {
    const item = this.itemOf(event);
    if (!item || item.separator) return;
    if (this.childMenu && this.childMenu.parentItem !== item) this.childMenu.closeChain();
    if (item.hasItems && !this.childMenu) new KeloContextMenu(item.items).showOnMenuItem(item);
  }

  private static dismiss(event: Event): void {
    const menu = KeloContextMenu.openedMenu;
    if (!menu) return;
    KeloContextMenu.lastDismissal = { menu, event };
    KeloContextMenu.removeContextMenu();
  }

  private static listen(): void {
    if (KeloContextMenu.listening) return;
    KeloContextMenu.listening = true;
    // Escape is caught before anything else, so it does not also close the window behind the menu.
    window.addEventListener(
      'keydown',
      (event) => {
        if (!KeloContextMenu.openedMenu || event.key !== 'Escape') return;
        event.preventDefault();
        event.stopImmediatePropagation();
        KeloContextMenu.removeContextMenu();
      },
      { capture: true },
    );
    document.addEventListener(
      'mousedown',
      (event) => {
        const menu = KeloContextMenu.openedMenu;
        if (menu && !menu.chainIncludes(event.composedPath())) KeloContextMenu.dismiss(event);
      },
      { capture: true },
    );
    document.addEventListener(
      'contextmenu',
      (event) => {
        const menu = KeloContextMenu.openedMenu;
        if (menu?.chainIncludes(event.composedPath())) event.preventDefault();
        KeloContextMenu.dismiss(event);
      },
      { capture: true },
    );
    KeloShortcutDispatcher.addVeto(() => KeloContextMenu.openedMenu !== undefined);
  }
}

defineElement('kelo-context_menu', KeloContextMenu);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-context_menu': KeloContextMenu;
  }
}
