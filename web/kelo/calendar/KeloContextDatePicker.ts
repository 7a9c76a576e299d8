import { css, html, LitElement } from 'lit';
import { defineElement } from '../element/defineElement';
import { keloPopupDismiss } from '../element/keloPopupDismiss';
import { KeloCalendar } from './KeloCalendar';
import { placeDatePopup } from './keloDatePopupPlace';

/** What the pop-up needs of the date picker it belongs to. */
export interface KeloDatePopupOwner extends HTMLElement {
  min: string;
  max: string;
  /** The picker's date, selected when the pop-up opens. */
  getDate(): Date | undefined;
}

/**
 * The floating pop-up of one date picker: a calendar bounded by the picker's `min` and `max`, on the page
 * body against the picker while open. One is open in the whole page at a time; it closes on a press
 * outside it and its picker and on any scroll. The calendar's "kelo-change" reaches the picker.
 */
export class KeloContextDatePicker extends LitElement {
  static override styles = css`
    :host {
      position: fixed;
      z-index: 10000;
      display: block;
      background: var(--kelo-selectDropdownBackground, var(--kelo-windowBackground1));
      border: 1px solid var(--kelo-selectDropdownBorder, var(--kelo-controlBorder));
      border-radius: var(--kelo-controlBorderRadius, 0.375rem);
      box-shadow: var(--kelo-selectDropdownShadow, var(--kelo-floatingShadow));
    }
  `;

  private static opened: KeloContextDatePicker | undefined;

  readonly calendar = new KeloCalendar();
  private readonly picker: KeloDatePopupOwner;
  private stopListening: (() => void) | undefined;

  constructor(picker: KeloDatePopupOwner) {
    super();
    this.picker = picker;
    // The box keeps the focus while a day is chosen.
    this.addEventListener('mousedown', (event) => event.preventDefault());
  }

  /** Closes the open date pop-up of the page, if any. */
  static removeContextMenu(): void {
    KeloContextDatePicker.opened?.close();
  }

  isVisible(): boolean {
    return this.isConnected;
  }

  /** Appends the pop-up to the page body (closing any other one), with its calendar up to date, and places it. */
  async show(): Promise<void> {
    if (KeloContextDatePicker.opened !== this) KeloContextDatePicker.removeContextMenu();
    KeloContextDatePicker.opened = this;
    this.updateCalendar();
    if (!this.isConnected) document.body.append(this);
    this.stopListening?.();
    this.stopListening = keloPopupDismiss(this, this.picker, () => this.close());
    await this.updateComplete;
    await this.calendar.updateComplete;
    this.updatePosition();
  }

  close(): void {
    this.remove();
  }

  /** The calendar takes the picker's bounds and selects its date (silently), showing it or today. */
  updateCalendar(): void {
    this.calendar.displayDateStart = this.picker.min || undefined;
    this.calendar.displayDateEnd = this.picker.max || undefined;
    this.calendar.setSelectedDate(this.picker.getDate(), true);
    this.calendar.setViewToCurrentDate();
  }

  updatePosition(): void {
    if (!this.isConnected) return;
    const box = this.picker.getBoundingClientRect();
    const place = placeDatePopup(
      box,
      { width: this.offsetWidth, height: this.offsetHeight },
      { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
    );
    Object.assign(this.style, { left: `${place.left}px`, top: `${place.top}px` });
    this.toggleAttribute('above', place.above);
  }

  getSelectedDate(): Date | undefined {
    return this.calendar.getSelectedDate();
  }

  getSelectedDateStr(): string {
    return this.calendar.getSelectedDateStr();
  }

  setSelectedDate(date: Date | undefined): void {
    this.calendar.setSelectedDate(date, true);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    if (KeloContextDatePicker.opened === this) KeloContextDatePicker.opened = undefined;
    this.stopListening?.();
    this.stopListening = undefined;
  }

  protected override render() {
    return html`${this.calendar}`;
  }
}

defineElement('kelo-context_date_picker', KeloContextDatePicker);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-context_date_picker': KeloContextDatePicker;
  }
}
