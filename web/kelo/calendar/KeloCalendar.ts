import { css, html, LitElement, nothing, type PropertyValues } from 'lit';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import { chevronLeft, chevronRight } from '../icon/keloGlyphs';
import { keloTooltip } from '../tooltip/KeloTooltip';
import { KeloDate } from '../util/KeloDate';
import { KeloFormat } from '../util/KeloFormat';
import {
  KeloCalendarSelectionMode,
  KeloCalendarView,
  type KeloCalendarCell,
  type KeloCalendarCustomDate,
} from './KeloCalendarTypes';
import {
  calendarBounds,
  clampDay,
  customDateOf,
  dayCells,
  isSupportedDay,
  monthCells,
  selectionAfterClick,
  stepMonth,
  stepYear,
  weekDayNames,
  yearCells,
  yearsTitle,
  type KeloCalendarBounds,
} from './keloCalendarModel';

const sameDay = (a: Date, b: Date) => KeloDate.compare(a, b) === 0;

/**
 * A one-month calendar with month and year pickers: single, range or multiple selection, display bounds
 * (days outside are blank), disabled days (drawn greyed, still clickable) and marked days. Dates outside
 * 1900 to 2100 are not offered.
 */
export class KeloCalendar extends LitElement {
  static override properties = {
    view: { type: Number },
    viewMonth: { type: Number },
    viewYear: { type: Number },
    selecctionMode: { type: String, attribute: 'selecctionmode' },
    selectedDates: { attribute: false },
    displayDateStart: { type: String, attribute: 'displaydatestart' },
    displayDateEnd: { type: String, attribute: 'displaydateend' },
    disabledDates: { attribute: false },
    customDates: { attribute: false },
  };

  static override styles = css`
    :host {
      display: inline-block;
      width: 16rem;
      box-sizing: border-box;
      padding: 0.375rem;
      color: var(--kelo-text);
      user-select: none;
    }
    button {
      font: inherit;
      color: inherit;
      border: 1px solid transparent;
      background: transparent;
      border-radius: var(--kelo-controlBorderRadius, 0.25rem);
      padding: 0;
      cursor: pointer;
    }
    button:hover:not(:disabled) {
      background: var(--kelo-itemBackgroundHover);
    }
    button:focus-visible {
      outline: 2px solid var(--kelo-selectedItemBorder);
      outline-offset: -2px;
    }
    .header {
      display: flex;
      align-items: center;
      gap: 0.25rem;
      margin-bottom: 0.25rem;
    }
    .header .title {
      flex: 1;
      height: 2rem;
      font-weight: 600;
      white-space: nowrap;
      overflow: hidden;
      text-overflow: ellipsis;
    }
    .step {
      display: flex;
      align-items: center;
      justify-content: center;
      width: 2rem;
      height: 2rem;
    }
    .step svg {
      width: 0.875rem;
      height: 0.875rem;
    }
    .step:disabled {
      color: var(--kelo-textDisabled);
      cursor: default;
    }
    .weekdays,
    .days {
      display: grid;
      grid-template-columns: repeat(7, 1fr);
    }
    .weekdays span {
      text-align: center;
      font-size: 0.85em;
      line-height: 1.75rem;
      color: var(--kelo-textSecondary);
    }
    .days button,
    .days span {
      height: 2rem;
    }
    .months,
    .years {
      display: grid;
      grid-template-columns: repeat(4, 1fr);
      gap: 0.25rem;
    }
    .months button,
    .months span,
    .years button,
    .years span {
      height: 3.25rem;
    }
    .out {
      color: var(--kelo-textSecondary);
    }
    .today {
      font-weight: 600;
      border-color: var(--kelo-controlBorder);
    }
    .selected {
      background: var(--kelo-selectedItemBackground);
      border-color: var(--kelo-selectedItemBorder);
    }
    .selected:hover:not(:disabled) {
      background: var(--kelo-itemBackgroundActive);
    }
    .disabled {
      color: var(--kelo-textDisabled);
      font-weight: normal;
    }
    .custom {
      font-weight: 700;
    }
  `;

  view = KeloCalendarView.DAYS;
  viewMonth: number;
  viewYear: number;
  selecctionMode = KeloCalendarSelectionMode.SINGLE;
  selectedDates: Date[] = [];
  displayDateStart: string | undefined;
  displayDateEnd: string | undefined;
  disabledDates: Date[] = [];
  customDates: KeloCalendarCustomDate[] = [];

  constructor() {
    super();
    const today = KeloDate.today();
    this.viewMonth = today.getMonth() + 1;
    this.viewYear = today.getFullYear();
  }

  getSelectedDate(): Date | undefined {
    return this.selectedDates[0];
  }

  /** The first selected date as "yyyy-MM-dd", or an empty text. */
  getSelectedDateStr(): string {
    const date = this.getSelectedDate();
    return date ? KeloDate.toString(date) : '';
  }

  /**
   * Selects the date alone (none, or a date outside 1900 to 2100, empties the selection) and shows its
   * month; "kelo-change" follows unless silent.
   */
  setSelectedDate(date: Date | null | undefined, silent = false): void {
    const day = isSupportedDay(date ?? undefined) ? KeloDate.clearTime(date!) : undefined;
    this.selectedDates = day ? [day] : [];
    if (day) this.showDays(day);
    if (!silent) this.fireChange();
  }

  /** The DAYS view at the selected date, or today, moved inside the bounds. */
  setViewToCurrentDate(): void {
    this.showDays(clampDay(this.getSelectedDate() ?? KeloDate.today(), this.bounds()));
  }

  getDayCells(): KeloCalendarCell[] {
    return dayCells({
      month: this.viewMonth,
      year: this.viewYear,
      firstDayOfWeek: KeloFormat.get().firstDayOfWeek,
      bounds: this.bounds(),
      mode: this.selecctionMode,
      selected: this.selectedDates,
      disabled: this.disabledDates,
      custom: this.customDates,
    });
  }

  getMonthCells(): KeloCalendarCell[] {
    return monthCells(this.viewYear, this.bounds(), this.getSelectedDate());
  }

  getYearCells(): KeloCalendarCell[] {
    return yearCells(this.viewYear, this.bounds(), this.getSelectedDate());
  }

  addDisabledDate(date: Date): void {
    if (!KeloDate.isValidDate(date) || this.isDisabledDate(date)) return;
    this.disabledDates = [...this.disabledDates, KeloDate.clearTime(date)];
  }

  isDisabledDate(date: Date): boolean {
    return KeloDate.isValidDate(date) && this.disabledDates.some((disabled) => sameDay(disabled, date));
  }

  delDisabledDate(date: Date): void {
    this.disabledDates = this.disabledDates.filter((disabled) => !sameDay(disabled, date));
  }

  setDisabledDates(dates: Date[]): void {
    this.disabledDates = dates
      .filter((date) => KeloDate.isValidDate(date))
      .map((date) => KeloDate.clearTime(date));
  }

  /** Marks the day, or the days up to `endDate` inclusive; an end before the start is refused. */
  addCustomDate(date: Date, info: string, color: string, endDate?: Date, backgroud?: string): void {
    if (endDate && KeloDate.compare(endDate, date)! < 0)
      throw new Error('End date must be later than start date.');
    this.customDates = [...this.customDates, { date, endDate, info, color, backgroud }];
  }

  getCustomDate(date: Date): KeloCalendarCustomDate | undefined {
    return customDateOf(this.customDates, date);
  }

  /** Removes the marks that begin on the day. */
  delCustomDate(date: Date): void {
    this.customDates = this.customDates.filter((mark) => !sameDay(mark.date, date));
  }

  private bounds(): KeloCalendarBounds {
    return calendarBounds(this.displayDateStart, this.displayDateEnd);
  }

  private showDays(day: Date): void {
    this.view = KeloCalendarView.DAYS;
    this.viewMonth = day.getMonth() + 1;
    this.viewYear = day.getFullYear();
  }

  private fireChange(): void {
    this.dispatchEvent(new CustomEvent('kelo-change', { bubbles: true, cancelable: true, composed: true }));
  }

  protected override firstUpdated(): void {
    this.dispatchEvent(new CustomEvent('kelo-firstUpdated'));
  }

  protected override willUpdate(changed: PropertyValues<this>): void {
    // A month out of range (a bad attribute) falls back to one that can be drawn.
    if (changed.has('viewMonth') && !(this.viewMonth >= 1 && this.viewMonth <= 12)) this.viewMonth = 1;
  }

  private chooseDay(day: Date, event: MouseEvent): void {
    const keys = { ctrl: event.ctrlKey || event.metaKey, shift: event.shiftKey };
    this.selectedDates = selectionAfterClick(this.selecctionMode, this.selectedDates, day, keys);
    this.fireChange();
  }

  private step(direction: 1 | -1): void {
    const bounds = this.bounds();
    if (this.view === KeloCalendarView.DAYS) {
      const target = stepMonth(this.viewYear, this.viewMonth, direction, bounds);
      if (!target) return;
      this.viewYear = target.year;
      this.viewMonth = target.month;
      return;
    }
    const year = stepYear(
      this.viewYear,
      this.view === KeloCalendarView.MONTH ? direction : 12 * direction,
      bounds,
    );
    if (year !== undefined) this.viewYear = year;
  }

  private canStep(direction: 1 | -1): boolean {
    const bounds = this.bounds();
    if (this.view === KeloCalendarView.DAYS) {
      return stepMonth(this.viewYear, this.viewMonth, direction, bounds) !== undefined;
    }
    const size = this.view === KeloCalendarView.MONTH ? 1 : 12;
    return stepYear(this.viewYear, size * direction, bounds) !== undefined;
  }

  private openWiderView(): void {
    if (this.view === KeloCalendarView.DAYS) this.view = KeloCalendarView.MONTH;
    else if (this.view === KeloCalendarView.MONTH) this.view = KeloCalendarView.YEARS;
  }

  private heading(): string {
    if (this.view === KeloCalendarView.DAYS) return KeloDate.getMonthYearStr(this.viewMonth, this.viewYear);
    return this.view === KeloCalendarView.MONTH ? String(this.viewYear) : yearsTitle(this.viewYear);
  }

  private renderDay(cell: KeloCalendarCell, today: Date) {
    const day = cell.value;
    if (!day) return html`<span></span>`;
    const custom = cell.custom;
    const classes = [
      cell.out && 'out',
      cell.selected && 'selected',
      cell.disabled && 'disabled',
      custom && !cell.disabled && 'custom',
      sameDay(day, today) && 'today',
    ].filter(Boolean);
    const style =
      custom && !cell.selected
        ? `color: ${custom.color}; ${custom.backgroud ? `background: ${custom.backgroud};` : ''}`
        : custom
          ? `color: ${custom.color};`
          : nothing;
    return html`<button
      class=${classes.join(' ')}
      style=${style}
      aria-pressed=${cell.selected ? 'true' : 'false'}
      aria-label=${KeloFormat.formatDate(day)}
      ${keloTooltip(custom?.info ?? '')}
      @click=${(event: MouseEvent) => this.chooseDay(day, event)}
      @dblclick=${() => {
        if (this.getSelectedDate())
          this.dispatchEvent(
            new CustomEvent('kelo-dblclick', { bubbles: true, cancelable: true, composed: true }),
          );
      }}
    >
      ${cell.text}
    </button>`;
  }

  private renderBody() {
    if (this.view === KeloCalendarView.DAYS) {
      const today = KeloDate.today();
      return html`<div class="weekdays" aria-hidden="true">
          ${weekDayNames().map((name) => html`<span>${name}</span>`)}
        </div>
        <div class="days">${this.getDayCells().map((cell) => this.renderDay(cell, today))}</div>`;
    }
    const months = this.view === KeloCalendarView.MONTH;
    const cells = months ? this.getMonthCells() : this.getYearCells();
    return html`<div class=${months ? 'months' : 'years'}>
      ${cells.map((cell) =>
        cell.value
          ? html`<button
              class=${cell.selected ? 'selected' : ''}
              @click=${() => this.pick(cell.value!, months)}
            >
              ${cell.text}
            </button>`
          : html`<span></span>`,
      )}
    </div>`;
  }

  /** A month opens its days; a year opens its months. */
  private pick(value: Date, month: boolean): void {
    this.viewYear = value.getFullYear();
    if (month) this.showDays(value);
    else this.view = KeloCalendarView.MONTH;
  }

  protected override render() {
    return html`<div class="header">
        <button
          class="step previous"
          aria-label=${translate('PREVIOUS')}
          ?disabled=${!this.canStep(-1)}
          @click=${() => this.step(-1)}
        >
          ${chevronLeft}
        </button>
        <button class="title" @click=${() => this.openWiderView()}>${this.heading()}</button>
        <button
          class="step next"
          aria-label=${translate('NEXT')}
          ?disabled=${!this.canStep(1)}
          @click=${() => this.step(1)}
        >
          ${chevronRight}
        </button>
      </div>
      ${this.renderBody()}`;
  }
}

defineElement('kelo-calendar', KeloCalendar);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-calendar': KeloCalendar;
  }
}
