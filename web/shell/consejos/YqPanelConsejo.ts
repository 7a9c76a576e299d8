import { css, html, LitElement, nothing } from 'lit';
import { getPlatform } from '../../boot/plataforma';
import '../../kelo/button/KeloButton';
import type { KeloWizard, KeloWizardFinish } from '../../kelo/wizard/KeloWizard';
import '../../kelo/wizard/KeloWizard';
import '../../kelo/wizard/KeloWizardPage';
import type { PaginaConsejo, VinculoConsejo } from './Consejo';
import './YqPaginaConsejo';
import { defineElement } from '../../kelo/element/defineElement';

/**
 * The tips viewer: a veil over the whole page holding a wizard with one page per picture (a click on a
 * picture goes on to the next) and, when the tip has one, the button of its link. Confirming on the last
 * page dispatches "yq-enterado", any other end "yq-cerrar"; then the viewer removes itself.
 */
export class YqPanelConsejo extends LitElement {
  static override properties = {
    codigo: { type: String, reflect: true },
  };

  static override styles = css`
    :host {
      position: fixed;
      inset: 0;
      z-index: 8800;
      display: flex;
      flex-direction: column;
      gap: 0.75rem;
      box-sizing: border-box;
      padding: 1.5rem;
      /* the themes' veil is light, for dialogs: the page behind a tip is dimmed further, so that the
         white controls read on it */
      background:
        linear-gradient(rgba(15, 23, 42, 0.45), rgba(15, 23, 42, 0.45)),
        var(--kelo-overlayBackground, rgba(15, 23, 42, 0.72));
      backdrop-filter: blur(2px);
      color: #ffffff;
    }
    kelo-wizard {
      flex: 1;
      min-height: 0;
      --kelo-controlBorder: #ffffff;
      --kelo-selectedItemBorder: #ffffff;
      --kelo-controlBackground: transparent;
    }
    kelo-wizard_page {
      min-height: 0;
    }
    .vinculo {
      display: flex;
      justify-content: center;
    }
  `;

  codigo = '';
  paginas: PaginaConsejo[] = [];
  vinculo: VinculoConsejo | undefined;

  /** Shows the tip over the page; true when the user acknowledged it, false when they closed it. */
  static show(codigo: string, paginas: PaginaConsejo[], vinculo?: VinculoConsejo): Promise<boolean> {
    const visor = new YqPanelConsejo();
    visor.codigo = codigo;
    visor.paginas = paginas;
    visor.vinculo = vinculo;
    return new Promise((resolver) => {
      visor.addEventListener('yq-enterado', () => resolver(true), { once: true });
      visor.addEventListener('yq-cerrar', () => resolver(false), { once: true });
      document.body.append(visor);
    });
  }

  private get wizard(): KeloWizard | null {
    return this.renderRoot.querySelector('kelo-wizard');
  }

  private terminar(evento: CustomEvent<KeloWizardFinish>): void {
    evento.stopPropagation();
    const tipo = evento.detail.confirmed ? 'yq-enterado' : 'yq-cerrar';
    this.dispatchEvent(new CustomEvent(tipo, { detail: this.codigo, bubbles: true, composed: true }));
    this.remove();
  }

  private async abrirVinculo(): Promise<void> {
    if (!this.vinculo) return;
    try {
      await getPlatform().urlOpener.openUrl({ url: this.vinculo.url, target: 'external' });
    } catch (error) {
      console.warn('No se pudo abrir el enlace del consejo:', error);
    }
  }

  protected override render() {
    return html`<kelo-wizard @kelo-finish=${this.terminar}>
        ${this.paginas.map(
          (pagina, indice) =>
            html`<kelo-wizard_page name=${`${indice + 1} / ${this.paginas.length}`}>
              <yq-pagina_consejo
                .imagen=${pagina.imagen}
                @click=${() => this.wizard?.next()}
              ></yq-pagina_consejo>
            </kelo-wizard_page>`,
        )}
      </kelo-wizard>
      ${
        this.vinculo
          ? html`<div class="vinculo">
              <kelo-button class="confirm" @click=${() => this.abrirVinculo()}
                >${this.vinculo.texto}</kelo-button
              >
            </div>`
          : nothing
      }`;
  }
}

defineElement('yq-panel_consejo', YqPanelConsejo);

declare global {
  interface HTMLElementTagNameMap {
    'yq-panel_consejo': YqPanelConsejo;
  }
}
