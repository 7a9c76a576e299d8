import { html, type TemplateResult } from 'lit';
import { live } from 'lit/directives/live.js';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { AccesoFichaje } from '../../fichaje/AccesoFichaje';
import { cambiarFichajeAutomatico, type CampoFichajeAutomatico } from '../../fichaje/opcionesFichaje';
import { textoError } from '../../fichaje/textoError';
import { QuorviaOpcionesUsuario } from './QuorviaOpcionesUsuario';

/**
 * The clock-in page of the user options: the first day of the week, the automatic clock-in switches (in
 * when the session starts, out when the desktop session ends) and the start-at-login switch.
 */
export class QuorviaOpcionesUsuarioFichaje extends QuorviaOpcionesUsuario {
  private async alCambiarAutomatico(campo: CampoFichajeAutomatico, valor: boolean): Promise<void> {
    try {
      await cambiarFichajeAutomatico(campo, valor);
    } catch (error) {
      await getMessageBox().showWarning(translate('ATENCION'), textoError(error), this.owner);
    } finally {
      this.requestUpdate();
    }
  }

  private interruptor(campo: CampoFichajeAutomatico, clave: string): TemplateResult {
    const personal = AccesoFichaje.personal();
    return html`<label class="kelo-switch-label ${campo}">
      <input
        class="kelo-switch"
        type="checkbox"
        role="switch"
        .checked=${live(personal?.[campo] === true)}
        ?disabled=${!personal}
        @change=${(e: Event) => void this.alCambiarAutomatico(campo, (e.target as HTMLInputElement).checked)}
      />
      <span>${translate(clave)}</span>
    </label>`;
  }

  protected override renderPreferenciasPanel(): TemplateResult {
    return html`${this.renderPrimerDiaSemana()}
      <span class="etiqueta">${translate('FICHAJE_AUTOMATICO')}</span>
      ${this.interruptor('fichajeConInicio', 'ENTRADA')} ${this.interruptor('fichajeCierreWindows', 'SALIR')}
      ${this.renderArranqueConSesion()}`;
  }
}

defineElement('quorvia-opciones_usuario_fichaje', QuorviaOpcionesUsuarioFichaje);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-opciones_usuario_fichaje': QuorviaOpcionesUsuarioFichaje;
  }
}
