import { css, html } from 'lit';
import type { KeloSize } from '../desktop/KeloSize';
import { defineElement } from '../element/defineElement';
import '../input/KeloInputNumber';
import type { KeloInputNumber } from '../input/KeloInputNumber';
import { KeloMessageResult } from '../messagebox/KeloMessageTypes';
import type { KeloNumberOptions } from '../util/KeloNumberOptions';
import type { KeloWindow } from '../window/KeloWindow';
import { createDialogWindow, showDialogWindow } from './keloDialogWindow';
import { KeloDialogPanel } from './KeloDialogPanel';

/** The number dialog: a message, a number box holding the initial value and the confirm button. */
export class KeloNumberPanel extends KeloDialogPanel {
  static override styles = [
    KeloDialogPanel.styles,
    css`
      kelo-input_number {
        width: 100%;
      }
    `,
  ];

  value = 0;
  options: KeloNumberOptions = {};
  /** Sizes that replace the default ones when set. */
  widthPanel = '';
  heightPanel = '';

  /** Resolves to the confirmed number, or to nothing when the dialog closes otherwise. */
  static async show(
    title: string,
    message: string,
    confirmText = '',
    initialValue = 0,
    owner?: KeloWindow,
    blanckValue?: number,
    min?: number,
    max?: number,
    step?: number,
    fixedDecimals?: boolean,
    showThousandsSeparator?: boolean,
  ): Promise<number | undefined> {
    const panel = new KeloNumberPanel();
    Object.assign(panel, {
      windowTitle: title,
      message,
      confirmText,
      value: initialValue ?? 0,
      options: { blanckValue, min, max, step, fixedDecimals, showThousandsSeparator },
    });
    const shown = await showDialogWindow(createDialogWindow(panel, owner, false));
    return shown.result === KeloMessageResult.OK ? panel.value : undefined;
  }

  getMinSize(): KeloSize {
    return { width: '25rem', height: '10rem' };
  }

  getDefaultSize(): KeloSize {
    return { width: this.widthPanel || '25rem', height: this.heightPanel || this.fittedHeight(9, 10) };
  }

  private get box(): KeloInputNumber | null {
    return this.renderRoot?.querySelector('kelo-input_number') ?? null;
  }

  protected renderContent() {
    return html`<kelo-input_number
      .value=${this.value}
      @keydown=${(event: KeyboardEvent) => event.key === 'Enter' && this.confirm()}
    ></kelo-input_number>`;
  }

  protected override firstUpdated(): void {
    const box = this.box;
    box?.setNumberOptions(this.options);
    super.firstUpdated();
    box?.focus();
  }

  protected confirm(): void {
    const box = this.box;
    if (!box) return;
    box.exitEditMode();
    this.value = box.value;
    this.closeConfirmed();
  }
}

defineElement('kelo-number_panel', KeloNumberPanel);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-number_panel': KeloNumberPanel;
  }
}
