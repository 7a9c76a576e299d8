import { css, html, LitElement } from 'lit';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { reset } from '../../kelo/icon/keloIconGlyphs';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { IconosApp } from '../../recursos/iconos/IconosApp';
import { ServicioIA } from '../ServicioIA';
import { textoDeError, type VarnokiaChatFlow } from './VarnokiaChatFlow';
import './VarnokiaChatFlow';

const TAMANIO: KeloSize = { width: '80rem', height: '40rem' };

/** The assistant of the company's data, as the toolbar and the floating chat offer it. */
export const CONTEXTO_ASISTENTE = 'QUORVIA_MCP';

/** The assistant's greeting and the input's hint. */
export const textosAsistente = () => ({
  greeting: translate('HOLA_ESTA_ES_LA_IA_DE_QUORVIA'),
  placeholder: translate('COMO_PUEDO_AYUDARTE_HOY'),
});

/**
 * The AI assistant's chat in a desktop panel: the conversation with the contexts the server offers for
 * chatting (or the panel's own options), a button to start over, and the disclaimer under it.
 */
export class QuorviaPanelChatIa extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    context: { type: String },
    greeting: { type: String },
    placeholder: { type: String },
    uploadPublished: { type: Boolean, attribute: 'upload-published' },
    contextos: { state: true },
  };

  static override styles = css`
    :host {
      position: relative;
      display: flex;
      flex-direction: column;
      box-sizing: border-box;
      height: 100%;
      min-height: 0;
      color: var(--kelo-text);
    }
    varnokia-chat_flow {
      flex: 1;
      min-height: 0;
    }
    .reiniciar {
      position: absolute;
      top: 0.375rem;
      left: 0.375rem;
      z-index: 1;
      display: inline-flex;
      align-items: center;
      justify-content: center;
      width: 2rem;
      height: 2rem;
      border: 1px solid var(--kelo-controlBorder, #ccc);
      border-radius: 0.375rem;
      background: var(--kelo-controlBackground, transparent);
      color: inherit;
      cursor: pointer;
    }
    .reiniciar svg {
      width: 1.1rem;
      height: 1.1rem;
    }
    .aviso {
      padding: 0 0.5rem 0.375rem;
      text-align: center;
      font-size: 0.8rem;
      color: var(--kelo-textSecondary, inherit);
    }
  `;

  owner: KeloWindow | undefined;
  readonly isUnique = true;
  context = '';
  greeting = '';
  placeholder = '';
  uploadPublished = false;
  /** The server's chat contexts, once read (with `uploadPublished`). */
  protected contextos: { codigo: string; nombre: string }[] | undefined;

  /** The chat window: the one open, or a new one owned by `owner`. */
  static getWindow(
    greeting?: string,
    placeholder?: string,
    context?: string,
    owner?: KeloWindow,
  ): KeloWindow {
    const abierta = KeloCurrentDesktop.current?.openedWindows.find(
      (v) => v.getPanel() instanceof QuorviaPanelChatIa,
    );
    if (abierta) return abierta;
    const panel = new QuorviaPanelChatIa();
    if (greeting !== undefined) panel.greeting = greeting;
    if (placeholder !== undefined) panel.placeholder = placeholder;
    if (context !== undefined) panel.context = context;
    panel.uploadPublished = true;
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    return ventana;
  }

  /** The assistant's chat window, owned by the principal screen's window. */
  static ventanaAsistente(owner?: KeloWindow): KeloWindow {
    const { greeting, placeholder } = textosAsistente();
    return QuorviaPanelChatIa.getWindow(greeting, placeholder, CONTEXTO_ASISTENTE, owner);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosApp.icots_quorvia, '1rem');
  }

  getTitle(): string {
    return translate('TITULO_CHAT_IA');
  }

  getDefaultSize(): KeloSize {
    return TAMANIO;
  }

  getMinSize(): KeloSize {
    return TAMANIO;
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getEstadoRuta(): string {
    return '';
  }

  setEstadoRuta(): void {}

  get conversacion(): VarnokiaChatFlow | null {
    return this.renderRoot.querySelector('varnokia-chat_flow');
  }

  protected override firstUpdated(): void {
    if (this.uploadPublished) void this.cargarContextos();
  }

  /** The contexts offered: those the server has that are not for reading documents. */
  private async cargarContextos(): Promise<void> {
    try {
      const contextos = await ServicioIA.getContextos();
      this.contextos = contextos.filter((c) => !c.ocr).map((c) => ({ codigo: c.codigo, nombre: c.nombre }));
      await this.updateComplete;
      this.conversacion?.loadContextFromHtml();
    } catch (error) {
      this.conversacion?.addError(textoDeError(error));
    }
  }

  protected override render() {
    return html`<button
        class="reiniciar"
        title=${translate('EMPEZAR_DE_NUEVO')}
        aria-label=${translate('EMPEZAR_DE_NUEVO')}
        @click=${() => void this.conversacion?.inicializar()}
      >
        ${reset}
      </button>
      <varnokia-chat_flow
        .greeting=${this.greeting}
        .placeholder=${this.placeholder}
        .defaultContext=${this.context}
      >
        ${this.opcionesOfrecidas().map(
          (c) =>
            html`<varnokia-context_option context=${c.codigo} name=${c.nombre}></varnokia-context_option>`,
        )}
      </varnokia-chat_flow>
      <div class="aviso">
        ${translate('VARNOK_IA_PUEDE_COMETER_ERRORES')} ${translate('UN_SERVICIO_DE_VARNOK')}
      </div>`;
  }

  /** The server's contexts, or without `uploadPublished` the options written as the panel's children. */
  private opcionesOfrecidas(): { codigo: string; nombre: string }[] {
    if (this.uploadPublished) return this.contextos ?? [];
    return [...this.querySelectorAll('varnokia-context_option')].map((o) => ({
      codigo: o.getAttribute('context') ?? '',
      nombre: o.getAttribute('name') ?? '',
    }));
  }
}

defineElement('quorvia-panel_chat_ia', QuorviaPanelChatIa);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_chat_ia': QuorviaPanelChatIa;
  }
}
