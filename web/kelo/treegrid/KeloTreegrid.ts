import { html, LitElement, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { ref } from 'lit/directives/ref.js';
import { styleMap } from 'lit/directives/style-map.js';
import { renderedText } from '../dataview/keloDataviewCells';
import { defineElement } from '../element/defineElement';
import { KeloColumnType } from '../grid/KeloColumnType';
import { columnTrack, parseColumnWidth } from '../grid/keloColumnWidth';
import '../icon/KeloIcon';
import '../input/KeloInputNumber';
import '../input/KeloInputText';
import '../select/KeloSelect';
import type { KeloSelect } from '../select/KeloSelect';
import '../tree/KeloTree';
import type { KeloTree } from '../tree/KeloTree';
import type { KeloTreeItem } from '../tree/KeloTreeItem';
import { KeloAlign } from '../util/KeloAlign';
import { KeloString } from '../util/KeloString';
import { KeloTreegridColumn } from './KeloTreegridColumn';
import { moveIn, moveOut, moveSibling, type KeloTreegridMove } from './keloTreegridMoves';
import { sortTree } from './keloTreegridSort';
import { KELO_TREEGRID_ROW_STYLE, keloTreegridStyles } from './keloTreegridStyles';
import { accumulate } from './keloTreegridSums';

/** The sort of a tree grid: the visible column's index and the direction. */
interface KeloTreegridOrder {
  columnIndex: number;
  ascending: boolean;
  column: KeloTreegridColumn;
}

const NUMERIC = new Set([KeloColumnType.INTEGER, KeloColumnType.DECIMAL]);
const isEmpty = (value: unknown) => value === undefined || value === null || String(value).trim() === '';
const alignClass = (column: KeloTreegridColumn) =>
  column.textAlign === KeloAlign.RIGHT ? 'right' : column.textAlign === KeloAlign.CENTER ? 'center' : '';

/**
 * A tree with columns over `kelo-tree`: outline numbers, typed cells that edit the rows' records, numeric
 * columns summed into the rows that hold children, row moves, and sorting by a header. Outside tree mode
 * each parent reads as a total written after its children.
 */
export class KeloTreegrid extends LitElement {
  static override properties = {
    disabled: { type: Boolean, reflect: true },
    treeMode: { type: Boolean, reflect: true, attribute: 'tree-mode' },
    fullRowSelectionMode: { type: Boolean, reflect: true, attribute: 'full-row-selection-mode' },
    highlightTotals: { type: Boolean, reflect: true, attribute: 'highlight-totals' },
    spaciousRows: { type: Boolean, reflect: true, attribute: 'spacious-rows' },
    hideExpander: { type: Boolean, reflect: true, attribute: 'hide-expander' },
    extendedSelectionMode: { type: Boolean, reflect: true, attribute: 'extended-selection-mode' },
    order: { state: true },
  };

  static override styles = keloTreegridStyles;

  disabled = false;
  treeMode = false;
  fullRowSelectionMode = false;
  highlightTotals = false;
  spaciousRows = false;
  hideExpander = false;
  extendedSelectionMode = false;
  /** The first column that may carry the tree gutter. */
  treeColumnPosition = 0;
  /** Overrides a row's depth. */
  hackRowDepth: ((item: KeloTreeItem) => number) | undefined;
  protected order: KeloTreegridOrder | undefined;
  private readonly tree: KeloTree = document.createElement('kelo-tree');
  private columnsAll: KeloTreegridColumn[] = [];
  private columns: KeloTreegridColumn[] = [];
  private adjustingColumnPosition = 0;
  /** The focused cell: its tab index and its row, kept across redraws while the row is in the tree. */
  private focusedCell: { tabIndex: number; item: KeloTreeItem } | undefined;

  constructor(columns: KeloTreegridColumn[] = [], adjustingColumnPosition = 0) {
    super();
    const tree = this.tree;
    tree.setItemTextRender((item) => this.renderRow(item), true);
    for (const type of ['kelo-selected', 'kelo-selection_change', 'kelo-updated'])
      tree.addEventListener(type, (event) => {
        event.stopPropagation();
        this.dispatchEvent(new CustomEvent(type, { detail: (event as CustomEvent).detail }));
      });
    tree.addEventListener('kelo-contextmenu', (event) => this.onContextMenu(event as CustomEvent));
    this.addEventListener('focusin', this.onFocusIn);
    // Tab walks the cells in their tab order; the ancestors must not take it
    this.addEventListener('keydown', (event) => {
      if (event.key === 'Tab') event.stopPropagation();
    });
    this.setColumns(columns, adjustingColumnPosition);
  }

  setColumns(columns: KeloTreegridColumn[], adjustingColumnPosition = this.adjustingColumnPosition): void {
    this.columnsAll = [...columns];
    this.columns = this.columnsAll.filter((column) => column.visible !== false || column.alwaysVisible);
    this.adjustingColumnPosition = adjustingColumnPosition;
    this.resum();
    this.redraw();
  }

  getColumns(): KeloTreegridColumn[] {
    return [...this.columnsAll];
  }

  /** Loads the rows (checked first), sums the accumulated columns and expands everything. */
  loadItems(items: KeloTreeItem[], parent?: KeloTreeItem): void {
    for (const item of items) {
      checkNewRow(item, parent === undefined);
      for (const below of descendants(item))
        if (below.tag === undefined) throw new Error('KeloTreeItem with no tag');
    }
    this.tree.loadItems(items, parent ?? this.tree.getRoot());
    this.resum();
    this.tree.setExpanderCascade(this.tree.getRoot(), true, -1);
  }

  getTreeItems(): KeloTreeItem[] {
    return [...(this.tree.getRoot().childItems ?? [])];
  }

  /** Every row's record once, in display order. */
  getAllTreeItems(): unknown[] {
    return this.displayOrder().map((item) => item.tag);
  }

  getActiveItem(): KeloTreeItem | undefined {
    const focused = this.focusedCell?.item;
    return focused && this.inTree(focused) ? focused : this.getSelectedItem();
  }

  getSelectedItem(): KeloTreeItem | undefined {
    return this.tree.getSelectedItem();
  }

  getSelectedItems(): KeloTreeItem[] {
    return this.tree.getSelectedItems();
  }

  getCountSelected(): number {
    return this.tree.getCountSelected();
  }

  setSelected(item: KeloTreeItem, silent = false): void {
    this.tree.setSelected(item, silent);
  }

  clearSelection(): void {
    this.tree.clearSelection();
  }

  /** Adds the row at the end of the reference (as a child) or of the reference's parent; the root's without one. */
  addRow(item: KeloTreeItem, asChild = false, reference?: KeloTreeItem): void {
    checkNewRow(item, true);
    const ref = this.known(reference);
    const parent = ref ? (asChild ? ref : ref.parentItem!) : this.tree.getRoot();
    this.place(item, parent, parent.childItems?.length ?? 0);
  }

  /** Places the row as the reference's first child, or before or after it; at the root's end without one. */
  insertRow(item: KeloTreeItem, where: 'before' | 'after' | 'firstChild', reference?: KeloTreeItem): void {
    checkNewRow(item, true);
    const ref = this.known(reference);
    const root = this.tree.getRoot();
    if (!ref) return this.place(item, root, root.childItems?.length ?? 0);
    if (where === 'firstChild') return this.place(item, ref, 0);
    const parent = ref.parentItem!;
    const at = parent.childItems!.indexOf(ref);
    this.place(item, parent, where === 'before' ? at : at + 1);
  }

  delRow(item?: KeloTreeItem): void {
    const row = this.known(item) ?? this.getActiveItem();
    const parent = row?.parentItem;
    if (!row || !parent?.childItems) return;
    parent.childItems.splice(parent.childItems.indexOf(row), 1);
    if (parent.childItems.length === 0 && parent !== this.tree.getRoot()) {
      parent.childItems = undefined;
      parent.expandable = parent.expanded = false;
    }
    row.parentItem = undefined;
    this.tree.clearSelection();
    this.afterStructureChange(row, undefined, parent);
  }

  moveRowUp(item?: KeloTreeItem): void {
    this.move(item, (row) => moveSibling(row, -1));
  }

  moveRowDown(item?: KeloTreeItem): void {
    this.move(item, (row) => moveSibling(row, 1));
  }

  moveRowIn(item?: KeloTreeItem): void {
    this.move(item, (row) => moveIn(row, this.treeMode));
  }

  moveRowOut(item?: KeloTreeItem): void {
    this.move(item, (row) =>
      row.parentItem === this.tree.getRoot() ? undefined : moveOut(row, this.treeMode),
    );
  }

  refresh(): void {
    this.tree.refresh();
  }

  setExpanderCascade(item?: KeloTreeItem, expanded = true, levels = -1): void {
    this.tree.setExpanderCascade(item, expanded, levels);
  }

  setItemFilter(filter: ((item: KeloTreeItem) => boolean) | undefined): void {
    this.tree.setItemFilter(filter);
  }

  /** Sorts every level by the column; a column not shown, or with neither field nor renderer, does nothing. */
  sort(column: KeloTreegridColumn, ascending: boolean): void {
    const columnIndex = this.columns.indexOf(column);
    if (columnIndex < 0 || (!column.field && !column.render)) return;
    const valueOf = (item: KeloTreeItem) =>
      column.field ? this.cellValue(column, item) : renderedText(column, item.tag);
    sortTree(this.tree.getRoot(), valueOf, ascending);
    this.order = { columnIndex, ascending, column };
    this.tree.refresh();
  }

  override async getUpdateComplete(): Promise<boolean> {
    const done = await super.getUpdateComplete();
    await this.tree.getUpdateComplete();
    return done;
  }

  protected override willUpdate(changed: PropertyValues): void {
    Object.assign(this.tree, {
      disabled: this.disabled,
      reverse: !this.treeMode,
      hideExpander: !this.treeMode || this.hideExpander,
      disableSelection: !this.fullRowSelectionMode,
      extendedSelectionMode: this.extendedSelectionMode,
    });
    if (['treeMode', 'highlightTotals', 'spaciousRows', 'hideExpander'].some((name) => changed.has(name)))
      this.redraw();
  }

  protected override render(): TemplateResult {
    return html`<div class="header" part="header" style=${styleMap({ gridTemplateColumns: this.tracks() })}>
        ${this.columns.map((column) => this.renderHead(column))}
      </div>
      ${this.tree}`;
  }

  private renderHead(column: KeloTreegridColumn): TemplateResult {
    const sorted = this.order?.column === column ? (this.order.ascending ? 'ascending' : 'descending') : '';
    return html`<div
      class="head ${column.sortable ? 'sortable' : ''} ${sorted} ${alignClass(column)}"
      title=${column.tooltip || column.label}
      @click=${() => {
        if (this.disabled || !column.sortable) return;
        this.sort(column, this.order?.column === column ? !this.order.ascending : true);
      }}
    >
      ${column.label}
    </div>`;
  }

  /** One track per visible column; the adjusting column fills what is left. */
  private tracks(): string {
    return this.columns
      .map((column, index) => {
        const floor = column.minWidth ?? '0px';
        const cap = column.maxWidth;
        if (index === this.adjustingColumnPosition) return `minmax(${floor}, ${cap ?? '1fr'})`;
        if (column.fitContent || !column.width) return 'max-content';
        const width = parseColumnWidth(column.width);
        if (!width.flexible && column.minWidth) return `minmax(${floor}, ${width.length})`;
        return columnTrack(width, floor);
      })
      .join(' ');
  }

  private redraw(): void {
    const spacious = this.spaciousRows;
    this.tree.setItemsStyle(
      `:host { --tg-row: ${spacious ? '1.75rem' : '1.5rem'}; --tg-pad: ${spacious ? '0.1875rem' : '0'};
        --tg-control: ${spacious ? '2.125rem' : '1.5rem'}; }` + KELO_TREEGRID_ROW_STYLE,
    );
    this.requestUpdate();
    this.tree.refresh();
  }

  // ---- rows

  private renderRow(item: KeloTreeItem): TemplateResult {
    const depth = this.hackRowDepth?.(item) ?? item.depth();
    const total = item.expandable;
    const levels = total ? totalLevelsBelow(item) : 0;
    const lineOnTop = !this.treeMode && !item.invertTreeMode;
    const classes = [
      'grid-row',
      total ? `total total-depth-${Math.min(depth, 3)}` : '',
      total && this.highlightTotals ? `hl ${lineOnTop ? 'line-top' : 'line-bottom'}` : '',
    ].join(' ');
    const gutterAt = this.gutterColumn(item);
    let span = 0;
    const cells: TemplateResult[] = [];
    this.columns.forEach((column, index) => {
      if (index >= this.treeColumnPosition && index < gutterAt) {
        span++;
        return;
      }
      cells.push(this.renderCell(item, column, index, depth, index === gutterAt, span + 1));
      span = 0;
    });
    return html`<div
      class=${classes}
      style=${styleMap({
        gridTemplateColumns: this.tracks(),
        '--tg-line': `${(levels + 1) * 0.0625}rem`,
        '--tg-line-opacity': String(0.4 + levels * 0.3),
        '--tg-line-indent': `${0.5 + Math.max(0, depth)}rem`,
      })}
    >
      ${cells}
    </div>`;
  }

  /** The first visible cell at or after the tree column that is not left out; the first when all would be. */
  private gutterColumn(item: KeloTreeItem): number {
    for (let index = this.treeColumnPosition; index < this.columns.length; index++) {
      const column = this.columns[index];
      if (!column.collapseIfEmpty || !isEmpty(this.cellValue(column, item))) return index;
    }
    return Math.min(this.treeColumnPosition, this.columns.length - 1);
  }

  private renderCell(
    item: KeloTreeItem,
    column: KeloTreegridColumn,
    index: number,
    depth: number,
    withGutter: boolean,
    span: number,
  ): TemplateResult {
    const tabIndex = 100 * item.treeId + index;
    const selected =
      !this.fullRowSelectionMode && this.focusedCell?.tabIndex === tabIndex && this.focusedCell.item === item;
    const classes = ['cell', alignClass(column), column.bold ? 'bold' : '', selected ? 'selected' : ''].join(
      ' ',
    );
    const indent = column.treeIndent && !withGutter ? `${Math.max(0, depth)}rem` : '';
    return html`<div
      class=${classes}
      data-col=${index}
      tabindex=${tabIndex}
      style=${styleMap({ gridColumn: span > 1 ? `span ${span}` : '', paddingLeft: indent })}
      @click=${(event: MouseEvent) => this.onCellClick(item, column, index, event)}
    >
      ${withGutter ? this.renderGutter(item, depth) : nothing} ${this.renderContent(item, column, tabIndex)}
    </div>`;
  }

  private renderGutter(item: KeloTreeItem, depth: number): TemplateResult {
    const margin = this.treeMode ? Math.max(0, depth) : 0.5 + Math.max(0, depth);
    const open = item.expanded ? 'open' : 'closed';
    const expander =
      this.treeMode && !this.hideExpander
        ? html`<span
            class="expander ${item.expandable ? open : ''}"
            @click=${(event: MouseEvent) => {
              event.stopPropagation();
              if (item.expandable && !this.disabled) this.tree.toggleExpander(item);
            }}
          ></span>`
        : nothing;
    return html`<span class="gutter" style="margin-left: ${margin}rem">${expander}</span>${
        item.icon ? html`<kelo-icon .src=${item.icon}></kelo-icon>` : nothing
      }`;
  }

  private renderContent(
    item: KeloTreeItem,
    column: KeloTreegridColumn,
    tabIndex: number,
  ): TemplateResult | string {
    const value = this.cellValue(column, item);
    if (column.hideIfNull && isEmpty(value)) return '';
    if (column.render) return column.render(item.tag as object);
    if (column.treeIndex) return html`<span class="label">${outlineNumber(item)}</span>`;
    const summed = column.isAccumulated && (item.childItems?.length ?? 0) > 0;
    if (column.editable && !summed && !this.disabled) return this.renderEditor(item, column, value, tabIndex);
    switch (column.columnType) {
      case KeloColumnType.DECIMAL:
      case KeloColumnType.INTEGER: {
        const number = typeof value === 'number' ? value : Number(value);
        if (value === undefined || value === null || Number.isNaN(number)) return '';
        const options = column.numberOptions ?? {};
        const color =
          number < 0 && options.highlightNegatives ? (options.highlightColor ?? 'red') : undefined;
        return html`<span class="label" style=${styleMap({ color })}>${numberText(number, column)}</span>`;
      }
      case KeloColumnType.BOOL:
        return html`<input type="checkbox" disabled .checked=${value === true} tabindex="-1" />`;
      default:
        return html`<span class="label">${isEmpty(value) ? '' : String(value)}</span>`;
    }
  }

  private renderEditor(
    item: KeloTreeItem,
    column: KeloTreegridColumn,
    value: unknown,
    tabIndex: number,
  ): TemplateResult {
    switch (column.columnType) {
      case KeloColumnType.INTEGER:
      case KeloColumnType.DECIMAL: {
        const options = column.numberOptions ?? {};
        const step = column.columnType === KeloColumnType.INTEGER ? 1 : (options.step ?? 0.01);
        return html`<kelo-input_number
          border-none
          fixed-decimals
          tabindex=${tabIndex}
          .value=${typeof value === 'number' ? value : Number(value) || 0}
          .step=${step}
          .min=${options.min}
          .max=${options.max}
          @kelo-change=${(event: CustomEvent<{ value: number }>) => this.write(item, column, event.detail.value)}
        ></kelo-input_number>`;
      }
      case KeloColumnType.BOOL:
        return html`<input
          type="checkbox"
          tabindex=${tabIndex}
          .checked=${value === true}
          @click=${(event: Event) => this.write(item, column, (event.target as HTMLInputElement).checked)}
        />`;
      case KeloColumnType.SELECT: {
        const data =
          typeof column.selectData === 'function' ? column.selectData(item.tag) : column.selectData;
        return html`<kelo-select
          border-none
          tabindex=${tabIndex}
          value-att=${column.selectValueAtt}
          display-att=${column.selectDisplayAtt}
          ?editable=${column.selectEditable}
          .data=${[...(data ?? [])]}
          ${ref(selectValue(value))}
          @kelo-change=${(event: CustomEvent<KeloSelect>) => this.writeSelect(item, column, event.detail)}
        ></kelo-select>`;
      }
      default:
        return html`<kelo-input_text
          tabindex=${tabIndex}
          .value=${isEmpty(value) ? '' : String(value)}
          @blur=${(event: Event) => this.writeText(item, column, event.target as HTMLElement & { value: string })}
          @keydown=${(event: KeyboardEvent) => {
            if (event.key === 'Enter')
              this.writeText(item, column, event.currentTarget as HTMLElement & { value: string });
          }}
        ></kelo-input_text>`;
    }
  }

  // ---- edits

  private writeText(item: KeloTreeItem, column: KeloTreegridColumn, input: { value: string }): void {
    const tag = item.tag as Record<string, unknown>;
    if (column.fieldIsFunction || !column.field || String(tag[column.field] ?? '') === input.value) return;
    this.write(item, column, input.value);
  }

  /** Compares as text; a member that held a number stays a number while the new text is numeric. */
  private writeSelect(item: KeloTreeItem, column: KeloTreegridColumn, select: KeloSelect): void {
    const tag = item.tag as Record<string, unknown>;
    if (!column.field || column.fieldIsFunction) return;
    const text = select.getValue();
    const before = tag[column.field];
    if (String(before ?? '') === text) return;
    const numeric = typeof before === 'number' && text.trim() !== '' && !Number.isNaN(Number(text));
    tag[column.field] = numeric ? Number(text) : text;
    if (column.refreshOnChange) this.tree.refresh();
    this.fireChange();
  }

  private write(item: KeloTreeItem, column: KeloTreegridColumn, value: unknown): void {
    if (!column.field || column.fieldIsFunction) return;
    const tag = item.tag as Record<string, unknown>;
    if (tag[column.field] === value) return;
    tag[column.field] = value;
    if (column.columnType && NUMERIC.has(column.columnType)) {
      this.resum();
      this.tree.refresh();
    }
    this.fireChange();
  }

  private fireChange(): void {
    this.dispatchEvent(
      new CustomEvent('kelo-change', { detail: this, bubbles: true, composed: true, cancelable: true }),
    );
  }

  // ---- structure

  private resum(): void {
    const fields = this.columnsAll
      .filter(
        (c) =>
          c.isAccumulated && !!c.field && !c.fieldIsFunction && !!c.columnType && NUMERIC.has(c.columnType),
      )
      .map((c) => c.field!);
    accumulate(this.tree.getRoot(), fields);
  }

  private move(
    item: KeloTreeItem | undefined,
    how: (row: KeloTreeItem) => KeloTreegridMove | undefined,
  ): void {
    const row = this.known(item) ?? this.getActiveItem();
    const moved = row && how(row);
    if (!row || !moved) return;
    this.afterStructureChange(row, moved.parent, moved.previousParent);
  }

  private place(item: KeloTreeItem, parent: KeloTreeItem, index: number): void {
    parent.childItems ??= [];
    parent.childItems.splice(index, 0, item);
    item.parentItem = parent;
    parent.expandable = parent.expanded = true;
    this.afterStructureChange(item, parent, undefined);
  }

  private afterStructureChange(
    item: KeloTreeItem,
    parent: KeloTreeItem | undefined,
    previousParent: KeloTreeItem | undefined,
  ): void {
    this.resum();
    this.tree.loadItems(this.tree.getRoot().childItems ?? []);
    this.dispatchEvent(
      new CustomEvent('kelo-rowMove', {
        detail: { tree: this, item, parent, previousParent },
        bubbles: true,
        composed: true,
        cancelable: true,
      }),
    );
  }

  /** The item when it is in this grid. */
  private known(item: KeloTreeItem | undefined): KeloTreeItem | undefined {
    return item && this.inTree(item) ? item : undefined;
  }

  private inTree(item: KeloTreeItem): boolean {
    let node: KeloTreeItem | undefined = item;
    while (node?.parentItem) node = node.parentItem;
    return node === this.tree.getRoot() && item !== node;
  }

  /** The rows depth first, each parent after its children outside tree mode (unless inverted). */
  private displayOrder(): KeloTreeItem[] {
    const rows: KeloTreeItem[] = [];
    const visit = (item: KeloTreeItem) => {
      const after = !this.treeMode && !item.invertTreeMode && (item.childItems?.length ?? 0) > 0;
      if (!after) rows.push(item);
      for (const child of item.childItems ?? []) visit(child);
      if (after) rows.push(item);
    };
    for (const item of this.tree.getRoot().childItems ?? []) visit(item);
    return rows;
  }

  private cellValue(column: KeloTreegridColumn, item: KeloTreeItem): unknown {
    if (!column.field) return undefined;
    const tag = item.tag as Record<string, unknown> | undefined;
    const member = tag?.[column.field];
    return column.fieldIsFunction && typeof member === 'function'
      ? (member as () => unknown).call(tag)
      : member;
  }

  // ---- pointer and focus

  private onCellClick(
    item: KeloTreeItem,
    column: KeloTreegridColumn,
    index: number,
    event: MouseEvent,
  ): void {
    if (this.disabled || (column.editable && !column.render)) return;
    this.dispatchEvent(
      new CustomEvent('kelo-click', {
        detail: { item, cell: event.currentTarget, col: index, event },
        bubbles: true,
        composed: true,
      }),
    );
  }

  private readonly onFocusIn = (event: FocusEvent) => {
    const cell = event
      .composedPath()
      .find((node): node is HTMLElement => node instanceof HTMLElement && node.classList.contains('cell'));
    if (!cell) return;
    const tabIndex = Number(cell.getAttribute('tabindex'));
    const item = this.itemOfTabIndex(tabIndex);
    if (!item) return;
    const changed = this.focusedCell?.tabIndex !== tabIndex;
    this.focusedCell = { tabIndex, item };
    if (changed && !this.fullRowSelectionMode) this.tree.listElement().requestUpdate();
  };

  private itemOfTabIndex(tabIndex: number): KeloTreeItem | undefined {
    const id = Math.floor(tabIndex / 100);
    return descendants(this.tree.getRoot()).find((item) => item.treeId === id);
  }

  /** Forgets the cell focus and selects the row under the pointer unless it is selected already. */
  private onContextMenu(event: CustomEvent<{ item?: KeloTreeItem; event: MouseEvent }>): void {
    event.stopPropagation();
    const mouse = event.detail.event;
    const cell = mouse
      .composedPath()
      .find((node): node is HTMLElement => node instanceof HTMLElement && node.classList.contains('cell'));
    const item = cell ? this.itemOfTabIndex(Number(cell.getAttribute('tabindex'))) : event.detail.item;
    this.focusedCell = undefined;
    if (item && !this.getSelectedItems().includes(item)) this.tree.setSelected(item);
    this.dispatchEvent(
      new CustomEvent('kelo-contextmenu', {
        detail: { treeGrid: this, item, event: mouse },
        bubbles: true,
        composed: true,
        cancelable: true,
      }),
    );
  }
}

/** Refuses a row without a record, and a top row that already hangs from a tree. */
function checkNewRow(item: KeloTreeItem, top: boolean): void {
  if (item.tag === undefined) throw new Error('KeloTreeItem with no tag');
  if (top && item.parentItem) throw new Error('KeloTreeItem already in another tree');
}

function descendants(item: KeloTreeItem): KeloTreeItem[] {
  const all: KeloTreeItem[] = [];
  const stack = [...(item.childItems ?? [])];
  while (stack.length) {
    const next = stack.pop()!;
    all.push(next);
    stack.push(...(next.childItems ?? []));
  }
  return all;
}

/** Each ancestor's 1-based place among its siblings, from the top, joined by ".". */
function outlineNumber(item: KeloTreeItem): string {
  const places: number[] = [];
  for (let node = item; node.parentItem; node = node.parentItem)
    places.unshift(node.parentItem.childItems!.indexOf(node) + 1);
  return places.join('.');
}

/** Nested total levels below the row, at most 2. */
function totalLevelsBelow(item: KeloTreeItem): number {
  let deepest = 0;
  for (const child of item.childItems ?? [])
    if ((child.childItems?.length ?? 0) > 0) deepest = Math.max(deepest, 1 + totalLevelsBelow(child));
  return Math.min(2, deepest);
}

/** A read-only number: clamped to the set bounds (0 counts as unset), then formatted by its options. */
function numberText(value: number, column: KeloTreegridColumn): string {
  const options = column.numberOptions ?? {};
  let shown = value;
  if (options.max) shown = Math.min(shown, options.max);
  if (options.min) shown = Math.max(shown, options.min);
  return KeloString.formatNum(shown, { ...options, step: options.step || 1 });
}

/** A select shows the member once it has drawn its options. */
function selectValue(value: unknown) {
  return (element: Element | undefined) => {
    const select = element as KeloSelect | undefined;
    if (select && select.getValue() !== String(value ?? '')) select.setValue(value, true);
  };
}

defineElement('kelo-treegrid', KeloTreegrid);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-treegrid': KeloTreegrid;
  }
}
