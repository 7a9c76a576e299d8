import { css, html, LitElement, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { caretAllowsExit } from '../input/keloCaretExit';
import { defineElement } from '../element/defineElement';
import { KeloTooltipMixin } from '../tooltip/KeloTooltipMixin';
import { giveUpFocus } from '../element/keloTabIndex';
import { chevronDown } from '../icon/keloGlyphs';
import { keloFieldStyles } from '../input/keloFieldStyles';
import { keloInnerFieldStyles } from '../input/keloInnerFieldStyles';
import '../input/KeloInputText';
import { keloBooleanText, type KeloInputText } from '../input/KeloInputText';
import { KeloString } from '../util/KeloString';
import { KeloSelectContext } from './KeloSelectContext';

export type KeloSelectRecord = unknown;
export type KeloSelectItemToText = (item: KeloSelectRecord) => string;
export type KeloSelectItemRender = (item: KeloSelectRecord) => TemplateResult | string;

/** Keys that leave a closed drop-down closed. */
const KEYS_NOT_OPENING = new Set(['Tab', 'Escape', 'Shift', 'ArrowLeft', 'ArrowRight']);
const MODIFIER_KEYS = new Set(['Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock', 'Shift']);
/** Keys after which the filter is not read again. */
const KEYS_NOT_FILTERING = new Set([
  'ArrowUp',
  'ArrowDown',
  'ArrowLeft',
  'ArrowRight',
  'PageUp',
  'PageDown',
  'Home',
  'End',
  'Enter',
  'Escape',
  'Tab',
  ...MODIFIER_KEYS,
]);
const LIST_KEYS = new Set(['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End']);
/** Keys that never reach the select's ancestors. */
const KEPT_KEYS = new Set(['ArrowUp', 'ArrowDown', 'PageUp', 'PageDown', 'Enter']);

const sameText = (a: string, b: string) => a.trim().toLowerCase() === b.trim().toLowerCase();

/**
 * A drop-down select over a list of records: the field shows the selected record's text; the button, a
 * click or a key opens the list on the page body. An editable select filters the list by what is typed;
 * with `freeValue` the typed text is a value of its own. "kelo-change" (the select) follows every change
 * of value by the user and by `setValue`, `setData`, `clearSelection` and `loadFromHtml` unless silent.
 */
export class KeloSelect extends KeloTooltipMixin(LitElement) {
  static override shadowRootOptions: ShadowRootInit = {
    ...LitElement.shadowRootOptions,
    delegatesFocus: true,
  };

  static override properties = {
    data: { attribute: false },
    valueAtt: { type: String, attribute: 'value-att' },
    displayAtt: { type: String, attribute: 'display-att' },
    editable: { type: Boolean, reflect: true },
    freeValue: { type: Boolean, attribute: 'free-value' },
    readOnly: { type: Boolean, reflect: true, attribute: 'readonly' },
    disabled: { type: Boolean, reflect: true },
    selectOnFocus: { type: Boolean, attribute: 'select-on-focus' },
    confirmOnTab: { converter: keloBooleanText, attribute: 'confirm-on-tab' },
    fullrender: { type: Boolean },
    hidebtnonreadonly: { type: Boolean },
    disabledBackgroud: { type: Boolean, attribute: 'disabled-backgroud', reflect: true },
    borderNone: { type: Boolean, attribute: 'border-none', reflect: true },
    lastSelected: { attribute: false },
    freeText: { attribute: false },
    opened: { type: Boolean, reflect: true, attribute: 'open' },
    focused: { state: true },
  };

  static override styles = [
    keloFieldStyles,
    keloInnerFieldStyles,
    css`
      :host([border-none]) .frame {
        border-color: transparent;
        box-shadow: none;
      }
      :host(:not([disabled-backgroud])) .frame {
        background-color: var(--kelo-controlBackground);
      }
      :host(:not([disabled]):not([readonly])) .frame {
        cursor: pointer;
      }
      kelo-input_text.covered {
        opacity: 0;
      }
      .render {
        position: absolute;
        inset: 0 2rem 0 0;
        display: flex;
        align-items: center;
        padding: 0 0.5rem;
        overflow: hidden;
        white-space: nowrap;
        pointer-events: none;
      }
      .chevron svg {
        transition: transform var(--kelo-transitionDuration, 0.15s);
      }
      :host([open]) .chevron svg {
        transform: rotate(180deg);
      }
      .chevron[hidden] {
        display: none;
      }
    `,
  ];

  data: KeloSelectRecord[] = [];
  valueAtt = 'value';
  displayAtt = 'name';
  editable = false;
  freeValue = false;
  readOnly = false;
  disabled = false;
  selectOnFocus = false;
  confirmOnTab = true;
  fullrender = false;
  hidebtnonreadonly = false;
  disabledBackgroud = true;
  borderNone = false;
  /** The selected record, or nothing. */
  lastSelected: KeloSelectRecord = undefined;
  /** The typed text taken as the value (with `freeValue`). */
  freeText = '';
  protected opened = false;
  protected focused = false;
  private itemToText: KeloSelectItemToText | undefined;
  private itemRender: KeloSelectItemRender | undefined;
  private itemsStyle = '';
  private context: KeloSelectContext | undefined;
  private filtered: KeloSelectRecord[] = [];
  private appliedFilter: string | undefined;
  private refreshTurn = 0;

  constructor() {
    super();
    this.addEventListener('click', (event) => this.onClick(event));
    this.addEventListener('focusin', () => (this.focused = true));
    this.addEventListener('focusout', () => (this.focused = false));
  }

  /** Closes the open drop-down of the page, if any. */
  static removeContextMenu(): void {
    KeloSelectContext.removeContextMenu();
  }

  private get field(): KeloInputText | null {
    return this.renderRoot?.querySelector('kelo-input_text') ?? null;
  }

  override focus(options?: FocusOptions): void {
    const field = this.field;
    if (field) field.focus(options);
    else void this.updateComplete.then(() => this.field?.focus(options));
  }

  // ---- data and text ----

  /** Takes the records (anything but a list is ignored) and empties the selection. */
  setData(data: KeloSelectRecord[]): void {
    if (!Array.isArray(data)) return;
    this.data = data;
    this.appliedFilter = undefined;
    this.takeSelection(undefined, '', false);
    if (this.opened) this.refreshNow();
  }

  getData(): KeloSelectRecord[] {
    return this.data;
  }

  setValueAtt(name: string): void {
    this.valueAtt = name;
  }

  setDisplayAtt(name: string): void {
    this.displayAtt = name;
  }

  getDisplayAtt(): string {
    return this.displayAtt || 'name';
  }

  setItemToText(toText: KeloSelectItemToText | undefined): void {
    this.itemToText = toText;
    this.showValue();
  }

  setItemRender(render: KeloSelectItemRender | undefined): void {
    this.itemRender = render;
    this.requestUpdate();
  }

  setItemsStyle(style: string): void {
    this.itemsStyle = style ?? '';
  }

  /** A record's text: `itemToText`, else its display member (called when a function); never fails. */
  getItemText(item: KeloSelectRecord): string {
    try {
      if (this.itemToText) return String(this.itemToText(item) ?? '');
      if (item === null || item === undefined) return '';
      if (typeof item !== 'object') return String(item);
      const member = (item as Record<string, unknown>)[this.getDisplayAtt()];
      const text = typeof member === 'function' ? member.call(item) : member;
      return text === null || text === undefined ? '' : String(text);
    } catch {
      return '';
    }
  }

  private valueOfItem(item: KeloSelectRecord): unknown {
    return item !== null && typeof item === 'object'
      ? (item as Record<string, unknown>)[this.valueAtt]
      : item;
  }

  /** The record whose value member is the value (compared as texts when the kinds differ). */
  findItem(value: unknown): KeloSelectRecord {
    if (value === null || value === undefined || this.data.length === 0) return undefined;
    const asText = typeof this.valueOfItem(this.data[0]) !== typeof value;
    return this.data.find((item) =>
      asText ? String(this.valueOfItem(item)) === String(value) : this.valueOfItem(item) === value,
    );
  }

  findItemByText(text: string): KeloSelectRecord {
    return this.data.find((item) => this.getItemText(item) === text);
  }

  // ---- value ----

  /** The selected value as text when it is in the data, else the free text with `freeValue`, else empty. */
  getValue(): string {
    if (this.someSelected()) {
      const value = this.valueOfItem(this.lastSelected);
      return value === null || value === undefined ? '' : String(value);
    }
    return this.freeValue ? this.freeText : '';
  }

  getNumValue(fallback = -1): number {
    const number = parseInt(this.getValue(), 10);
    return Number.isNaN(number) ? fallback : number;
  }

  /** A value in the data is selected; otherwise it becomes the free text (with `freeValue`) or clears. */
  setValue(value: unknown, silent = false): void {
    const item = this.findItem(value);
    if (item !== undefined) this.takeSelection(item, '', silent);
    else if (this.freeValue && value !== null && value !== undefined)
      this.takeSelection(undefined, String(value), silent);
    else this.takeSelection(undefined, '', silent);
  }

  getItem(): KeloSelectRecord {
    return this.getSelectedItem();
  }

  getSelectedItem(): KeloSelectRecord {
    return this.someSelected() ? this.lastSelected : undefined;
  }

  setItem(item: KeloSelectRecord, silent = false): void {
    this.takeSelection(item !== undefined && this.data.includes(item) ? item : undefined, '', silent);
  }

  someSelected(): boolean {
    return this.lastSelected !== undefined && this.data.includes(this.lastSelected);
  }

  clearSelection(silent = false): void {
    this.takeSelection(undefined, '', silent);
  }

  /** Adds the option's record ({value, name}); a selected option becomes the value. */
  addOption(option: HTMLOptionElement): void {
    const record = { value: option.value, name: option.text };
    this.data = [...this.data, record];
    if (option.selected) this.takeSelection(record, '', true);
  }

  /** The records of the `option` children ({value, name}); a selected option becomes the value. */
  loadFromHtml(silent = false): void {
    const options = [...this.querySelectorAll('option')];
    this.valueAtt = 'value';
    this.displayAtt = 'name';
    this.data = options.map((option) => ({ value: option.value, name: option.text }));
    const chosen = options.findIndex((option) => option.selected && option.hasAttribute('selected'));
    this.takeSelection(chosen >= 0 ? this.data[chosen] : undefined, '', silent);
  }

  // ---- drop-down ----

  contextIsVisible(): boolean {
    return this.context?.isVisible() ?? false;
  }

  /** Takes the highlighted record (or the only one listed) as the value and closes the drop-down. */
  confirmSelected(): void {
    this.confirm(undefined);
  }

  closeContext(): void {
    this.context?.close();
  }

  /**
   * Whether an arrow key may leave the field (as a grid asks): never while open; yes when the field is
   * empty, all its text is selected or the caret is at that end.
   */
  allowsCaretExit(direction: 'left' | 'right'): boolean {
    return !this.contextIsVisible() && caretAllowsExit(this.field, direction);
  }

  /** Opens the drop-down with every record and the current value highlighted. */
  async openContext(): Promise<void> {
    if (this.disabled || this.readOnly || this.contextIsVisible()) return;
    KeloSelectContext.removeContextMenu();
    const context = (this.context ??= this.createContext());
    this.opened = true;
    await context.show((list) => {
      list.setValueAtt(this.valueAtt);
      list.setItemRender((item) => this.renderItem(item));
      list.setItemsStyle(this.itemsStyle);
      this.appliedFilter = undefined;
      this.applyFilter('');
      if (!this.someSelected()) return;
      const value = this.valueOfItem(this.lastSelected);
      list.setSelectedValue(value, true);
      list.scrollToIndex(list.findItemIndex(value), 'center');
    });
    if (!this.opened) return;
    const field = this.field;
    field?.focus({ preventScroll: true });
    if (this.editable) field?.selectAll();
  }

  private createContext(): KeloSelectContext {
    const context = new KeloSelectContext(this);
    context.addEventListener('kelo-close', () => {
      this.opened = false;
      this.showValue();
    });
    context.addEventListener('kelo-click', (event) => this.confirm((event as CustomEvent).detail));
    return context;
  }

  private renderItem(item: KeloSelectRecord): TemplateResult | string {
    return this.itemRender ? this.itemRender(item) : this.getItemText(item);
  }

  /** The filter: the field's text, or the text around its selection when part of it is selected. */
  private filterText(): string {
    const field = this.field;
    if (!field) return '';
    const text = field.value;
    const { selectionStart: start, selectionEnd: end } = field;
    return start < end ? text.slice(0, start) + text.slice(end) : text;
  }

  private applyFilter(filter: string): void {
    const list = this.context?.getList();
    if (!list || filter === this.appliedFilter) return;
    this.appliedFilter = filter;
    this.filtered = KeloString.isWhiteOrNull(filter)
      ? this.data
      : this.data.filter((item) => KeloString.contains(this.getItemText(item), filter));
    list.setData(this.filtered);
    if (!KeloString.isWhiteOrNull(filter)) {
      list.clearSelection();
      list.scrollToTop();
    }
  }

  private refreshNow(): void {
    this.appliedFilter = undefined;
    this.applyFilter(this.filterText());
  }

  /** Reads the filter again after an edit; a refresh overtaken by a newer one is dropped. */
  private scheduleRefresh(): void {
    if (!this.editable) return;
    const turn = ++this.refreshTurn;
    queueMicrotask(() => {
      if (turn !== this.refreshTurn || !this.contextIsVisible()) return;
      this.applyFilter(this.filterText());
    });
  }

  /** The clicked, the only listed or the highlighted record becomes the value; or the typed text. */
  private confirm(clicked: KeloSelectRecord): void {
    const list = this.context?.getList();
    let chosen = clicked;
    if (chosen === undefined && this.contextIsVisible()) {
      chosen = this.filtered.length === 1 ? this.filtered[0] : list?.getSelectedItem();
    }
    const typed = this.field?.value ?? '';
    this.context?.close();
    if (chosen !== undefined) this.takeSelection(chosen, '', false, true);
    else if (this.freeValue && this.editable) this.takeSelection(undefined, typed, false, true);
    else this.takeSelection(undefined, '', false, true);
    const field = this.field;
    field?.focus({ preventScroll: true });
    if (this.editable) field?.selectAll();
  }

  /** With `freeValue`, the typed text selects the record of that text, or is the free text. */
  private matchFreeText(): void {
    if (!this.freeValue || !this.editable) return;
    const typed = this.field?.value ?? '';
    const match = this.data.find((item) => sameText(this.getItemText(item), typed));
    if (match !== undefined) this.takeSelection(match, '', false, false, false);
    else this.takeSelection(undefined, typed, false, false, false);
  }

  /** Sets the value; "kelo-change" unless silent (and, unless forced, only when it changed). */
  private takeSelection(
    item: KeloSelectRecord,
    freeText: string,
    silent: boolean,
    force = true,
    show = true,
  ): void {
    const changed = item !== this.lastSelected || freeText !== this.freeText;
    this.lastSelected = item;
    this.freeText = freeText;
    if (show) this.showValue();
    if (silent || (!force && !changed)) return;
    this.dispatchEvent(
      new CustomEvent('kelo-change', { detail: this, bubbles: true, cancelable: true, composed: true }),
    );
  }

  /** The field shows the selected record's text, or the free text, or nothing. */
  private showValue(): void {
    const field = this.field;
    const text = this.someSelected()
      ? this.getItemText(this.lastSelected)
      : this.freeValue
        ? this.freeText
        : '';
    if (field) field.value = text;
    else void this.updateComplete.then(() => this.field && (this.field.value = text));
  }

  // ---- rendering and events ----

  protected override willUpdate(changed: PropertyValues): void {
    super.willUpdate(changed);
    const blocked = (changed.has('disabled') && this.disabled) || (changed.has('readOnly') && this.readOnly);
    if (blocked && this.hasUpdated) {
      this.context?.close();
      giveUpFocus(this);
    }
  }

  protected override firstUpdated(): void {
    if (this.data.length === 0 && this.querySelector('option')) this.loadFromHtml(true);
    else this.showValue();
  }

  protected override render() {
    const covering =
      this.fullrender && this.itemRender && this.someSelected() && !(this.editable && this.focused);
    const hideButton = this.hidebtnonreadonly && this.readOnly;
    return html`<div class="frame" part="frame">
      <kelo-input_text
        class=${covering ? 'covered' : ''}
        ?readonly=${this.readOnly || !this.editable}
        ?disabled=${this.disabled}
        .selectOnFocus=${this.selectOnFocus}
        @keydown=${this.onKeyDown}
        @keyup=${this.onKeyUp}
        @input=${this.onEdit}
        @paste=${this.onEdit}
        @change=${this.onEdit}
      ></kelo-input_text>
      ${covering ? html`<div class="render">${this.itemRender!(this.lastSelected)}</div>` : nothing}
      <button
        class="adornment chevron"
        type="button"
        tabindex="-1"
        aria-hidden="true"
        ?hidden=${hideButton}
        ?disabled=${this.disabled || this.readOnly}
        @mousedown=${(event: MouseEvent) => event.preventDefault()}
      >
        ${chevronDown}
      </button>
    </div>`;
  }

  private onClick(event: MouseEvent): void {
    if (this.disabled || this.readOnly) return;
    const onButton = event
      .composedPath()
      .some((target) => (target as Element).classList?.contains('chevron'));
    if (this.contextIsVisible()) {
      if (onButton) this.context?.close();
      return;
    }
    void this.openContext();
  }

  private readonly onKeyDown = (event: KeyboardEvent) => {
    const key = event.key;
    if (KEPT_KEYS.has(key)) event.stopPropagation();
    if (this.disabled || this.readOnly) return;
    if (!this.contextIsVisible()) {
      const combination = event.ctrlKey || event.metaKey || event.altKey;
      if (KEYS_NOT_OPENING.has(key) || MODIFIER_KEYS.has(key) || combination) return;
      if (LIST_KEYS.has(key) || key === 'Enter') event.preventDefault();
      void this.openContext();
      return;
    }
    if (key === 'Escape') {
      event.preventDefault();
      this.context?.close();
    } else if (key === 'Tab') {
      if (this.confirmOnTab && !this.freeValue) this.confirm(undefined);
      else this.context?.close();
    } else if (key === 'Enter') {
      event.preventDefault();
      this.confirm(undefined);
    } else if (LIST_KEYS.has(key)) {
      event.preventDefault();
      this.context?.sendKey(event);
    }
  };

  private readonly onKeyUp = (event: KeyboardEvent) => {
    if (KEYS_NOT_FILTERING.has(event.key) || event.ctrlKey || event.metaKey || event.altKey) return;
    this.onEdit();
  };

  private readonly onEdit = () => {
    if (!this.editable || this.disabled || this.readOnly) return;
    this.matchFreeText();
    this.scheduleRefresh();
  };
}

defineElement('kelo-select', KeloSelect);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-select': KeloSelect;
  }
}
