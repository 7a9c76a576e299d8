import { html, type TemplateResult } from 'lit';
import { QuorviaOpcionesUsuario } from '../escritorio/QuorviaOpcionesUsuario';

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

if (typeof customElements !== 'undefined' && !customElements.get('quorvia-opciones_no_disponible')) {
  customElements.define('quorvia-opciones_no_disponible', QuorviaOpcionesNoDisponible);
}
