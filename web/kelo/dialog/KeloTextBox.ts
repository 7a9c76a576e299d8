import { css, html } from 'lit';
import type { KeloSize } from '../desktop/KeloSize';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import '../input/KeloInputText';
import type { KeloInputText } from '../input/KeloInputText';
import '../input/KeloInputTextarea';
import { KeloMessageBox } from '../messagebox/KeloMessageBox';
import { KeloMessageResult } from '../messagebox/KeloMessageTypes';
import type { KeloWindow } from '../window/KeloWindow';
import { createDialogWindow, showDialogWindow } from './keloDialogWindow';
import { KeloDialogPanel } from './KeloDialogPanel';

const DEFAULT_MAX_LENGTH = 150;

/**
 * The text dialog: a message, a one-line (or multi-line) box holding the initial text, the characters
 * left and the confirm button. An empty text is not confirmed: a warning says so and the dialog stays.
 */
export class KeloTextBox extends KeloDialogPanel {
  static override properties = {
    ...KeloDialogPanel.properties,
    text: { state: true },
  };

  static override styles = [
    KeloDialogPanel.styles,
    css`
      .line {
        display: flex;
        align-items: center;
        gap: 0.5rem;
      }
      .line kelo-input_text {
        flex: 1;
        width: auto;
      }
      kelo-input_textarea {
        flex: 1;
        width: auto;
        height: auto;
        min-height: 4rem;
      }
      .counter {
        flex: none;
        color: var(--kelo-textSecondary);
        font-variant-numeric: tabular-nums;
      }
      .area {
        flex: 1;
        min-height: 0;
        display: flex;
        flex-direction: column;
      }
      .area .counter {
        align-self: flex-end;
        margin-top: 0.25rem;
      }
    `,
  ];

  text = '';
  /** 0 for no limit. */
  maxLength = DEFAULT_MAX_LENGTH;
  multiline = false;
  /** A multi-line box for code: no spell checking. */
  code = false;
  /** Sizes fixed by `showMultiline`. */
  width = '';
  height = '';

  /** Resolves to the confirmed text, or to nothing when the dialog closes otherwise. */
  static show(
    title: string,
    message: string,
    confirmText = '',
    initialText = '',
    maxLength = DEFAULT_MAX_LENGTH,
    owner?: KeloWindow,
  ): Promise<string | undefined> {
    return KeloTextBox.open(
      KeloTextBox.getWindow(title, message, confirmText, initialText, maxLength, false, owner),
    );
  }

  static showMultiline(
    title: string,
    message: string,
    confirmText = '',
    initialText = '',
    maxLength = DEFAULT_MAX_LENGTH,
    owner?: KeloWindow,
    width = '',
    height = '',
    code = false,
  ): Promise<string | undefined> {
    const window = KeloTextBox.getWindow(title, message, confirmText, initialText, maxLength, true, owner);
    Object.assign(window.childPanel as KeloTextBox, { width, height, code });
    return KeloTextBox.open(window);
  }

  /** The dialog's window, not shown yet; only a multi-line dialog can be resized. */
  static getWindow(
    title: string,
    message: string,
    confirmText = '',
    initialText = '',
    maxLength = DEFAULT_MAX_LENGTH,
    multiline = false,
    owner?: KeloWindow,
  ): KeloWindow {
    const panel = new KeloTextBox();
    Object.assign(panel, {
      windowTitle: title,
      message,
      confirmText,
      text: initialText ?? '',
      maxLength: Math.max(0, Number(maxLength) || 0),
      multiline,
    });
    return createDialogWindow(panel, owner, multiline);
  }

  private static async open(window: KeloWindow): Promise<string | undefined> {
    const shown = await showDialogWindow(window);
    return shown.result === KeloMessageResult.OK ? (shown.childPanel as KeloTextBox).text : undefined;
  }

  getMinSize(): KeloSize {
    return { width: '25rem', height: this.multiline ? '16rem' : '10.5rem' };
  }

  getDefaultSize(): KeloSize {
    const min = this.multiline ? 16 : 10.5;
    return {
      width: this.width || '40rem',
      height: this.height || this.fittedHeight(this.multiline ? 19 : 9, min),
    };
  }

  private get box(): KeloInputText | null {
    return this.renderRoot?.querySelector<KeloInputText>('kelo-input_text, kelo-input_textarea') ?? null;
  }

  protected renderContent() {
    const left =
      this.maxLength > 0 ? html`<span class="counter">(${this.maxLength - this.text.length})</span>` : '';
    const box = this.multiline
      ? html`<kelo-input_textarea
          .value=${this.text}
          .maxLength=${this.maxLength}
          .spellcheck=${!this.code}
          @input=${this.onInput}
        ></kelo-input_textarea>`
      : html`<kelo-input_text
          .value=${this.text}
          .maxLength=${this.maxLength}
          @input=${this.onInput}
          @keydown=${this.onKeyDown}
        ></kelo-input_text>`;
    return this.multiline
      ? html`<div class="area">${box}${left}</div>`
      : html`<div class="line">${box}${left}</div>`;
  }

  protected override firstUpdated(): void {
    super.firstUpdated();
    const box = this.box;
    box?.focus();
    box?.selectAll();
  }

  protected async confirm(): Promise<void> {
    if (this.text === '') {
      await KeloMessageBox.showWarning(translate('ATTENTION'), translate('THE_FIELD_IS_EMPTY'), this.owner);
      this.box?.focus();
      return;
    }
    this.closeConfirmed();
  }

  private readonly onInput = (event: Event) => {
    this.text = (event.currentTarget as KeloInputText).value;
  };

  private readonly onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== 'Enter' || event.isComposing) return;
    event.preventDefault();
    void this.confirm();
  };
}

defineElement('kelo-textbox_panel', KeloTextBox);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-textbox_panel': KeloTextBox;
  }
}
