import { css, html, LitElement, nothing, unsafeCSS, type PropertyValues, type TemplateResult } from 'lit';
import { defineElement } from '../element/defineElement';
import { KeloResizeController } from '../element/KeloResizeController';
import { keloBaseStyles } from '../theme/keloBaseStyles';
import { KeloCss } from '../util/KeloCss';

/** A record of a list: any value; objects are identified by their `valueAtt` member. */
export type KeloListItem = unknown;
export type KeloListRender = (item: KeloListItem, index: number) => TemplateResult | string;

/** A key the list reacts to, from a key event or forwarded by a drop-down that keeps the focus. */
export interface KeloListKey {
  key: string;
  ctrlKey?: boolean;
  metaKey?: boolean;
  shiftKey?: boolean;
}

/** Rows drawn beyond the visible ones, above and below. */
const EXTRA_ROWS = 4;
const DEFAULT_ROWS_PER_PAGE = 10;
const NAVIGATION_KEYS = new Set(['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End', 'Enter']);

/**
 * A one-column list of records with virtual scrolling: only the rows near the view are in the document,
 * in a canvas as tall as all of them. One record is selected at a time, by click or by the arrow, page,
 * Home and End keys (which wrap at the ends). "kelo-selected" (the record) follows a selection unless it
 * was silent, "kelo-selection_change" a change of the selected value, "kelo-click" a click or Enter.
 */
export class KeloList extends LitElement {
  static override properties = {
    data: { attribute: false },
    valueAtt: { type: String, reflect: true, attribute: 'value-att' },
    selected: { attribute: false },
    disabled: { type: Boolean, reflect: true },
    embedded: { type: Boolean, reflect: true },
    disableSelection: { type: Boolean, reflect: true, attribute: 'disable-selection' },
    tight: { type: Boolean, reflect: true },
    itemHeight: { state: true },
    firstRow: { state: true },
    lastRow: { state: true },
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
        min-width: 100%;
        box-sizing: border-box;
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
      :host([embedded]) .row[selected] {
        border-left-color: var(--kelo-selectedItemBorder);
      }
      :host([disabled]) .row {
        color: var(--kelo-textDisabled);
        background: none;
      }
    `,
  ];

  data: KeloListItem[] = [];
  valueAtt = 'id';
  /** The selected records' values. */
  selected: unknown[] = [];
  /** The row last selected (the current row). */
  lastSelected: { index: number; id: unknown } | undefined;
  disabled = false;
  embedded = false;
  disableSelection = false;
  tight = false;
  /** Row height in pixels: 1.5rem until measured from a drawn row. */
  itemHeight = 0;
  /** Rows moved by PageUp and PageDown. */
  rowsPerPage = DEFAULT_ROWS_PER_PAGE;
  listPaddingTop = 0;
  protected firstRow = 0;
  protected lastRow = -1;
  private itemRender: KeloListRender | undefined;
  private itemsStyle = '';
  private measurePending = true;
  private contentWidth = 0;

  constructor(data?: KeloListItem[]) {
    super();
    if (data) this.data = data;
    new KeloResizeController(this, () => this.computeRange());
    this.addEventListener('scroll', () => this.onScroll());
    this.addEventListener('keydown', (event) => this.onKeyDown(event));
    this.addEventListener('kelo-key', (event) => this.handleKey((event as CustomEvent<KeloListKey>).detail));
  }

  override connectedCallback(): void {
    super.connectedCallback();
    if (!this.hasAttribute('tabindex') && !this.embedded) this.setAttribute('tabindex', '0');
  }

  /** Replaces the records; selected values that are still there stay selected. */
  setData(data: KeloListItem[]): void {
    this.data = Array.isArray(data) ? data : [];
    const present = new Set(this.data.map((item) => this.getItemId(item)));
    this.selected = this.selected.filter((value) => present.has(value));
    const current = this.lastSelected && this.findItemIndex(this.lastSelected.id);
    this.lastSelected =
      current !== undefined && current >= 0 ? { index: current, id: this.lastSelected!.id } : undefined;
    this.computeRange();
  }

  getData(): KeloListItem[] {
    return this.data;
  }

  setItemRender(render: KeloListRender | undefined): void {
    this.itemRender = render;
    this.measurePending = true;
    this.requestUpdate();
  }

  setItemsStyle(style: string): void {
    this.itemsStyle = style ?? '';
    this.measurePending = true;
    this.requestUpdate();
  }

  setValueAtt(name: string): void {
    this.valueAtt = name;
  }

  getValueAtt(): string {
    return this.valueAtt;
  }

  getItem(index: number): KeloListItem {
    return this.data[index];
  }

  /** The record's identifying value: its `valueAtt` member, or the record itself when it is not an object. */
  getItemId(item: KeloListItem): unknown {
    if (item !== null && typeof item === 'object') return (item as Record<string, unknown>)[this.valueAtt];
    return item;
  }

  findItemIndex(value: unknown): number {
    return this.data.findIndex((item) => this.getItemId(item) === value);
  }

  /** The widest row drawn since the data or the renderer last changed, in pixels. */
  getContentWidth(): number {
    return this.contentWidth;
  }

  /** Resolves once the rows are drawn and measured (a measurement may ask for another drawing). */
  override async getUpdateComplete(): Promise<boolean> {
    let done = await super.getUpdateComplete();
    while (this.isUpdatePending) done = await super.getUpdateComplete();
    return done;
  }

  /** Selects the row; unless silent, "kelo-selected" and, when the selection changed, "kelo-selection_change". */
  setSelectedIndex(index: number, event?: Event, silent = false, focus = true): void {
    if (this.disableSelection) return;
    const item = this.data[index];
    const id = this.getItemId(item);
    if (item === undefined || id === undefined || id === null) return;
    const changed = this.selected.length !== 1 || this.selected[0] !== id;
    this.selected = [id];
    this.lastSelected = { index, id };
    if (!(event instanceof MouseEvent)) this.scrollToIndex(index, 'nearest');
    if (!this.disabled && !silent) {
      this.dispatchEvent(new CustomEvent('kelo-selected', { detail: item }));
      if (changed) this.dispatchEvent(new CustomEvent('kelo-selection_change', { detail: item }));
    }
    if (focus && !this.embedded) this.focus({ preventScroll: true });
  }

  setSelectedValue(value: unknown, silent = false): void {
    const index = this.findItemIndex(value);
    if (index >= 0) this.setSelectedIndex(index, undefined, silent, false);
  }

  getSelectedItem(): KeloListItem {
    const index = this.selected.length ? this.findItemIndex(this.selected[0]) : -1;
    return index >= 0 ? this.data[index] : undefined;
  }

  getSelectedValue(): unknown {
    return this.selected[0];
  }

  someSelected(): boolean {
    return this.selected.length > 0;
  }

  /** Empties the selection and forgets the current row; fires nothing. */
  clearSelection(): void {
    this.selected = [];
    this.lastSelected = undefined;
  }

  scrollToTop(): void {
    this.scrollTop = 0;
  }

  /** Scrolls the row into view: "center", "end", "nearest" (only when not fully visible) or to the top. */
  scrollToIndex(index: number, where = 'start'): void {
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
    const limited = Math.max(0, Math.min(target, this.scrollHeight - view));
    if (Math.abs(limited - this.scrollTop) >= 1) this.scrollTop = limited;
    this.computeRange();
  }

  /** Moves the selection as the key says; answers whether the list used the key. */
  handleKey(key: KeloListKey, event?: Event): boolean {
    if (this.disabled || !NAVIGATION_KEYS.has(key.key)) return false;
    if (key.key === 'Enter') {
      const item = this.getSelectedItem();
      this.dispatchEvent(new CustomEvent('kelo-click', { detail: item }));
      return true;
    }
    const target = this.targetRow(key.key);
    if (target !== undefined) this.setSelectedIndex(target, event, false, false);
    return true;
  }

  protected override willUpdate(changed: PropertyValues): void {
    if (changed.has('data')) {
      this.contentWidth = 0;
      this.measurePending = true;
      this.computeRange();
    }
  }

  protected override render() {
    const height = this.rowHeight();
    const rows: TemplateResult[] = [];
    for (let index = this.firstRow; index <= this.lastRow; index++) {
      const item = this.data[index];
      const id = this.getItemId(item);
      rows.push(
        html`<div
          class="row"
          id="rowIndex${index}"
          part="row"
          style="top: ${this.listPaddingTop + height * index}px"
          ?selected=${this.selected.includes(id)}
          @mousedown=${this.embedded ? (event: MouseEvent) => event.preventDefault() : nothing}
          @click=${(event: MouseEvent) => this.onRowClick(index, event)}
        >
          ${this.itemRender ? this.itemRender(item, index) : String(item ?? '')}
        </div>`,
      );
    }
    const canvasHeight = this.listPaddingTop + height * this.data.length + 0.6;
    return html`${
        this.itemsStyle
          ? html`<style>
              ${unsafeCSS(this.itemsStyle)}
            </style>`
          : nothing
      }
      <div
        class="canvas"
        style="height: ${canvasHeight}px; ${this.tight ? '' : `min-width: ${this.contentWidth}px`}"
      >
        ${rows}
      </div>`;
  }

  protected override updated(): void {
    const rows = [...this.renderRoot.querySelectorAll<HTMLElement>('.row')];
    if (this.measurePending && rows.length > 0) {
      this.measurePending = false;
      const measured = rows[0].getBoundingClientRect().height;
      if (measured > 0 && Math.abs(measured - this.itemHeight) >= 0.5) {
        this.itemHeight = measured;
        this.computeRange();
      }
    }
    if (!this.tight) {
      const widest = rows.reduce((width, row) => Math.max(width, row.scrollWidth), 0);
      if (widest > this.contentWidth) {
        this.contentWidth = widest;
        this.requestUpdate();
      }
    }
    this.dispatchEvent(new CustomEvent('kelo-updated'));
  }

  private rowHeight(): number {
    return this.itemHeight > 0 ? this.itemHeight : KeloCss.convertRemToPixels(1.5);
  }

  /** The rows near the view: the visible ones and four more on each side. */
  private computeRange(): void {
    const height = this.rowHeight();
    const view = this.clientHeight || window.innerHeight;
    const top = this.scrollTop;
    const first = Math.max(0, Math.ceil(top / height - EXTRA_ROWS));
    const last = Math.min(this.data.length - 1, Math.floor((top + view) / height + EXTRA_ROWS));
    this.firstRow = first;
    this.lastRow = last;
    if (this.clientHeight > 0) this.rowsPerPage = Math.max(1, Math.floor(this.clientHeight / height) - 1);
  }

  private onScroll(): void {
    this.computeRange();
    this.dispatchEvent(new CustomEvent('kelo-scroll', { detail: { scrollTop: this.scrollTop } }));
  }

  private onKeyDown(event: KeyboardEvent): void {
    if (this.handleKey(event, event)) event.preventDefault();
  }

  private onRowClick(index: number, event: MouseEvent): void {
    if (this.disabled) return;
    this.setSelectedIndex(index, event);
    this.dispatchEvent(new CustomEvent('kelo-click', { detail: this.data[index] }));
  }

  /** The row a navigation key leads to from the current one. */
  private targetRow(key: string): number | undefined {
    const count = this.data.length;
    if (count === 0) return undefined;
    const current = this.lastSelected ? this.findItemIndex(this.lastSelected.id) : -1;
    const last = count - 1;
    switch (key) {
      case 'ArrowUp':
        return current <= 0 ? last : current - 1;
      case 'ArrowDown':
        return current < 0 || current >= last ? 0 : current + 1;
      case 'PageUp':
        return Math.max(0, (current < 0 ? 0 : current) - this.rowsPerPage);
      case 'PageDown':
        return Math.min(last, (current < 0 ? last : current) + this.rowsPerPage);
      case 'Home':
        return 0;
      case 'End':
        return last;
      default:
        return undefined;
    }
  }
}

// Measuring a drawn row may ask for one more drawing; that is the design, not a mistake to warn about.
KeloList.disableWarning?.('change-in-update');

defineElement('kelo-list', KeloList);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-list': KeloList;
  }
}
