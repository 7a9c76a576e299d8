import {
  css,
  html,
  LitElement,
  nothing,
  render,
  unsafeCSS,
  type PropertyValues,
  type TemplateResult,
} from 'lit';
import { styleMap } from 'lit/directives/style-map.js';
import { defineElement } from '../element/defineElement';
import { KeloResizeController } from '../element/KeloResizeController';
import { keloBaseStyles } from '../theme/keloBaseStyles';
import { KeloCss } from '../util/KeloCss';
import { KeloDoubleClickPairing } from './KeloDoubleClickPairing';
import { KeloModifierEvent, type KeloModifiers } from './KeloModifierEvent';

/** A record of a list: any value; objects are identified by their `valueAtt` member. */
export type KeloListItem = unknown;
export type KeloListRender = (item: KeloListItem, index: number) => TemplateResult | string | typeof nothing;

/** A key the list reacts to, from a key event or forwarded by a drop-down that keeps the focus. */
export interface KeloListKey extends KeloModifiers {
  key: string;
  altKey?: boolean;
}

/** A row of the list by its index and its record's value. */
export interface KeloListRow {
  index: number;
  id: unknown;
}

/** Rows drawn beyond the visible ones, above and below. */
const EXTRA_ROWS = 4;
const DEFAULT_ROWS_PER_PAGE = 10;
const NAVIGATION_KEYS = new Set(['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End', 'Enter']);

const hasValue = (value: unknown) => value !== undefined && value !== null;
const isPlainClick = (event: Event | undefined): event is MouseEvent =>
  event instanceof MouseEvent && !event.ctrlKey && !event.metaKey && !event.shiftKey && !event.altKey;
const withCtrl = (event: Event | KeloListKey | undefined) =>
  !!event && ((event as KeloModifiers).ctrlKey === true || (event as KeloModifiers).metaKey === true);
const withShift = (event: Event | KeloListKey | undefined) =>
  (event as KeloModifiers | undefined)?.shiftKey === true;

/**
 * A one-column list of records with virtual scrolling: only the rows near the view are in the document,
 * absolutely placed in a canvas as tall as all of them. The selection is kept by value: single, toggling
 * (a plain click takes a selected row out) or extended (Ctrl toggles, Shift takes the range from the
 * anchor). Keys move the current row over the selectable rows, wrapping at the ends.
 */
export class KeloList extends LitElement {
  static override properties = {
    data: { attribute: false, noAccessor: true },
    valueAtt: { type: String, reflect: true, attribute: 'value-att' },
    selected: { attribute: false },
    unselectables: { attribute: false },
    disabled: { type: Boolean, reflect: true },
    embedded: { type: Boolean, reflect: true },
    disableSelection: { type: Boolean, reflect: true, attribute: 'disable-selection' },
    tight: { type: Boolean, reflect: true },
    extendedSelectionMode: { type: Boolean, reflect: true, attribute: 'extended-selection-mode' },
    toggleSelection: { type: Boolean, reflect: true, attribute: 'toggle-selection' },
    itemHeight: { state: true },
    listPaddingTop: { type: Number, attribute: false },
  };

  static override styles = [
    keloBaseStyles,
    css`
      :host {
        display: block;
        position: relative;
        overflow: auto;
        outline: none;
        color: var(--kelo-text);
        background: var(--kelo-controlBackground);
        border: 1px solid var(--kelo-controlBorder);
        border-radius: var(--kelo-controlBorderRadius, 0.375rem);
      }
      :host([embedded]) {
        border: none;
        border-radius: 0;
        background: transparent;
      }
      :host(:focus-visible) {
        border-color: var(--kelo-selectedItemBorder);
      }
      .canvas {
        position: relative;
        min-width: 100%;
      }
      .row {
        position: absolute;
        left: 0;
        width: max-content;
        min-width: 100%;
        display: flex;
        align-items: center;
        padding: 0.125rem 0.5rem;
        white-space: nowrap;
        cursor: default;
        user-select: none;
      }
      :host([tight]) .row {
        width: 100%;
        overflow: hidden;
      }
      :host([embedded]) .row {
        min-height: 2.25rem;
        padding: 0.25rem 0.75rem;
        border-left: 3px solid transparent;
      }
      .row:hover {
        background: var(--kelo-listaFondoHover);
      }
      .row[selected] {
        background: var(--kelo-listaFondoSeleccion);
      }
      .row[selected]:hover {
        background: var(--kelo-listaFondoSeleccionHover);
      }
      :host(:focus-within) .row[selected] {
        background: var(--kelo-listaFondoActivo, var(--kelo-listaFondoSeleccion));
      }
      :host([embedded]) .row[selected] {
        border-left-color: var(--kelo-selectedItemBorder);
      }
      .row[unselectable] {
        color: var(--kelo-textSecondary);
      }
      .row[unselectable]:hover {
        background: none;
      }
      :host([disabled]) .row {
        color: var(--kelo-textDisabled);
        background: none;
      }
      .probe {
        visibility: hidden;
      }
    `,
  ];

  valueAtt = 'id';
  /** The selected records' values. */
  selected: unknown[] = [];
  /** Values that can never be selected. */
  unselectables: unknown[] = [];
  /** The row last selected (the current row). */
  lastSelected: KeloListRow | undefined;
  /** The anchor of Shift ranges. */
  startGroupSelection: KeloListRow | undefined;
  disabled = false;
  embedded = false;
  disableSelection = false;
  tight = false;
  extendedSelectionMode = false;
  toggleSelection = false;
  /** Row height in pixels, measured from a drawn row; 0 until then (1.5rem applies). */
  itemHeight = 0;
  /** Rows moved by PageUp and PageDown. */
  rowsPerPage = DEFAULT_ROWS_PER_PAGE;
  /** Free space above the first row, in pixels. */
  listPaddingTop = 0;

  private items: KeloListItem[] = [];
  private indexByValue: Map<unknown, number> | undefined;
  private selectedSet = new Set<unknown>();
  private unselectableSet = new Set<unknown>();
  private firstRow = 0;
  private lastRow = -1;
  private itemRender: KeloListRender | undefined;
  private itemsStyle = '';
  private measurePending = true;
  private widthPending = true;
  private contentWidth = 0;
  private lastScrollTop = 0;
  /** The height inside the borders and the scroll bar, once the list has been laid out with its size. */
  private viewHeight = -1;
  /** The canvas height last drawn. */
  private drawnHeight = -1;
  /** The record of a row asked to be scrolled into view before the list could scroll. */
  private pendingScroll: { id: unknown; where: string } | undefined;
  private observedSize = { width: -1, height: -1 };
  private resizeFrame = 0;
  private readonly pairing = new KeloDoubleClickPairing();

  constructor(data?: KeloListItem[]) {
    super();
    if (data) this.data = data;
    new KeloResizeController(this, () => this.onResize());
    this.addEventListener('scroll', () => this.onScroll());
    this.addEventListener('keydown', (event) => this.onKeyDown(event));
    this.addEventListener('kelo-key', (event) => this.handleKey((event as CustomEvent<KeloListKey>).detail));
    this.addEventListener('contextmenu', (event) => this.onContextMenu(event));
  }

  get data(): KeloListItem[] {
    return this.items;
  }

  /** The records shown, in order; selected values that are gone or became unselectable leave the selection. */
  set data(data: KeloListItem[]) {
    const old = this.items;
    this.items = Array.isArray(data) ? data : [];
    this.indexByValue = undefined;
    this.keepSelection();
    this.measurePending ||= old.length === 0;
    this.widthPending = true;
    this.requestUpdate('data', old);
  }

  override connectedCallback(): void {
    super.connectedCallback();
    if (!this.hasAttribute('tabindex') && !this.embedded) this.setAttribute('tabindex', '0');
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    cancelAnimationFrame(this.resizeFrame);
  }

  setData(data: KeloListItem[]): void {
    this.data = data;
  }

  getData(): KeloListItem[] {
    return this.items;
  }

  /** Draws each row with the callback (without one, the record as text); the row height is measured again. */
  setItemRender(render: KeloListRender | undefined): void {
    this.itemRender = render;
    this.measurePending = this.widthPending = true;
    this.requestUpdate();
  }

  /** An extra style sheet for the rows (the rows are `.row` elements, part "row"). */
  setItemsStyle(style: string): void {
    this.itemsStyle = style ?? '';
    this.measurePending = this.widthPending = true;
    this.requestUpdate();
  }

  setValueAtt(name: string): void {
    this.valueAtt = name;
    this.indexByValue = undefined;
  }

  getValueAtt(): string {
    return this.valueAtt;
  }

  setUnselectables(values: unknown[]): void {
    this.unselectables = Array.isArray(values) ? [...values] : [];
    this.unselectableSet = new Set(this.unselectables);
    this.keepSelection();
  }

  addUnselectable(value: unknown): void {
    this.setUnselectables([...this.unselectables, value]);
  }

  getItem(index: number): KeloListItem {
    return this.items[index];
  }

  /** The record's identifying value: its `valueAtt` member, or the record itself when it is not an object. */
  getItemId(item: KeloListItem): unknown {
    if (item !== null && typeof item === 'object') return (item as Record<string, unknown>)[this.valueAtt];
    return item;
  }

  findItemIndex(value: unknown): number {
    let index = this.valueIndex().get(value);
    if (index !== undefined && this.getItemId(this.items[index]) !== value) {
      // the owner changed the records in place: look them up again
      this.indexByValue = undefined;
      index = this.valueIndex().get(value);
    }
    return index ?? -1;
  }

  /** The index of a drawn row element (or of an element inside one), −1 when it is none. */
  getElementRowIndex(element: Element | null | undefined): number {
    const row = element?.closest?.('.row');
    const index = row?.id.startsWith('rowIndex') ? Number(row.id.slice('rowIndex'.length)) : NaN;
    return Number.isInteger(index) ? index : -1;
  }

  /** The widest row drawn since the drawn rows last changed, in pixels. */
  getContentWidth(): number {
    return this.contentWidth;
  }

  /** Resolves once the rows are drawn and measured (a measurement may ask for another drawing). */
  override async getUpdateComplete(): Promise<boolean> {
    let done = await super.getUpdateComplete();
    while (this.isUpdatePending) done = await super.getUpdateComplete();
    return done;
  }

  /** Whether the row can be selected: it has a record with a value that is not unselectable. */
  isSelectable(index: number): boolean {
    if (index < 0 || index >= this.items.length) return false;
    const id = this.getItemId(this.items[index]);
    return hasValue(id) && !this.unselectableSet.has(id);
  }

  /**
   * Selects the row as the triggering event says (Ctrl, Shift, a plain click on a selected row with
   * toggling on). Unless silent or disabled: "kelo-selected" (not when the row was taken out) and,
   * when the set of selected values changed, "kelo-selection_change". The list then takes the focus.
   */
  setSelectedIndex(index: number, event?: Event | KeloListKey, silent = false, focus = true): void {
    if (this.disableSelection || !this.isSelectable(index)) return;
    const item = this.items[index];
    const id = this.getItemId(item);
    const row = { index, id };
    const before = this.selected;
    let toggledOff = false;
    if (this.toggleSelection && isPlainClick(event as Event) && this.selectedSet.has(id)) {
      this.setSelection(before.filter((value) => value !== id));
      this.startGroupSelection = undefined;
      toggledOff = true;
    } else if (this.extendedSelectionMode && withCtrl(event)) {
      toggledOff = this.selectedSet.has(id);
      this.setSelection(toggledOff ? before.filter((value) => value !== id) : [...before, id]);
      this.startGroupSelection ??= row;
    } else if (this.extendedSelectionMode && withShift(event)) {
      const anchor = this.anchorIndex() ?? index;
      this.setSelection(this.selectableValues(Math.min(anchor, index), Math.max(anchor, index)));
      this.startGroupSelection ??= row;
    } else {
      this.setSelection([id]);
      this.startGroupSelection = row;
    }
    this.lastSelected = row;
    if (!(event instanceof MouseEvent)) this.scrollToIndex(index, 'nearest');
    if (!this.disabled && !silent) {
      if (!toggledOff) this.dispatchEvent(new CustomEvent('kelo-selected', { detail: item }));
      if (!sameValues(before, this.selected))
        this.dispatchEvent(new CustomEvent('kelo-selection_change', { detail: item }));
    }
    if (focus && !this.embedded) this.focus({ preventScroll: true });
  }

  setSelectedValue(value: unknown, silent = false): void {
    const index = this.findItemIndex(value);
    if (index >= 0) this.setSelectedIndex(index, undefined, silent, false);
  }

  setSelectItem(item: KeloListItem, event?: Event, silent = false): void {
    const index = this.items.indexOf(item);
    this.setSelectedIndex(
      index >= 0 ? index : this.findItemIndex(this.getItemId(item)),
      event,
      silent,
      false,
    );
  }

  /**
   * Makes the valid values the selection (only the first unless extended selection is on). Fires
   * "kelo-selection_change" alone, when the set changed (with no record when it is now empty).
   */
  setSelectedValues(values: unknown[], silent = false): void {
    if (this.disableSelection) return;
    const valid = [...new Set(Array.isArray(values) ? values : [])].filter((value) =>
      this.isSelectable(this.findItemIndex(value)),
    );
    const next = this.extendedSelectionMode ? valid : valid.slice(0, 1);
    const before = this.selected;
    this.setSelection(next);
    this.lastSelected = next.length ? { index: this.findItemIndex(next[0]), id: next[0] } : undefined;
    this.startGroupSelection = this.lastSelected;
    if (!silent && !this.disabled && !sameValues(before, next)) {
      this.dispatchEvent(new CustomEvent('kelo-selection_change', { detail: this.getSelectedItem() }));
    }
  }

  selectFirst(): void {
    const first = this.nextSelectable(0, 1);
    if (first !== undefined) this.setSelectedIndex(first, undefined, false, false);
  }

  /** Extended selection only: every selectable value, no current row and no anchor; fires nothing. */
  selectAll(): void {
    if (!this.extendedSelectionMode || this.disableSelection) return;
    this.setSelection(this.selectableValues(0, this.items.length - 1));
    this.lastSelected = this.startGroupSelection = undefined;
  }

  /** Empties the selection and forgets the current row and the anchor; fires nothing. */
  clearSelection(): void {
    this.setSelection([]);
    this.lastSelected = this.startGroupSelection = undefined;
  }

  getSelectedItem(): KeloListItem {
    const index = this.selected.length ? this.findItemIndex(this.selected[0]) : -1;
    return index >= 0 ? this.items[index] : undefined;
  }

  getSelectedItems(): KeloListItem[] {
    return this.selected.map((value) => this.items[this.findItemIndex(value)]);
  }

  getCountSelected(): number {
    return this.selected.length;
  }

  getSelectedValue(): unknown {
    return this.selected[0];
  }

  getSelectedStrValue(): string {
    return hasValue(this.selected[0]) ? String(this.selected[0]) : '';
  }

  /** The first selected value as a number (a text read as an integer), or the fallback. */
  getSelectedNumValue(fallback = -1): number {
    const value = this.selected[0];
    const number = typeof value === 'number' ? value : typeof value === 'string' ? parseInt(value, 10) : NaN;
    return Number.isFinite(number) ? number : fallback;
  }

  getSelectedValues(): unknown[] {
    return [...this.selected];
  }

  someSelected(): boolean {
    return this.selected.length > 0;
  }

  isSelectedValue(value: unknown): boolean {
    return this.selectedSet.has(value);
  }

  /**
   * Scrolls the row into view: "center" centres it, "end" aligns its bottom with the list's, "nearest"
   * aligns the nearer edge when it is not fully visible, anything else aligns its top.
   */
  scrollToIndex(index: number, where = 'start'): void {
    // before the canvas of these rows is drawn, their height measured and the list has a size, it cannot
    // scroll there: it does once it can
    if (this.drawnHeight !== this.canvasHeight() || this.measurePending || this.clientHeight === 0) {
      this.pendingScroll = { id: this.getItemId(this.items[index]), where };
      return;
    }
    this.pendingScroll = undefined;
    const height = this.rowHeight();
    const top = this.listPaddingTop + height * index;
    const view = this.clientHeight;
    let target = top;
    if (where === 'center') target = top - (view - height) / 2;
    else if (where === 'end') target = top + height - view;
    else if (where === 'nearest') {
      if (top >= this.scrollTop && top + height <= this.scrollTop + view) return;
      target = top < this.scrollTop ? top : top + height - view;
    }
    const scrollable = Math.max(0, this.canvasHeight() - view);
    const limited = Math.max(0, Math.min(target, scrollable));
    if (Math.abs(limited - this.scrollTop) >= 1) this.setScroll(limited);
  }

  setScroll(pixels: number): void {
    this.scrollTop = pixels;
    this.onScroll();
  }

  scrollToTop(): void {
    this.setScroll(0);
  }

  scrollToBottom(): void {
    this.setScroll(this.canvasHeight());
  }

  /** The width of the vertical scroll bar, 0 when there is none. */
  getVerticalScrollWidth(): number {
    const style = getComputedStyle(this);
    const borders = parseFloat(style.borderLeftWidth) + parseFloat(style.borderRightWidth);
    return Math.max(0, Math.round(this.offsetWidth - this.clientWidth - borders));
  }

  /** Acts on a navigation key as the list's own keys do; answers whether the list used it. */
  handleKey(key: KeloListKey, event?: Event): boolean {
    if (this.disabled) return false;
    if (this.extendedSelectionMode && withCtrl(key) && key.key.toLowerCase() === 'a') {
      this.selectAll();
      this.requestUpdate();
      return true;
    }
    if (!NAVIGATION_KEYS.has(key.key)) return false;
    if (key.key === 'Enter') {
      const current = this.lastSelected ? this.items[this.lastSelected.index] : undefined;
      this.dispatchEvent(new KeloModifierEvent('kelo-click', current, key));
      return true;
    }
    const target = this.targetRow(key.key);
    if (target !== undefined) this.setSelectedIndex(target, event ?? key, false, event !== undefined);
    return true;
  }

  protected override willUpdate(changed: PropertyValues): void {
    if (changed.has('selected')) this.selectedSet = new Set(this.selected);
    if (changed.has('unselectables')) this.unselectableSet = new Set(this.unselectables);
    if (changed.has('data') || changed.has('itemHeight') || changed.has('listPaddingTop'))
      this.computeRange();
  }

  protected override firstUpdated(): void {
    this.dispatchEvent(new CustomEvent('kelo-firstUpdated'));
  }

  protected override render() {
    const height = this.rowHeight();
    this.drawnHeight = this.canvasHeight();
    const rows: TemplateResult[] = [];
    const last = Math.min(this.lastRow, this.items.length - 1);
    for (let index = this.firstRow; index <= last; index++) {
      const item = this.items[index];
      const id = this.getItemId(item);
      rows.push(
        html`<div
          class="row"
          id="rowIndex${index}"
          part="row"
          style="top: ${this.listPaddingTop + height * index}px"
          ?selected=${this.selectedSet.has(id)}
          ?unselectable=${!hasValue(id) || this.unselectableSet.has(id)}
        >
          ${this.drawItem(item, index)}
        </div>`,
      );
    }
    return html`${
        this.itemsStyle
          ? html`<style>
              ${unsafeCSS(this.itemsStyle)}
            </style>`
          : nothing
      }
      <div
        class="canvas"
        style=${styleMap({ height: `${this.drawnHeight}px` })}
        @mousedown=${this.onMouseDown}
        @click=${this.onClick}
        @dblclick=${this.onDoubleClick}
      >
        ${rows}
      </div>`;
  }

  protected override updated(changed: PropertyValues): void {
    const rows = [...this.renderRoot.querySelectorAll<HTMLElement>('.canvas > .row')];
    if (this.measurePending) this.measureRowHeight(rows);
    if (!this.tight && (this.widthPending || changed.has('firstRow'))) this.fitCanvasWidth(rows);
    if (this.pendingScroll) {
      // the row, wherever new records put it
      const { id, where } = this.pendingScroll;
      const index = this.findItemIndex(id);
      this.pendingScroll = undefined;
      if (index >= 0) this.scrollToIndex(index, where);
    }
    this.dispatchEvent(new CustomEvent('kelo-updated'));
  }

  private drawItem(item: KeloListItem, index: number) {
    return this.itemRender ? this.itemRender(item, index) : String(item ?? '');
  }

  private setSelection(values: unknown[]): void {
    this.selected = values;
    this.selectedSet = new Set(values);
  }

  private valueIndex(): Map<unknown, number> {
    if (!this.indexByValue) {
      this.indexByValue = new Map();
      this.items.forEach((item, index) => {
        const id = this.getItemId(item);
        if (!this.indexByValue!.has(id)) this.indexByValue!.set(id, index);
      });
    }
    return this.indexByValue;
  }

  /** After the records or the unselectables changed: the selection, the current row and the anchor follow. */
  private keepSelection(): void {
    const kept = this.selected.filter((value) => this.isSelectable(this.findItemIndex(value)));
    if (kept.length !== this.selected.length) this.setSelection(kept);
    const follow = (row: KeloListRow | undefined) => {
      const index = row ? this.findItemIndex(row.id) : -1;
      return row && index >= 0 && this.selectedSet.has(row.id) ? { index, id: row.id } : undefined;
    };
    const first = kept.length ? { index: this.findItemIndex(kept[0]), id: kept[0] } : undefined;
    this.lastSelected = follow(this.lastSelected) ?? first;
    const anchor = this.startGroupSelection ? this.findItemIndex(this.startGroupSelection.id) : -1;
    this.startGroupSelection =
      anchor >= 0 ? { index: anchor, id: this.startGroupSelection!.id } : this.lastSelected;
  }

  private anchorIndex(): number | undefined {
    const anchor = this.startGroupSelection;
    if (!anchor) return undefined;
    const index = this.findItemIndex(anchor.id);
    return index >= 0 ? index : undefined;
  }

  private selectableValues(from: number, to: number): unknown[] {
    const values: unknown[] = [];
    for (let index = from; index <= to; index++)
      if (this.isSelectable(index)) values.push(this.getItemId(this.items[index]));
    return values;
  }

  private rowHeight(): number {
    return this.itemHeight > 0 ? this.itemHeight : KeloCss.convertRemToPixels(1.5);
  }

  private canvasHeight(): number {
    return this.listPaddingTop + this.rowHeight() * this.items.length + 0.6;
  }

  /**
   * The rows near the view: the visible ones and four more on each side. The view's height and scroll
   * position are those last observed, so that a change of the records does not lay the page out before
   * it is drawn; the position is limited as the engine limits it once a shorter canvas is drawn.
   */
  private computeRange(): void {
    const height = this.rowHeight();
    const view = this.viewHeight >= 0 ? this.viewHeight : this.clientHeight;
    const top = Math.max(0, Math.min(this.lastScrollTop, this.canvasHeight() - view));
    const bottom = view > 0 ? top + view - KeloCss.convertRemToPixels(1.5) : window.innerHeight;
    const first = Math.max(0, Math.ceil(top / height - EXTRA_ROWS));
    const last = Math.min(this.items.length - 1, Math.floor(bottom / height + EXTRA_ROWS));
    if (first !== this.firstRow || last !== this.lastRow) {
      const old = this.firstRow;
      this.firstRow = first;
      this.lastRow = last;
      this.requestUpdate('firstRow', old);
    }
    if (view > 0) this.rowsPerPage = Math.max(1, Math.floor(view / height) - 1);
  }

  private measureRowHeight(rows: HTMLElement[]): void {
    let measured: number;
    if (rows.length > 0) measured = rows[0].getBoundingClientRect().height;
    else if (this.items.length > 0) {
      const probe = document.createElement('div');
      probe.className = 'row probe';
      this.renderRoot.querySelector('.canvas')?.append(probe);
      render(this.drawItem(this.items[0], 0), probe);
      measured = probe.getBoundingClientRect().height;
      probe.remove();
    } else return;
    // a list that is not laid out measures 0: it measures again once it has a size
    if (measured <= 0) return;
    this.measurePending = false;
    if (Math.abs(measured - this.itemHeight) >= 0.01) this.itemHeight = measured;
  }

  /**
   * Makes the canvas as wide as the widest drawn row (at least the list), so that long rows scroll. A row
   * stretches to the canvas, so its own width is read from its contents: the canvas keeps its width while
   * measuring and the layout is not redone for it.
   */
  private fitCanvasWidth(rows: HTMLElement[]): void {
    const canvas = this.renderRoot.querySelector<HTMLElement>('.canvas');
    if (!canvas) return;
    this.widthPending = false;
    let widest = 0;
    if (rows.length) {
      const style = getComputedStyle(rows[0]);
      const end = parseFloat(style.paddingRight) + parseFloat(style.borderRightWidth);
      const range = document.createRange();
      for (const row of rows) {
        range.selectNodeContents(row);
        const contents = range.getBoundingClientRect();
        const start = row.getBoundingClientRect().left;
        widest = Math.max(widest, Math.ceil(contents.right - start + end));
      }
    }
    this.contentWidth = widest;
    const minWidth = widest > this.clientWidth ? `${widest}px` : '';
    if (canvas.style.minWidth === minWidth) return;
    const scrollLeft = this.scrollLeft;
    canvas.style.minWidth = minWidth;
    // a sideways scroll bar that comes or goes changes the view's height
    this.viewHeight = -1;
    if (this.scrollLeft !== scrollLeft) this.scrollLeft = scrollLeft;
  }

  private onResize(): void {
    // observers are told after the layout: the height is read without laying out again
    this.viewHeight = this.clientHeight;
    if (this.pendingScroll) this.requestUpdate();
    cancelAnimationFrame(this.resizeFrame);
    this.resizeFrame = requestAnimationFrame(() => {
      const { width, height } = this.getBoundingClientRect();
      const last = this.observedSize;
      if (Math.abs(width - last.width) < 1 && Math.abs(height - last.height) < 1) return;
      this.observedSize = { width, height };
      this.widthPending = true;
      this.computeRange();
      this.requestUpdate();
    });
  }

  private onScroll(): void {
    if (this.scrollTop === this.lastScrollTop) return;
    this.lastScrollTop = this.scrollTop;
    this.computeRange();
    this.dispatchEvent(new CustomEvent('kelo-scroll', { detail: { scrollTop: this.scrollTop } }));
  }

  private onKeyDown(event: KeyboardEvent): void {
    if (this.handleKey(event, event)) event.preventDefault();
  }

  private readonly onMouseDown = (event: MouseEvent) => {
    // the drop-down of a select keeps the focus in the select's field
    if (this.embedded) event.preventDefault();
  };

  private readonly onClick = (event: MouseEvent) => {
    const index = this.getElementRowIndex(event.target as Element);
    if (this.disabled || !this.isSelectable(index)) return;
    this.setSelectedIndex(index, event);
    const item = this.items[index];
    this.dispatchEvent(new KeloModifierEvent('kelo-click', item, event));
    if (this.pairing.clicked(event)) this.dispatchEvent(new KeloModifierEvent('kelo-dblclick', item, event));
  };

  private readonly onDoubleClick = (event: MouseEvent) => {
    const index = this.getElementRowIndex(event.target as Element);
    if (this.disabled || !this.isSelectable(index) || !this.pairing.doubleClicked()) return;
    this.dispatchEvent(new KeloModifierEvent('kelo-dblclick', this.items[index], event));
  };

  private onContextMenu(event: MouseEvent): void {
    if (event.ctrlKey && event.altKey) return;
    event.preventDefault();
    const index = this.getElementRowIndex(event.composedPath()[0] as Element);
    if (this.disabled || !this.isSelectable(index)) return;
    if (!this.selectedSet.has(this.getItemId(this.items[index]))) this.setSelectedIndex(index, event);
    event.stopImmediatePropagation();
    this.dispatchEvent(new CustomEvent('kelo-contextmenu', { detail: event }));
  }

  /** The row a navigation key leads to from the current one, over the selectable rows. */
  private targetRow(key: string): number | undefined {
    const count = this.items.length;
    if (count === 0) return undefined;
    const current = this.lastSelected ? this.findItemIndex(this.lastSelected.id) : -1;
    const first = this.nextSelectable(0, 1);
    const last = this.nextSelectable(count - 1, -1);
    if (first === undefined || last === undefined) return undefined;
    switch (key) {
      case 'ArrowUp':
        return current < 0 ? last : (this.nextSelectable(current - 1, -1) ?? last);
      case 'ArrowDown':
        return current < 0 ? first : (this.nextSelectable(current + 1, 1) ?? first);
      case 'PageUp': {
        const target = Math.max(0, (current < 0 ? first : current) - this.rowsPerPage);
        return this.nextSelectable(target, -1) ?? this.nextSelectable(target, 1);
      }
      case 'PageDown': {
        const target = Math.min(count - 1, (current < 0 ? last : current) + this.rowsPerPage);
        return this.nextSelectable(target, 1) ?? this.nextSelectable(target, -1);
      }
      case 'Home':
        return first;
      case 'End':
        return last;
      default:
        return undefined;
    }
  }

  /** The first selectable row from `index` in the direction (1 down, −1 up), the row itself included. */
  private nextSelectable(index: number, direction: 1 | -1): number | undefined {
    for (let row = index; row >= 0 && row < this.items.length; row += direction)
      if (this.isSelectable(row)) return row;
    return undefined;
  }
}

function sameValues(a: readonly unknown[], b: readonly unknown[]): boolean {
  if (a.length !== b.length) return false;
  const set = new Set(a);
  return b.every((value) => set.has(value));
}

// Measuring a drawn row may ask for one more drawing; that is the design, not a mistake to warn about.
KeloList.disableWarning?.('change-in-update');

defineElement('kelo-list', KeloList);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-list': KeloList;
  }
}
