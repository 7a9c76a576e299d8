import { css, html, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';

/** An editor that opens in a window to choose one of its records. */
export interface EditorSeleccionable {
  elegir(idInicial: number, owner?: KeloWindow): Promise<number | undefined>;
}

/** An editing panel that can be opened to choose one of its records. */
export interface PanelSeleccionable extends KeloIGeneralPanel {
  modoSeleccion: boolean;
  idSeleccionInicial: number | undefined;
  getSeleccion(): number;
}

/** The result a selection window closes with when its choice was accepted. */
export const SELECCION_ACEPTADA = KeloMessageResult.OK;

/** The panel in selection mode, in a dialog window over `owner`, starting on `idInicial` (0 or less: none). */
export function ventanaSeleccion(
  panel: PanelSeleccionable,
  idInicial: number,
  owner?: KeloWindow,
): KeloWindow {
  panel.modoSeleccion = true;
  if (idInicial > 0) panel.idSeleccionInicial = idInicial;
  return createDialogWindow(panel, owner, true);
}

/** Shows the selection window; resolves to the record accepted there, or nothing when it closed otherwise. */
export async function resultadoSeleccion(ventana: KeloWindow): Promise<number | undefined> {
  const panel = ventana.getPanel() as unknown as PanelSeleccionable;
  const cerrada = await showDialogWindow(ventana);
  return cerrada.result === SELECCION_ACEPTADA ? panel.getSeleccion() : undefined;
}

export const estilosBarraSeleccion = css`
  .aceptarSeleccion {
    display: flex;
    justify-content: flex-end;
    gap: 0.5rem;
  }
  .aceptarSeleccion kelo-button {
    min-width: 6rem;
  }
`;

/** Below an editor opened to choose: accept (with the editor's own text) and cancel. */
export function barraSeleccion(
  textoAceptar: string,
  aceptar: () => void,
  cancelar: () => void,
): TemplateResult {
  return html`<div class="aceptarSeleccion">
    <kelo-button id="btnAceptarSeleccion" class="confirm" @click=${aceptar}>${textoAceptar}</kelo-button>
    <kelo-button id="btnCancelarSeleccion" class="cancel" @click=${cancelar}
      >${translate('CANCELAR')}</kelo-button
    >
  </div>`;
}
