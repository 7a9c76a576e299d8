import { css, html, nothing, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import { translate } from '../../kelo/i18n/KeloI18n';

/** What the bar of an editing screen drives. */
export interface AccionesBarra {
  nuevo(): Promise<void>;
  eliminar(): Promise<boolean>;
  guardar(): Promise<boolean>;
  deshacer?(): void;
}

export const estilosBarraEdicion = css`
  .barra {
    display: flex;
    flex-wrap: wrap;
    gap: 0.375rem;
    align-items: center;
  }
`;

/**
 * New, delete, save and (when the screen has it) undo, then the screen's own buttons. Screens that only
 * change existing records leave out new and delete; read-only ones show only their own buttons.
 */
export function barraEdicion(
  acciones: AccionesBarra,
  { altaYBaja = true, escritura = true, extra = nothing as TemplateResult | typeof nothing } = {},
): TemplateResult {
  const deshacer = acciones.deshacer?.bind(acciones);
  return html`<div class="barra">
    ${
      escritura && altaYBaja
        ? html`<kelo-button id="btnNuevo" @click=${() => void acciones.nuevo()}
              >${translate('NUEVO')}</kelo-button
            >
            <kelo-button id="btnEliminar" @click=${() => void acciones.eliminar()}
              >${translate('ELIMINAR')}</kelo-button
            >`
        : nothing
    }
    ${
      escritura
        ? html`<kelo-button id="btnGuardar" class="confirm" @click=${() => void acciones.guardar()}
            >${translate('GUARDAR')}</kelo-button
          >`
        : nothing
    }
    ${
      escritura && deshacer
        ? html`<kelo-button id="btnDeshacer" @click=${() => deshacer()}
            >${translate('DESHACER')}</kelo-button
          >`
        : nothing
    }
    ${extra}
  </div>`;
}
