import { css, html, LitElement } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { keloDialogStyles } from '../../kelo/dialog/keloDialogStyles';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_ubicacion } from '../../recursos/iconos/iconosAplicacion';

const MAXIMO = 50;
const TAMANO: KeloSize = { width: '30rem', height: '12.5rem' };

/** Asks the name of a new location: at most 50 characters, not blank. */
export class QuorviaPanelNuevaUbicacion extends LitElement implements KeloIGeneralPanel {
  static override properties = { nombre: { state: true } };

  static override styles = [
    keloDialogStyles,
    css`
      :host {
        color: var(--kelo-text);
      }
      .linea {
        display: flex;
        align-items: center;
        gap: 0.5rem;
      }
      kelo-input_text {
        flex: 1;
      }
      .restantes {
        color: var(--kelo-textSecondary);
        font-variant-numeric: tabular-nums;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  nombre = '';

  /** Resolves with the name typed, trimmed, or none when cancelled. */
  static async show(owner?: KeloWindow): Promise<string | undefined> {
    const panel = new QuorviaPanelNuevaUbicacion();
    const ventana = await showDialogWindow(createDialogWindow(panel, owner, false));
    return ventana.result === KeloMessageResult.OK ? panel.nombre.trim() : undefined;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_ubicacion, '1rem');
  }

  getTitle(): string {
    return translate('NUEVA_UBICACION');
  }

  getMinSize(): KeloSize {
    return TAMANO;
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return TAMANO;
  }

  private async aceptar(): Promise<void> {
    if (!this.nombre.trim()) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate('EL_CAMPO_X_ES_OBLIGATORIO', translate('NOMBRE')),
        this.owner,
      );
      return;
    }
    if (!this.owner) return;
    this.owner.result = KeloMessageResult.OK;
    this.owner.requestClose();
  }

  protected override render() {
    return html`<div>${translate('INDIQUE_UN_NOMBRE_PARA_LA_NUEVA_UBICACION')}</div>
      <div class="linea">
        <kelo-input_text
          id="nombre"
          maxlength=${MAXIMO}
          .value=${this.nombre}
          @input=${(e: Event) => (this.nombre = (e.currentTarget as KeloInputText).value.slice(0, MAXIMO))}
          @keydown=${(e: KeyboardEvent) => {
            if (e.key === 'Enter') void this.aceptar();
          }}
        ></kelo-input_text>
        <span class="restantes">(${MAXIMO - this.nombre.length})</span>
      </div>
      <div class="buttons">
        <kelo-button id="aceptar" class="confirm" @click=${() => void this.aceptar()}
          >${translate('ACEPTAR')}</kelo-button
        >
        <kelo-button class="cancel" @click=${() => this.owner?.requestClose()}
          >${translate('CANCELAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_nueva_ubicacion', QuorviaPanelNuevaUbicacion);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_nueva_ubicacion': QuorviaPanelNuevaUbicacion;
  }
}
