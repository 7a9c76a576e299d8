import { html, nothing, type TemplateResult } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { Modulo } from '../../server/acceso/Modulo';
import type { EstadoPreferencias } from '../../server/preferencias/EstadoPreferencias';
import { AbsLogicaSesion } from '../../server/sesion/AbsLogicaSesion';
import { QuorviaOpcionesUsuario } from './QuorviaOpcionesUsuario';

/**
 * The expense-notes page of the user options: whether cost centres are named with their client (for
 * users who also keep time sheets, where the same option applies) and the AI assistant.
 */
export class QuorviaOpcionesUsuarioGastos extends QuorviaOpcionesUsuario {
  protected override alCambiarPreferencias(_preferencias: EstadoPreferencias): void {
    this.requestUpdate();
  }

  protected override renderPreferenciasPanel(): TemplateResult {
    const conTiempos = AbsLogicaSesion.moduloActivadoUsuario(Modulo.PARTE_TIEMPOS);
    return html`${conTiempos ? this.renderMostrarCliente() : nothing} ${this.renderAsistenteIa()}`;
  }
}

defineElement('quorvia-opciones_usuario_gastos', QuorviaOpcionesUsuarioGastos);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-opciones_usuario_gastos': QuorviaOpcionesUsuarioGastos;
  }
}
