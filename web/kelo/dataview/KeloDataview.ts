import { css, html, LitElement, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { styleMap } from 'lit/directives/style-map.js';
import { defineElement } from '../element/defineElement';
import { KeloResizeController } from '../element/KeloResizeController';
import { KeloColumnType } from '../grid/KeloColumnType';
import { columnTrack, parseColumnWidth } from '../grid/keloColumnWidth';
import { translate } from '../i18n/KeloI18n';
import { KeloDoubleClickPairing } from '../list/KeloDoubleClickPairing';
import { KeloLogger } from '../logger/KeloLogger';
import { KeloContextMenu } from '../menu/KeloContextMenu';
import { KeloContextMenuItem } from '../menu/KeloContextMenuItem';
import { keloBaseStyles } from '../theme/keloBaseStyles';
import { KeloAlign } from '../util/KeloAlign';
import { KeloCss } from '../util/KeloCss';
import { KeloFormat } from '../util/KeloFormat';
import { KeloDataviewColumn } from './KeloDataviewColumn';
import { cellText, fieldValue, sortedByColumn } from './keloDataviewCells';

/** The sort of a data view: the visible column's index (−1 for none), the direction and the column. */
export interface KeloDataviewOrder {
  columIndex: number;
  ascending: boolean;
  column?: KeloDataviewColumn;
}

const ROW_REM = 1.5;
/** Rows drawn beyond the visible ones, above and below. */
const EXTRA_ROWS = 20;
const MIN_WIDTH_REM = 1;
const FIT_FONT_REM = 1.1;
const FIT_PADDING_REM = 1.25;

const logger = new KeloLogger('component.desktop.common.KeloDataview');

const isMouse = (event: Event | undefined): event is MouseEvent => event instanceof MouseEvent;
const withCtrl = (event: Event | undefined) =>
  (event as KeyboardEvent | MouseEvent | undefined)?.ctrlKey === true ||
  (event as KeyboardEvent | MouseEvent | undefined)?.metaKey === true;
const withShift = (event: Event | undefined) =>
  (event as KeyboardEvent | MouseEvent | undefined)?.shiftKey === true;
const isPlainClick = (event: Event | undefined) =>
  isMouse(event) && !event.ctrlKey && !event.metaKey && !event.shiftKey && !event.altKey;

/**
 * A read-only table of records with typed, resizable, hideable and sortable columns, single or multiple
 * selection by row index, and virtual scrolling of fixed-height rows (only the rows near the view are
 * drawn, inside a canvas as tall as all of them).
 */
export class KeloDataview extends LitElement {
  static override properties = {
    disabled: { type: Boolean, reflect: true },
    multiselect: { type: Boolean, reflect: true },
    toggleSelection: { type: Boolean, reflect: true, attribute: 'toggle-selection' },
    hideHeder: { type: Boolean, reflect: true, attribute: 'hide-heder' },
    hideScrollBar: { type: Boolean, reflect: true, attribute: 'hide-scroll-bar' },
    data: { attribute: false },
    columns: { attribute: false },
    selectedIndex: { attribute: false },
    firstRow: { state: true },
    lastRow: { state: true },
    scrollBarWidth: { state: true },
  };

  static override styles = [
    keloBaseStyles,
    css`
      :host {
        display: flex;
        flex-direction: column;
        position: relative;
        overflow: hidden;
        outline: none;
        min-height: 3rem;
        color: var(--kelo-text);
        background: var(--kelo-datagridBackground, var(--kelo-controlBackground));
        border: 1px solid var(--kelo-datagridBorder, var(--kelo-controlBorder));
        border-radius: var(--kelo-controlBorderRadius, 0.375rem);
      }
      :host(:focus-visible) {
        border-color: var(--kelo-selectedItemBorder);
      }
      .header {
        flex: none;
        overflow: hidden;
        background: var(--kelo-datagridHeaderBackground, var(--kelo-headerBackground));
        color: var(--kelo-datagridHeaderText, var(--kelo-text));
        border-bottom: 1px solid var(--kelo-datagridBorder, var(--kelo-controlBorder));
      }
      :host([hide-heder]) .header {
        display: none;
      }
      .header-row,
      .row {
        display: grid;
      }
      .head {
        position: relative;
        display: flex;
        align-items: center;
        gap: 0.25rem;
        min-width: 0;
        min-height: 1.75rem;
        padding: 0 0.5rem;
        font-weight: 600;
        white-space: nowrap;
        user-select: none;
        border-right: 1px solid var(--kelo-datagridBorderSoft, var(--kelo-controlBorder));
      }
      .head .label {
        overflow: hidden;
        text-overflow: ellipsis;
      }
      .head.sortable {
        cursor: pointer;
      }
      .head.sortable:hover {
        background: var(--kelo-datagridHeaderBackgroundHover, var(--kelo-itemBackgroundHover));
      }
      .head.ascending::after,
      .head.descending::after {
        flex: none;
        content: '';
        width: 0;
        height: 0;
        border-left: 0.3rem solid transparent;
        border-right: 0.3rem solid transparent;
      }
      .head.ascending::after {
        border-bottom: 0.4rem solid currentColor;
      }
      .head.descending::after {
        border-top: 0.4rem solid currentColor;
      }
      .head.right {
        justify-content: flex-end;
      }
      .head.center {
        justify-content: center;
      }
      .handle {
        position: absolute;
        top: 0;
        right: -0.25rem;
        bottom: 0;
        z-index: 1;
        width: 0.5rem;
        cursor: col-resize;
      }
      .body {
        flex: 1;
        min-height: 0;
        overflow: auto;
      }
      :host([hide-scroll-bar]) .body {
        scrollbar-width: none;
      }
      :host([hide-scroll-bar]) .body::-webkit-scrollbar {
        display: none;
      }
      .canvas {
        position: relative;
      }
      .row {
        position: absolute;
        left: 0;
        width: 100%;
        height: ${ROW_REM}rem;
        align-items: center;
        cursor: default;
        user-select: none;
      }
      .row.odd {
        background: var(--kelo-datagridRowBackgroundAlt, var(--kelo-controlBackgroundAlt1));
      }
      .row:hover {
        background: var(--kelo-datagridRowBackgroundHover, var(--kelo-listaFondoHover));
      }
      .row[selected] {
        background: var(--kelo-listaFondoSeleccion);
      }
      :host(:focus-within) .row[selected] {
        background: var(--kelo-listaFondoActivo, var(--kelo-listaFondoSeleccion));
      }
      :host(:focus-visible) .row.current {
        box-shadow: inset 0 0 0 1px var(--kelo-selectedItemBorder);
      }
      .cell {
        min-width: 0;
        padding: 0 0.5rem;
        overflow: hidden;
        white-space: nowrap;
        text-overflow: ellipsis;
      }
      .cell.right {
        text-align: right;
      }
      .cell.center {
        text-align: center;
      }
      .cell.justify {
        text-align: justify;
      }
      :host([disabled]) {
        color: var(--kelo-textDisabled);
      }
      :host([disabled]) .row {
        background: none;
      }
    `,
  ];

  disabled = false;
  multiselect = false;
  toggleSelection = false;
  hideHeder = false;
  hideScrollBar = false;
  /** The owner sorts: a header click only marks the header and fires "kelo-sorted". */
  externalSort = false;
  /** Every column; `columns` holds those shown. */
  columnsAll: KeloDataviewColumn[] = [];
  columns: KeloDataviewColumn[] = [];
  data: unknown[] = [];
  /** The selected rows' indexes. */
  selectedIndex: number[] = [];
  /** The current row, −1 for none. */
  lastSelectedIndex = -1;
  order: KeloDataviewOrder = { columIndex: -1, ascending: true };

  private firstRow = 0;
  private lastRow = -1;
  private scrollBarWidth = 0;
  private selectedSet = new Set<number>();
  /** Problems logged since the records or the columns last changed, once each. */
  private readonly reported = new Set<string>();
  private readonly pairing = new KeloDoubleClickPairing();

  constructor(columns?: KeloDataviewColumn[], data?: unknown[]) {
    super();
    if (columns) this.setColumns(columns);
    if (data) this.setData(data);
    new KeloResizeController(this, () => this.externalUpdateSize());
    this.addEventListener('keydown', (event) => this.onKeyDown(event));
  }

  override connectedCallback(): void {
    super.connectedCallback();
    if (!this.hasAttribute('tabindex')) this.setAttribute('tabindex', '0');
  }

  /**
   * Takes the columns: INTEGER and DECIMAL ones get the framework's integer or decimal number format
   * under their own options. A SELECT column cannot be shown by a data view and is refused.
   */
  setColumns(columns: KeloDataviewColumn[]): void {
    const list = Array.isArray(columns) ? columns : [];
    const refused = list.find((column) => column.columnType === KeloColumnType.SELECT);
    if (refused) throw new Error(`Column type ${refused.columnType} not supported`);
    for (const column of list) {
      if (column.columnType === KeloColumnType.INTEGER)
        column.numberOptions = KeloFormat.getIntegerFormat(column.numberOptions);
      else if (column.columnType === KeloColumnType.DECIMAL)
        column.numberOptions = KeloFormat.getDecimalFormat(column.numberOptions);
    }
    this.columnsAll = list;
    this.order = { columIndex: -1, ascending: true };
    this.refreshColumns();
  }

  getColumns(): KeloDataviewColumn[] {
    return this.columnsAll;
  }

  areColumnsDefined(): boolean {
    return this.columnsAll.length > 0;
  }

  /** Takes the records; the selection is cleared (it is kept by index). */
  setData(data: unknown[]): void {
    this.data = Array.isArray(data) ? data : [];
    this.reported.clear();
    this.setSelection([]);
    this.lastSelectedIndex = -1;
    this.computeRange();
  }

  getData(): unknown[] {
    return this.data;
  }

  /** Fits every fixed column to its widest drawn text (and its header's label when asked). */
  fitColumns(withHeader = false): void {
    this.columns.forEach((column, index) => {
      if (!column.width || !parseColumnWidth(column.width).flexible) this.fitColumn(index, withHeader);
    });
  }

  /** Lays the view out again after its size changed in a way it cannot observe. */
  externalUpdateSize(): void {
    const body = this.body();
    if (body) this.scrollBarWidth = body.offsetWidth - body.clientWidth;
    this.computeRange();
  }

  setScroll(pixels: number): void {
    const body = this.body();
    if (body) body.scrollTop = pixels;
    this.computeRange();
  }

  scrollToTop(): void {
    this.setScroll(0);
  }

  scrollToBottom(): void {
    this.setScroll(this.rowHeight() * this.data.length);
  }

  /**
   * Selects as the triggering event says: an index outside the data clears the selection; a plain click
   * on a selected row takes it out with toggling on; with multiple selection, Ctrl (or Shift with nothing
   * selected) toggles the clicked row or only moves the current row with a key, and Shift takes the range
   * from the current row (a click replaces the selection with it, a key adds it). "kelo-selected" follows
   * a change of the selection.
   */
  setSelectedIndex(index: number, event?: Event): void {
    if (this.disabled) return;
    const before = this.selectedIndex;
    const current = this.lastSelectedIndex;
    let scrollTo = index;
    if (!Number.isInteger(index) || index < 0 || index >= this.data.length) {
      this.setSelection([]);
      this.lastSelectedIndex = -1;
      scrollTo = -1;
    } else if (this.toggleSelection && isPlainClick(event) && this.selectedSet.has(index)) {
      this.setSelection(before.filter((row) => row !== index));
    } else if (this.multiselect && (withCtrl(event) || (withShift(event) && before.length === 0))) {
      if (isMouse(event))
        this.setSelection(
          this.selectedSet.has(index) ? before.filter((row) => row !== index) : [...before, index],
        );
      this.lastSelectedIndex = index;
    } else if (this.multiselect && withShift(event)) {
      const from = current >= 0 ? current : index;
      const range = rangeOf(Math.min(from, index), Math.max(from, index));
      if (isMouse(event)) this.setSelection(range);
      else {
        this.setSelection([...new Set([...before, ...range])]);
        this.lastSelectedIndex = index;
      }
    } else {
      this.setSelection([index]);
      this.lastSelectedIndex = index;
    }
    if (scrollTo >= 0) this.scrollRowIntoView(scrollTo);
    if (!sameIndexes(before, this.selectedIndex)) {
      this.requestUpdate();
      this.fireSelected();
    } else if (current !== this.lastSelectedIndex) this.requestUpdate();
  }

  /** Selects the row of the record (compared by identity); a record that is not shown clears the selection. */
  setSelectedItem(item: unknown): void {
    this.setSelectedIndex(this.data.indexOf(item));
  }

  /** The current row when it is selected, else the first selected row; −1 when none is. */
  getSelectedIndex(): number {
    if (this.selectedSet.has(this.lastSelectedIndex)) return this.lastSelectedIndex;
    return this.selectedIndex[0] ?? -1;
  }

  getSelectedIndexes(): number[] {
    return [...this.selectedIndex];
  }

  getSelectedItem(): unknown {
    const index = this.getSelectedIndex();
    return index >= 0 ? this.data[index] : undefined;
  }

  getSelectedItems(): unknown[] {
    return this.selectedIndex.map((index) => this.data[index]);
  }

  clearSelection(): void {
    this.setSelection([]);
    this.lastSelectedIndex = -1;
  }

  /**
   * Applies the order: marks its column's header and, unless the owner sorts (`externalSort`), sorts the
   * records by it and clears the selection. An order naming no shown column only removes the marks.
   */
  sort(order: KeloDataviewOrder): void {
    const column = order.column ?? this.columns[order.columIndex];
    const columIndex = column ? this.columns.indexOf(column) : -1;
    this.order = {
      columIndex,
      ascending: order.ascending !== false,
      column: columIndex >= 0 ? column : undefined,
    };
    this.requestUpdate();
    if (this.externalSort || columIndex < 0) return;
    this.data = sortedByColumn(this.data, column!, this.order.ascending);
    const hadSelection = this.selectedIndex.length > 0;
    this.clearSelection();
    if (hadSelection) this.fireSelected();
  }

  protected override willUpdate(changed: PropertyValues): void {
    if (changed.has('selectedIndex')) this.selectedSet = new Set(this.selectedIndex);
    if (changed.has('data')) this.reported.clear();
  }

  protected override render() {
    const tracks = this.columns.map((column) =>
      column.width ? columnTrack(parseColumnWidth(column.width), column.minWidth ?? '0px') : 'max-content',
    );
    const layout = this.canvasWidth();
    const rowStyle = `grid-template-columns: ${tracks.join(' ')}`;
    return html`<div class="header" part="header">
        <div
          class="header-row"
          style=${styleMap({
            gridTemplateColumns: `${tracks.join(' ')} ${this.scrollBarWidth}px`,
            width: layout.flexible ? '100%' : `calc(${layout.width} + ${this.scrollBarWidth}px)`,
            minWidth: layout.flexible ? `calc(${layout.width} + ${this.scrollBarWidth}px)` : '',
          })}
          @contextmenu=${this.onHeaderContextMenu}
        >
          ${this.columns.map((column, index) => this.renderHead(column, index))}
        </div>
      </div>
      <div
        class="body"
        part="body"
        @scroll=${this.onScroll}
        @click=${this.onClick}
        @dblclick=${this.onDoubleClick}
        @contextmenu=${this.onContextMenu}
      >
        <div
          class="canvas"
          style=${styleMap({
            height: `${this.rowHeight() * this.data.length}px`,
            width: layout.flexible ? '100%' : layout.width,
            minWidth: layout.flexible ? layout.width : '',
          })}
        >
          ${this.renderRows(rowStyle)}
        </div>
      </div>`;
  }

  protected override firstUpdated(): void {
    this.externalUpdateSize();
    this.dispatchEvent(new CustomEvent('kelo-firstUpdated', { detail: this }));
  }

  protected override updated(changed: PropertyValues): void {
    this.fixNaturalWidths();
    // rows coming or going may show or hide the vertical scroll bar without the view changing size
    const body = this.body();
    if (body && changed.has('data')) this.scrollBarWidth = body.offsetWidth - body.clientWidth;
    this.dispatchEvent(
      new CustomEvent('kelo-updated', { detail: this, bubbles: true, cancelable: true, composed: true }),
    );
  }

  private renderHead(column: KeloDataviewColumn, index: number): TemplateResult {
    const sorted = this.order.columIndex === index;
    const classes = [
      'head',
      column.sortable ? 'sortable' : '',
      sorted ? (this.order.ascending ? 'ascending' : 'descending') : '',
      alignClass(column),
    ].join(' ');
    return html`<div
      class=${classes}
      data-column=${index}
      title=${column.label}
      @click=${(event: MouseEvent) => this.onHeaderClick(column, event)}
    >
      <span class="label">${column.label}</span>
      ${
        column.staticSize
          ? nothing
          : html`<div
              class="handle"
              @pointerdown=${(event: PointerEvent) => this.startResize(index, event)}
              @click=${(event: Event) => event.stopPropagation()}
              @dblclick=${(event: Event) => {
                event.stopPropagation();
                this.fitColumn(index, false);
              }}
            ></div>`
      }
    </div>`;
  }

  private renderRows(rowStyle: string): TemplateResult[] {
    const rows: TemplateResult[] = [];
    const height = this.rowHeight();
    const last = Math.min(this.lastRow, this.data.length - 1);
    for (let index = this.firstRow; index <= last; index++) {
      const item = this.data[index];
      const classes = `row${index % 2 ? ' odd' : ''}${index === this.lastSelectedIndex ? ' current' : ''}`;
      rows.push(
        html`<div
          class=${classes}
          id="rowId${index}"
          style="top: ${height * index}px; ${rowStyle}"
          ?selected=${this.selectedSet.has(index)}
        >
          ${this.columns.map((column, position) => this.renderCell(column, position, item))}
        </div>`,
      );
    }
    return rows;
  }

  private renderCell(column: KeloDataviewColumn, position: number, item: unknown): TemplateResult {
    const classes = `cell l${position} r${position} ${alignClass(column)}`;
    if (column.render) return html`<div class=${classes}>${column.render(item as object)}</div>`;
    const read = fieldValue(column, item);
    if ('problem' in read) {
      this.report(read.problem);
      return html`<div class=${classes}></div>`;
    }
    const { text, negative } = cellText(column, read.value);
    const color = negative ? column.numberOptions?.highlightColor || 'var(--kelo-invalidValue, red)' : '';
    return html`<div class=${classes} style=${color ? `color: ${color}` : ''} title=${text}>${text}</div>`;
  }

  /** Logs each problem once until the records or the columns change: a scroll redraws the same cells. */
  private report(problem: string): void {
    if (this.reported.has(problem)) return;
    this.reported.add(problem);
    logger.error(problem);
  }

  private refreshColumns(): void {
    this.columns = this.columnsAll.filter((column) => column.visible || column.alwaysVisible);
    this.reported.clear();
    if (this.order.column) this.order.columIndex = this.columns.indexOf(this.order.column);
  }

  /** The canvas's width: the sum of the fixed widths, and whether flexible columns spread it over the view. */
  private canvasWidth(): { flexible: boolean; width: string } {
    const parts: string[] = [];
    let flexible = false;
    for (const column of this.columns) {
      const width = column.width ? parseColumnWidth(column.width) : undefined;
      if (width?.flexible) {
        flexible = true;
        if (column.minWidth) parts.push(column.minWidth);
      } else if (width) parts.push(width.length);
    }
    return { flexible, width: parts.length ? `calc(${parts.join(' + ')})` : '0px' };
  }

  /** A column without width takes its header's natural width once and keeps it. */
  private fixNaturalWidths(): void {
    let changed = false;
    this.columns.forEach((column, index) => {
      if (column.width) return;
      const head = this.headCell(index);
      if (!head || head.offsetWidth === 0) return;
      column.width = `${Math.ceil(head.offsetWidth)}px`;
      changed = true;
    });
    this.columns.forEach((column, index) => (column.element = this.headCell(index)));
    if (changed) this.requestUpdate();
  }

  private headCell(index: number): HTMLElement | undefined {
    return this.renderRoot.querySelector<HTMLElement>(`.head[data-column="${index}"]`) ?? undefined;
  }

  private fitColumn(index: number, withHeader: boolean): void {
    const column = this.columns[index];
    if (!column) return;
    const context = document.createElement('canvas').getContext('2d');
    if (!context) return;
    const fontSize = KeloCss.convertRemToPixels(FIT_FONT_REM);
    context.font = `${fontSize}px ${getComputedStyle(this).fontFamily}`;
    const texts = [...this.renderRoot.querySelectorAll(`.cell.l${index}`)].map(
      (cell) => cell.textContent ?? '',
    );
    if (withHeader) texts.push(column.label);
    const widest = Math.max(0, ...texts.map((text) => context.measureText(text.trim()).width));
    const width = Math.max(
      KeloCss.convertRemToPixels(MIN_WIDTH_REM),
      widest + KeloCss.convertRemToPixels(FIT_PADDING_REM),
    );
    column.width = `${Math.ceil(width)}px`;
    this.requestUpdate();
  }

  private startResize(index: number, event: PointerEvent): void {
    event.preventDefault();
    event.stopPropagation();
    const column = this.columns[index];
    const head = this.headCell(index);
    if (!column || !head) return;
    const startWidth = head.getBoundingClientRect().width;
    const startX = event.clientX;
    const handle = event.currentTarget as HTMLElement;
    handle.setPointerCapture?.(event.pointerId);
    const move = (moved: PointerEvent) => {
      const width = Math.max(KeloCss.convertRemToPixels(MIN_WIDTH_REM), startWidth + moved.clientX - startX);
      column.width = `${Math.round(width)}px`;
      this.requestUpdate();
    };
    const end = () => {
      handle.removeEventListener('pointermove', move);
      handle.removeEventListener('pointerup', end);
      handle.removeEventListener('pointercancel', end);
    };
    handle.addEventListener('pointermove', move);
    handle.addEventListener('pointerup', end);
    handle.addEventListener('pointercancel', end);
  }

  private body(): HTMLElement | null {
    return this.renderRoot?.querySelector<HTMLElement>('.body') ?? null;
  }

  private rowHeight(): number {
    return KeloCss.convertRemToPixels(ROW_REM);
  }

  private rowsInView(): number {
    return Math.max(1, Math.round((this.body()?.clientHeight ?? 0) / this.rowHeight()));
  }

  /** The rows near the view: the visible ones and twenty more on each side. */
  private computeRange(): void {
    const body = this.body();
    const height = this.rowHeight();
    const top = body?.scrollTop ?? 0;
    const view = body && body.clientHeight > 0 ? body.clientHeight : window.innerHeight;
    this.firstRow = Math.max(0, Math.floor(top / height) - EXTRA_ROWS);
    this.lastRow = Math.min(this.data.length - 1, Math.ceil((top + view) / height) - 1 + EXTRA_ROWS);
  }

  /** Index 0 goes to the very top, the last to the very bottom, others just into view. */
  private scrollRowIntoView(index: number): void {
    const body = this.body();
    if (!body) return;
    const height = this.rowHeight();
    if (index === 0) body.scrollTop = 0;
    else if (index === this.data.length - 1) body.scrollTop = body.scrollHeight;
    else {
      const top = index * height;
      if (top < body.scrollTop) body.scrollTop = top;
      else if (top + height > body.scrollTop + body.clientHeight)
        body.scrollTop = top + height - body.clientHeight;
    }
    this.computeRange();
  }

  private setSelection(indexes: number[]): void {
    this.selectedIndex = indexes;
    this.selectedSet = new Set(indexes);
  }

  private fireSelected(): void {
    this.dispatchEvent(
      new CustomEvent('kelo-selected', { detail: this.getSelectedItem(), bubbles: true, composed: true }),
    );
  }

  private currentItem(): unknown {
    return this.lastSelectedIndex >= 0 ? this.data[this.lastSelectedIndex] : undefined;
  }

  /** The row under the pointer, from its height in the canvas. */
  private rowAt(event: MouseEvent): number {
    const canvas = this.renderRoot.querySelector('.canvas');
    if (!canvas) return -1;
    return Math.floor((event.clientY - canvas.getBoundingClientRect().top) / this.rowHeight());
  }

  private readonly onScroll = () => {
    const body = this.body()!;
    const header = this.renderRoot.querySelector<HTMLElement>('.header');
    if (header && header.scrollLeft !== body.scrollLeft) header.scrollLeft = body.scrollLeft;
    this.computeRange();
    this.dispatchEvent(new CustomEvent('kelo-scroll', { detail: { scrollTop: body.scrollTop } }));
  };

  private readonly onClick = (event: MouseEvent) => {
    if (this.disabled) return;
    const index = this.rowAt(event);
    if (this.pairing.clicked(event)) {
      // the second click of a double click: the row stays selected and the double click is told
      if (!this.selectedSet.has(index)) this.setSelectedIndex(index);
      this.dispatchEvent(new CustomEvent('kelo-dblclick', { detail: this.currentItem() }));
      return;
    }
    this.setSelectedIndex(index, event);
    this.dispatchEvent(new CustomEvent('kelo-click', { detail: this.currentItem() }));
  };

  private readonly onDoubleClick = (event: MouseEvent) => {
    if (this.disabled || !this.pairing.doubleClicked()) return;
    const index = this.rowAt(event);
    if (!this.selectedSet.has(index)) this.setSelectedIndex(index, event);
    this.dispatchEvent(new CustomEvent('kelo-dblclick', { detail: this.currentItem() }));
  };

  private readonly onContextMenu = (event: MouseEvent) => {
    if (event.ctrlKey && event.altKey) return;
    event.preventDefault();
    if (this.disabled) return;
    const index = this.rowAt(event);
    if (!this.selectedSet.has(index)) this.setSelectedIndex(index, event);
    this.dispatchEvent(new CustomEvent('kelo-contextmenu', { detail: event }));
  };

  private onHeaderClick(column: KeloDataviewColumn, event: MouseEvent): void {
    event.stopPropagation();
    if (this.disabled || !column.sortable) return;
    const ascending = this.order.column === column ? !this.order.ascending : true;
    this.sort({ columIndex: this.columns.indexOf(column), ascending, column });
    this.dispatchEvent(
      new CustomEvent('kelo-sorted', {
        detail: {
          columIndex: this.order.columIndex,
          ascending: this.order.ascending,
          field: this.order.column?.field ?? '',
        },
        bubbles: true,
        composed: true,
      }),
    );
  }

  /** "Show" lists the hidden columns, "Hide" the shown ones; a chosen entry switches its column. */
  private readonly onHeaderContextMenu = (event: MouseEvent) => {
    if (event.ctrlKey && event.altKey) return;
    event.preventDefault();
    event.stopPropagation();
    if (this.disabled) return;
    const entries = (visible: boolean) =>
      this.columnsAll
        .filter((column) => !column.alwaysVisible && column.visible === visible)
        .map(
          (column) =>
            new KeloContextMenuItem(column.label, undefined, [], () => {
              column.visible = !visible;
              this.refreshColumns();
            }),
        );
    new KeloContextMenu([
      new KeloContextMenuItem(translate('SHOW'), undefined, entries(false)),
      new KeloContextMenuItem(translate('HIDE'), undefined, entries(true)),
    ]).showOnMouseEvent(event);
  };

  private onKeyDown(event: KeyboardEvent): void {
    if (this.disabled || this.data.length === 0) return;
    const last = this.data.length - 1;
    const current = this.lastSelectedIndex;
    let target: number;
    switch (event.key) {
      case 'ArrowUp':
        target = current < 0 ? 0 : current === 0 ? last : current - 1;
        break;
      case 'ArrowDown':
        target = current < 0 ? 0 : current === last ? 0 : current + 1;
        break;
      case 'PageUp':
        target = Math.max(0, (current < 0 ? 0 : current) - this.rowsInView());
        break;
      case 'PageDown':
        target = Math.min(last, (current < 0 ? 0 : current) + this.rowsInView());
        break;
      case 'Enter':
        this.dispatchEvent(new CustomEvent('kelo-dblclick', { detail: this.currentItem() }));
        return;
      default:
        return;
    }
    event.preventDefault();
    this.setSelectedIndex(target, event);
  }
}

function alignClass(column: KeloDataviewColumn): string {
  const align =
    column.textAlign ??
    (column.columnType === KeloColumnType.INTEGER ||
    column.columnType === KeloColumnType.DECIMAL ||
    column.columnType === KeloColumnType.DATE
      ? KeloAlign.RIGHT
      : KeloAlign.LEFT);
  return align.toLowerCase();
}

function rangeOf(from: number, to: number): number[] {
  return Array.from({ length: to - from + 1 }, (_, offset) => from + offset);
}

function sameIndexes(a: readonly number[], b: readonly number[]): boolean {
  if (a.length !== b.length) return false;
  const set = new Set(a);
  return b.every((index) => set.has(index));
}

defineElement('kelo-dataview', KeloDataview);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-dataview': KeloDataview;
  }
}
