import { css, html, LitElement } from 'lit';
import { translate } from '../i18n/KeloI18n';
import { keloBaseStyles } from '../theme/keloBaseStyles';
import { defineElement } from '../element/defineElement';

/**
 * The screen shown over the whole page while the server cannot be reached: the diagnosis (its first line
 * as the heading), the promise to reconnect and a retry button. Fires "kelo-retry" when the button is pressed.
 */
export class KeloGatewayWait extends LitElement {
  static override properties = {
    diagnosis: { type: String },
    checking: { type: Boolean },
  };

  static override styles = [
    keloBaseStyles,
    css`
      dialog {
        position: fixed;
        inset: 0;
        width: 100vw;
        height: 100vh;
        max-width: none;
        max-height: none;
        margin: 0;
        border: none;
        padding: 1.5rem;
        display: flex;
        align-items: center;
        justify-content: center;
        background: var(--kelo-backgroundDesktop);
        color: var(--kelo-text);
        font-family: var(--kelo-font-family);
      }
      dialog::backdrop {
        background: var(--kelo-backgroundDesktop);
      }
      .content {
        max-width: 32rem;
        text-align: center;
      }
      h1 {
        font-size: 1.5rem;
        font-weight: 600;
        margin: 0 0 1rem;
      }
      p {
        margin: 0 0 0.75rem;
        color: var(--kelo-textSecondary);
        white-space: pre-line;
      }
      button {
        margin-top: 1rem;
        min-height: 2rem;
        padding: 0.375rem 1.25rem;
        font: inherit;
        color: var(--kelo-commitButtonText);
        background: var(--kelo-commitButtonBackground);
        border: 1px solid var(--kelo-commitButtonBorder);
        border-radius: var(--kelo-controlBorderRadius);
        cursor: pointer;
      }
      button:hover:not(:disabled) {
        background: var(--kelo-commitButtonBackgroundHover);
      }
      button:disabled {
        opacity: 0.6;
        cursor: default;
      }
    `,
  ];

  diagnosis = '';
  checking = false;

  protected override render() {
    const [heading, ...details] = this.diagnosis.split('\n');
    return html`<dialog @cancel=${(event: Event) => event.preventDefault()}>
      <div class="content" role="alert">
        <h1>${heading}</h1>
        ${details.map((line) => html`<p>${line}</p>`)}
        <p>${translate('IT_WILL_RECONNECT_AUTOMATICALLY_AS_SOON_AS_IT_IS_AVAILABLE_AGAIN')}</p>
        <button ?disabled=${this.checking} @click=${() => this.dispatchEvent(new CustomEvent('kelo-retry'))}>
          ${translate(this.checking ? 'CHECKING' : 'RETRY')}
        </button>
      </div>
    </dialog>`;
  }

  protected override firstUpdated(): void {
    // A modal dialog sits in the top layer, above every window, and keeps the page behind it inert.
    const dialog = this.renderRoot.querySelector('dialog');
    if (!dialog) return;
    try {
      dialog.showModal();
    } catch {
      dialog.setAttribute('open', '');
    }
  }
}

defineElement('kelo-gateway_wait', KeloGatewayWait);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-gateway_wait': KeloGatewayWait;
  }
}
