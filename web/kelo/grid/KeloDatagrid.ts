import { html, LitElement, nothing, render, type PropertyValues } from 'lit';
import '../button/KeloChevronButton';
import { defineElement } from '../element/defineElement';
import { KeloResizeController } from '../element/KeloResizeController';
import { giveUpFocus } from '../element/keloTabIndex';
import '../icon/KeloIcon';
import { translate } from '../i18n/KeloI18n';
import { KeloLogger } from '../logger/KeloLogger';
import { KeloSelectContext } from '../select/KeloSelectContext';
import { keloBaseStyles } from '../theme/keloBaseStyles';
import { keloDatagridStyles } from './keloDatagridStyles';
import { KeloColumnType } from './KeloColumnType';
import { columnTrack } from './keloColumnWidth';
import type { KeloDatagridColumn, KeloDatagridRow } from './KeloDatagridColumn';
import {
  cellAllowsExit,
  cellText,
  createEditor,
  EDITED_TYPES,
  editorValue,
  setEditorValue,
  type KeloDatagridEditor,
} from './keloDatagridCells';
import { datagridMove } from './keloDatagridMoves';
import { KeloDatagridPaging } from './keloDatagridPaging';
import { sortDatagridRows } from './keloDatagridSort';
import { FAR_ROW, KeloDatagridWindow } from './keloDatagridWindow';

/** The detail of the grid's row and value events. */
export interface KeloDatagridEventDetail {
  col: number | undefined;
  row: number;
  value: unknown;
  dataRow?: unknown[];
}

/** The focused cell: its row and its cell index (the delete column counts), −1 for none. */
export interface KeloDatagridFocus {
  col: number;
  row: number;
}

const logger = new KeloLogger('component.desktop.common.KeloDatagrid');

/** The grid's copies of value lists: Dates become ISO texts and functions are dropped. */
function jsonCopy<T>(value: T): T {
  return JSON.parse(JSON.stringify(value)) as T;
}

/** Whether the value lists can be copied as the grid copies them (a cyclic record cannot). */
function copyable(value: unknown): boolean {
  try {
    JSON.stringify(value);
    return true;
  } catch {
    return false;
  }
}

function sameValue(a: unknown, b: unknown): boolean {
  if (a instanceof Date || b instanceof Date)
    return a instanceof Date && b instanceof Date ? a.getTime() === b.getTime() : false;
  return a === b || (Number.isNaN(a) && Number.isNaN(b));
}

const STOPPED_WHILE_DISABLED = [
  'click',
  'dblclick',
  'mousedown',
  'pointerdown',
  'keydown',
  'input',
  'change',
  'contextmenu',
];

/**
 * An editable grid whose rows are value lists: typed cells (a column shows the value at its `position`),
 * edit mode with a delete column and a template row that becomes a new row when something is typed in it,
 * sorting by column type, paging, and keyboard moves between cells. The rows are built as plain elements
 * once per `showData`; a cell's editing control is made when the cell takes the focus, so that large
 * grids draw at once.
 */
export class KeloDatagrid extends LitElement {
  static override properties = {
    disabled: { type: Boolean, reflect: true },
    paging: { state: true },
  };

  static override styles = [keloBaseStyles, keloDatagridStyles];

  disabled = false;
  /** The owner adds and removes rows itself: no delete column and no template row. */
  externalRowManagement = false;
  /** One width for every cell, instead of the columns' own. */
  fixedColumnWidth: string | undefined;

  private columns: KeloDatagridColumn[] = [];
  private editMode = false;
  private newRowTemplate: unknown[] = [];
  private newRowsUsingButton = false;
  private rows: KeloDatagridRow[] = [];
  private deleted: unknown[][] = [];
  private order: { name: string; ascending: boolean } | undefined;
  private focusState: KeloDatagridFocus = { col: -1, row: -1 };
  private paging = new KeloDatagridPaging();
  private templateElement: HTMLElement | undefined;
  private templateData: unknown[] = [];
  private editor: { element: KeloDatagridEditor; cell: HTMLElement } | undefined;
  private readonly window = new KeloDatagridWindow();
  private windowFrame = 0;
  /** Events the grid is telling its owner about: the rows cannot be replaced meanwhile. */
  private telling = 0;
  private builtOnce = false;

  constructor(
    columns: KeloDatagridColumn[] = [],
    editMode = false,
    newRowTemplate: unknown[] = [],
    newRowsUsingButton = false,
  ) {
    super();
    this.setup(columns, editMode, newRowTemplate, newRowsUsingButton);
    new KeloResizeController(this, () => {
      this.fitHeaderToScrollBar();
      this.layWindow();
    });
    for (const type of STOPPED_WHILE_DISABLED)
      this.addEventListener(
        type,
        (event) => {
          if (!this.disabled) return;
          event.stopImmediatePropagation();
          if (type !== 'input' && type !== 'change') event.preventDefault();
        },
        { capture: true },
      );
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.setAttribute('role', 'grid');
  }

  /** Starts over with these columns, mode and template: no rows, no removed rows, no sort, no focus. */
  init(
    columns: KeloDatagridColumn[],
    editMode = false,
    newRowTemplate: unknown[] = [],
    newRowsUsingButton = false,
  ): void {
    if (this.refusedWhileTelling()) return;
    this.setup(columns, editMode, newRowTemplate, newRowsUsingButton);
    this.build();
  }

  /** Paging and edit mode at once. */
  set(paging: boolean, elementsPerPage: number, editMode: boolean): void {
    const rebuild = editMode !== this.editMode;
    this.editMode = editMode;
    if (rebuild) this.build();
    this.setPaging(paging, elementsPerPage);
  }

  /** Shows the value lists as the rows (they are kept, not copied); the removed rows are forgotten. */
  showData(rows: unknown[][]): void {
    if (this.refusedWhileTelling() || !this.acceptable(rows)) return;
    this.rows = rows.map((rowData) => ({ htmlRowElement: undefined, rowData }));
    this.deleted = [];
    this.build();
  }

  /** As `showData`, in the current sort. */
  showSortedData(rows: unknown[][]): void {
    if (this.refusedWhileTelling() || !this.acceptable(rows)) return;
    this.rows = rows.map((rowData) => ({ htmlRowElement: undefined, rowData }));
    this.deleted = [];
    if (this.order) this.sortRows(this.order.name, this.order.ascending);
    this.build();
  }

  /** Copies of the value lists of the rows that are not removed, in display order. */
  getData(): unknown[][] {
    return this.rows.filter((row) => row.rowData.length > 0).map((row) => this.copyOf(row.rowData));
  }

  /** Copies of the removed rows. */
  getDeletedData(): unknown[][] {
    return this.deleted.map((rowData) => this.copyOf(rowData));
  }

  /**
   * Appends a row (the given one, or a copy of the template) and fires "kelo-newRow" with its index and
   * value list. In the template row's place the template row becomes that row and a fresh one follows.
   */
  insertNewRow(rowContext?: KeloDatagridRow): void {
    const rowData = rowContext?.rowData ?? this.copyOf(this.newRowTemplate);
    const index = this.rows.length;
    const template = this.templateElement;
    const row: KeloDatagridRow = { htmlRowElement: template ?? this.buildRow(index, rowData), rowData };
    this.rows.push(row);
    if (template) {
      this.templateElement = undefined;
      template.classList.remove('plantilla');
    } else this.insertRowElement(row.htmlRowElement!);
    this.tell('kelo-newRow', { col: undefined, row: index, value: undefined, dataRow: rowData });
    if (template) {
      this.decorateRow(template, index);
      this.refreshRow(index);
      this.appendTemplateRow();
    }
    this.countPages();
  }

  /** Stores the value at the column's position of the row and redraws that cell. */
  setCellValue(columnIndex: number, rowIndex: number, value: unknown): void {
    const column = this.columns[columnIndex];
    const row = this.rows[rowIndex];
    if (!column || !row || row.rowData.length === 0) return;
    row.rowData[column.position] = value;
    this.refreshCell(columnIndex, rowIndex);
  }

  /** Redraws one cell from its row's value. */
  refreshCell(columnIndex: number, rowIndex: number): void {
    const column = this.columns[columnIndex];
    const element = this.rowElement(rowIndex);
    const cell = element?.children[columnIndex + this.deleteOffset()] as HTMLElement | undefined;
    if (!column || !cell) return;
    this.fillCell(cell, column, this.contextOf(rowIndex), rowIndex);
  }

  /** Redraws every cell of one row. */
  refreshRow(rowIndex: number): void {
    if (!this.rowElement(rowIndex)) return;
    this.columns.forEach((_, columnIndex) => this.refreshCell(columnIndex, rowIndex));
  }

  /** Builds every row again; the removed rows are kept. */
  refreshRowsKeepingDeletedData(): void {
    if (this.refusedWhileTelling()) return;
    this.build();
  }

  /** The index of the row holding this value list, or −1. */
  getRowPos(valueList: unknown[]): number {
    return this.rows.findIndex((row) => row.rowData === valueList);
  }

  /**
   * Asks the owner ("kelo-removeRow", cancelable) and, unless it says no, moves a copy of the row's values
   * to the removed rows, empties its value list and hides it. The template row is never removed.
   */
  removeRow(rowIndex: number, rowElement?: HTMLElement): void {
    const row = this.rows[rowIndex];
    if (!row || row.rowData.length === 0 || (rowElement && rowElement === this.templateElement)) return;
    const goOn = this.tell(
      'kelo-removeRow',
      { col: undefined, row: rowIndex, value: undefined, dataRow: row.rowData },
      true,
    );
    if (!goOn) return;
    this.deleted.push(this.copyOf(row.rowData));
    row.rowData.length = 0;
    row.htmlRowElement?.setAttribute('hidden', '');
    if (this.focusState.row === rowIndex) this.clearFocus();
    this.countPages();
  }

  /** Sorts by the named column (nothing when no column has that name) and redraws, keeping the removed rows. */
  sort(order: { name: string; ascending: boolean }): void {
    if (this.refusedWhileTelling() || !this.columns.some((column) => column.name === order.name)) return;
    this.sortRows(order.name, order.ascending !== false);
    this.build();
  }

  /** Turns paging on or off with that many rows a page (at least one), at the first page. */
  setPaging(on: boolean, perPage = this.paging.perPage): void {
    this.paging.set(on, perPage, this.keptRows());
    this.classList.toggle('paginacion', on);
    this.showPage(0);
  }

  /** Shows the page (kept within the pages there are). */
  showPage(page: number): void {
    this.paging.page = this.paging.clamp(page);
    let ordinal = 0;
    for (const row of this.rows) {
      if (row.rowData.length === 0) continue;
      row.htmlRowElement?.toggleAttribute('hidden', !this.paging.shows(++ordinal));
    }
    this.layWindow();
    this.requestUpdate();
  }

  previousPage(): void {
    this.showPage(this.paging.page - 1);
  }

  nextPage(): void {
    this.showPage(this.paging.page + 1);
  }

  getScrollTop(): number {
    return this.body()?.scrollTop ?? 0;
  }

  setScrollTop(pixels: number): void {
    const body = this.body();
    if (body) body.scrollTop = pixels;
  }

  /** Focuses the cell's control (its text, number or date box, else its select) and scrolls it into view. */
  setFocus(rowIndex: number, cellIndex: number): void {
    if (this.disabled) return;
    const row = this.rowElement(rowIndex);
    const cell = row?.children[cellIndex] as HTMLElement | undefined;
    if (!row || !cell || !cell.classList.contains('cell')) return;
    this.revealRow(row);
    this.markFocus(rowIndex, cellIndex);
    const control = this.editorIn(cell) ?? cell.querySelector<HTMLElement>('input, button') ?? cell;
    control.focus({ preventScroll: true });
    cell.scrollIntoView({ block: 'nearest', inline: 'nearest', behavior: 'smooth' });
  }

  clearFocus(): void {
    this.closeEditor();
    this.renderRoot.querySelector('.cell.enfocado')?.classList.remove('enfocado');
    this.focusState = { col: -1, row: -1 };
  }

  /** The focused cell, −1 for none. */
  getFocus(): KeloDatagridFocus {
    return { ...this.focusState };
  }

  isEditModeActive(): boolean {
    return this.editMode && !this.disabled;
  }

  /** Disables or enables every control drawn in the cells; a control of a disabled cell stays disabled. */
  setRenderedControlsDisabled(disabled: boolean): void {
    for (const cell of this.renderRoot.querySelectorAll<HTMLElement>('.body .cell')) {
      const off = disabled || cell.classList.contains('disabled');
      for (const control of cell.querySelectorAll('*'))
        if (typeof (control as { disabled?: unknown }).disabled === 'boolean')
          (control as HTMLInputElement).disabled = off;
    }
  }

  protected override willUpdate(changed: PropertyValues): void {
    if (!changed.has('disabled') || !this.builtOnce) return;
    this.toggleAttribute('aria-disabled', this.disabled);
    if (this.disabled) this.clearFocus();
    this.build();
  }

  protected override render() {
    const deleteColumn = this.deleteOffset() > 0;
    return html`<div class="paging" part="paging">
        <kelo-chevron_button
          direction="left"
          aria-label=${translate('BACK')}
          @click=${() => this.previousPage()}
        ></kelo-chevron_button>
        <span class="page">${this.paging.label()}</span>
        <kelo-chevron_button
          direction="right"
          aria-label=${translate('NEXT')}
          @click=${() => this.nextPage()}
        ></kelo-chevron_button>
      </div>
      <div class="header" part="header">
        <div class="header-row">
          ${deleteColumn ? html`<div class="head"></div>` : nothing}
          ${this.columns.map(
            (column) =>
              html`<div
                class="head ${column.type} ${column.sortable ? 'sortable' : ''} ${column.classList.join(' ')}"
                id=${column.name}
                title=${column.options.headerTooltip ?? column.header}
                @click=${() => this.onHeaderClick(column)}
              >
                ${column.header}
              </div>`,
          )}
        </div>
      </div>
      <div class="body" part="body" @scroll=${this.onScroll}>
        <div class="spacer above"></div>
        <div class="rows" @focusin=${this.onFocusIn} @keydown=${this.onKeyDown} @click=${this.onClick}></div>
        <div class="spacer below"></div>
        ${
          this.isEditModeActive() && this.newRowsUsingButton && !this.externalRowManagement
            ? html`<button
                class="new-row"
                type="button"
                title=${translate('NEW')}
                @click=${() => this.insertNewRow()}
              >
                <span class="glyph plus"></span>
              </button>`
            : nothing
        }
      </div>`;
  }

  protected override firstUpdated(): void {
    this.build();
    this.dispatchEvent(new CustomEvent('kelo-firstUpdated', { detail: {} }));
  }

  protected override updated(): void {
    this.dispatchEvent(new CustomEvent('kelo-updated', { detail: {} }));
  }

  private setup(
    columns: KeloDatagridColumn[],
    editMode: boolean,
    template: unknown[],
    usingButton: boolean,
  ): void {
    this.columns = Array.isArray(columns) ? columns : [];
    this.editMode = editMode;
    if (!Array.isArray(template) || !copyable(template)) {
      logger.error('The new-row template is not a list that can be copied; an empty template is used.');
      this.newRowTemplate = [];
    } else this.newRowTemplate = template;
    this.newRowsUsingButton = usingButton;
    this.rows = [];
    this.deleted = [];
    this.order = undefined;
    for (const column of this.columns)
      column.classList = column.classList.filter((name) => !isSortMark(name));
    this.closeEditor();
    this.focusState = { col: -1, row: -1 };
  }

  /** Rows must be value lists the grid can copy; other data is refused and the rows shown are kept. */
  private acceptable(rows: unknown[][]): boolean {
    if (!Array.isArray(rows) || !rows.every(Array.isArray)) {
      logger.error('The rows are not lists of values; the grid keeps the rows it shows.');
      return false;
    }
    if (!copyable(rows)) {
      logger.error(
        'The rows cannot be copied (a value refers back to itself); the grid keeps the rows it shows.',
      );
      return false;
    }
    return true;
  }

  /** While the owner handles one of the grid's events, its rows are not replaced under it. */
  private refusedWhileTelling(): boolean {
    if (this.telling === 0) return false;
    logger.error(
      'The rows cannot be replaced while the grid is telling of an edit or a scroll; it keeps the rows it shows.',
    );
    return true;
  }

  /** Fires one of the grid's events; answers whether it was not cancelled. */
  private tell(type: string, detail?: KeloDatagridEventDetail, cancelable = false): boolean {
    this.telling++;
    try {
      return this.dispatchEvent(new CustomEvent(type, { detail, cancelable }));
    } finally {
      this.telling--;
    }
  }

  private copyOf(rowData: unknown[]): unknown[] {
    try {
      return jsonCopy(rowData);
    } catch {
      logger.error(
        'A row cannot be copied (a value refers back to itself); its values are given as they are.',
      );
      return [...rowData];
    }
  }

  private sortRows(name: string, ascending: boolean): void {
    const column = this.columns.find((candidate) => candidate.name === name)!;
    const kept = this.rows.filter((row) => row.rowData.length > 0);
    this.rows = sortDatagridRows(kept, column, ascending);
    this.order = { name, ascending };
    for (const other of this.columns) {
      other.classList = other.classList.filter((mark) => !isSortMark(mark));
      if (other === column) other.classList.push(ascending ? 'ascendente' : 'descendente');
    }
  }

  private hasTemplateRow(): boolean {
    return this.editMode && !this.externalRowManagement && !this.newRowsUsingButton;
  }

  private deleteOffset(): number {
    return this.isEditModeActive() && !this.externalRowManagement ? 1 : 0;
  }

  private body(): HTMLElement | null {
    return this.renderRoot?.querySelector<HTMLElement>('.body') ?? null;
  }

  private rowsElement(): HTMLElement | null {
    return this.renderRoot?.querySelector<HTMLElement>('.rows') ?? null;
  }

  /** The element of a row, the template row's for the index after the last row. */
  private rowElement(rowIndex: number): HTMLElement | undefined {
    if (rowIndex === this.rows.length) return this.templateElement;
    return this.rows[rowIndex]?.htmlRowElement;
  }

  /** The row's context; past the rows, none and a copy of the template. */
  private contextOf(rowIndex: number): KeloDatagridRow {
    const row = this.rows[rowIndex];
    if (row) return row;
    if (rowIndex === this.rows.length && this.templateElement)
      return { htmlRowElement: undefined, rowData: this.templateData };
    return { htmlRowElement: undefined, rowData: this.copyOf(this.newRowTemplate) };
  }

  private keptRows(): number {
    return this.rows.reduce((count, row) => count + (row.rowData.length > 0 ? 1 : 0), 0);
  }

  private countPages(): void {
    if (!this.paging.on) return this.layWindow();
    this.paging.count(this.keptRows());
    this.showPage(this.paging.page);
  }

  /** The rows shown, in order: those of the page that are not removed, then the template row. */
  private shownRows(): HTMLElement[] {
    const shown = this.rows.flatMap((row) =>
      row.htmlRowElement && !row.htmlRowElement.hidden ? [row.htmlRowElement] : [],
    );
    if (this.templateElement) shown.push(this.templateElement);
    return shown;
  }

  /** Draws the shown rows near the view; once laid out, a drawn row gives the height the window counts with. */
  private layWindow(): void {
    const body = this.body();
    const above = this.renderRoot?.querySelector<HTMLElement>('.spacer.above');
    const below = this.renderRoot?.querySelector<HTMLElement>('.spacer.below');
    if (!body || !above || !below) return;
    this.window.update(
      this.shownRows(),
      body.scrollTop,
      body.clientHeight || window.innerHeight,
      above,
      below,
    );
    cancelAnimationFrame(this.windowFrame);
    this.windowFrame = requestAnimationFrame(() => {
      this.fitHeaderToScrollBar();
      if (this.window.measure()) this.layWindow();
    });
  }

  /** Brings a shown row into the view (and so into the window) before it is focused. */
  private revealRow(element: HTMLElement): void {
    const body = this.body();
    const place = this.shownRows().indexOf(element);
    if (!body || place < 0 || !element.hasAttribute(FAR_ROW)) return;
    body.scrollTop = this.window.scrollFor(place, body.scrollTop, body.clientHeight);
    this.layWindow();
  }

  /** Builds every row element anew from the rows, then the template row or the new-row button. */
  private build(): void {
    const container = this.rowsElement();
    if (!container) return;
    this.builtOnce = true;
    this.closeEditor();
    this.applyTracks();
    this.window.reset();
    const fragment = document.createDocumentFragment();
    this.rows.forEach((row, index) => {
      row.htmlRowElement = this.buildRow(index, row.rowData);
      if (row.rowData.length === 0) row.htmlRowElement.setAttribute('hidden', '');
      fragment.append(row.htmlRowElement);
    });
    container.replaceChildren(fragment);
    this.templateElement = undefined;
    if (this.isEditModeActive() && this.hasTemplateRow()) this.appendTemplateRow();
    this.countPages();
    this.restoreFocusMark();
    this.requestUpdate();
  }

  /** The column tracks shared by the header and the rows, and their minimum width. */
  private applyTracks(): void {
    const tracks: string[] = this.deleteOffset() ? ['1.5rem'] : [];
    const fixed: string[] = this.deleteOffset() ? ['1.5rem'] : [];
    for (const column of this.columns) {
      if (this.fixedColumnWidth) {
        tracks.push(this.fixedColumnWidth);
        fixed.push(this.fixedColumnWidth);
        continue;
      }
      const width = column.width;
      tracks.push(columnTrack(width));
      if (!width.flexible) fixed.push(width.length);
    }
    this.style.setProperty('--kelo-datagrid-tracks', tracks.join(' ') || 'auto');
    this.style.setProperty('--kelo-datagrid-min-width', fixed.length ? `calc(${fixed.join(' + ')})` : '0px');
  }

  private buildRow(rowIndex: number, rowData: unknown[]): HTMLElement {
    const element = document.createElement('div');
    element.className = 'row';
    KeloDatagridWindow.prepare(element);
    element.setAttribute('role', 'row');
    if (this.deleteOffset()) {
      const cell = document.createElement('div');
      cell.className = 'cell delete';
      cell.tabIndex = -1;
      cell.title = translate('DELETE');
      cell.innerHTML = '<span class="glyph cross"></span>';
      element.append(cell);
    }
    for (let count = 0; count < this.columns.length; count++) {
      const cell = document.createElement('div');
      cell.tabIndex = -1;
      cell.setAttribute('role', 'gridcell');
      element.append(cell);
    }
    this.decorateRow(element, rowIndex);
    const context: KeloDatagridRow = { htmlRowElement: element, rowData };
    this.columns.forEach((column, columnIndex) =>
      this.fillCell(
        element.children[columnIndex + this.deleteOffset()] as HTMLElement,
        column,
        context,
        rowIndex,
      ),
    );
    return element;
  }

  private decorateRow(element: HTMLElement, rowIndex: number): void {
    element.dataset.row = String(rowIndex);
    element.classList.toggle('impar', rowIndex % 2 === 1);
  }

  /** Draws a cell from the row's value: a text, a check box, or the column's own template. */
  /** The value a cell shows: the empty text for the column's blank value (a number box blanks it itself). */
  private shownValue(column: KeloDatagridColumn, raw: unknown): unknown {
    const blank = column.options.blanckOn;
    const numeric = column.type === KeloColumnType.INTEGER || column.type === KeloColumnType.DECIMAL;
    return !numeric && blank !== undefined && sameValue(raw, blank) ? '' : raw;
  }

  private fillCell(
    cell: HTMLElement,
    column: KeloDatagridColumn,
    row: KeloDatagridRow,
    rowIndex: number,
  ): void {
    const options = column.options;
    const value = this.shownValue(column, row.rowData[column.position]);
    const disabled = this.disabled || !!options.disable?.(row);
    // the cell being edited keeps its control, which takes the value: the user goes on typing in it
    if (this.editor?.cell === cell && !disabled) {
      setEditorValue(column, this.editor.element, value);
      return;
    }
    if (this.editor?.cell === cell) this.editor = undefined;
    cell.className = `cell ${column.type}`;
    cell.classList.toggle('disabled', disabled);
    cell.classList.toggle(
      'readonly',
      !!options.readonly && (column.type === KeloColumnType.TEXT || column.type === KeloColumnType.BOOL),
    );
    if (column.type === KeloColumnType.DATE && options.isValidValue)
      cell.classList.toggle('error', !options.isValidValue(row));
    if (column.type === KeloColumnType.CUSTOM) {
      // drawn by Lit, which updates what it drew before in place
      render(column.custom ? column.custom(row, rowIndex) : nothing, cell);
      return;
    }
    if (column.type === KeloColumnType.BOOL) {
      const box = document.createElement('input');
      box.type = 'checkbox';
      box.checked = !!value;
      box.disabled = disabled;
      box.classList.add(...(options.extraClass ?? []));
      cell.replaceChildren(box);
      return;
    }
    const shown = document.createElement('div');
    shown.className = 'shown';
    shown.textContent = cellText(column, row, value);
    cell.replaceChildren(shown);
    if (this.focusState.row === rowIndex && this.focusState.col === this.cellIndexOf(column))
      cell.classList.add('enfocado');
  }

  private cellIndexOf(column: KeloDatagridColumn): number {
    return this.columns.indexOf(column) + this.deleteOffset();
  }

  private appendTemplateRow(): void {
    this.templateData = this.copyOf(this.newRowTemplate);
    const element = this.buildRow(this.rows.length, this.templateData);
    element.classList.add('plantilla');
    this.templateElement = element;
    this.rowsElement()?.append(element);
  }

  private insertRowElement(element: HTMLElement): void {
    this.rowsElement()?.append(element);
  }

  /** The control edited in the cell, once the cell has taken the focus. */
  private editorIn(cell: HTMLElement): HTMLElement | undefined {
    return this.editor?.cell === cell ? this.editor.element : undefined;
  }

  private columnAt(cellIndex: number): KeloDatagridColumn | undefined {
    return this.columns[cellIndex - this.deleteOffset()];
  }

  /** Puts the editing control of an editable cell in place of its text, once. */
  private openEditor(
    cell: HTMLElement,
    column: KeloDatagridColumn,
    rowIndex: number,
  ): KeloDatagridEditor | undefined {
    if (this.editor?.cell === cell) return this.editor.element;
    if (!EDITED_TYPES.has(column.type) || cell.classList.contains('disabled') || !this.isEditModeActive())
      return undefined;
    this.closeEditor();
    const row = this.contextOf(rowIndex);
    const readOnly = !!column.options.readonly && column.type === KeloColumnType.TEXT;
    const editor = createEditor(column, row, this.shownValue(column, row.rowData[column.position]), readOnly);
    editor.classList.add(...(column.options.extraClass ?? []));
    editor.addEventListener(COMMIT_EVENTS[column.type], () => this.commitEditor(editor, cell, column));
    this.editor = { element: editor, cell };
    cell.replaceChildren(editor);
    const action = column.options.action;
    if (
      action &&
      (column.type === KeloColumnType.INTEGER || column.type === KeloColumnType.DECIMAL) &&
      action.visible?.(row) !== false
    ) {
      const button = document.createElement('button');
      button.className = 'action';
      button.type = 'button';
      button.tabIndex = -1;
      if (action.tooltip) button.title = action.tooltip;
      render(html`<kelo-icon .src=${action.icon}></kelo-icon>`, button);
      button.addEventListener('click', () => action.onClick(this.contextOf(rowIndex), rowIndex));
      cell.append(button);
    }
    return editor;
  }

  /** Takes the editing control out and shows the text; the control commits its value as it loses the focus. */
  private closeEditor(): void {
    const open = this.editor;
    if (!open) return;
    giveUpFocus(open.element);
    // committing may have built the rows again, and the control with them
    if (this.editor !== open) return;
    this.editor = undefined;
    const rowIndex = Number(open.cell.parentElement?.dataset.row ?? -1);
    const columnIndex =
      [...(open.cell.parentElement?.children ?? [])].indexOf(open.cell) - this.deleteOffset();
    if (open.cell.isConnected && this.columns[columnIndex]) this.refreshCell(columnIndex, rowIndex);
  }

  private markFocus(rowIndex: number, cellIndex: number): void {
    this.renderRoot.querySelector('.cell.enfocado')?.classList.remove('enfocado');
    this.focusState = { col: cellIndex, row: rowIndex };
    const cell = this.rowElement(rowIndex)?.children[cellIndex] as HTMLElement | undefined;
    cell?.classList.add('enfocado');
    const column = this.columnAt(cellIndex);
    if (cell && column) this.openEditor(cell, column, rowIndex);
    else this.closeEditor();
  }

  private restoreFocusMark(): void {
    const { row, col } = this.focusState;
    (this.rowElement(row)?.children[col] as HTMLElement | undefined)?.classList.add('enfocado');
  }

  /** Where an event happened: the row index, the cell index and the cell. */
  private locate(event: Event): { row: number; cellIndex: number; cell: HTMLElement } | undefined {
    const cell = event
      .composedPath()
      .find(
        (target): target is HTMLElement => target instanceof HTMLElement && target.classList.contains('cell'),
      );
    const rowElement = cell?.parentElement;
    if (!cell || !rowElement?.classList.contains('row')) return undefined;
    return { row: Number(rowElement.dataset.row), cellIndex: [...rowElement.children].indexOf(cell), cell };
  }

  private commit(rowIndex: number, column: KeloDatagridColumn, value: unknown, cell: HTMLElement): void {
    if (rowIndex === this.rows.length && this.templateElement) {
      if (sameValue(value, this.templateData[column.position])) return;
      const rowData = this.copyOf(this.newRowTemplate);
      rowData[column.position] = value;
      this.insertNewRow({ htmlRowElement: undefined, rowData });
      return;
    }
    const row = this.rows[rowIndex];
    if (!row || row.rowData.length === 0) return;
    if (!sameValue(value, row.rowData[column.position])) {
      row.rowData[column.position] = value;
      this.tell('kelo-valueChanged', { col: column.position, row: rowIndex, value });
    }
    const { blanckOn, isValidValue } = column.options;
    if (column.type === KeloColumnType.TEXT && blanckOn !== undefined && sameValue(value, blanckOn)) {
      const box = this.editorIn(cell) as { value: string } | undefined;
      if (box) box.value = '';
    }
    if (column.type === KeloColumnType.DATE && isValidValue)
      cell.classList.toggle('error', !isValidValue(row));
  }

  /** Commits what the cell's control holds (after its own commit event, or when it is asked to). */
  private commitEditor(editor: KeloDatagridEditor, cell: HTMLElement, column: KeloDatagridColumn): void {
    const rowIndex = Number(cell.parentElement?.dataset.row ?? -1);
    if (!cell.isConnected || rowIndex < 0) return;
    const before = this.contextOf(rowIndex).rowData[column.position];
    this.commit(rowIndex, column, editorValue(column, editor, before), cell);
  }

  /** A cell taking the focus becomes the grid's focused cell, edited in its control when it has one. */
  private readonly onFocusIn = (event: FocusEvent) => {
    const place = this.locate(event);
    if (!place) return;
    if (place.row !== this.focusState.row || place.cellIndex !== this.focusState.col)
      this.markFocus(place.row, place.cellIndex);
    const column = this.columnAt(place.cellIndex);
    const editor = this.editorIn(place.cell) ?? (column && this.openEditor(place.cell, column, place.row));
    if (editor && !event.composedPath().includes(editor)) editor.focus();
  };

  private readonly onClick = (event: MouseEvent) => {
    const place = this.locate(event);
    if (!place) return;
    const column = this.columnAt(place.cellIndex);
    if (place.cell.classList.contains('delete')) {
      if (this.rowElement(place.row) !== this.templateElement)
        this.removeRow(place.row, this.rowElement(place.row));
      return;
    }
    if (column?.type === KeloColumnType.BOOL && event.target instanceof HTMLInputElement) {
      if (place.cell.classList.contains('readonly') || !this.isEditModeActive()) {
        event.preventDefault();
        return;
      }
      this.commit(place.row, column, event.target.checked, place.cell);
    }
  };

  private onHeaderClick(column: KeloDatagridColumn): void {
    if (this.disabled || !column.sortable) return;
    const ascending = this.order?.name === column.name ? !this.order.ascending : true;
    this.sort({ name: column.name, ascending });
  }

  private readonly onScroll = () => {
    const body = this.body()!;
    const header = this.renderRoot.querySelector<HTMLElement>('.header');
    if (header && header.scrollLeft !== body.scrollLeft) header.scrollLeft = body.scrollLeft;
    KeloSelectContext.removeContextMenu();
    this.layWindow();
    this.tell('kelo-scrollDetalle');
  };

  /** The header ends with room for the body's vertical scroll bar while it shows. */
  private fitHeaderToScrollBar(): void {
    const body = this.body();
    const header = this.renderRoot?.querySelector<HTMLElement>('.header');
    if (body && header) header.style.paddingRight = `${body.offsetWidth - body.clientWidth}px`;
  }

  /** The rows a key can move through: those shown, then the template row. */
  private navigableRows(): number[] {
    const rows = this.rows.flatMap((row, index) =>
      row.htmlRowElement && !row.htmlRowElement.hidden ? [index] : [],
    );
    if (this.templateElement) rows.push(this.rows.length);
    return rows;
  }

  private readonly onKeyDown = (event: KeyboardEvent) => {
    const { row, col } = this.focusState;
    if (row < 0 || col < 0 || event.altKey || event.ctrlKey || event.metaKey) return;
    const column = this.columnAt(col);
    const editor = this.editor?.element;
    const move = datagridMove({
      key: event.key,
      shiftKey: event.shiftKey,
      row,
      col,
      cells: this.columns.length + this.deleteOffset(),
      rows: this.navigableRows(),
      type: column?.type,
      canLeave: (direction) => cellAllowsExit(editor, direction),
    });
    if (!move) return;
    event.preventDefault();
    if (move !== 'commit-date') this.setFocus(move.row, move.col);
    else if (editor && column) this.commitEditor(editor, this.editor!.cell, column);
    else this.setFocus(row, (col + 1) % (this.columns.length + this.deleteOffset()));
  };
}

/** The event after which a cell's control has a value to commit: TEXT on blur, the others on their change. */
const COMMIT_EVENTS: Record<string, string> = {
  [KeloColumnType.TEXT]: 'focusout',
  [KeloColumnType.INTEGER]: 'kelo-change',
  [KeloColumnType.DECIMAL]: 'kelo-change',
  [KeloColumnType.SELECT]: 'kelo-change',
  [KeloColumnType.DATE]: 'change',
};

const isSortMark = (name: string) => name === 'ascendente' || name === 'descendente';

defineElement('kelo-datagrid', KeloDatagrid);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-datagrid': KeloDatagrid;
  }
}
