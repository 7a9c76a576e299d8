import { css, html, LitElement, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { defineElement } from '../element/defineElement';
import '../icon/KeloIcon';
import type { KeloIconSource } from '../icon/KeloIcon';
import { KeloList, type KeloListItem } from '../list/KeloList';
import { KeloModifierEvent } from '../list/KeloModifierEvent';
import { KeloTreeItem } from './KeloTreeItem';

/**
 * Draws an item's text, or with full render its whole row: it gets the item, the icon chosen for it and
 * whether expanders are hidden.
 */
export type KeloTreeTextRender = (
  item: KeloTreeItem,
  icon: KeloIconSource,
  hideExpander: boolean,
) => TemplateResult | string;

/** The rows' look, inside the inner list where they are drawn. */
const ROW_STYLE = `
  .node { display: flex; align-items: center; gap: 0.25rem; min-height: 1.25rem; }
  .expander, .check { flex: none; display: inline-flex; align-items: center; justify-content: center;
    width: 1rem; height: 1rem; }
  .expander.open::before, .expander.closed::before { content: ''; width: 0.35rem; height: 0.35rem;
    border-right: 0.125rem solid currentColor; border-bottom: 0.125rem solid currentColor; }
  .expander.open::before { transform: translateY(-0.1rem) rotate(45deg); }
  .expander.closed::before { transform: translateX(-0.1rem) rotate(-45deg); }
  .expander.open, .expander.closed { cursor: pointer; border-radius: 0.2rem; color: var(--kelo-textSecondary); }
  .expander.open:hover, .expander.closed:hover { color: var(--kelo-text); background: var(--kelo-itemBackgroundHover); }
  .check { box-sizing: border-box; width: 0.95rem; height: 0.95rem; cursor: pointer;
    border: 1px solid var(--kelo-buttonBorderHover, var(--kelo-textSecondary)); border-radius: 0.2rem;
    background: var(--kelo-controlBackground); }
  .check[aria-checked='true'], .check[aria-checked='mixed'] { border-color: var(--kelo-switch-activeColor);
    background: var(--kelo-switch-activeColor); }
  .check[aria-checked='true']::before { content: ''; width: 0.25rem; height: 0.5rem; margin-top: -0.1rem;
    border-right: 0.125rem solid #fff; border-bottom: 0.125rem solid #fff; transform: rotate(45deg); }
  .check[aria-checked='mixed']::before { content: ''; width: 0.5rem; height: 0.125rem; background: #fff; }
  :host([disabled]) .check { opacity: 0.5; cursor: default; }
  kelo-icon { flex: none; width: 1rem; height: 1rem; }
  .text { white-space: nowrap; }
`;

/**
 * A tree with lazy loading and optional tri-state check boxes over an invisible root, drawn through a
 * virtual list of its visible rows. The owner answers "kelo-loadTreeItems" with `loadItems`.
 */
export class KeloTree extends LitElement {
  static override shadowRootOptions = { ...LitElement.shadowRootOptions, delegatesFocus: true };

  static override properties = {
    disabled: { type: Boolean, reflect: true },
    disableSelection: { type: Boolean, reflect: true, attribute: 'disable-selection' },
    reverse: { type: Boolean, reflect: true },
    hideExpander: { type: Boolean, reflect: true, attribute: 'hide-expander' },
    extendedSelectionMode: { type: Boolean, reflect: true, attribute: 'extended-selection-mode' },
    checkable: { type: Boolean, reflect: true },
    valueAtt: { type: String, reflect: true, attribute: 'value-att' },
    tight: { type: Boolean, reflect: true },
    defaultIcon: { attribute: false },
    defaultIconExpanded: { attribute: false },
    defaultIconSelected: { attribute: false },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      min-height: 0;
    }
    kelo-list {
      flex: 1;
      min-height: 0;
    }
  `;

  disabled = false;
  disableSelection = false;
  reverse = false;
  hideExpander = false;
  extendedSelectionMode = false;
  checkable = false;
  /** The member `select` looks items up by. */
  valueAtt: string | undefined;
  tight = false;
  defaultIcon: KeloIconSource;
  defaultIconExpanded: KeloIconSource;
  defaultIconSelected: KeloIconSource;

  private readonly root = new KeloTreeItem('root', undefined, true);
  private itemFilter: ((item: KeloTreeItem) => boolean) | undefined;
  private textRender: KeloTreeTextRender | undefined;
  private fullRender = false;
  private ownStyle = '';
  private visible: KeloTreeItem[] = [];
  /** Made with the tree, so that items can be loaded and selected before it is first drawn. */
  private readonly list = new KeloList();

  constructor() {
    super();
    this.root.expanded = true;
    this.root.childItems = [];
    const list = this.list;
    list.part.add('list');
    list.setValueAtt('treeId');
    list.setItemsStyle(ROW_STYLE);
    list.setItemRender((item) => this.renderRow(item as KeloTreeItem));
    for (const type of ['kelo-selected', 'kelo-selection_change', 'kelo-click', 'kelo-updated'])
      list.addEventListener(type, this.forward);
    list.addEventListener('kelo-dblclick', this.onDoubleClick);
    list.addEventListener('kelo-contextmenu', this.onContextMenu);
    // before the list acts on them: these keys are the tree's
    this.addEventListener('keydown', (event) => this.onKeyDown(event), { capture: true });
  }

  /** Attaches the items as the parent's children and redraws. */
  loadItems(items: KeloTreeItem[], parent: KeloTreeItem = this.root): void {
    const children = Array.isArray(items) ? items : [];
    parent.childItems = children;
    parent.expandable = true;
    for (const child of children) child.parentItem = parent;
    for (const item of descendants(parent))
      for (const child of item.childItems ?? []) child.parentItem = item;
    if (this.checkable) {
      if (!parent.indeterminate) {
        for (const child of children) if (child.checked === undefined) setState(child, !!parent.checked);
      }
      this.recomputeAncestors(children[0] ?? parent);
    }
    this.refresh();
  }

  /**
   * Expands or collapses the item: always expanded while expanders are hidden, only expandable items,
   * never the root. Expanding also expands its ancestors and asks for the children it has not got.
   */
  setExpanded(item: KeloTreeItem, expanded: boolean, refresh = true): void {
    if (item === this.root || !item.expandable) return;
    const value = this.hideExpander || expanded;
    if (value)
      for (let parent = item.parentItem; parent && parent !== this.root; parent = parent.parentItem)
        this.expandOne(parent, true);
    this.expandOne(item, value);
    if (refresh) this.refresh();
  }

  toggleExpander(item: KeloTreeItem): void {
    this.setExpanded(item, !item.expanded);
  }

  /** Sets the value on the item and its descendants down to `levels` levels (−1: all, 0: the item alone). */
  setExpanderCascade(item: KeloTreeItem = this.root, expanded = true, levels = -1): void {
    const stack: [KeloTreeItem, number][] = [[item, 0]];
    while (stack.length) {
      const [node, level] = stack.pop()!;
      if (node !== this.root && node.expandable) this.expandOne(node, this.hideExpander || expanded);
      if (levels >= 0 && level >= levels) continue;
      for (const child of node.childItems ?? []) stack.push([child, level + 1]);
    }
    if (expanded && item !== this.root) this.setExpanded(item, true, false);
    this.refresh();
  }

  expandAll(): void {
    this.setExpanderCascade(this.root, true, -1);
  }

  /** Leaves out the items the filter rejects, each with its whole subtree. */
  setItemFilter(filter: ((item: KeloTreeItem) => boolean) | undefined): void {
    this.itemFilter = filter;
    this.refresh();
  }

  /**
   * Checks or unchecks the item and all its descendants, then recomputes its ancestors: checked when
   * every child is, indeterminate when some child is checked or indeterminate. "kelo-check_change" follows.
   */
  setChecked(item: KeloTreeItem, checked: boolean, silent = false): void {
    for (const node of [item, ...descendants(item)]) setState(node, checked);
    this.recomputeAncestors(item);
    this.list.requestUpdate();
    if (!silent)
      this.dispatchEvent(
        new CustomEvent('kelo-check_change', { detail: item, bubbles: true, composed: true }),
      );
  }

  checkAll(silent = false): void {
    this.setChecked(this.root, true, silent);
  }

  uncheckAll(silent = false): void {
    this.setChecked(this.root, false, silent);
  }

  /** With `valueAtt` set: selects the first item, depth first, whose member equals the value, or clears. */
  select(value: unknown): void {
    if (!this.valueAtt) return;
    const found = descendants(this.root).find(
      (item) => (item as unknown as Record<string, unknown>)[this.valueAtt!] === value,
    );
    if (found) this.setSelected(found);
    else this.clearSelection();
  }

  /** Selects the item, expanding its ancestors so that its row is there. */
  setSelected(item: KeloTreeItem, silent = false): void {
    const parent = item.parentItem;
    if (parent && parent !== this.root && !isShown(parent)) this.setExpanded(parent, true);
    const index = this.list.findItemIndex(item.treeId);
    if (index >= 0) this.list.setSelectedIndex(index, undefined, silent, false);
  }

  clearSelection(): void {
    this.list.clearSelection();
    this.list.requestUpdate();
  }

  getSelectedItem(): KeloTreeItem | undefined {
    return this.list.getSelectedItem() as KeloTreeItem | undefined;
  }

  getSelectedItems(): KeloTreeItem[] {
    return this.list.getSelectedItems() as KeloTreeItem[];
  }

  getCountSelected(): number {
    return this.list.getCountSelected();
  }

  someSelected(): boolean {
    return this.getCountSelected() > 0;
  }

  getTreePath(item: KeloTreeItem, separator = '/'): string {
    return item.getPath(separator);
  }

  /** The item reached from the top by the names, one level each; none when a name is not there. */
  findByPathNames(names: string[]): KeloTreeItem | undefined {
    let item: KeloTreeItem | undefined = this.root;
    for (const name of names) item = item?.childItems?.find((child) => child.name === name);
    return item === this.root ? undefined : item;
  }

  /** The tag member of every expanded item (texts and numbers only), depth first. */
  getExpandedIds(member = 'id'): (string | number)[] {
    return descendants(this.root)
      .filter((item) => item.expanded)
      .map((item) => (item.tag as Record<string, unknown> | null | undefined)?.[member])
      .filter((value): value is string | number => typeof value === 'string' || typeof value === 'number');
  }

  /** Whether the root has any item loaded. */
  getAnyLoaded(): boolean {
    return (this.root.childItems?.length ?? 0) > 0;
  }

  getRoot(): KeloTreeItem {
    return this.root;
  }

  /** Computes the visible rows again and redraws them. */
  refresh(): void {
    this.visible = this.visibleItems();
    this.list.setUnselectables(this.visible.filter((item) => item.unselectable).map((item) => item.treeId));
    this.list.setData(this.visible);
  }

  /** Draws each item's text (or, with full render, its whole row) with the function. */
  setItemTextRender(render: KeloTreeTextRender | undefined, fullRender = false): void {
    this.textRender = render;
    this.fullRender = fullRender;
    this.list.setItemRender((item) => this.renderRow(item as KeloTreeItem));
  }

  setItemsStyle(style: string): void {
    this.ownStyle = style ?? '';
    this.list.setItemsStyle(ROW_STYLE + this.ownStyle);
  }

  getVerticalScrollWidth(): number {
    return this.list.getVerticalScrollWidth();
  }

  /** The inner list that draws the rows. */
  listElement(): KeloList {
    return this.list;
  }

  override async getUpdateComplete(): Promise<boolean> {
    const done = await super.getUpdateComplete();
    await this.list.getUpdateComplete();
    return done;
  }

  protected override render() {
    return this.list;
  }

  protected override willUpdate(): void {
    Object.assign(this.list, {
      disabled: this.disabled,
      disableSelection: this.disableSelection,
      extendedSelectionMode: this.extendedSelectionMode,
      tight: this.tight,
    });
  }

  protected override updated(changed: PropertyValues): void {
    if (['reverse', 'checkable', 'hideExpander'].some((name) => changed.has(name))) this.refresh();
    if (['defaultIcon', 'defaultIconExpanded', 'defaultIconSelected'].some((name) => changed.has(name)))
      this.list.requestUpdate();
  }

  private expandOne(item: KeloTreeItem, expanded: boolean): void {
    const opened = expanded && !item.expanded;
    item.expanded = expanded;
    if (opened && !item.childrenLoaded())
      this.dispatchEvent(new CustomEvent('kelo-loadTreeItems', { detail: item, bubbles: true }));
  }

  /** Each ancestor up to the root: checked when every child is, indeterminate when some child counts. */
  private recomputeAncestors(item: KeloTreeItem): void {
    for (let parent = item.parentItem; parent; parent = parent.parentItem) {
      const children = parent.childItems ?? [];
      const checked = children.length > 0 && children.every((child) => child.checked);
      parent.checked = checked;
      parent.indeterminate = !checked && children.some((child) => child.checked || child.indeterminate);
    }
  }

  /** The rows in order: depth first, each expanded item's children after it (before it with `reverse`). */
  private visibleItems(): KeloTreeItem[] {
    const rows: KeloTreeItem[] = [];
    type Step = { item: KeloTreeItem; after: boolean };
    const stack: Step[] = [];
    const pushChildren = (item: KeloTreeItem) => {
      const children = item.childItems ?? [];
      for (let index = children.length - 1; index >= 0; index--)
        stack.push({ item: children[index], after: false });
    };
    pushChildren(this.root);
    while (stack.length) {
      const { item, after } = stack.pop()!;
      if (after) {
        rows.push(item);
        continue;
      }
      if (this.itemFilter && !this.itemFilter(item)) continue;
      const open = item.expanded && item.expandable;
      if (this.reverse && !item.invertTreeMode && open) {
        stack.push({ item, after: true });
        pushChildren(item);
      } else {
        rows.push(item);
        if (open) pushChildren(item);
      }
    }
    return rows;
  }

  private chosenIcon(item: KeloTreeItem, selected: boolean): KeloIconSource {
    const pick = (base: KeloIconSource, whenExpanded: KeloIconSource, whenSelected: KeloIconSource) =>
      (selected && whenSelected) || (item.expanded && whenExpanded) || base;
    return (
      pick(item.icon, item.iconExpanded, item.iconSelected) ||
      pick(this.defaultIcon, this.defaultIconExpanded, this.defaultIconSelected)
    );
  }

  private renderRow(item: KeloTreeItem): TemplateResult | string {
    const selected = this.list.isSelectedValue(item.treeId);
    const icon = this.chosenIcon(item, selected);
    if (this.textRender && this.fullRender) return this.textRender(item, icon, this.hideExpander);
    const leaf = !item.expandable || (item.childItems !== undefined && item.childItems.length === 0);
    const expander = this.hideExpander || leaf ? '' : item.expanded ? 'open' : 'closed';
    const state = item.checked ? 'true' : item.indeterminate ? 'mixed' : 'false';
    return html`<div class="node" style="margin-left: ${Math.max(0, item.depth())}rem">
      <span
        class="expander ${expander}"
        @click=${(event: MouseEvent) => this.onExpanderClick(item, event)}
      ></span>
      ${
        this.checkable
          ? html`<span
              class="check"
              role="checkbox"
              aria-checked=${state}
              @click=${(event: MouseEvent) => this.onCheckClick(item, event)}
            ></span>`
          : nothing
      }
      ${icon ? html`<kelo-icon .src=${icon}></kelo-icon>` : nothing}
      <span class="text"
        >${this.textRender ? this.textRender(item, icon, this.hideExpander) : item.name}</span
      >
    </div>`;
  }

  private onExpanderClick(item: KeloTreeItem, event: MouseEvent): void {
    if (this.hideExpander || !item.expandable) return;
    event.stopPropagation();
    if (this.disabled) return;
    this.toggleExpander(item);
  }

  private onCheckClick(item: KeloTreeItem, event: MouseEvent): void {
    event.stopPropagation();
    if (this.disabled) return;
    this.setChecked(item, !item.checked);
  }

  private onKeyDown(event: KeyboardEvent): void {
    if (this.disabled || event.ctrlKey || event.metaKey || event.altKey) return;
    const item = this.getSelectedItem();
    const act = (action: () => void) => {
      action();
      event.preventDefault();
      event.stopPropagation();
    };
    switch (event.key) {
      case '*':
        return act(() => this.setExpanderCascade(item ?? this.root, true, -1));
      case '-':
        return act(() => this.setExpanderCascade(item ?? this.root, false, -1));
      case 'ArrowRight':
        if (item?.expandable && !item.expanded) act(() => this.setExpanded(item, true));
        return;
      case 'ArrowLeft':
        if (item?.expandable && item.expanded) act(() => this.setExpanded(item, false));
        return;
      case 'Enter':
        if (item?.expandable) act(() => this.toggleExpander(item));
        return;
      case ' ':
        if (this.checkable && item) act(() => this.setChecked(item, !item.checked));
        return;
    }
  }

  /** The list's events under the tree's name, with the same detail. */
  private readonly forward = (event: Event) => {
    event.stopPropagation();
    const detail = (event as CustomEvent).detail as KeloListItem;
    this.dispatchEvent(
      event instanceof KeloModifierEvent
        ? new KeloModifierEvent(event.type, detail, event)
        : new CustomEvent(event.type, { detail }),
    );
  };

  /** A double click toggles the row, then is passed on. */
  private readonly onDoubleClick = (event: Event) => {
    const item = (event as CustomEvent).detail as KeloTreeItem | undefined;
    if (item?.expandable && !this.disabled) this.toggleExpander(item);
    this.forward(event);
  };

  /** Names the selected item, or when none the item of the row under the pointer. */
  private readonly onContextMenu = (event: Event) => {
    event.stopPropagation();
    const mouse = (event as CustomEvent<MouseEvent>).detail;
    const row = this.list.getElementRowIndex(mouse.composedPath()[0] as Element);
    const item = this.getSelectedItem() ?? (this.list.getItem(row) as KeloTreeItem | undefined);
    this.dispatchEvent(new CustomEvent('kelo-contextmenu', { detail: { item, event: mouse } }));
  };
}

function setState(item: KeloTreeItem, checked: boolean): void {
  item.checked = checked;
  item.indeterminate = false;
}

/** Every loaded item below the item, depth first (the item itself left out). */
function descendants(item: KeloTreeItem): KeloTreeItem[] {
  const found: KeloTreeItem[] = [];
  const stack = [...(item.childItems ?? [])].reverse();
  while (stack.length) {
    const next = stack.pop()!;
    found.push(next);
    const children = next.childItems ?? [];
    for (let index = children.length - 1; index >= 0; index--) stack.push(children[index]);
  }
  return found;
}

/** Whether the item's row is shown: every ancestor below the root is expanded. */
function isShown(item: KeloTreeItem): boolean {
  for (let parent: KeloTreeItem | undefined = item; parent?.parentItem; parent = parent.parentItem)
    if (!parent.expanded) return false;
  return true;
}

defineElement('kelo-tree', KeloTree);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-tree': KeloTree;
  }
}
