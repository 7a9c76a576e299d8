import type { TemplateResult } from 'lit';
import { QuorviaOpcionesUsuario } from '../escritorio/QuorviaOpcionesUsuario';

/**
 * The user options of a principal panel's stand-in: the common ones and the start-at-login switch, which
 * every principal panel's options carry, so that it stays in reach while those panels are not built.
 */
export class QuorviaOpcionesNoDisponible extends QuorviaOpcionesUsuario {
  protected override renderPreferenciasPanel(): TemplateResult {
    return this.renderArranqueConSesion();
  }
}

if (typeof customElements !== 'undefined' && !customElements.get('quorvia-opciones_no_disponible')) {
  customElements.define('quorvia-opciones_no_disponible', QuorviaOpcionesNoDisponible);
}
