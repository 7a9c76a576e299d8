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

/** The frame of an editing screen: the bar above a body that holds its list or tree beside its form. */
export const estilosPanelEdicion = css`
  :host {
    display: flex;
    flex-direction: column;
    box-sizing: border-box;
    height: 100%;
    min-height: 0;
    padding: 0.5rem;
    gap: 0.5rem;
    color: var(--kelo-text);
  }
  :host([disabled]) {
    opacity: 0.5;
    pointer-events: none;
  }
  .barra {
    display: flex;
    flex-wrap: wrap;
    gap: 0.375rem;
    align-items: center;
  }
  .cuerpo {
    display: flex;
    flex: 1;
    min-height: 0;
    gap: 0.75rem;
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
