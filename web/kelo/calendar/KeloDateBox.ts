import { css, html } from 'lit';
import type { KeloSize } from '../desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../dialog/keloDialogWindow';
import { KeloDialogPanel } from '../dialog/KeloDialogPanel';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import { KeloMessageBox } from '../messagebox/KeloMessageBox';
import { KeloMessageResult } from '../messagebox/KeloMessageTypes';
import { KeloCss } from '../util/KeloCss';
import { KeloDate } from '../util/KeloDate';
import type { KeloWindow } from '../window/KeloWindow';
import './KeloCalendar';
import type { KeloCalendar } from './KeloCalendar';
import { dateBoxSize } from './keloDateBoxSize';

/** A date given to the dialog: a Date or a "yyyy-MM-dd" text. */
export type KeloDateBoxDate = Date | string | null | undefined;

const asDate = (date: KeloDateBoxDate) =>
  typeof date === 'string' ? KeloDate.fromString(date) : (date ?? undefined);
const asText = (date: KeloDateBoxDate) => {
  const day = asDate(date);
  return KeloDate.isValidDate(day) ? KeloDate.toString(day) : undefined;
};

/**
 * The date dialog: a message, a calendar bounded by the earliest and latest dates with the initial date
 * selected, and the confirm button. Confirming without a date warns and keeps the dialog open; a double
 * click on a day confirms it.
 */
export class KeloDateBox extends KeloDialogPanel {
  static override styles = [
    KeloDialogPanel.styles,
    css`
      .content {
        align-items: center;
      }
    `,
  ];

  initialDate: Date | undefined;
  latestDate: string | undefined;
  earliestDate: string | undefined;
  /** The chosen date as "yyyy-MM-dd" once confirmed. */
  value: string | undefined;

  /** Resolves to the confirmed date as "yyyy-MM-dd", or to nothing when the window closes otherwise. */
  static async show(
    title: string,
    message: string,
    confirmText = '',
    initialDate?: KeloDateBoxDate,
    latestDate?: KeloDateBoxDate,
    earliestDate?: KeloDateBoxDate,
    owner?: KeloWindow,
  ): Promise<string | undefined> {
    const panel = new KeloDateBox();
    Object.assign(panel, {
      windowTitle: title,
      message,
      confirmText,
      initialDate: asDate(initialDate),
      latestDate: asText(latestDate),
      earliestDate: asText(earliestDate),
    });
    const shown = await showDialogWindow(createDialogWindow(panel, owner, false));
    return shown.result === KeloMessageResult.OK ? panel.value : undefined;
  }

  getMinSize(): KeloSize {
    return { width: '18rem', height: '18rem' };
  }

  getDefaultSize(): KeloSize {
    const px = (selector: string) => this.renderRoot?.querySelector(selector)?.getBoundingClientRect();
    const size = dateBoxSize({
      message: typeof this.message === 'string' ? this.message : '',
      rem: KeloCss.convertRemToPixels(1),
      messageHeight: px('.message')?.height || undefined,
      calendar: px('kelo-calendar'),
      buttonHeight: px('.buttons')?.height || undefined,
    });
    return { width: `${size.width}px`, height: `${size.height}px` };
  }

  private get calendar(): KeloCalendar | null {
    return this.renderRoot?.querySelector('kelo-calendar') ?? null;
  }

  protected renderContent() {
    return html`<kelo-calendar
      .displayDateStart=${this.earliestDate}
      .displayDateEnd=${this.latestDate}
      @kelo-change=${(event: Event) => event.stopPropagation()}
      @kelo-dblclick=${() => this.confirm()}
    ></kelo-calendar>`;
  }

  protected override async firstUpdated(): Promise<void> {
    const calendar = this.calendar;
    calendar?.setSelectedDate(this.initialDate, true);
    // Without an initial date, today's month may lie outside the bounds: the nearest one inside is shown.
    calendar?.setViewToCurrentDate();
    await calendar?.updateComplete;
    super.firstUpdated();
    this.renderRoot.querySelector<HTMLElement>('.buttons kelo-button')?.focus();
  }

  protected async confirm(): Promise<void> {
    const date = this.calendar?.getSelectedDateStr();
    if (!date) {
      await KeloMessageBox.showWarning(
        translate('ATTENTION'),
        translate('YOU_HAVE_NOT_SELECTED_ANY_DATE'),
        this.owner,
      );
      return;
    }
    this.value = date;
    this.closeConfirmed();
  }
}

defineElement('kelo-datebox_panel', KeloDateBox);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-datebox_panel': KeloDateBox;
  }
}
