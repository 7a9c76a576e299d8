import { css, html, LitElement } from 'lit';
import '../../kelo/button/KeloButton';
import { showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { capaSubidaQr } from '../../compartido/qr/QuorviaSubidaQr';
import { textoError } from '../../fichaje/textoError';
import {
  claseJustificante,
  descargaEsPdf,
  LADO_MAXIMO_IMAGEN,
  TAMANO_MAXIMO_JUSTIFICANTE,
  TEXTO_TAMANO_MAXIMO,
  TIPOS_JUSTIFICANTE,
} from '../archivoJustificante';
import type { JustificanteParteTiempo } from '../entidades/JustificanteParteTiempo';
import { ServicioTiempos } from '../ServicioTiempos';

const aviso = (texto: string, owner?: KeloWindow) =>
  getMessageBox().showWarning(translate('ATENCION'), texto, owner);

/**
 * The receipt of a stored entry in its detail: its name with "view" and "delete", or the button that
 * uploads one from a file or from a phone (a PDF as it is, an image through the image editor, reduced). An entry not
 * stored yet has no receipt.
 */
export class QuorviaJustificanteParte extends LitElement {
  static override properties = {
    idParteTiempo: { type: Number },
    justificante: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.5rem;
      color: var(--kelo-text);
    }
    .nombre {
      max-width: 20rem;
      overflow: hidden;
      text-overflow: ellipsis;
      white-space: nowrap;
      font-weight: 600;
    }
    input[type='file'] {
      display: none;
    }
  `;

  idParteTiempo = 0;
  owner: KeloWindow | undefined;
  justificante: JustificanteParteTiempo | undefined;
  /** Resolves once the receipt shown has been read. */
  leido: Promise<void> = Promise.resolve();

  protected override willUpdate(cambios: Map<string, unknown>): void {
    if (cambios.has('idParteTiempo')) this.leido = this.leer();
  }

  /** The entry's first receipt, read again. */
  async leer(): Promise<void> {
    if (this.idParteTiempo <= 0) {
      this.justificante = undefined;
      return;
    }
    const lista = await ServicioTiempos.getJustificantesParteTiempo(this.idParteTiempo, this.owner).catch(
      () => undefined,
    );
    this.justificante = lista?.[0];
  }

  private elegirArchivo(): void {
    this.renderRoot.querySelector<HTMLInputElement>('input[type="file"]')?.click();
  }

  private async alElegir(evento: Event): Promise<void> {
    const entrada = evento.target as HTMLInputElement;
    const archivo = entrada.files?.[0];
    entrada.value = '';
    if (archivo) await this.subir(archivo);
  }

  /** Awaits a file from a phone through the detail's QR layer, then sends it as a chosen one. */
  async subirDesdeMovil(): Promise<void> {
    let archivo: File | undefined;
    try {
      archivo = await capaSubidaQr(this).pedirArchivo(this.owner);
    } catch (error) {
      await aviso(`${translate('NO_SE_PUDO_SUBIR_EL_JUSTIFICANTE')}\n${textoError(error)}`, this.owner);
      return;
    }
    if (archivo) await this.subir(archivo);
  }

  /** Checks the file and sends it: a PDF as it is, an image through the editor; then reads the receipt again. */
  async subir(archivo: File): Promise<void> {
    const clase = claseJustificante(archivo);
    if ('rechazo' in clase) {
      const texto =
        clase.rechazo === 'TIPO'
          ? translate('TIENE_QUE_SER_IMAGEN_O_PDF')
          : translate(
              'NO_SE_PERMITE_SUBIR_ARCHIVOS_X_SUPERIORES_A_X',
              clase.de === 'PDF' ? 'PDF' : translate('IMAGEN'),
              TEXTO_TAMANO_MAXIMO,
            );
      await aviso(texto, this.owner);
      return;
    }
    try {
      if (clase.clase === 'pdf') {
        const ok = await ServicioTiempos.subirJustificanteParteTiempo(
          this.idParteTiempo,
          archivo,
          this.owner,
          true,
        );
        if (!ok) throw new Error(translate('ALGO_SALIO_MAL'));
      } else {
        const { KeloImageEditorPanel } = await import('../../kelo/image/KeloImageEditorPanel');
        const { KeloImageEditorMode } = await import('../../kelo/image/KeloImageTypes');
        await KeloImageEditorPanel.show(
          translate('JUSTIFICANTE'),
          KeloImageEditorMode.DISPLAY_EDIT_ENABLE,
          { url: ServicioTiempos.getUrlSubidaJustificanteParteTiempo(this.idParteTiempo) },
          undefined,
          archivo,
          archivo.name,
          { width: LADO_MAXIMO_IMAGEN, height: LADO_MAXIMO_IMAGEN, size: TAMANO_MAXIMO_JUSTIFICANTE },
          this.owner,
        );
      }
    } catch (error) {
      await aviso(`${translate('NO_SE_PUDO_SUBIR_EL_JUSTIFICANTE')}\n${textoError(error)}`, this.owner);
    }
    await this.leer();
  }

  /** Downloads the receipt and shows it: a PDF in the viewer, anything else in the image editor. */
  async ver(): Promise<void> {
    const j = this.justificante;
    if (!j) return;
    try {
      const { blob, nombre } = await ServicioTiempos.descargarJustificanteParteTiempo(
        j.idParteTiempo,
        j.idJustificante,
        this.owner,
        true,
      );
      const archivo = new File([blob], nombre || j.nombre, { type: blob.type });
      if (descargaEsPdf(archivo.name, archivo.type)) {
        const { KeloPdfViewer } = await import('../../kelo/pdf/KeloPdfViewer');
        await showDialogWindow(
          KeloPdfViewer.getWindow(translate('JUSTIFICANTE'), undefined, archivo, this.owner),
        );
      } else {
        const { KeloImageEditorPanel } = await import('../../kelo/image/KeloImageEditorPanel');
        const { KeloImageEditorMode } = await import('../../kelo/image/KeloImageTypes');
        await KeloImageEditorPanel.show(
          translate('JUSTIFICANTE'),
          KeloImageEditorMode.DISPLAY_ONLY,
          undefined,
          undefined,
          archivo,
          archivo.name,
          undefined,
          this.owner,
        );
      }
    } catch (error) {
      await aviso(`${translate('ALGO_SALIO_MAL')}\n${textoError(error)}`, this.owner);
    }
  }

  async eliminar(): Promise<void> {
    const j = this.justificante;
    if (!j) return;
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ELIMINAR_JUSTIFICANTE'),
      translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_EL_ARCHIVO_JUSTIFICANTE_'),
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    await ServicioTiempos.delJustificanteParteTiempo(j.idParteTiempo, j.idJustificante, this.owner).catch(
      () => undefined,
    );
    await this.leer();
  }

  protected override render() {
    const j = this.justificante;
    return html`<span>${translate('JUSTIFICANTE')}:</span> ${
        j
          ? html`<span class="nombre" title=${j.nombre}>${j.nombre}</span>
              <kelo-button class="ver" @click=${() => void this.ver()}>${translate('VER')}</kelo-button>
              <kelo-button class="eliminar" @click=${() => void this.eliminar()}
                >${translate('ELIMINAR')}</kelo-button
              >`
          : html`<kelo-button
                class="subir"
                ?disabled=${this.idParteTiempo <= 0}
                @click=${() => this.elegirArchivo()}
                >${translate('SUBIR')}</kelo-button
              >
              <kelo-button
                class="subirQR"
                ?disabled=${this.idParteTiempo <= 0}
                @click=${() => void this.subirDesdeMovil()}
                >${translate('SUBIR_USANDO_UN_CODIGO_QR')}</kelo-button
              >
              <input
                type="file"
                accept=${TIPOS_JUSTIFICANTE}
                @change=${(e: Event) => void this.alElegir(e)}
              />`
      }`;
  }
}

defineElement('quorvia-justificante_parte', QuorviaJustificanteParte);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-justificante_parte': QuorviaJustificanteParte;
  }
}
