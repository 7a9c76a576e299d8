import { html, type TemplateResult } from 'lit';
import { QuorviaOpcionesUsuario } from '../escritorio/QuorviaOpcionesUsuario';
import { defineElement } from '../../kelo/element/defineElement';

/**
 * The user options of a principal panel's stand-in: the common ones, the first day of the week and the
 * start-at-login switch, which the principal panels' options carry, so that they stay in reach while
 * those panels are not built.
 */
export class QuorviaOpcionesNoDisponible extends QuorviaOpcionesUsuario {
  protected override renderPreferenciasPanel(): TemplateResult {
    return html`${this.renderPrimerDiaSemana()}${this.renderArranqueConSesion()}`;
  }
}

defineElement('quorvia-opciones_no_disponible', QuorviaOpcionesNoDisponible);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-opciones_no_disponible': QuorviaOpcionesNoDisponible;
  }
}
