import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import '../button/KeloButton';
import type { KeloButton } from '../button/KeloButton';
import { KeloCurrentDesktop } from '../desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../desktop/KeloIGeneralPanel';
import type { KeloSize } from '../desktop/KeloSize';
import { translate } from '../i18n/KeloI18n';
import { KeloIcon } from '../icon/KeloIcon';
import { KeloCss } from '../util/KeloCss';
import type { KeloWindow } from '../window/KeloWindow';
import { keloMessageIcon } from './keloMessageIcons';
import { KeloMessageButtons, KeloMessageResult, KeloMessageType } from './KeloMessageTypes';
import { defineElement } from '../element/defineElement';

const BUTTONS: Record<KeloMessageButtons, KeloMessageResult[]> = {
  [KeloMessageButtons.OK]: [KeloMessageResult.OK],
  [KeloMessageButtons.OK_CANCEL]: [KeloMessageResult.OK, KeloMessageResult.CANCEL],
  [KeloMessageButtons.YES_NO]: [KeloMessageResult.YES, KeloMessageResult.NO],
  [KeloMessageButtons.YES_NO_CANCEL]: [KeloMessageResult.YES, KeloMessageResult.NO, KeloMessageResult.CANCEL],
};

/**
 * The content of a message box: the type's icon, the message (text with its line breaks, scrolling
 * beyond 20rem) and the buttons. A button sets its window's `result` and closes the window.
 */
export class KeloMessageBoxPanel extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    windowTitle: { type: String },
    message: { attribute: false },
    type: { type: String },
    buttons: { type: String },
    defaultFocus: { type: String },
    selectable: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 1rem;
      padding: 0.5rem;
      box-sizing: border-box;
    }
    .body {
      display: flex;
      align-items: flex-start;
      gap: 0.75rem;
      flex: 1;
      min-height: 0;
    }
    .icon {
      flex: none;
      width: 2rem;
      height: 2rem;
    }
    .message {
      flex: 1;
      min-width: 0;
      max-height: 20rem;
      overflow: auto;
      overflow-wrap: anywhere;
      user-select: none;
      line-height: 1.4;
    }
    .text {
      white-space: pre-wrap;
    }
    .message.selectable {
      user-select: text;
    }
    .buttons {
      display: flex;
      justify-content: flex-end;
      gap: 0.5rem;
    }
    kelo-button {
      min-width: 6rem;
    }
  `;

  owner: KeloWindow | undefined;
  windowTitle = '';
  message: string | TemplateResult = '';
  type = KeloMessageType.INFO;
  buttons = KeloMessageButtons.OK;
  defaultFocus: KeloMessageResult | undefined;
  private selectable = false;

  constructor(owner?: KeloWindow) {
    super();
    this.owner = owner;
    if (owner) owner.result = undefined;
  }

  getIcon(): KeloIcon {
    const fallback = (this.owner?.desktop ?? KeloCurrentDesktop.current)?.defaulIcon;
    return new KeloIcon(fallback || keloMessageIcon(this.type), '1.25rem');
  }

  getTitle(): string {
    return this.windowTitle;
  }

  getMinSize(): KeloSize {
    return { width: '25rem', height: '10rem' };
  }

  getMaxSize(): undefined {
    return undefined;
  }

  /** 35rem wide; as high as the message plus 9.25rem, at least 10rem, at most 70 % of the working area. */
  getDefaultSize(): KeloSize {
    const message = this.renderRoot?.querySelector<HTMLElement>('.message');
    const desktop = this.owner?.desktop ?? KeloCurrentDesktop.current;
    const available = desktop
      ? KeloCss.toPixel(desktop.getWorkingAreaSize().height)
      : document.documentElement.clientHeight;
    const wanted = (message?.getBoundingClientRect().height ?? 0) + KeloCss.convertRemToPixels(9.25);
    const height = Math.min(Math.max(wanted, KeloCss.convertRemToPixels(10)), available * 0.7);
    return { width: '35rem', height: `${height}px` };
  }

  protected override render() {
    const results = BUTTONS[this.buttons] ?? BUTTONS[KeloMessageButtons.OK];
    // Kept apart from the layout's own line breaks, which the text's pre-wrap would show.
    const text = html`<span class="text">${this.message}</span>`;
    return html`<div class="body">
        ${this.type === KeloMessageType.NONE ? nothing : html`<kelo-icon class="icon" .src=${keloMessageIcon(this.type)}></kelo-icon>`}
        <div
          class="message ${this.selectable ? 'selectable' : ''}"
          @dblclick=${() => (this.selectable = true)}
        >
          ${text}
        </div>
      </div>
      <div class="buttons">
        ${results.map(
          (result, index) =>
            html`<kelo-button
              class=${index === 0 ? 'confirm' : 'cancel'}
              data-result=${result}
              @click=${() => this.answer(result)}
              >${translate(result)}</kelo-button
            >`,
        )}
      </div>`;
  }

  /** Focuses the default button, then has the window size itself to the rendered text. */
  protected override firstUpdated(): void {
    const buttons = [...this.renderRoot.querySelectorAll<KeloButton>('kelo-button')];
    const wanted =
      this.defaultFocus === KeloMessageResult.NO || this.defaultFocus === KeloMessageResult.CANCEL
        ? buttons.find((button) => button.dataset.result === this.defaultFocus)
        : undefined;
    (wanted ?? buttons[0])?.focus();
    this.dispatchEvent(new CustomEvent('kelo-firstUpdated'));
  }

  private answer(result: KeloMessageResult): void {
    if (!this.owner) return;
    this.owner.result = result;
    this.owner.requestClose();
  }
}

defineElement('kelo-messagebox_panel', KeloMessageBoxPanel);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-messagebox_panel': KeloMessageBoxPanel;
  }
}
