import { css, html, LitElement } from 'lit';
import { defineElement } from '../element/defineElement';
import { KeloDate } from '../util/KeloDate';
import {
  clickSelection,
  dragModeOf,
  dragPreview,
  includesDay,
  uniqueDays,
  type KeloDragMode,
} from './keloDaySelection';
import type { KeloDayEventDetail, KeloInfoDay } from './KeloInteractiveMonth';
import './KeloInteractiveMonth';

interface DragState {
  start: Date;
  mode: KeloDragMode;
  preview: Date[];
}

const inMonth = (date: Date, year: number, month: number) =>
  date.getFullYear() === year && date.getMonth() + 1 === month;

/**
 * A year view of several months in which days are chosen by click, Ctrl+click or by dragging over them
 * (with Ctrl, adding or taking out the days dragged over), and coloured by the owner.
 */
export class KeloInteractiveCalendar extends LitElement {
  static override properties = {
    year: { type: Number },
    firstmonth: { type: Number },
    lastmonth: { type: Number },
    columns: { type: Number },
    infoDays: { attribute: false },
    selectedDays: { attribute: false },
    selectedColor: { type: String },
    drag: { state: true },
  };

  static override styles = css`
    :host {
      display: block;
    }
    .months {
      display: grid;
      gap: 1rem 1.25rem;
    }
  `;

  year = KeloDate.today().getFullYear();
  firstmonth = 1;
  lastmonth = 12;
  columns = 4;
  infoDays: KeloInfoDay[] = [];
  selectedDays: Date[] = [];
  selectedColor = 'var(--kelo-selectedItemBackground, #a3d8f4)';
  private drag: DragState | undefined;
  private ignoreClick = false;

  constructor() {
    super();
    this.addEventListener('kelo-day-pointerdown', (e) => this.dragStart(this.detail(e)));
    this.addEventListener('kelo-day-pointerenter', (e) => this.dragOver(this.detail(e)));
    this.addEventListener('kelo-day-pointerup', (e) => this.dragEnd(this.detail(e)));
    this.addEventListener('kelo-day-click', (e) => this.dayClick(this.detail(e)));
  }

  setInfoDays(days: KeloInfoDay[]): void {
    this.infoDays = days.filter((day) => KeloDate.isValidDate(day?.date));
  }

  clearInfoDays(): void {
    this.infoDays = [];
  }

  setSelectedDates(dates: Date[]): void {
    this.select(dates);
  }

  clearSelectedDates(): void {
    this.select([]);
  }

  getSelectedDates(): Date[] {
    return this.selectedDays.map((date) => new Date(date));
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    window.removeEventListener('pointerup', this.cancelDrag);
    this.drag = undefined;
  }

  private detail(event: Event): KeloDayEventDetail {
    return (event as CustomEvent<KeloDayEventDetail>).detail;
  }

  private select(dates: Date[]): void {
    this.selectedDays = uniqueDays(dates);
    this.dispatchEvent(
      new CustomEvent('kelo-selection-change', {
        detail: { dates: this.getSelectedDates() },
        bubbles: true,
        composed: true,
      }),
    );
  }

  private dragStart({ date, ctrlKey }: KeloDayEventDetail): void {
    const mode = dragModeOf(ctrlKey, includesDay(this.selectedDays, date));
    this.drag = { start: date, mode, preview: dragPreview(mode, date, date, this.selectedDays) };
    // A release outside every day ends the drag without changing the selection.
    window.addEventListener('pointerup', this.cancelDrag);
  }

  private dragOver({ date }: KeloDayEventDetail): void {
    if (!this.drag) return;
    this.drag = {
      ...this.drag,
      preview: dragPreview(this.drag.mode, this.drag.start, date, this.selectedDays),
    };
  }

  private dragEnd({ date }: KeloDayEventDetail): void {
    const drag = this.drag;
    if (!drag) return;
    this.stopDrag();
    this.ignoreClick = true;
    // The click that the release brings follows at once; a later one (from the keyboard) counts again.
    setTimeout(() => (this.ignoreClick = false));
    this.select(dragPreview(drag.mode, drag.start, date, this.selectedDays));
  }

  private readonly cancelDrag = () => this.stopDrag();

  private stopDrag(): void {
    window.removeEventListener('pointerup', this.cancelDrag);
    this.drag = undefined;
  }

  private dayClick({ date, ctrlKey }: KeloDayEventDetail): void {
    if (this.ignoreClick) {
      this.ignoreClick = false;
      return;
    }
    this.select(clickSelection(this.selectedDays, date, ctrlKey));
  }

  protected override render() {
    const shown = this.drag?.preview ?? this.selectedDays;
    const first = Math.max(1, Math.min(12, this.firstmonth || 1));
    const last = Math.max(first, Math.min(12, this.lastmonth || 12));
    const months = Array.from({ length: last - first + 1 }, (_, i) => first + i);
    return html`<div
      class="months"
      style="grid-template-columns: repeat(${Math.max(1, this.columns || 1)}, 1fr)"
    >
      ${months.map(
        (month) =>
          html`<kelo-interactive_month
            .year=${this.year}
            .month=${month}
            .infoDays=${this.infoDays.filter((day) => inMonth(day.date, this.year, month))}
            .selectedDays=${shown.filter((date) => inMonth(date, this.year, month))}
            .selectedColor=${this.selectedColor}
          ></kelo-interactive_month>`,
      )}
    </div>`;
  }
}

defineElement('kelo-interactive_calendar', KeloInteractiveCalendar);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-interactive_calendar': KeloInteractiveCalendar;
  }
}
