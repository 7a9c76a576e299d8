import { css, html, LitElement } from 'lit';
import '../../kelo/button/KeloButton';
import { translate } from '../../kelo/i18n/KeloI18n';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import * as iconosInicio from '../../recursos/iconos/iconosInicio';
import { defineElement } from '../../kelo/element/defineElement';

/**
 * The main toolbar with the button that slides the user options down, and those options: what a
 * principal panel's stand-in carries, and what the desktop shows alone for a user who has no principal
 * panel. It takes no box of its own: the options are placed over the element that holds it.
 */
export class QuorviaBarraConOpciones extends LitElement {
  // Reactive, so that values given before the element's code arrives are kept.
  static override properties = {
    panelActivo: {},
    owner: { attribute: false },
  };

  static override styles = css`
    :host {
      display: contents;
    }
    kelo-button svg {
      width: 1.25rem;
      height: 1.25rem;
    }
  `;

  /** The route code of the principal panel that holds the bar; empty on a desktop without one. */
  panelActivo = '';
  /** That panel's window; nothing on a desktop without a principal panel. */
  owner: KeloWindow | undefined;

  /** Slides the user options down, or up again when they are shown. */
  private alternarOpciones(): void {
    const opciones = this.renderRoot.querySelector('quorvia-opciones_no_disponible');
    if (!opciones) return;
    if (opciones.visible) opciones.ocultar();
    else void opciones.mostrar();
  }

  protected override render() {
    return html`<quorvia-botonera_principal .panelActivo=${this.panelActivo} .owner=${this.owner}>
        <kelo-button
          class="opciones"
          .tooltip=${translate('CONFIGURACION_INDIVIDUAL_DE_USUARIO')}
          @click=${() => this.alternarOpciones()}
          >${iconosInicio.icots_opciones}</kelo-button
        >
      </quorvia-botonera_principal>
      <quorvia-opciones_no_disponible .owner=${this.owner}></quorvia-opciones_no_disponible>`;
  }
}

defineElement('quorvia-barra_con_opciones', QuorviaBarraConOpciones);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-barra_con_opciones': QuorviaBarraConOpciones;
  }
}
