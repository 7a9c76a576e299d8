import { css, html, LitElement, nothing } from 'lit';
import { defineElement } from '../element/defineElement';
import { keloTooltip } from '../tooltip/KeloTooltip';
import type { KeloTooltipContent } from '../tooltip/KeloTooltipBox';
import { KeloDate } from '../util/KeloDate';
import { makeDate } from '../util/KeloDateText';
import { KeloFormat } from '../util/KeloFormat';
import { weekDayNames } from './keloCalendarModel';
import { includesDay } from './keloDaySelection';

/** A day the owner colours: its background, its text colour, bold and a tooltip. */
export interface KeloInfoDay {
  date: Date;
  color?: string;
  textColor?: string;
  bold?: boolean;
  /** Text, or a template when the tooltip needs emphasis. */
  tooltip?: KeloTooltipContent;
}

/** What every day event of a month carries. */
export interface KeloDayEventDetail {
  date: Date;
  ctrlKey: boolean;
}

/**
 * One month of the interactive calendar: its name, the narrow day names and its days in as many weeks as
 * it needs, from the first day of the week of the format when the month is created. Selected days take
 * `selectedColor`, info days their colours. It reports presses, entries and releases on its days; the
 * calendar decides the selection.
 */
export class KeloInteractiveMonth extends LitElement {
  static override properties = {
    year: { type: Number },
    month: { type: Number },
    infoDays: { attribute: false },
    selectedDays: { attribute: false },
    selectedColor: { type: String },
  };

  static override styles = css`
    :host {
      display: block;
      color: var(--kelo-text);
      user-select: none;
    }
    .name {
      font-weight: 600;
      text-align: center;
      margin-bottom: 0.25rem;
    }
    .grid {
      display: grid;
      grid-template-columns: repeat(7, minmax(1.75rem, 1fr));
      gap: 1px;
    }
    .weekday {
      text-align: center;
      font-size: 0.85em;
      line-height: 1.5rem;
      color: var(--kelo-textSecondary);
    }
    button {
      height: 1.75rem;
      padding: 0;
      font: inherit;
      color: inherit;
      border: 1px solid transparent;
      border-radius: 0.25rem;
      background: transparent;
      cursor: pointer;
      touch-action: none;
    }
    button:hover {
      border-color: var(--kelo-selectedItemBorder);
    }
    button:focus-visible {
      outline: 2px solid var(--kelo-selectedItemBorder);
      outline-offset: -2px;
    }
    .bold {
      font-weight: 700;
    }
  `;

  year: number;
  month: number;
  infoDays: KeloInfoDay[] = [];
  selectedDays: Date[] = [];
  selectedColor = '';
  private readonly firstDayOfWeek = KeloFormat.get().firstDayOfWeek;

  constructor() {
    super();
    const today = KeloDate.today();
    this.year = today.getFullYear();
    this.month = today.getMonth() + 1;
  }

  private fire(type: string, date: Date, event: MouseEvent): void {
    const detail: KeloDayEventDetail = { date, ctrlKey: event.ctrlKey || event.metaKey };
    this.dispatchEvent(new CustomEvent(type, { detail, bubbles: true, composed: true }));
  }

  private pointerDown(date: Date, event: PointerEvent): void {
    if (event.button !== 0) return;
    // A touch captures the pointer on the day it began: released, the days it crosses get their entries.
    (event.currentTarget as Element).releasePointerCapture?.(event.pointerId);
    this.fire('kelo-day-pointerdown', date, event);
  }

  private renderDay(date: Date) {
    const selected = includesDay(this.selectedDays, date);
    const info = this.infoDays.find((day) => KeloDate.compare(day.date, date) === 0);
    const style = selected
      ? `background: ${this.selectedColor || 'var(--kelo-selectedItemBackground, #a3d8f4)'}`
      : info
        ? `${info.color ? `background: ${info.color};` : ''}${info.textColor ? `color: ${info.textColor};` : ''}`
        : nothing;
    return html`<button
      class=${info?.bold ? 'bold' : ''}
      style=${style}
      aria-pressed=${selected ? 'true' : 'false'}
      aria-label=${KeloFormat.formatDate(date)}
      ${keloTooltip(info?.tooltip ?? '')}
      @pointerdown=${(event: PointerEvent) => this.pointerDown(date, event)}
      @pointerenter=${(event: PointerEvent) => this.fire('kelo-day-pointerenter', date, event)}
      @pointerup=${(event: PointerEvent) => this.fire('kelo-day-pointerup', date, event)}
      @click=${(event: MouseEvent) => this.fire('kelo-day-click', date, event)}
      @dblclick=${(event: MouseEvent) => this.fire('kelo-day-dblclick', date, event)}
    >
      ${date.getDate()}
    </button>`;
  }

  protected override render() {
    const first = makeDate(this.year, this.month - 1, 1);
    const length = KeloDate.getDaysOfMonth(first);
    const offset = (first.getDay() - this.firstDayOfWeek + 7) % 7;
    const days = Array.from({ length }, (_, i) => makeDate(this.year, this.month - 1, i + 1));
    return html`<div class="name">${KeloDate.getMonthStr(this.month)}</div>
      <div class="grid">
        ${weekDayNames(this.firstDayOfWeek).map((name) => html`<span class="weekday">${name}</span>`)}
        ${Array.from({ length: offset }, () => html`<span></span>`)}
        ${days.map((date) => this.renderDay(date))}
      </div>`;
  }
}

defineElement('kelo-interactive_month', KeloInteractiveMonth);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-interactive_month': KeloInteractiveMonth;
  }
}
