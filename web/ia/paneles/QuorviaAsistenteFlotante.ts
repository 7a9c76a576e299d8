import { css, html, LitElement } from 'lit';
import '../../kelo/chat/KeloChatWidget';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { CONTEXTO_ASISTENTE, textosAsistente } from './QuorviaPanelChatIa';
import './QuorviaPanelChatIa';

/**
 * The floating AI assistant of the desktop: a chat widget in a corner holding the assistant's chat panel,
 * its conversation at the widget's full width. It keeps its conversation while the desktop shows it.
 */
export class QuorviaAsistenteFlotante extends LitElement {
  static override styles = css`
    kelo-chat_widget {
      --kelo-chatWidget-panelWidth: 31.2rem;
      --kelo-chatWidget-panelHeight: 41.6rem;
    }
    quorvia-panel_chat_ia {
      --qv-chatFlowWidth: calc(100% - 2rem);
      --qv-chatFlowMaxWidth: none;
      height: 100%;
    }
  `;

  protected override render() {
    const { greeting, placeholder } = textosAsistente();
    return html`<kelo-chat_widget widget-title=${translate('TITULO_ASISTENTE_IA')}>
      <quorvia-panel_chat_ia
        .context=${CONTEXTO_ASISTENTE}
        .greeting=${greeting}
        .placeholder=${placeholder}
        .uploadPublished=${true}
      ></quorvia-panel_chat_ia>
    </kelo-chat_widget>`;
  }
}

defineElement('quorvia-asistente_flotante', QuorviaAsistenteFlotante);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-asistente_flotante': QuorviaAsistenteFlotante;
  }
}
