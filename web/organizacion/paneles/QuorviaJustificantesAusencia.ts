import { css, html, LitElement, nothing, type PropertyValues, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import { capaSubidaQr } from '../../compartido/qr/QuorviaSubidaQr';
import { showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { KeloTextBox } from '../../kelo/dialog/KeloTextBox';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloImageEditorMode } from '../../kelo/image/KeloImageTypes';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { textoError } from '../../server/login/textoError';
import { nuevoJustificanteAusencia, type JustificanteAusencia } from '../entidades/JustificanteAusencia';
import {
  AccionJustificanteAusencia,
  LIMITES_IMAGEN,
  MAXIMO_PDF,
  ServicioJustificantesAusencia,
  tipoDeJustificante,
} from '../ServicioJustificantesAusencia';
import { ServicioOrganizacion } from '../ServicioOrganizacion';

const MAXIMO_NOMBRE = 100;
const ACEPTADOS = '.jpg, .jpeg, .png, .pdf';
/** The kind and the size the refusal of a large PDF names. */
const LIMITE_PDF = ['PDF', '0.5 MB'];
const { SUBIR, BAJAR } = AccionJustificanteAusencia;

/**
 * The documents of an absence: each one viewed, renamed or deleted, and new ones uploaded from a file (a
 * PDF as it is, a photograph reduced by the image editor), chosen here or sent from a phone. Changes only in edit mode.
 */
export class QuorviaJustificantesAusencia extends LitElement {
  static override properties = {
    idAusencia: { type: Number },
    editando: { type: Boolean },
    justificantes: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.375rem;
    }
    .barra,
    .fila {
      display: flex;
      align-items: center;
      flex-wrap: wrap;
      gap: 0.375rem;
    }
    .nombre {
      flex: 1;
      min-width: 8rem;
      overflow-wrap: anywhere;
    }
    input[type='file'] {
      display: none;
    }
  `;

  idAusencia = 0;
  editando = false;
  owner: KeloWindow | undefined;
  /** Saves the absence's pending edits before a document goes up; false stops the upload. */
  antesDeSubir: () => Promise<boolean> = () => Promise.resolve(true);
  private justificantes: JustificanteAusencia[] = [];

  protected override willUpdate(cambios: PropertyValues): void {
    if (cambios.has('idAusencia')) void this.cargar();
  }

  async cargar(): Promise<void> {
    const id = this.idAusencia;
    if (!(id > 0)) {
      this.justificantes = [];
      return;
    }
    const lista = await ServicioOrganizacion.getJustificantesAusencia(id, this.owner).catch(() => undefined);
    if (id === this.idAusencia) this.justificantes = (lista ?? []).map((j) => nuevoJustificanteAusencia(j));
  }

  private async avisar(clave: string, detalle = '', ...valores: unknown[]): Promise<void> {
    const texto = translate(clave, ...valores);
    await getMessageBox().showWarning(
      translate('ATENCION'),
      detalle ? `${texto}\n${detalle}` : texto,
      this.owner,
    );
  }

  private async elegirArchivo(): Promise<void> {
    if (!(await this.antesDeSubir())) return;
    this.renderRoot.querySelector<HTMLInputElement>('#archivo')?.click();
  }

  /** Saves pending edits, awaits a file from a phone through the editor's QR layer and sends it as a chosen one. */
  async subirDesdeMovil(): Promise<void> {
    if (!(await this.antesDeSubir())) return;
    let archivo: File | undefined;
    try {
      archivo = await capaSubidaQr(this).pedirArchivo(this.owner);
    } catch (error) {
      await this.avisar('NO_SE_PUDO_SUBIR_EL_JUSTIFICANTE', textoError(error));
      return;
    }
    if (archivo) await this.subirArchivo(archivo);
  }

  /** A chosen file: a PDF of at most half a megabyte goes up as it is; an image opens in the image editor. */
  async subirArchivo(archivo: File): Promise<void> {
    const tipo = tipoDeJustificante(archivo);
    if (!tipo) {
      await this.avisar('NO_SE_HA_PODIDO_SUBIR_EL_ARCHIVO', archivo.name);
      return;
    }
    if (tipo === 'pdf') {
      if (archivo.size > MAXIMO_PDF) {
        await this.avisar('NO_SE_PERMITE_SUBIR_ARCHIVOS_X_SUPERIORES_A_X', '', ...LIMITE_PDF);
        return;
      }
      try {
        await ServicioJustificantesAusencia.subir(archivo, this.idAusencia);
      } catch (error) {
        await this.avisar('ALGO_SALIO_MAL', textoError(error));
      }
      await this.cargar();
      return;
    }
    const { KeloImageEditorPanel } = await import('../../kelo/image/KeloImageEditorPanel');
    const resultado = await KeloImageEditorPanel.show(
      translate('JUSTIFICANTES'),
      KeloImageEditorMode.DISPLAY_EDIT_ENABLE,
      ServicioJustificantesAusencia.destino(this.idAusencia, 0, SUBIR),
      undefined,
      archivo,
      archivo.name,
      LIMITES_IMAGEN,
      this.owner,
    );
    if (resultado === KeloMessageResult.OK) await this.cargar();
  }

  private async ver(j: JustificanteAusencia): Promise<void> {
    try {
      if (tipoDeJustificante({ name: j.nombre, type: '' }) === 'pdf') {
        const datos = await ServicioJustificantesAusencia.bajar(j.idAusencia, j.idJustificante);
        const { KeloPdfViewer } = await import('../../kelo/pdf/KeloPdfViewer');
        await showDialogWindow(
          KeloPdfViewer.getWindow(
            'justificante.pdf',
            new Uint8Array(await datos.arrayBuffer()),
            undefined,
            this.owner,
          ),
        );
        return;
      }
      const { KeloImageEditorPanel } = await import('../../kelo/image/KeloImageEditorPanel');
      const resultado = await KeloImageEditorPanel.show(
        j.nombre,
        this.editando ? KeloImageEditorMode.DISPLAY_EDIT_ENABLE : KeloImageEditorMode.DISPLAY_ONLY,
        ServicioJustificantesAusencia.destino(j.idAusencia, j.idJustificante, SUBIR),
        ServicioJustificantesAusencia.destino(j.idAusencia, j.idJustificante, BAJAR),
        undefined,
        j.nombre,
        LIMITES_IMAGEN,
        this.owner,
      );
      if (resultado === KeloMessageResult.OK) await this.cargar();
    } catch (error) {
      await this.avisar('ALGO_SALIO_MAL', textoError(error));
    }
  }

  private async renombrar(j: JustificanteAusencia): Promise<void> {
    const nombre = await KeloTextBox.show(
      translate('CAMBIO_DE_NOMBRE'),
      translate('INDIQUE_EL_NOMBRE_DEL_ARCHIVO_JUSTIFICANTE'),
      '',
      j.nombre,
      MAXIMO_NOMBRE,
      this.owner,
    );
    if (!nombre || nombre === j.nombre) return;
    await ServicioOrganizacion.setNombreJustificanteAusencia(j.idJustificante, nombre, this.owner);
    await this.cargar();
  }

  private async eliminar(j: JustificanteAusencia): Promise<void> {
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ELIMINAR_JUSTIFICANTE'),
      translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_EL_ARCHIVO_JUSTIFICANTE_'),
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    await ServicioOrganizacion.eliminarJustificanteAusencia(j.idJustificante, this.owner);
    await this.cargar();
  }

  protected override render(): TemplateResult {
    return html`<div class="barra">
        <strong>${translate('JUSTIFICANTES')}</strong>
        ${
          this.editando
            ? html`<kelo-button id="btnSubirJustificante" @click=${() => void this.elegirArchivo()}
                  >${translate('SUBIR_ARCHIVO')}...</kelo-button
                >
                <kelo-button id="btnSubirQR" @click=${() => void this.subirDesdeMovil()}
                  >${translate('SUBIR_USANDO_UN_CODIGO_QR')}</kelo-button
                >
                <input
                  id="archivo"
                  type="file"
                  accept=${ACEPTADOS}
                  @change=${(e: Event) => {
                    const entrada = e.currentTarget as HTMLInputElement;
                    const archivo = entrada.files?.[0];
                    entrada.value = '';
                    if (archivo) void this.subirArchivo(archivo);
                  }}
                />`
            : nothing
        }
      </div>
      ${this.justificantes.map(
        (j) =>
          html`<div class="fila">
            <span class="nombre">${j.nombre}</span>
            <kelo-button class="btnVer" @click=${() => void this.ver(j)}>${translate('VER')}</kelo-button>
            ${
              this.editando
                ? html`<kelo-button class="btnRenombrar" @click=${() => void this.renombrar(j)}
                      >${translate('CAMBIO_DE_NOMBRE')}</kelo-button
                    >
                    <kelo-button class="btnEliminar" @click=${() => void this.eliminar(j)}
                      >${translate('ELIMINAR')}</kelo-button
                    >`
                : nothing
            }
          </div>`,
      )}`;
  }
}

defineElement('quorvia-justificantes_ausencia', QuorviaJustificantesAusencia);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-justificantes_ausencia': QuorviaJustificantesAusencia;
  }
}
