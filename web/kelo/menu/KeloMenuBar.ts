import { css, html, LitElement } from 'lit';
import { KeloShortcutDispatcher, type KeloShortcutTarget } from '../shortcut/KeloShortcutDispatcher';
import { itemShortcutTarget, KeloShortcutHost, shortcutsEnabledNow } from '../shortcut/KeloShortcutHost';
import { KeloMenuBarItem, type KeloMenuBarEntry } from './KeloMenuBarItem';
import { KELO_MENU_BAR_CLOSE_SUBMENU, KELO_MENU_BAR_RESET } from './keloMenuBarEvents';
import { keloPopupPosition } from './keloPopupPosition';
import { defineElement } from '../element/defineElement';

type Highlight = 'first' | 'last' | undefined;

/**
 * A menu bar (or, with the child flag, one of its drop-downs). Top-level bars take the keyboard while
 * open (Alt alone opens the last one), dispatch their items' registered shortcuts and are reset by any
 * press outside, the browser's menu event and every window activation.
 */
export class KeloMenuBar extends LitElement {
  static override properties = {
    items: { attribute: false },
    isChild: { type: Boolean, reflect: true, attribute: 'is-child' },
    opened: { type: Boolean, reflect: true, attribute: 'open' },
  };

  static override styles = css`
    :host {
      display: flex;
      align-items: stretch;
      height: 2rem;
      padding: 0.125rem 0.25rem;
      box-sizing: border-box;
      background: var(--kelo-menuBarBackground);
      color: var(--kelo-menuBarText);
      user-select: none;
    }
    :host([is-child]) {
      position: fixed;
      z-index: 9000;
      flex-direction: column;
      height: auto;
      min-width: 10rem;
      padding: 0.25rem;
      font-family: var(--kelo-font-family);
      color: var(--kelo-text);
      background: var(--kelo-controlBackground);
      border: 1px solid var(--kelo-controlBorder);
      border-radius: var(--kelo-controlBorderRadius, 0.375rem);
      box-shadow: var(--kelo-floatingShadow);
    }
  `;

  /** The connected top-level bars, in the order they were connected. */
  private static readonly bars: KeloMenuBar[] = [];
  private static pendingAlt = false;
  private static listening = false;

  items: KeloMenuBarEntry[];
  isChild: boolean;
  /** Where the first-level drop-downs are appended (the document body when unset). */
  ownerElement: Element | undefined;
  shortcutsEnabled: boolean | (() => boolean) = true;

  /** A top-level bar in menu mode (an item selected, its drop-down open or not). */
  opened = false;
  private selectedItem: KeloMenuBarItem | undefined;
  /** The chain of open drop-downs, the first one below the selected item. */
  private readonly dropDowns: KeloMenuBar[] = [];
  private rootBar: KeloMenuBar | undefined;
  private parentItem: KeloMenuBarItem | undefined;
  private highlighted: KeloMenuBarItem | undefined;

  constructor(items: KeloMenuBarEntry[] = [], isChild = false) {
    super();
    this.items = items;
    this.isChild = isChild;
    // Only a top-level bar dispatches shortcuts: a child bar's items belong to it.
    new KeloShortcutHost(this, () => !this.isChild);
    this.addEventListener('mousedown', (event) => this.onPress(event));
    this.addEventListener('click', (event) => this.onClick(event));
    this.addEventListener('mouseover', (event) => this.onHover(event));
  }

  static resetMenuBar(): void {
    KeloMenuBar.pendingAlt = false;
    for (const bar of KeloMenuBar.bars) bar.reset();
  }

  /** Warns about registered items that share a shortcut: only the first one would fire. */
  static checkShortcuts(bar: KeloMenuBar): void {
    const seen = new Map<string, KeloMenuBarItem>();
    for (const item of KeloMenuBar.collectShortcutItems(bar.entries())) {
      const shortcut = item.shortcut!;
      const first = seen.get(shortcut.id);
      if (!first) seen.set(shortcut.id, item);
      else
        console.warn(
          `KeloMenuBar: the shortcut ${shortcut.toLabel()} is registered by '${first.text}' and '${item.text}'; only the first one will be triggered`,
        );
    }
  }

  /** The items, sub-items included, whose shortcut is registered. */
  static collectShortcutItems(entries: Iterable<KeloMenuBarEntry>): KeloMenuBarItem[] {
    const found: KeloMenuBarItem[] = [];
    for (const entry of entries) {
      if (!(entry instanceof KeloMenuBarItem)) continue;
      if (entry.shortcut && entry.shortcutRegistered) found.push(entry);
      found.push(...KeloMenuBar.collectShortcutItems(entry.items));
    }
    return found;
  }

  /** The document-wide key handling: Alt alone and the keys of an open bar. Answers whether it took the key. */
  static handleKey(event: KeyboardEvent): boolean {
    const open = KeloMenuBar.bars.find((bar) => bar.opened);
    if (event.key === 'Alt') {
      if (event.ctrlKey || event.metaKey || event.shiftKey || event.repeat) {
        KeloMenuBar.pendingAlt = false;
        return false;
      }
      if (open) {
        KeloMenuBar.resetMenuBar();
        event.preventDefault();
        return true;
      }
      KeloMenuBar.pendingAlt = true;
      return false;
    }
    KeloMenuBar.pendingAlt = false;
    if (!open || event.altKey || event.ctrlKey || event.metaKey || !open.navigate(event.key)) return false;
    event.preventDefault();
    event.stopImmediatePropagation();
    return true;
  }

  static closeSubmenuOf(item: KeloMenuBarItem): void {
    for (const bar of KeloMenuBar.bars) {
      const level = bar.dropDowns.findIndex((dropDown) => dropDown.parentItem === item);
      if (level >= 0) bar.closeDropDowns(level);
    }
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.setAttribute('role', this.isChild ? 'menu' : 'menubar');
    this.placeItems();
    if (this.isChild) return;
    KeloMenuBar.listen();
    KeloMenuBar.bars.push(this);
    KeloMenuBar.checkShortcuts(this);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    if (this.isChild) return;
    this.reset();
    const index = KeloMenuBar.bars.indexOf(this);
    if (index >= 0) KeloMenuBar.bars.splice(index, 1);
  }

  canDispatchShortcuts(): boolean {
    return this.isConnected && shortcutsEnabledNow(this.shortcutsEnabled);
  }

  findShortcutTarget(event: KeyboardEvent): KeloShortcutTarget | undefined {
    const item = KeloMenuBar.collectShortcutItems(this.entries()).find((entry) =>
      entry.shortcut!.matches(event),
    );
    return itemShortcutTarget(item, event);
  }

  protected override willUpdate(changed: Map<string, unknown>): void {
    if (changed.has('items') || changed.has('isChild')) this.placeItems();
  }

  /** The items given become the bar's children, drawn as bar or drop-down items. */
  private placeItems(): void {
    if (this.items.length > 0 && this.items.some((item, index) => this.children[index] !== item))
      this.replaceChildren(...this.items);
    const entries = this.entries();
    const withIcons = entries.some((entry) => entry instanceof KeloMenuBarItem && !!entry.icon);
    for (const entry of entries) {
      if (!(entry instanceof KeloMenuBarItem)) continue;
      entry.isChild = this.isChild;
      entry.showIcon = this.isChild && withIcons;
    }
  }

  protected override render() {
    return html`<slot></slot>`;
  }

  /** The bar's items and separators: those given, else its child elements. */
  entries(): KeloMenuBarEntry[] {
    return [...this.children].filter(
      (child): child is KeloMenuBarEntry =>
        child instanceof KeloMenuBarItem || child.localName.endsWith('separator'),
    );
  }

  private enabledItems(): KeloMenuBarItem[] {
    return this.entries().filter(
      (entry): entry is KeloMenuBarItem => entry instanceof KeloMenuBarItem && !entry.disabled,
    );
  }

  private reset(): void {
    this.closeDropDowns(0);
    if (this.selectedItem) this.selectedItem.selected = false;
    this.selectedItem = undefined;
    this.opened = false;
  }

  /** Menu mode with the first item selected and its drop-down closed (Alt). */
  private openBar(): void {
    const first = this.enabledItems()[0];
    if (first) this.select(first, false);
  }

  /** Selects a top-level item, opening its drop-down when asked (with an item highlighted, or none). */
  private select(item: KeloMenuBarItem, withDropDown: boolean, highlight?: Highlight): void {
    if (this.selectedItem !== item) {
      if (this.selectedItem) this.selectedItem.selected = false;
      this.closeDropDowns(0);
    }
    this.selectedItem = item;
    item.selected = true;
    this.opened = true;
    if (withDropDown && item.hasItems && this.dropDowns.length === 0) this.openDropDown(item, 0, highlight);
  }

  private openDropDown(item: KeloMenuBarItem, level: number, highlight: Highlight): void {
    this.closeDropDowns(level);
    const dropDown = new KeloMenuBar(item.items, true);
    dropDown.rootBar = this;
    dropDown.parentItem = item;
    item.open = true;
    this.dropDowns.push(dropDown);
    void dropDown.place(
      level === 0 ? (this.ownerElement ?? document.body) : document.body,
      level === 0,
      highlight,
    );
  }

  private closeDropDowns(fromLevel: number): void {
    while (this.dropDowns.length > fromLevel) {
      const dropDown = this.dropDowns.pop()!;
      if (dropDown.parentItem) dropDown.parentItem.open = false;
      dropDown.remove();
    }
  }

  private async place(owner: Element, below: boolean, highlight: Highlight): Promise<void> {
    const anchor = this.parentItem!.getBoundingClientRect();
    Object.assign(this.style, { left: '0px', top: '0px', visibility: 'hidden' });
    owner.appendChild(this);
    await this.updateComplete;
    await Promise.all(this.entries().map((entry) => entry.updateComplete));
    if (!this.isConnected) return;
    const { left, top } = keloPopupPosition(below ? 'below' : 'beside', anchor, this.getBoundingClientRect());
    Object.assign(this.style, { left: `${left}px`, top: `${top}px`, visibility: '' });
    if (highlight) this.highlightEdge(highlight);
  }

  private highlight(item: KeloMenuBarItem | undefined): void {
    if (this.highlighted) this.highlighted.highlighted = false;
    this.highlighted = item;
    if (item) item.highlighted = true;
  }

  private highlightEdge(edge: 'first' | 'last'): void {
    const items = this.enabledItems();
    this.highlight(edge === 'first' ? items[0] : items.at(-1));
  }

  /** Moves the highlight, wrapping around and skipping disabled items. */
  private moveHighlight(step: number): void {
    const items = this.enabledItems();
    if (items.length === 0) return;
    const index = this.highlighted ? items.indexOf(this.highlighted) : step > 0 ? -1 : 0;
    this.highlight(items[(index + step + items.length) % items.length]);
  }

  private moveSelection(step: number): void {
    const items = this.enabledItems();
    if (items.length === 0) return;
    const index = this.selectedItem ? items.indexOf(this.selectedItem) : -1;
    const withDropDown = this.dropDowns.length > 0;
    this.select(items[(index + step + items.length) % items.length], withDropDown, 'first');
  }

  /** The keys of an open top-level bar; answers whether the key was taken. */
  private navigate(key: string): boolean {
    const deepest = this.dropDowns.at(-1);
    const highlighted = deepest?.highlighted;
    switch (key) {
      case 'Escape':
        if (deepest) this.closeDropDowns(this.dropDowns.length - 1);
        else this.reset();
        return true;
      case 'ArrowDown':
      case 'ArrowUp':
        if (deepest) deepest.moveHighlight(key === 'ArrowDown' ? 1 : -1);
        else if (this.selectedItem?.hasItems)
          this.openDropDown(this.selectedItem, 0, key === 'ArrowDown' ? 'first' : 'last');
        return true;
      case 'Home':
      case 'End':
        deepest?.highlightEdge(key === 'Home' ? 'first' : 'last');
        return true;
      case 'ArrowRight':
        if (highlighted?.hasItems) this.openDropDown(highlighted, this.dropDowns.length, 'first');
        else this.moveSelection(1);
        return true;
      case 'ArrowLeft':
        if (this.dropDowns.length > 1) this.closeDropDowns(this.dropDowns.length - 1);
        else this.moveSelection(-1);
        return true;
      case 'Enter':
      case ' ': {
        const target = deepest ? highlighted : this.selectedItem;
        if (target?.hasItems) this.openDropDown(target, deepest ? this.dropDowns.length : 0, 'first');
        else target?.execute();
        return true;
      }
      default:
        return false;
    }
  }

  private itemOf(event: Event): KeloMenuBarItem | undefined {
    return event
      .composedPath()
      .find(
        (target): target is KeloMenuBarItem =>
          target instanceof KeloMenuBarItem && target.parentElement === this,
      );
  }

  private holdsAny(path: EventTarget[]): boolean {
    return path.includes(this) || this.dropDowns.some((dropDown) => path.includes(dropDown));
  }

  /** A press on a top-level item opens its drop-down, or closes it when it is the one open. */
  private onPress(event: MouseEvent): void {
    event.preventDefault();
    if (this.isChild || event.button !== 0) return;
    const item = this.itemOf(event);
    if (!item || item.disabled) return;
    if (item === this.selectedItem && this.dropDowns.length > 0) this.reset();
    else if (item.hasItems) this.select(item, true);
  }

  private onClick(event: MouseEvent): void {
    const item = this.itemOf(event);
    if (item && !item.hasItems) item.execute(event);
  }

  private onHover(event: MouseEvent): void {
    const item = this.itemOf(event);
    if (!item) return;
    if (!this.isChild) {
      if (this.opened && this.dropDowns.length > 0 && item !== this.selectedItem && !item.disabled)
        this.select(item, true);
      return;
    }
    const root = this.rootBar;
    if (!root || item.disabled) return;
    this.highlight(item);
    const level = root.dropDowns.indexOf(this);
    if (root.dropDowns[level + 1]?.parentItem === item) return;
    root.closeDropDowns(level + 1);
    if (item.hasItems) root.openDropDown(item, level + 1, undefined);
  }

  private static listen(): void {
    if (KeloMenuBar.listening) return;
    KeloMenuBar.listening = true;
    window.addEventListener('keydown', (event) => KeloMenuBar.handleKey(event), { capture: true });
    window.addEventListener(
      'keyup',
      (event) => {
        if (event.key !== 'Alt' || !KeloMenuBar.pendingAlt) return;
        KeloMenuBar.pendingAlt = false;
        const bar = KeloMenuBar.bars.findLast((candidate) => candidate.entries().length > 0);
        if (!bar) return;
        event.preventDefault();
        bar.openBar();
      },
      { capture: true },
    );
    window.addEventListener('blur', () => (KeloMenuBar.pendingAlt = false));
    window.addEventListener(KELO_MENU_BAR_RESET, () => KeloMenuBar.resetMenuBar());
    window.addEventListener(KELO_MENU_BAR_CLOSE_SUBMENU, (event) =>
      KeloMenuBar.closeSubmenuOf((event as CustomEvent<KeloMenuBarItem>).detail),
    );
    const resetOutside = (event: Event) => {
      if (KeloMenuBar.bars.some((bar) => bar.opened && !bar.holdsAny(event.composedPath())))
        KeloMenuBar.resetMenuBar();
    };
    document.addEventListener('mousedown', resetOutside, { capture: true });
    document.addEventListener('contextmenu', () => KeloMenuBar.resetMenuBar(), { capture: true });
    KeloShortcutDispatcher.addVeto(() => KeloMenuBar.bars.some((bar) => bar.opened));
  }
}

defineElement('kelo-menu_bar', KeloMenuBar);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-menu_bar': KeloMenuBar;
  }
}
