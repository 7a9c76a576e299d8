import { html, nothing, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import { translate } from '../../kelo/i18n/KeloI18n';

/** What the buttons between two lists do: put in all shown, the selected, take out the selected, all shown. */
export interface AccionesMover {
  asignarTodas(): unknown;
  asignar(): unknown;
  quitar(): unknown;
  quitarTodas(): unknown;
}

/** The column of buttons that move records between a list of members and one of those available. */
export function botonesMover(
  acciones: AccionesMover,
  bloqueado: boolean,
  extra: TemplateResult | typeof nothing = nothing,
): TemplateResult {
  const boton = (id: keyof AccionesMover, clave: string) =>
    html`<kelo-button id=${id} ?disabled=${bloqueado} @click=${() => void acciones[id]()}
      >${translate(clave)}</kelo-button
    >`;
  return html`<div class="mover">
    ${boton('asignarTodas', 'ASIGNAR_TODAS')} ${boton('asignar', 'ASIGNAR')} ${boton('quitar', 'QUITAR')}
    ${boton('quitarTodas', 'QUITAR_TODAS')} ${extra}
  </div>`;
}
