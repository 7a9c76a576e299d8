import { css, html, LitElement, type CSSResultGroup, type TemplateResult } from 'lit';
import '../button/KeloButton';
import { KeloCurrentDesktop } from '../desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../desktop/KeloIGeneralPanel';
import type { KeloSize } from '../desktop/KeloSize';
import { translate } from '../i18n/KeloI18n';
import { KeloIcon } from '../icon/KeloIcon';
import { keloMessageIcon } from '../messagebox/keloMessageIcons';
import { KeloMessageResult, KeloMessageType } from '../messagebox/KeloMessageTypes';
import { KeloCss } from '../util/KeloCss';
import type { KeloWindow } from '../window/KeloWindow';
import { keloDialogStyles } from './keloDialogStyles';

/** Without a desktop, a dialog is never taller than this (pixels). */
const HEIGHT_WITHOUT_DESKTOP = 700;

/**
 * The common part of the input dialogs: a message over the dialog's own content and a confirm button.
 * After its first render the panel has its window size itself again, since its height follows the message.
 */
export abstract class KeloDialogPanel extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    windowTitle: { type: String },
    message: { attribute: false },
    confirmText: { type: String },
  };

  static override styles: CSSResultGroup = [
    keloDialogStyles,
    css`
      .message {
        white-space: pre-wrap;
        overflow-wrap: anywhere;
        line-height: 1.4;
        flex: none;
      }
      .message:empty {
        display: none;
      }
      .content {
        flex: 1;
        min-height: 0;
        display: flex;
        flex-direction: column;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  windowTitle = '';
  message: string | TemplateResult = '';
  /** Empty for the text of "CONFIRM". */
  confirmText = '';

  getIcon(): KeloIcon {
    return new KeloIcon(keloMessageIcon(KeloMessageType.QUESTION), '1.25rem');
  }

  getTitle(): string {
    return this.windowTitle;
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  abstract getMinSize(): KeloSize;
  abstract getDefaultSize(): KeloSize;

  /** What the dialog asks for, between the message and the button. */
  protected abstract renderContent(): TemplateResult;

  /** Confirming: keeps the answer and closes with OK, or stays open (an empty text). */
  protected abstract confirm(): void | Promise<void>;

  /**
   * The message's height plus `extraRem`, at least `minRem`, at most 70 % of the desktop's working area
   * (700 pixels without a desktop).
   */
  protected fittedHeight(extraRem: number, minRem: number): string {
    const message = this.renderRoot?.querySelector('.message');
    const desktop = this.owner?.desktop ?? KeloCurrentDesktop.current;
    const limit = desktop
      ? KeloCss.toPixel(desktop.getWorkingAreaSize().height) * 0.7
      : HEIGHT_WITHOUT_DESKTOP;
    const wanted = (message?.getBoundingClientRect().height ?? 0) + KeloCss.convertRemToPixels(extraRem);
    return `${Math.min(Math.max(wanted, KeloCss.convertRemToPixels(minRem)), limit)}px`;
  }

  /** Closes the window with OK. */
  protected closeConfirmed(): void {
    if (!this.owner) return;
    this.owner.result = KeloMessageResult.OK;
    this.owner.requestClose();
  }

  protected override render() {
    return html`<div class="message">${this.message}</div>
      <div class="content">${this.renderContent()}</div>
      <div class="buttons">
        <kelo-button class="confirm" @click=${() => this.confirm()}
          >${this.confirmText || translate('CONFIRM')}</kelo-button
        >
      </div>`;
  }

  protected override firstUpdated(): void {
    this.dispatchEvent(new CustomEvent('kelo-firstUpdated'));
  }
}
