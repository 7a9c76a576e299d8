import { css, html, LitElement, nothing } from 'lit';
import '../button/KeloButton';
import type { KeloIGeneralPanel } from '../desktop/KeloIGeneralPanel';
import type { KeloSize } from '../desktop/KeloSize';
import { KeloIcon, type KeloIconSource } from '../icon/KeloIcon';
import type { KeloWindow } from '../window/KeloWindow';
import './KeloProgressBar';
import { defineElement } from '../element/defineElement';

/**
 * The content of a progress box: its icon, the message (hidden when empty), the bar (hidden while
 * `value` is below 0) and a cancel button when it has a text.
 */
export class KeloProgressPanel extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    value: { type: Number },
    message: { type: String },
    icon: { attribute: false },
    windowTitle: { type: String },
    size: { attribute: false },
    minWidth: { type: String, attribute: 'min-width' },
    hide: { type: Boolean, reflect: true },
    btnText: { type: String },
    btnCallback: { attribute: false },
  };

  static override styles = css`
    :host {
      display: flex;
      align-items: center;
      gap: 0.75rem;
      padding: 0.5rem;
      box-sizing: border-box;
    }
    :host([hide]) {
      display: none;
    }
    :host(.onDialog) {
      margin: auto 1rem;
      width: calc(100% - 2rem);
    }
    .icon {
      flex: none;
      width: 2rem;
      height: 2rem;
    }
    .main {
      flex: 1;
      min-width: 0;
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
    }
    .message {
      white-space: pre-wrap;
      overflow-wrap: anywhere;
    }
    kelo-button {
      align-self: flex-end;
    }
  `;

  owner: KeloWindow | undefined;
  /** 0–100; below 0 there is no bar. */
  value = -1;
  message = '';
  icon: KeloIconSource = 'ico_info';
  windowTitle = 'Tile';
  size: KeloSize = { width: '6rem', height: '4rem' };
  minWidth = '';
  hide = false;
  btnText = '';
  btnCallback: ((event: Event) => void) | undefined;

  getIcon(): KeloIcon {
    return new KeloIcon(this.icon, '1.25rem');
  }

  getTitle(): string {
    return this.windowTitle;
  }

  getMinSize(): KeloSize | undefined {
    return this.minWidth ? { width: this.minWidth, height: '' } : undefined;
  }

  getMaxSize(): undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return this.size;
  }

  protected override render() {
    const message = this.message.trim();
    return html`<kelo-icon class="icon" .src=${this.icon} width="2rem" height="2rem"></kelo-icon>
      <div class="main">
        ${message ? html`<div class="message">${message}</div>` : nothing}
        ${this.value >= 0 ? html`<kelo-progress_bar .value=${this.value}></kelo-progress_bar>` : nothing}
        ${
          this.btnText
            ? html`<kelo-button class="cancel" @click=${(event: Event) => this.btnCallback?.(event)}
                >${this.btnText}</kelo-button
              >`
            : nothing
        }
      </div>`;
  }
}

defineElement('kelo-progress_panel', KeloProgressPanel);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-progress_panel': KeloProgressPanel;
  }
}
