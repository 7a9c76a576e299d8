import { html, LitElement, nothing, type PropertyValues } from 'lit';
import { repeat } from 'lit/directives/repeat.js';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import { chevronDown, chevronRight } from '../icon/keloGlyphs';
import { KeloContextMenu } from '../menu/KeloContextMenu';
import { KeloContextMenuItem } from '../menu/KeloContextMenuItem';
import type { KeloHtmlEditor } from '../richtext/KeloHtmlEditor';
import { renderStaticContent } from '../richtext/keloHtmlContent';
import { keloHtmlContentStyles } from '../richtext/keloHtmlContentStyles';
import { KeloTreeItem } from '../tree/KeloTreeItem';
import {
  applyColumnsState,
  columnsState,
  columnTrack,
  DEFAULT_MIN_WIDTH,
  isVisible,
} from './keloFlexgridColumns';
import { fieldControl } from './keloFlexgridFields';
import { descendants, listRows } from './keloFlexgridRows';
import {
  indentItem,
  insertItem,
  itemOf,
  moveItem,
  outdentItem,
  removeItem,
  type KeloFlexgridInsertPlace,
} from './keloFlexgridStructure';
import { keloFlexgridStyles } from './keloFlexgridStyles';
import {
  KeloFlexgridFieldType as T,
  type KeloFlexgridColumn,
  type KeloFlexgridColumnState,
  type KeloFlexgridField,
  type KeloFlexgridMark,
  type KeloFlexgridRow,
  type KeloFlexgridRowLook,
  type KeloFlexgridTextMark,
} from './KeloFlexgridTypes';
import { applyTextMarks, plainText, readText, sameValue } from './keloFlexgridValues';
import { drawnRange, ESTIMATED_ROW_REM, rowAt, rowOffsets } from './keloFlexgridWindow';

type Tag = Record<string, unknown>;
type FocusPlace = 'start' | 'end' | { line: 'first' | 'last'; x: number };

/** The field being edited in the shared rich-text editor. */
interface RichField {
  key: number;
  column: string;
  index: number;
}

const loadEditor = () => import('../richtext/KeloHtmlEditor');
/** Fields whose Up and Down keys move to the same field of the next row. */
const LINE_FIELDS = new Set([T.TEXT, T.INTEGER, T.DECIMAL, T.SWITCH, T.CHECK, T.DATE]);
const PRESS_TO_CARET_MS = 1000;
const DRAG_START_PX = 6;

const isMac = () => /Mac/.test(navigator.platform);
const rem = () => parseFloat(getComputedStyle(document.documentElement).fontSize) || 16;
const fieldKey = (column: string, index: number) => `${column}#${index}`;

/**
 * A virtualised tree grid: rows of `KeloTreeItem` with variable heights, columns holding lines of typed
 * fields, one shared rich-text editor for its rich fields, change marks, row moves and column layout.
 */
export class KeloFlexgrid extends LitElement {
  static readonly sameValue = sameValue;
  static readonly plainText = plainText;
  static readonly readText = readText;
  static readonly applyTextMarks = applyTextMarks;

  static override properties = {
    readOnly: { type: Boolean, reflect: true },
    collapsible: { type: Boolean, reflect: true },
    hideNumbering: { type: Boolean, reflect: true },
    disableSelection: { type: Boolean, reflect: true },
    extendedSelectionMode: { type: Boolean, reflect: true },
    rowKeys: { type: Boolean, reflect: true },
    showToolbar: { type: Boolean, reflect: true },
    rowLines: { type: Boolean, reflect: true },
    columnLines: { type: Boolean, reflect: true },
  };

  static override styles = [keloHtmlContentStyles, keloFlexgridStyles];

  readOnly = false;
  collapsible = false;
  hideNumbering = false;
  disableSelection = false;
  extendedSelectionMode = false;
  rowKeys = false;
  showToolbar = false;
  rowLines = false;
  columnLines = false;

  rowLook: ((item: KeloTreeItem) => KeloFlexgridRowLook | undefined) | undefined;
  fieldMark:
    | ((
        item: KeloTreeItem,
        field: KeloFlexgridField,
        column: KeloFlexgridColumn,
      ) => KeloFlexgridMark | undefined)
    | undefined;
  textMarks: ((item: KeloTreeItem, field: KeloFlexgridField) => KeloFlexgridTextMark[]) | undefined;
  rowMinHeight: ((item: KeloTreeItem) => number | undefined) | undefined;
  newRow: ((item: KeloTreeItem | undefined) => Tag | undefined) | undefined;
  itemFilter: ((item: KeloTreeItem) => boolean) | undefined;

  private declared: KeloFlexgridColumn[] = [];
  private columns: KeloFlexgridColumn[] = [];
  private root = new KeloTreeItem('root');
  private rows: KeloFlexgridRow[] = [];
  private rowIndex = new Map<number, number>();
  private collapsed = new Set<number>();
  private selected = new Set<number>();
  private anchorKey: number | undefined;
  private focusedKey: number | undefined;
  private heights = new Map<number, number>();
  private estimate: number | undefined;
  private offsets = rowOffsets([]);
  /** What the offsets were computed from. */
  private offsetsBasis: { rows: KeloFlexgridRow[]; version: number; estimate: number } = {
    rows: [],
    version: -1,
    estimate: 0,
  };
  /** Counts the changes of the measured heights. */
  private heightsVersion = 0;
  private viewTop = 0;
  private viewHeight = 0;
  private rich: RichField | undefined;
  private editor: KeloHtmlEditor | undefined;
  private lastPress: { time: number; x: number; y: number; selected: boolean } | undefined;
  private resizeObserver: ResizeObserver | undefined;
  /** The scrolled area's size, read where the layout is fresh anyway: never in the scroll path. */
  private viewObserver: ResizeObserver | undefined;
  private viewWidth = 0;
  private scrollBarWidth = 0;
  private observed = new WeakSet<Element>();
  private headerTracks = '';
  private headerWidth = 0;
  private resizeFrame = 0;
  private drag: { column: KeloFlexgridColumn; startX: number; moving: boolean; drop?: number } | undefined;
  private updatingControls = false;
  /** Row key → the row element it is drawn in (see `assignSlots`). */
  private slots = new Map<number, string>();
  private nextSlot = 0;
  private slotOrder = new Map<string, number>();
  /** The row key each row element was last observed for. */
  private observedKeys = new WeakMap<Element, string>();

  // --- columns -----------------------------------------------------------------------------------

  setColumns(columns: KeloFlexgridColumn[]): void {
    this.closeRich();
    this.declared = columns.map((c) => ({ ...c }));
    this.columns = columns.map((c) => ({ ...c }));
    this.requestUpdate();
  }

  getColumns(): KeloFlexgridColumn[] {
    return this.columns;
  }

  visibleColumns(): KeloFlexgridColumn[] {
    return this.columns.filter(isVisible);
  }

  getColumnsState(): KeloFlexgridColumnState[] {
    return columnsState(this.columns);
  }

  setColumnsState(state: KeloFlexgridColumnState[]): void {
    this.closeRich();
    this.columns = applyColumnsState(this.columns, state);
    this.requestUpdate();
  }

  restoreColumns(): void {
    this.setColumnsState(columnsState(this.declared));
    this.columnsChanged();
  }

  // --- data --------------------------------------------------------------------------------------

  /** Plain records are wrapped in new items; without keepState the view starts afresh at the top. */
  setData(data: readonly unknown[], keepState = false): void {
    this.closeRich();
    this.root = new KeloTreeItem('root');
    for (const record of data) insertItem(this.root, itemOf(record), 'lastChild');
    if (!keepState) {
      this.collapsed.clear();
      this.selected.clear();
      this.anchorKey = this.focusedKey = undefined;
      this.heights.clear();
      this.heightsVersion++;
      this.slots.clear();
      this.estimate = undefined;
      this.viewTop = 0;
      const scroller = this.scroller;
      if (scroller) scroller.scrollTop = 0;
    }
    this.rebuild();
  }

  getItems(): KeloTreeItem[] {
    return this.root.childItems ?? [];
  }

  /** Every tag, depth first. */
  getData(): unknown[] {
    return descendants(this.root).map((item) => item.tag);
  }

  /** Writes the open rich-text field back. */
  commit(): void {
    const rich = this.rich;
    const editor = this.editor;
    if (!rich || !editor) return;
    const row = this.rows[this.rowIndex.get(rich.key) ?? -1];
    const field = this.fieldOf(rich.column, rich.index);
    if (row && field?.field) this.commitValue(row.item, field, editor.getValue());
  }

  refresh(): void {
    this.rebuild();
  }

  setItemFilter(filter: ((item: KeloTreeItem) => boolean) | undefined): void {
    this.closeRich();
    this.itemFilter = filter;
    this.rebuild();
  }

  // --- structure ---------------------------------------------------------------------------------

  insertRow(
    record: unknown,
    place: KeloFlexgridInsertPlace = 'after',
    reference?: KeloTreeItem,
  ): KeloTreeItem {
    const item = itemOf(record);
    insertItem(this.root, item, place, reference);
    if (reference && (place === 'firstChild' || place === 'lastChild'))
      this.collapsed.delete(reference.treeId);
    this.structureChanged(item, 'insert');
    return item;
  }

  delRow(item: KeloTreeItem): void {
    if (!item.parentItem) return;
    const gone = new Set([item, ...descendants(item)].map((i) => i.treeId));
    if (this.rich && gone.has(this.rich.key)) this.closeRich(false);
    removeItem(item);
    this.structureChanged(item, 'delete');
  }

  moveRowUp(item: KeloTreeItem): boolean {
    return this.move(item, () => moveItem(item, -1));
  }

  moveRowDown(item: KeloTreeItem): boolean {
    return this.move(item, () => moveItem(item, 1));
  }

  moveRowIn(item: KeloTreeItem): boolean {
    return this.move(item, () => {
      const moved = indentItem(item);
      if (moved && item.parentItem) this.collapsed.delete(item.parentItem.treeId);
      return moved;
    });
  }

  moveRowOut(item: KeloTreeItem): boolean {
    return this.move(item, () => item.parentItem !== this.root && outdentItem(item));
  }

  setExpanded(item: KeloTreeItem, expanded: boolean): void {
    if (this.isExpanded(item) === expanded) return;
    if (expanded) this.collapsed.delete(item.treeId);
    else {
      this.collapsed.add(item.treeId);
      const inside = new Set(descendants(item).map((i) => i.treeId));
      if (this.rich && inside.has(this.rich.key)) this.closeRich();
    }
    item.expanded = expanded;
    this.rebuild();
    this.fire('kelo-expand_change', { item, expanded });
  }

  isExpanded(item: KeloTreeItem): boolean {
    return !this.collapsed.has(item.treeId);
  }

  expandAll(): void {
    this.collapsed.clear();
    this.rebuild();
  }

  collapseAll(): void {
    this.closeRich();
    for (const item of descendants(this.root)) if (item.childItems?.length) this.collapsed.add(item.treeId);
    this.rebuild();
  }

  getTreeIndex(item: KeloTreeItem): string {
    return this.rows[this.rowIndex.get(item.treeId) ?? -1]?.number ?? '';
  }

  // --- selection and scrolling ---------------------------------------------------------------------

  getSelectedItem(): KeloTreeItem | undefined {
    return this.getSelectedItems()[0];
  }

  getSelectedItems(): KeloTreeItem[] {
    return this.rows.filter((r) => this.selected.has(r.key)).map((r) => r.item);
  }

  setSelected(items: KeloTreeItem | KeloTreeItem[], silent = false): void {
    const list = Array.isArray(items) ? items : [items];
    this.selected = new Set(list.map((i) => i.treeId));
    this.anchorKey = list[0]?.treeId;
    this.requestUpdate();
    if (!silent) this.fire('kelo-selection_change', { items: this.getSelectedItems() });
  }

  clearSelection(silent = false): void {
    if (this.selected.size === 0) return;
    this.selected.clear();
    this.requestUpdate();
    if (!silent) this.fire('kelo-selection_change', { items: [] });
  }

  /** Expands the item's ancestors and scrolls it into view. */
  scrollToItem(item: KeloTreeItem): void {
    let changed = false;
    for (let parent = item.parentItem; parent && parent !== this.root; parent = parent.parentItem) {
      changed = this.collapsed.delete(parent.treeId) || changed;
    }
    if (changed) this.rebuild();
    const index = this.rowIndex.get(item.treeId);
    const scroller = this.scroller;
    if (index === undefined || !scroller) return;
    this.computeOffsets();
    const top = this.offsets[index];
    const bottom = this.offsets[index + 1];
    if (top < scroller.scrollTop) scroller.scrollTop = top;
    else if (bottom > scroller.scrollTop + scroller.clientHeight)
      scroller.scrollTop = bottom - scroller.clientHeight;
    this.viewTop = scroller.scrollTop;
    this.requestUpdate();
  }

  getScrollAnchor(): { index: number; offset: number } {
    const index = rowAt(this.offsets, this.viewTop);
    const height = this.offsets[index + 1] - this.offsets[index] || 1;
    return { index, offset: Math.max(0, Math.min(1, (this.viewTop - this.offsets[index]) / height)) };
  }

  setScrollAnchor(index: number, offset: number): void {
    const scroller = this.scroller;
    if (!scroller || this.rows.length === 0) return;
    const at = Math.max(0, Math.min(this.rows.length - 1, index));
    const height = this.offsets[at + 1] - this.offsets[at];
    scroller.scrollTop = this.offsets[at] + offset * height;
    this.viewTop = scroller.scrollTop;
    this.requestUpdate();
  }

  getRowIndex(item: KeloTreeItem): number {
    return this.rowIndex.get(item.treeId) ?? -1;
  }

  getScrollLeft(): number {
    return this.scroller?.scrollLeft ?? 0;
  }

  setScrollLeft(px: number): void {
    if (this.scroller) this.scroller.scrollLeft = px;
  }

  /** The natural height of each drawn row (without its floor), by row index. */
  measureRows(): Map<number, number> {
    const found = new Map<number, number>();
    for (const element of this.renderRoot.querySelectorAll<HTMLElement>('.row')) {
      const floor = element.style.minHeight;
      element.style.minHeight = '';
      found.set(this.rowIndex.get(Number(element.dataset.key)) ?? -1, element.getBoundingClientRect().height);
      element.style.minHeight = floor;
    }
    return found;
  }

  // --- lifecycle ---------------------------------------------------------------------------------

  override connectedCallback(): void {
    super.connectedCallback();
    this.resizeObserver = new ResizeObserver((entries) => this.onRowsResized(entries));
    this.viewObserver = new ResizeObserver(() => this.onViewResized());
    this.observed = new WeakSet();
    this.observedKeys = new WeakMap();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.resizeObserver?.disconnect();
    this.viewObserver?.disconnect();
    cancelAnimationFrame(this.resizeFrame);
  }

  protected override willUpdate(changed: PropertyValues): void {
    if (changed.has('readOnly') && this.readOnly) this.closeRich();
    this.computeOffsets();
    this.updatingControls = true;
  }

  protected override render() {
    const columns = this.visibleColumns();
    const tracks = columns.map(columnTrack).join(' ');
    const [first, last] = this.drawnRows();
    const drawn: KeloFlexgridRow[] = [];
    for (let i = first; i < last; i++) drawn.push(this.rows[i]);
    // the focused row and the row being edited are always drawn
    for (const key of [this.focusedKey, this.rich?.key]) {
      const index = key === undefined ? undefined : this.rowIndex.get(key);
      if (index !== undefined && (index < first || index >= last)) drawn.push(this.rows[index]);
    }
    drawn.sort((a, b) => this.rowIndex.get(a.key)! - this.rowIndex.get(b.key)!);
    const slots = this.assignSlots(drawn);
    const parts: (KeloFlexgridRow | number)[] = [];
    let next = 0;
    for (const row of drawn) {
      const index = this.rowIndex.get(row.key)!;
      if (index > next) parts.push(this.offsets[index] - this.offsets[next]);
      parts.push(row);
      next = index + 1;
    }
    if (this.rows.length > next) parts.push(this.offsets[this.rows.length] - this.offsets[next]);
    return html`${this.readOnly || !this.showToolbar ? nothing : html`<div class="band ${this.rich ? '' : 'idle'}" ?inert=${!this.rich}></div>`}
      <div class="header" @pointerdown=${this.onHeaderDown} @contextmenu=${this.onHeaderMenu}>
        ${columns.map(
          (column) =>
            html`<div class="head" data-col=${column.id} title=${column.tooltip ?? ''}>
              ${column.label ?? ''}${
                column.staticSize
                  ? nothing
                  : html`<span
                      class="resize"
                      data-col=${column.id}
                      @dblclick=${() => this.restoreWidth(column)}
                    ></span>`
              }
            </div>`,
        )}
      </div>
      <div
        class="scroller"
        @scroll=${this.onScroll}
        @pointerdown=${this.onRowDown}
        @focusin=${this.onFocusIn}
        @keydown=${this.onKeyDown}
        @contextmenu=${this.onRowMenu}
      >
        <div class="body" style="grid-template-columns: ${tracks}">
          <div class="sizer">${columns.map((c) => html`<span>${c.label ?? ''}</span>`)}</div>
          ${repeat(
            parts,
            (part, i) => (typeof part === 'number' ? `spacer-${i}` : slots.get(part.key)!),
            (part) =>
              typeof part === 'number'
                ? html`<div class="spacer" style="height: ${part}px"></div>`
                : this.rowTemplate(part, columns),
          )}
        </div>
      </div>`;
  }

  protected override updated(): void {
    this.updatingControls = false;
    this.renderRoot.querySelector<HTMLElement>('.body')!.style.minHeight = '';
    const scroller = this.scroller!;
    if (!this.observed.has(scroller)) {
      this.observed.add(scroller);
      this.viewObserver?.observe(scroller);
    }
    const header = this.renderRoot.querySelector<HTMLElement>('.header')!;
    const body = this.renderRoot.querySelector<HTMLElement>('.body')!;
    // the header lies outside the scrolled area: it copies the resolved tracks and follows the scroll;
    // only columns as wide as their content change with the rows drawn
    const tracks = body.style.gridTemplateColumns;
    if (
      tracks !== this.headerTracks ||
      this.viewWidth !== this.headerWidth ||
      tracks.includes('max-content')
    ) {
      this.headerTracks = tracks;
      this.headerWidth = this.viewWidth;
      header.style.gridTemplateColumns = getComputedStyle(body).gridTemplateColumns;
      header.style.paddingRight = `${this.scrollBarWidth}px`;
      header.scrollLeft = scroller.scrollLeft;
    }
    for (const row of this.renderRoot.querySelectorAll<HTMLElement>('.row')) {
      const item = this.rows[this.rowIndex.get(Number(row.dataset.key)) ?? -1]?.item;
      const floor = item ? this.rowMinHeight?.(item) : undefined;
      const minHeight = floor ? `${floor}px` : '';
      if (row.style.minHeight !== minHeight) row.style.minHeight = minHeight;
      // each row element is observed again when it shows another row: observing reports its size at once
      if (this.observedKeys.get(row) !== row.dataset.key) {
        if (this.observedKeys.has(row)) this.resizeObserver?.unobserve(row);
        this.observedKeys.set(row, row.dataset.key ?? '');
        this.resizeObserver?.observe(row);
      }
    }
    const band = this.renderRoot.querySelector('.band');
    if (this.editor && band && this.editor.toolbarHost !== band) this.editor.toolbarHost = band;
  }

  // --- rows ----------------------------------------------------------------------------------------

  /**
   * Row elements are recycled: a row that stays drawn keeps its element, and a row coming into view takes
   * the element of one that left, whose controls are then only updated. Building new controls for every
   * row of a jump costs far more than updating them.
   */
  private assignSlots(drawn: readonly KeloFlexgridRow[]): Map<number, string> {
    const wanted = new Set(drawn.map((row) => row.key));
    // freed elements are taken in the order they stood, so that a jump reorders nothing in the document
    const free: string[] = [];
    for (const [key, slot] of this.slots)
      if (!wanted.has(key)) {
        this.slots.delete(key);
        free.push(slot);
      }
    free.sort((a, b) => (this.slotOrder.get(a) ?? 0) - (this.slotOrder.get(b) ?? 0));
    for (const row of drawn)
      if (!this.slots.has(row.key)) this.slots.set(row.key, free.shift() ?? `row-${this.nextSlot++}`);
    this.slotOrder = new Map(drawn.map((row, place) => [this.slots.get(row.key)!, place]));
    return this.slots;
  }

  private rowTemplate(row: KeloFlexgridRow, columns: KeloFlexgridColumn[]) {
    const look = this.rowLook?.(row.item) ?? {};
    const classes = [
      'row',
      look.mark ?? '',
      look.blank ? 'blank' : '',
      this.selected.has(row.key) ? 'selected' : '',
    ];
    return html`<div class=${classes.join(' ')} data-key=${row.key}>
      ${columns.map((column) => this.cellTemplate(row, column, look))}
    </div>`;
  }

  private cellTemplate(row: KeloFlexgridRow, column: KeloFlexgridColumn, look: KeloFlexgridRowLook) {
    const gutter = column.tree ? this.gutterTemplate(row, look) : nothing;
    if (look.blank)
      return html`<div class="cell ${column.tree ? 'tree' : ''}" data-col=${column.id}>${gutter}</div>`;
    const tag = (row.item.tag ?? {}) as Tag;
    const lines: { field: KeloFlexgridField; index: number }[][] = [];
    column.fields.forEach((field, index) => {
      if (!field.sameLine || lines.length === 0) lines.push([]);
      if (field.visible && !field.visible(tag, row.item)) return;
      lines[lines.length - 1].push({ field, index });
    });
    const content = lines
      .filter((line) => line.length > 0)
      .map(
        (line) =>
          html`<div class="line">
            ${line.map(({ field, index }) => this.fieldTemplate(row, column, field, index, tag))}
          </div>`,
      );
    return column.tree
      ? html`<div class="cell tree" data-col=${column.id}>
          ${gutter}
          <div class="fields">${content}</div>
        </div>`
      : html`<div class="cell" data-col=${column.id}>${content}</div>`;
  }

  private gutterTemplate(row: KeloFlexgridRow, look: KeloFlexgridRowLook) {
    const expander = !this.collapsible
      ? nothing
      : row.hasChildren
        ? html`<button
            class="expander"
            type="button"
            tabindex="-1"
            aria-expanded=${String(this.isExpanded(row.item))}
            @click=${() => this.setExpanded(row.item, !this.isExpanded(row.item))}
          >
            ${this.isExpanded(row.item) ? chevronDown : chevronRight}
          </button>`
        : html`<span class="expander"></span>`;
    return html`<span class="gutter" style="padding-left: ${1.25 * row.depth}rem">
      ${expander}${this.hideNumbering ? nothing : html`<span class="number ${look.treeMark ?? ''}">${row.number}</span>`}
    </span>`;
  }

  private fieldTemplate(
    row: KeloFlexgridRow,
    column: KeloFlexgridColumn,
    field: KeloFlexgridField,
    index: number,
    tag: Tag,
  ) {
    const readOnly = this.isReadOnly(field, row.item);
    const mark = this.fieldMark?.(row.item, field, column) ?? '';
    const editing = this.rich?.key === row.key && this.rich.column === column.id && this.rich.index === index;
    const style = field.width ? `flex: 0 0 ${field.width}` : '';
    return html`<div
      class="field ${mark} ${field.type.toLowerCase()}"
      data-field=${fieldKey(column.id, index)}
      style=${style}
      title=${field.tooltip ?? ''}
      @focusin=${field.type === T.RICHTEXT && !editing && !readOnly ? () => void this.openRich(row.key, column.id, index) : undefined}
    >
      ${fieldControl(
        {
          tag,
          item: row.item,
          field,
          readOnly,
          commit: (value) => {
            if (!this.updatingControls) this.commitValue(row.item, field, value);
          },
          renderRich: renderStaticContent,
          textMarks: () => this.textMarks?.(row.item, field) ?? [],
        },
        editing ? this.editor : undefined,
      )}
    </div>`;
  }

  private isReadOnly(field: KeloFlexgridField, item: KeloTreeItem): boolean {
    if (this.readOnly || !field.field) return true;
    return typeof field.readonly === 'function'
      ? field.readonly((item.tag ?? {}) as Tag, item)
      : field.readonly === true;
  }

  private commitValue(item: KeloTreeItem, field: KeloFlexgridField, value: unknown): void {
    if (!field.field) return;
    const tag = (item.tag ?? {}) as Tag;
    const oldValue = tag[field.field];
    if (sameValue(oldValue, value)) return;
    tag[field.field] = value;
    this.fire('kelo-valueChanged', { item, data: tag, field: field.field, value, oldValue });
    this.requestUpdate();
  }

  private fieldOf(column: string, index: number): KeloFlexgridField | undefined {
    return this.columns.find((c) => c.id === column)?.fields[index];
  }

  private rebuild(): void {
    const look = this.rowLook;
    this.rows = listRows(this.root, {
      filter: this.itemFilter,
      collapsed: this.collapsible ? this.collapsed : undefined,
      look: look ? (item) => look(item) : undefined,
    });
    this.rowIndex = new Map(this.rows.map((row, i) => [row.key, i]));
    const inTree = new Set(descendants(this.root).map((item) => item.treeId));
    const alive = (key: number) => inTree.has(key);
    const lostSelection = [...this.selected].some((key) => !this.rowIndex.has(key));
    for (const key of [...this.selected]) if (!this.rowIndex.has(key)) this.selected.delete(key);
    for (const key of [...this.heights.keys()]) if (!alive(key)) this.heights.delete(key);
    for (const key of [...this.collapsed]) if (!alive(key)) this.collapsed.delete(key);
    if (this.rich && !this.rowIndex.has(this.rich.key)) this.closeRich(false);
    this.requestUpdate();
    if (lostSelection) this.fire('kelo-selection_change', { items: this.getSelectedItems() });
  }

  private structureChanged(item: KeloTreeItem, action: 'insert' | 'delete' | 'move'): void {
    this.rebuild();
    this.fire('kelo-rows_change', { item, action });
  }

  private move(item: KeloTreeItem, change: () => boolean): boolean {
    this.commit();
    if (!change()) return false;
    this.structureChanged(item, 'move');
    return true;
  }

  // --- virtual scrolling ---------------------------------------------------------------------------

  private get scroller(): HTMLElement | null {
    return this.renderRoot?.querySelector<HTMLElement>('.scroller') ?? null;
  }

  /** The offsets again, only when the rows, their heights or the estimate changed: a scroll changes none. */
  private computeOffsets(): void {
    const estimate = this.estimate ?? ESTIMATED_ROW_REM * rem();
    const basis = this.offsetsBasis;
    if (basis.rows === this.rows && basis.version === this.heightsVersion && basis.estimate === estimate)
      return;
    this.offsetsBasis = { rows: this.rows, version: this.heightsVersion, estimate };
    this.offsets = rowOffsets(this.rows.map((row) => this.heights.get(row.key) ?? estimate));
  }

  private drawnRows(): [number, number] {
    return drawnRange(this.offsets, this.viewTop, this.viewHeight);
  }

  private readonly onScroll = () => {
    const scroller = this.scroller!;
    this.viewTop = scroller.scrollTop;
    const header = this.renderRoot.querySelector<HTMLElement>('.header');
    if (header) header.scrollLeft = scroller.scrollLeft;
    this.requestUpdate();
    this.fire('kelo-scroll', {}, false);
  };

  private pendingSizes = new Map<number, number>();

  private onViewResized(): void {
    const scroller = this.scroller;
    if (!scroller) return;
    const [height, width, bar] = [
      scroller.clientHeight,
      scroller.clientWidth,
      scroller.offsetWidth - scroller.clientWidth,
    ];
    if (height === this.viewHeight && width === this.viewWidth && bar === this.scrollBarWidth) return;
    [this.viewHeight, this.viewWidth, this.scrollBarWidth] = [height, width, bar];
    this.requestUpdate();
  }

  /** Row size changes, gathered into one update per frame. */
  private onRowsResized(entries: ResizeObserverEntry[]): void {
    for (const entry of entries) {
      // a row no longer drawn keeps the height it was measured at
      if (!entry.target.isConnected) {
        this.resizeObserver?.unobserve(entry.target);
        continue;
      }
      const key = Number((entry.target as HTMLElement).dataset.key);
      const box = entry.borderBoxSize?.[0];
      this.pendingSizes.set(
        key,
        box ? box.blockSize : (entry.target as HTMLElement).getBoundingClientRect().height,
      );
    }
    cancelAnimationFrame(this.resizeFrame);
    this.resizeFrame = requestAnimationFrame(() => this.applySizes());
  }

  private applySizes(): void {
    const scroller = this.scroller;
    if (!scroller || this.pendingSizes.size === 0) return;
    // the row at the top of the view keeps its place, whatever the rows above it turn out to measure
    const top = this.viewTop;
    const topIndex = rowAt(this.offsets, top);
    const intoTop = top - this.offsets[topIndex];
    for (const [key, height] of this.pendingSizes) if (this.rowIndex.has(key)) this.heights.set(key, height);
    this.heightsVersion++;
    this.pendingSizes.clear();
    if (this.estimate === undefined && this.heights.size > 0) {
      // once: rows not measured yet are taken at the mean of those measured so far
      this.estimate = [...this.heights.values()].reduce((a, b) => a + b, 0) / this.heights.size;
    }
    this.computeOffsets();
    const kept = this.rows.length > 0 ? this.offsets[topIndex] + intoTop : 0;
    if (Math.abs(kept - top) >= 0.5) {
      // the spacers take the new heights at the next render; until then the body must reach that far
      const body = this.renderRoot.querySelector<HTMLElement>('.body')!;
      body.style.minHeight = `${this.offsets[this.rows.length]}px`;
      scroller.scrollTop = kept;
      this.viewTop = scroller.scrollTop;
    }
    this.requestUpdate();
    this.fire('kelo-rows_resized', {}, false);
  }

  // --- rich-text fields ----------------------------------------------------------------------------

  private async openRich(key: number, column: string, index: number, place?: FocusPlace): Promise<void> {
    if (this.readOnly) return;
    this.commit();
    const press = this.lastPress;
    await loadEditor();
    const row = this.rows[this.rowIndex.get(key) ?? -1];
    const field = this.fieldOf(column, index);
    if (!row || !field?.field) return;
    if (!this.editor) {
      const editor = document.createElement('kelo-html_editor');
      Object.assign(editor, { borderNone: true, autoHeight: true });
      editor.addEventListener('toolbar-toggled', (event) => {
        this.showToolbar = (event as CustomEvent<{ visible: boolean }>).detail.visible;
      });
      editor.addEventListener('focusout', (event) => {
        if (!editor.contains((event as FocusEvent).relatedTarget as Node)) this.commit();
      });
      this.editor = editor;
    }
    const editor = this.editor;
    this.rich = { key, column, index };
    editor.setValue(String((row.item.tag as Tag)[field.field] ?? ''));
    this.requestUpdate();
    await this.updateComplete;
    await editor.updateComplete;
    if (press && Date.now() - press.time < PRESS_TO_CARET_MS) editor.focusAt({ x: press.x, y: press.y });
    else editor.focusAt(place ?? 'end');
  }

  /** Takes the editor out of its field, writing it back unless the row is gone. */
  private closeRich(commit = true): void {
    if (!this.rich) return;
    if (commit) this.commit();
    this.rich = undefined;
    this.requestUpdate();
  }

  // --- events --------------------------------------------------------------------------------------

  private fire(type: string, detail: object, bubbles = true): boolean {
    return this.dispatchEvent(
      new CustomEvent(type, {
        detail: { flexGrid: this, ...detail },
        bubbles,
        composed: bubbles,
        cancelable: true,
      }),
    );
  }

  private rowOfEvent(event: Event): KeloFlexgridRow | undefined {
    for (const target of event.composedPath()) {
      const key = (target as HTMLElement).dataset?.key;
      if (key !== undefined && (target as HTMLElement).classList?.contains('row')) {
        return this.rows[this.rowIndex.get(Number(key)) ?? -1];
      }
    }
    return undefined;
  }

  private fieldOfEvent(event: Event): {
    column?: KeloFlexgridColumn;
    field?: KeloFlexgridField;
    index?: number;
  } {
    for (const target of event.composedPath()) {
      const element = target as HTMLElement;
      const key = element.dataset?.field;
      if (key) {
        const [column, index] = key.split('#');
        return {
          column: this.columns.find((c) => c.id === column),
          field: this.fieldOf(column, Number(index)),
          index: Number(index),
        };
      }
      if (element.classList?.contains('cell'))
        return { column: this.columns.find((c) => c.id === element.dataset.col) };
    }
    return {};
  }

  private readonly onRowDown = (event: PointerEvent) => {
    const row = this.rowOfEvent(event);
    this.lastPress = { time: Date.now(), x: event.clientX, y: event.clientY, selected: false };
    if (!row || this.disableSelection) return;
    if (event.button === 2 && this.selected.has(row.key)) return;
    const toggle = isMac() ? event.metaKey : event.ctrlKey;
    if (this.extendedSelectionMode && event.button === 0 && event.shiftKey && this.anchorKey !== undefined) {
      const from = this.rowIndex.get(this.anchorKey) ?? 0;
      const to = this.rowIndex.get(row.key)!;
      this.selected = new Set(this.rows.slice(Math.min(from, to), Math.max(from, to) + 1).map((r) => r.key));
    } else if (this.extendedSelectionMode && event.button === 0 && toggle) {
      if (!this.selected.delete(row.key)) this.selected.add(row.key);
      this.anchorKey = row.key;
    } else {
      this.selected = new Set([row.key]);
      this.anchorKey = row.key;
    }
    this.lastPress.selected = true;
    this.userSelected(row.item);
  };

  private userSelected(item: KeloTreeItem): void {
    this.requestUpdate();
    const items = this.getSelectedItems();
    this.fire('kelo-selection_change', { items });
    this.fire('kelo-selected', { item, items });
  }

  private readonly onFocusIn = (event: FocusEvent) => {
    const row = this.rowOfEvent(event);
    if (!row) return;
    this.focusedKey = row.key;
    const pressed =
      this.lastPress && Date.now() - this.lastPress.time < PRESS_TO_CARET_MS && this.lastPress.selected;
    if (!pressed && !this.disableSelection && !(this.selected.size === 1 && this.selected.has(row.key))) {
      this.selected = new Set([row.key]);
      this.anchorKey = row.key;
      this.userSelected(row.item);
    }
    if (this.lastPress) this.lastPress.selected = false;
  };

  private readonly onRowMenu = (event: MouseEvent) => {
    if (event.ctrlKey && event.altKey) return;
    if (this.editor && event.composedPath().includes(this.editor)) return;
    const row = this.rowOfEvent(event);
    if (!row) return;
    event.preventDefault();
    const { column, field } = this.fieldOfEvent(event);
    this.fire('kelo-contextmenu', { item: row.item, event, column, field });
  };

  private readonly onKeyDown = (event: KeyboardEvent) => {
    if (event.isComposing) return;
    const row = this.rowOfEvent(event);
    const { column, field, index } = this.fieldOfEvent(event);
    if (!row || !column || !field || index === undefined) return;
    const mod = isMac() ? event.metaKey : event.ctrlKey;
    const moveMods = isMac() ? event.ctrlKey && event.shiftKey : event.altKey && event.shiftKey;
    if (this.rowKeys && !this.readOnly) {
      if (mod && event.key === 'Enter') {
        event.preventDefault();
        this.commit();
        const record = this.newRow ? this.newRow(row.item) : {};
        if (record === undefined) return;
        const added = this.insertRow(record, 'after', row.item);
        void this.focusField(added, column.id, index, 'start');
        return;
      }
      const moves: Record<string, (item: KeloTreeItem) => boolean> = {
        ArrowRight: (i) => this.moveRowIn(i),
        ArrowLeft: (i) => this.moveRowOut(i),
        ArrowUp: (i) => this.moveRowUp(i),
        ArrowDown: (i) => this.moveRowDown(i),
      };
      if (moveMods && moves[event.key]) {
        event.preventDefault();
        event.stopPropagation();
        if (moves[event.key](row.item)) void this.focusField(row.item, column.id, index, 'end');
        return;
      }
    }
    if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
    if (field.type === T.RICHTEXT && this.editor && this.rich) {
      const edge = { ArrowLeft: 'left', ArrowRight: 'right', ArrowUp: 'up', ArrowDown: 'down' }[event.key] as
        'left' | 'right' | 'up' | 'down' | undefined;
      if (!edge || !this.editor.isCaretAtEdge(edge)) return;
      const target = this.nearestRow(row, edge === 'left' || edge === 'up' ? -1 : 1);
      if (!target) return;
      event.preventDefault();
      const x = this.editor.getCaretRect()?.left ?? 0;
      const place: FocusPlace =
        edge === 'left' ? 'end' : edge === 'right' ? 'start' : { line: edge === 'up' ? 'last' : 'first', x };
      void this.focusField(target.item, column.id, index, place);
      return;
    }
    if ((event.key === 'ArrowUp' || event.key === 'ArrowDown') && LINE_FIELDS.has(field.type)) {
      if (field.type === T.DATE && event.defaultPrevented) return;
      const target = this.nearestRow(row, event.key === 'ArrowUp' ? -1 : 1);
      if (!target) return;
      event.preventDefault();
      void this.focusField(target.item, column.id, index, 'end');
    }
  };

  /** The nearest listed row above or below that is not blank. */
  private nearestRow(row: KeloFlexgridRow, direction: -1 | 1): KeloFlexgridRow | undefined {
    for (let i = this.rowIndex.get(row.key)! + direction; i >= 0 && i < this.rows.length; i += direction) {
      if (!this.rows[i].blank) return this.rows[i];
    }
    return undefined;
  }

  /** Focuses a field of a row (shown and writable there), scrolling to it first. */
  private async focusField(
    item: KeloTreeItem,
    column: string,
    index: number,
    place: FocusPlace,
  ): Promise<void> {
    const field = this.fieldOf(column, index);
    if (!field || this.isReadOnly(field, item) || field.visible?.((item.tag ?? {}) as Tag, item) === false)
      return;
    this.focusedKey = item.treeId;
    this.scrollToItem(item);
    await this.updateComplete;
    if (field.type === T.RICHTEXT) {
      this.lastPress = undefined;
      return this.openRich(item.treeId, column, index, place);
    }
    const holder = this.renderRoot.querySelector<HTMLElement>(
      `.row[data-key="${item.treeId}"] [data-field="${fieldKey(column, index)}"]`,
    );
    const control = holder?.firstElementChild as
      (HTMLElement & { value?: unknown; setSelectionRange?: (a: number, b: number) => void }) | null;
    control?.focus();
    if (control?.setSelectionRange) {
      const at = place === 'start' ? 0 : String(control.value ?? '').length;
      control.setSelectionRange(at, at);
    }
  }

  // --- header: resizing, moving and the column menu ------------------------------------------------

  private readonly onHeaderDown = (event: PointerEvent) => {
    if (event.button !== 0) return;
    const target = event.target as HTMLElement;
    const id = target.dataset.col ?? target.closest<HTMLElement>('.head')?.dataset.col;
    const column = this.columns.find((c) => c.id === id);
    if (!column) return;
    const head = this.renderRoot.querySelector<HTMLElement>(`.head[data-col="${id}"]`)!;
    if (target.classList.contains('resize'))
      return this.startResize(event, column, head.getBoundingClientRect().width);
    this.drag = { column, startX: event.clientX, moving: false };
    const move = (e: PointerEvent) => this.dragMove(e);
    const up = () => {
      window.removeEventListener('pointermove', move);
      this.dragEnd();
    };
    window.addEventListener('pointermove', move);
    window.addEventListener('pointerup', up, { once: true });
  };

  private startResize(event: PointerEvent, column: KeloFlexgridColumn, startWidth: number): void {
    event.preventDefault();
    const toPx = (length: string | undefined, fallback: number) => {
      if (!length) return fallback;
      const value = parseFloat(length);
      return length.endsWith('rem') ? value * rem() : value;
    };
    const min = toPx(column.minWidth ?? DEFAULT_MIN_WIDTH, 4 * rem());
    const max = toPx(column.maxWidth, Infinity);
    const move = (e: PointerEvent) => {
      const width = Math.max(min, Math.min(max, startWidth + e.clientX - event.clientX));
      column.width = `${Math.round((width / rem()) * 100) / 100}rem`;
      this.requestUpdate();
    };
    window.addEventListener('pointermove', move);
    window.addEventListener(
      'pointerup',
      () => {
        window.removeEventListener('pointermove', move);
        this.columnsChanged();
      },
      { once: true },
    );
  }

  private restoreWidth(column: KeloFlexgridColumn): void {
    column.width = this.declared.find((c) => c.id === column.id)?.width;
    this.columnsChanged();
  }

  private dragMove(event: PointerEvent): void {
    const drag = this.drag;
    if (!drag) return;
    if (!drag.moving && Math.abs(event.clientX - drag.startX) < DRAG_START_PX) return;
    drag.moving = true;
    const heads = [...this.renderRoot.querySelectorAll<HTMLElement>('.head')];
    const at = heads.findIndex((h) => {
      const box = h.getBoundingClientRect();
      return box.left + box.width / 2 > event.clientX;
    });
    drag.drop = at < 0 ? heads.length : at;
    heads.forEach((h, i) => {
      h.classList.toggle('drop-before', i === drag.drop);
      h.classList.toggle('drop-after', drag.drop === heads.length && i === heads.length - 1);
    });
  }

  private dragEnd(): void {
    const drag = this.drag;
    this.drag = undefined;
    for (const h of this.renderRoot.querySelectorAll('.head'))
      h.classList.remove('drop-before', 'drop-after');
    if (!drag?.moving || drag.drop === undefined) return;
    const visible = this.visibleColumns();
    const before = visible[drag.drop];
    const list = this.columns.filter((c) => c !== drag.column);
    const at = before ? list.indexOf(before) : list.length;
    list.splice(at < 0 ? list.length : at, 0, drag.column);
    this.columns = list;
    this.columnsChanged();
  }

  private readonly onHeaderMenu = (event: MouseEvent) => {
    if (event.ctrlKey && event.altKey) return;
    event.preventDefault();
    const visible = this.visibleColumns();
    const name = (c: KeloFlexgridColumn) => c.label || c.id;
    const toggle = (column: KeloFlexgridColumn, show: boolean) => () => {
      column.visible = show;
      this.columnsChanged();
    };
    const hidden = this.columns.filter((c) => !isVisible(c));
    const entries = [
      new KeloContextMenuItem(
        translate('SHOW'),
        undefined,
        hidden.map((c) => new KeloContextMenuItem(name(c), undefined, [], toggle(c, true))),
      ),
      ...(visible.length > 1
        ? [
            new KeloContextMenuItem(
              translate('HIDE'),
              undefined,
              visible
                .filter((c) => !c.alwaysVisible)
                .map((c) => new KeloContextMenuItem(name(c), undefined, [], toggle(c, false))),
            ),
          ]
        : []),
      new KeloContextMenuItem(translate('RESTORE'), undefined, [], () => this.restoreColumns()),
    ];
    new KeloContextMenu(entries).showOnMouseEvent(event);
  };

  private columnsChanged(): void {
    this.closeRich();
    this.requestUpdate();
    this.fire('kelo-columns_change', { columns: this.getColumnsState() });
  }
}

defineElement('kelo-flexgrid', KeloFlexgrid);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-flexgrid': KeloFlexgrid;
  }
}
