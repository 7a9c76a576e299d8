import { css, html, LitElement, type PropertyValues } from 'lit';
import { defineElement } from '../element/defineElement';
import { KeloTabIndexMixin } from '../element/KeloTabIndexMixin';
import { translate } from '../i18n/KeloI18n';
import { calendar } from '../icon/keloGlyphs';
import { keloFieldStyles } from '../input/keloFieldStyles';
import { keloInnerFieldStyles } from '../input/keloInnerFieldStyles';
import '../input/KeloInputText';
import type { KeloInputText } from '../input/KeloInputText';
import { KeloTooltipMixin } from '../tooltip/KeloTooltipMixin';
import { KeloDate } from '../util/KeloDate';
import { KeloFormat } from '../util/KeloFormat';
import { KeloContextDatePicker } from './KeloContextDatePicker';
import { isSupportedDay } from './keloCalendarModel';

/**
 * A date box: the date in the user's format, typed in that format or as "yyyy-MM-dd", or chosen in a
 * calendar that pops up under the box. Dates before `min` become `min`, after `max` become `max`; a day
 * the calendar lists as disabled, text that is no date and dates outside 1900 to 2100 give no date.
 * `value` is the date as "yyyy-MM-dd" (empty without one); "kelo-change" follows every change of it.
 */
export class KeloDatePicker extends KeloTooltipMixin(KeloTabIndexMixin(LitElement)) {
  static override shadowRootOptions: ShadowRootInit = {
    ...LitElement.shadowRootOptions,
    delegatesFocus: true,
  };

  static override properties = {
    value: { type: String, reflect: true },
    min: { type: String },
    max: { type: String },
    placeholder: { type: String },
    disabled: { type: Boolean, reflect: true },
    readOnly: { type: Boolean, reflect: true, attribute: 'readonly' },
    hasError: { type: Boolean, reflect: true, attribute: 'has-error' },
    disabledBackgroud: { type: Boolean, reflect: true, attribute: 'disabled-backgroud' },
  };

  static override styles = [
    keloFieldStyles,
    keloInnerFieldStyles,
    css`
      :host {
        width: 9.5em;
      }
      :host([has-error]) .frame {
        border-color: var(--kelo-error);
      }
      :host(:not([disabled-backgroud])) .frame {
        background-color: var(--kelo-controlBackground);
      }
    `,
  ];

  value = '';
  min = '';
  max = '';
  placeholder = '';
  disabled = false;
  readOnly = false;
  hasError = false;
  /** Disabled and read-only pickers take the read-only background; off, they keep the normal one. */
  disabledBackgroud = true;
  private readonly popup = new KeloContextDatePicker(this);
  /** The value the box and the calendar show, to tell an outside change of `value` from our own. */
  private shown = '';

  constructor() {
    super();
    this.popup.calendar.addEventListener('kelo-change', (event) => {
      event.stopPropagation();
      this.chooseFromCalendar();
    });
    // A blocked picker keeps key presses from its ancestors (their shortcuts).
    this.addEventListener('keydown', (event) => {
      if (this.disabled || this.readOnly) event.stopPropagation();
    });
  }

  /** Closes the open date pop-up of the page, if any. */
  static removeContextMenu(): void {
    KeloContextDatePicker.removeContextMenu();
  }

  getDate(): Date | undefined {
    return KeloDate.fromString(this.value);
  }

  /** Sets the date (validated); "kelo-change" follows when the value changes. */
  setDate(date: Date | null | undefined): void {
    this.apply(date ? this.validateDate(date) : undefined);
  }

  /** Closes the pop-up and takes what the box holds. */
  confirmValue(): void {
    this.popup.close();
    this.commitText();
  }

  contextIsVisible(): boolean {
    return this.popup.isVisible();
  }

  selectAllText(): void {
    this.getInput()?.selectAll();
  }

  /** The date moved inside [min, max]; nothing for a disabled day or a date outside 1900 to 2100. */
  validateDate(date: Date): Date | undefined {
    if (!isSupportedDay(date)) return undefined;
    let day = KeloDate.clearTime(date);
    const min = KeloDate.fromString(this.min);
    const max = KeloDate.fromString(this.max);
    if (min && KeloDate.compare(day, min)! < 0) day = min;
    if (max && KeloDate.compare(day, max)! > 0) day = max;
    return this.popup.calendar.isDisabledDate(day) ? undefined : day;
  }

  /** The date in the user's format. */
  toHumanString(date: Date | null | undefined): string {
    return date ? KeloFormat.formatDate(date) : '';
  }

  getInput(): KeloInputText | null {
    return this.renderRoot?.querySelector('kelo-input_text') ?? null;
  }

  addCustomDate(date: Date, info: string, color: string, endDate?: Date): void {
    this.popup.calendar.addCustomDate(date, info, color, endDate);
  }

  addDisabledDate(date: Date): void {
    this.popup.calendar.addDisabledDate(date);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.popup.close();
  }

  protected override willUpdate(changed: PropertyValues<this>): void {
    super.willUpdate(changed);
    if (changed.has('value') && (this.value ?? '') !== this.shown) {
      // A value set from outside: read as "yyyy-MM-dd" and validated; a change by validation is told.
      const given = this.value ?? '';
      const date = KeloDate.fromString(given);
      const valid = date ? this.validateDate(date) : undefined;
      this.shown = valid ? KeloDate.toString(valid) : '';
      this.value = this.shown;
      if (this.shown !== given) void this.updateComplete.then(() => this.fireChange());
    }
    if ((changed.has('min') || changed.has('max')) && this.popup.isVisible()) this.popup.updateCalendar();
    if ((changed.has('disabled') || changed.has('readOnly')) && (this.disabled || this.readOnly))
      this.popup.close();
  }

  protected override updated(changed: PropertyValues<this>): void {
    if (changed.has('value')) this.showInBox();
  }

  private showInBox(): void {
    const input = this.getInput();
    if (input) input.value = this.toHumanString(this.getDate());
  }

  /** Makes the date the value: the box and the calendar show it, and "kelo-change" follows a change. */
  private apply(date: Date | undefined): void {
    const text = date ? KeloDate.toString(date) : '';
    const changed = text !== this.value;
    this.shown = text;
    this.value = text;
    this.showInBox();
    this.popup.setSelectedDate(date);
    if (changed) this.fireChange();
  }

  /** Reads the box in the user's format, else as "yyyy-MM-dd"; what cannot be read gives no date. */
  private commitText(): void {
    const text = this.getInput()?.value.trim() ?? '';
    const date = text ? KeloDate.parseDate(text, KeloFormat.getDateFormat()) : undefined;
    this.apply(date ? this.validateDate(date) : undefined);
  }

  private chooseFromCalendar(): void {
    const date = this.popup.getSelectedDate();
    this.apply(date ? this.validateDate(date) : undefined);
    this.popup.close();
  }

  private async open(): Promise<void> {
    if (this.disabled || this.readOnly) return;
    this.commitText();
    await this.popup.show();
  }

  private readonly onButton = () => {
    if (this.popup.isVisible()) this.popup.close();
    else void this.open();
  };

  private readonly onBoxClick = () => {
    if (!this.popup.isVisible()) void this.open();
  };

  private fireChange(): void {
    this.dispatchEvent(
      new CustomEvent('kelo-change', { detail: this, bubbles: true, cancelable: true, composed: true }),
    );
  }

  private readonly onFocus = () => {
    this.dispatchEvent(
      new CustomEvent('kelo-focus', { detail: this, bubbles: true, cancelable: true, composed: true }),
    );
  };

  protected override render() {
    return html`<div class="frame" part="frame">
      <kelo-input_text
        .placeholder=${this.placeholder}
        .tabIndex=${this.ownTabIndex}
        ?disabled=${this.disabled}
        ?readonly=${this.readOnly}
        select-on-focus
        @change=${(event: Event) => {
          event.stopPropagation();
          this.commitText();
        }}
        @value-changed=${(event: Event) => event.stopPropagation()}
        @focusin=${this.onFocus}
        @click=${this.onBoxClick}
      ></kelo-input_text>
      <button
        class="adornment calendar"
        type="button"
        tabindex="-1"
        aria-label=${translate('CALENDAR')}
        ?disabled=${this.disabled || this.readOnly}
        @mousedown=${(event: MouseEvent) => event.preventDefault()}
        @click=${this.onButton}
      >
        ${calendar}
      </button>
    </div>`;
  }

  protected override firstUpdated(): void {
    this.showInBox();
  }
}

defineElement('kelo-date_picker', KeloDatePicker);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-date_picker': KeloDatePicker;
  }
}
