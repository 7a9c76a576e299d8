import { css, html, LitElement } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { keloDialogStyles } from '../../kelo/dialog/keloDialogStyles';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { keloMessageIcon } from '../../kelo/messagebox/keloMessageIcons';
import { KeloMessageType } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';

/** A question with several answers: the message above one button per option and "CANCELAR". */
export class YqPanelOpciones extends LitElement implements KeloIGeneralPanel {
  static override styles = [
    keloDialogStyles,
    css`
      .mensaje {
        flex: 1;
        min-height: 0;
        overflow: auto;
        white-space: pre-wrap;
        overflow-wrap: anywhere;
        line-height: 1.4;
        color: var(--kelo-text);
      }
      .buttons {
        flex-wrap: wrap;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  titulo = '';
  mensaje = '';
  opciones: string[] = [];

  /** Resolves the index of the option chosen, or -1 when cancelled or closed. */
  static async show(
    titulo: string,
    mensaje: string,
    opciones: readonly string[],
    owner?: KeloWindow,
  ): Promise<number> {
    const panel = Object.assign(new YqPanelOpciones(), { titulo, mensaje, opciones: [...opciones] });
    const ventana = await showDialogWindow(createDialogWindow(panel, owner, true));
    return typeof ventana.result === 'number' ? ventana.result : -1;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(keloMessageIcon(KeloMessageType.QUESTION), '1.25rem');
  }

  getTitle(): string {
    return this.titulo;
  }

  getMinSize(): KeloSize {
    return { width: '28rem', height: '14rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '36rem', height: '20rem' };
  }

  private elegir(indice: number): void {
    if (!this.owner) return;
    this.owner.result = indice;
    this.owner.requestClose();
  }

  protected override render() {
    return html`<div class="mensaje">${this.mensaje}</div>
      <div class="buttons">
        ${this.opciones.map(
          (opcion, indice) =>
            html`<kelo-button class=${indice === 0 ? 'confirm' : ''} @click=${() => this.elegir(indice)}
              >${opcion}</kelo-button
            >`,
        )}
        <kelo-button class="cancel" @click=${() => this.elegir(-1)}>${translate('CANCELAR')}</kelo-button>
      </div>`;
  }
}

defineElement('yq-panel_opciones', YqPanelOpciones);

declare global {
  interface HTMLElementTagNameMap {
    'yq-panel_opciones': YqPanelOpciones;
  }
}
