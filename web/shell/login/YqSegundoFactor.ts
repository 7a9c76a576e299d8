import { css, html, nothing } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloFixedSizePanel } from '../../kelo/desktop/KeloFixedSizePanel';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import * as iconosInicio from '../../recursos/iconos/iconosInicio';
import { PoliticaSegundoFactor } from '../../server/acceso/PoliticaSegundoFactor';
import type { AbsServicioCore } from '../../server/core/AbsServicioCore';
import { servicioCoreRegistry } from '../../server/registros/registros';
import { estilosCampos } from './estilosCampos';
import { SegundoFactorUtil, type AltaSegundoFactor } from '../../server/login/SegundoFactorUtil';
import { textoError } from '../../server/login/textoError';
import { mostrarHastaCerrar, ventanaDialogo } from './ventanaDialogo';
import { defineElement } from '../../kelo/element/defineElement';

export const VistaSegundoFactor = {
  CARGANDO: 'CARGANDO',
  INACTIVO: 'INACTIVO',
  ALTA: 'ALTA',
  CODIGOS: 'CODIGOS',
  ACTIVO: 'ACTIVO',
} as const;
export type VistaSegundoFactor = (typeof VistaSegundoFactor)[keyof typeof VistaSegundoFactor];

/** The user's second factor as the server reports it. */
export interface EstadoSegundoFactor {
  activo: boolean;
  politica: PoliticaSegundoFactor;
  /** Unused recovery codes. */
  codigosRecuperacion: number;
  /** The company obliges the user and the user has not enrolled. */
  altaPendiente: boolean;
}

type ServicioSegundoFactor = typeof AbsServicioCore;

/** A step text's leading "1." or "2.", shown as a numbered badge, and the rest of the text. */
function paso(clave: string): [string, string] {
  const texto = translate(clave);
  const partes = /^\s*(\d+)\.\s*([\s\S]*)$/.exec(texto);
  return partes ? [partes[1], partes[2]] : ['', texto];
}

async function copiar(texto: string, owner?: KeloWindow): Promise<void> {
  try {
    await navigator.clipboard.writeText(texto);
  } catch {
    await getMessageBox().showWarning(translate('ATENCION'), translate('NO_SE_PUDO_COPIAR'), owner);
  }
}

/**
 * Enrols and manages the user's second factor (an authenticator app's codes): enrolment with the QR
 * code (an image, never markup) and its confirmation, the recovery codes (copied or saved to a file),
 * new codes and deactivation, both with the password. Field errors are shown beside the box.
 */
export class YqSegundoFactor extends KeloFixedSizePanel implements KeloIGeneralPanel {
  static override properties = {
    vista: { state: true },
    estado: { state: true },
    alta: { state: true },
    codigos: { state: true },
    error: { state: true },
  };

  static override styles = [
    estilosCampos,
    css`
      :host {
        display: flex;
        flex-direction: column;
        gap: 0.875rem;
        height: 100%;
        box-sizing: border-box;
        padding: 0.75rem 1rem;
        overflow: auto;
      }
      h3,
      p {
        margin: 0;
        line-height: 1.4;
      }
      .aviso {
        color: var(--quorvia-brand, #dd5757);
      }
      .alta {
        display: flex;
        gap: 1.25rem;
        align-items: flex-start;
      }
      .qr {
        flex: none;
        width: 11rem;
        height: 11rem;
        image-rendering: pixelated;
        background: #fff;
      }
      .pasos {
        display: flex;
        flex-direction: column;
        gap: 1rem;
        min-width: 0;
      }
      .paso {
        display: flex;
        gap: 0.625rem;
      }
      .numero {
        flex: none;
        display: inline-flex;
        align-items: center;
        justify-content: center;
        width: 1.5rem;
        height: 1.5rem;
        border-radius: 50%;
        background: var(--quorvia-info, #00b1ff);
        color: #fff;
        font-weight: 600;
      }
      .secreto {
        display: flex;
        align-items: center;
        gap: 0.5rem;
        margin-top: 0.375rem;
        font-family: ui-monospace, monospace;
        font-size: 1.05em;
        user-select: all;
      }
      .campo {
        margin-top: 0.375rem;
        max-width: 12rem;
      }
      ol {
        margin: 0;
        columns: 2;
        font-family: ui-monospace, monospace;
        user-select: text;
      }
      .botones {
        display: flex;
        justify-content: flex-end;
        gap: 0.5rem;
        margin-top: auto;
      }
      .botones kelo-button {
        min-width: 6rem;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  vista: VistaSegundoFactor = VistaSegundoFactor.CARGANDO;
  estado: EstadoSegundoFactor | undefined;
  alta: AltaSegundoFactor | undefined;
  codigos: string[] = [];
  private error = '';
  private ocupado = false;

  constructor(private readonly servicio: ServicioSegundoFactor = servicioCoreRegistry.get()) {
    super();
  }

  /** Opens the panel; true when it closed after an enrolment was confirmed or the factor was turned off. */
  static async show(owner?: KeloWindow, servicio?: ServicioSegundoFactor): Promise<boolean> {
    const resultado = await mostrarHastaCerrar(ventanaDialogo(new YqSegundoFactor(servicio), owner));
    return resultado === KeloMessageResult.OK;
  }

  /**
   * The start's check for a company that obliges the factor: false only when the user had to enrol and
   * closed the panel without doing it. Any failure answers true, so it never stops the start.
   */
  static async exigirSiEsObligatoria(
    owner?: KeloWindow,
    servicio: ServicioSegundoFactor = servicioCoreRegistry.get(),
  ): Promise<boolean> {
    try {
      const estado = await servicio.getEstadoSegundoFactor<EstadoSegundoFactor>(undefined, true);
      if (!estado?.altaPendiente) return true;
      await getMessageBox().showInfo(
        translate('VERIFICACION_EN_DOS_PASOS'),
        translate('INFO_SEGUNDO_FACTOR_ALTA_OBLIGATORIA'),
        owner,
      );
      await YqSegundoFactor.show(owner, servicio);
      const despues = await servicio.getEstadoSegundoFactor<EstadoSegundoFactor>(undefined, true);
      return !despues?.altaPendiente;
    } catch {
      return true;
    }
  }

  /** An administrator resets a person's second factor; answers whether it was done. */
  static async restablecerDeUsuario(
    idPersonal: number,
    owner?: KeloWindow,
    servicio: ServicioSegundoFactor = servicioCoreRegistry.get(),
  ): Promise<boolean> {
    const titulo = translate('VERIFICACION_EN_DOS_PASOS');
    const caja = getMessageBox();
    if (
      (await caja.showQuestionYesNo(titulo, translate('INFO_SEGUNDO_FACTOR_RESTABLECER'), owner)) !==
      KeloMessageResult.YES
    )
      return false;
    if (!(await servicio.restablecerSegundoFactor(idPersonal, owner))) return false;
    await caja.showInfo(titulo, translate('VERIFICACION_EN_DOS_PASOS_RESTABLECIDA'), owner);
    return true;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(iconosInicio.icots_segundoFactor, '1.25rem');
  }

  getTitle(): string {
    return translate('VERIFICACION_EN_DOS_PASOS');
  }

  getDefaultSize(): KeloSize {
    return { width: '46rem', height: '31rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    if (this.vista === VistaSegundoFactor.CARGANDO) void this.cargar();
  }

  /** Reads the state; without one there is nothing to show and the window closes. */
  async cargar(): Promise<void> {
    this.vista = VistaSegundoFactor.CARGANDO;
    const estado = await this.servicio.getEstadoSegundoFactor<EstadoSegundoFactor>(this.owner);
    if (!estado) {
      this.cerrar();
      return;
    }
    this.estado = estado;
    this.irA(estado.activo ? VistaSegundoFactor.ACTIVO : VistaSegundoFactor.INACTIVO);
  }

  async activar(): Promise<void> {
    const alta = await this.servicio.iniciarAltaSegundoFactor(this.owner);
    if (!alta) return;
    this.alta = alta;
    await this.irA(VistaSegundoFactor.ALTA, 'codigo');
  }

  /** Confirms the enrolment with the app's first code; one check at a time. */
  async confirmar(): Promise<void> {
    if (this.ocupado) return;
    const caja = this.caja('codigo');
    const codigo = (caja?.value ?? '').replace(/\s+/g, '');
    if (!codigo)
      return this.mostrarError(translate('ES_NECESARIO_INDICAR_EL_CODIGO_DE_VERIFICACION'), 'codigo');
    await this.enCurso(async () => {
      const codigos = await this.servicio.confirmarAltaSegundoFactor(codigo, this.owner, true);
      if (!codigos) throw new Error(translate('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION'));
      if (this.owner) this.owner.result = KeloMessageResult.OK;
      this.codigos = codigos;
      await this.irA(VistaSegundoFactor.CODIGOS);
    }, 'codigo');
  }

  async generarCodigos(): Promise<void> {
    const clave = this.claveIndicada();
    if (!clave) return;
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('CODIGOS_DE_RECUPERACION'),
      translate('INFO_SEGUNDO_FACTOR_CODIGOS_ANTERIORES'),
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    await this.enCurso(async () => {
      const codigos = await this.servicio.regenerarCodigosRecuperacion(clave, this.owner, true);
      if (!codigos) throw new Error(translate('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION'));
      this.codigos = codigos;
      await this.irA(VistaSegundoFactor.CODIGOS);
    }, 'clave');
  }

  async desactivar(): Promise<void> {
    const clave = this.claveIndicada();
    if (!clave) return;
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('VERIFICACION_EN_DOS_PASOS'),
      translate('_DESACTIVAR_LA_VERIFICACION_EN_DOS_PASOS_'),
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    await this.enCurso(async () => {
      if (!(await this.servicio.desactivarSegundoFactor(clave, this.owner, true)))
        throw new Error(translate('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION'));
      if (this.owner) this.owner.result = KeloMessageResult.OK;
      await this.cargar();
    }, 'clave');
  }

  /** The password of the box, or nothing with the error beside it. */
  private claveIndicada(): string | undefined {
    const caja = this.caja('clave');
    const clave = caja?.value ?? '';
    if (!clave) {
      void this.mostrarError(translate('INDIQUE_LA_CLAVE_ACTUAL'), 'clave');
      return undefined;
    }
    return clave;
  }

  /** Runs a server action; its failure is shown beside the box, which is emptied and focused. */
  private async enCurso(accion: () => Promise<void>, campo: 'codigo' | 'clave'): Promise<void> {
    this.ocupado = true;
    this.error = '';
    try {
      await accion();
    } catch (error) {
      const caja = this.caja(campo);
      if (caja) caja.value = '';
      await this.mostrarError(textoError(error), campo);
    } finally {
      this.ocupado = false;
    }
  }

  private async irA(vista: VistaSegundoFactor, foco?: 'codigo' | 'clave'): Promise<void> {
    this.vista = vista;
    this.error = '';
    await this.updateComplete;
    if (foco) this.caja(foco)?.focus();
  }

  private async mostrarError(texto: string, campo: 'codigo' | 'clave'): Promise<void> {
    this.error = texto;
    await this.updateComplete;
    this.caja(campo)?.focus();
  }

  private caja(campo: 'codigo' | 'clave'): HTMLInputElement | null {
    return this.renderRoot.querySelector<HTMLInputElement>(`#${campo}`);
  }

  private cerrar(): void {
    this.owner?.requestClose();
  }

  // ---- rendering ----

  protected override render() {
    switch (this.vista) {
      case VistaSegundoFactor.INACTIVO:
        return this.renderInactivo();
      case VistaSegundoFactor.ALTA:
        return this.renderAlta();
      case VistaSegundoFactor.CODIGOS:
        return this.renderCodigos();
      case VistaSegundoFactor.ACTIVO:
        return this.renderActivo();
      default:
        return nothing;
    }
  }

  private boton(id: string, texto: string, accion: () => unknown, clase = '') {
    return html`<kelo-button id=${id} class=${clase} @click=${accion}>${translate(texto)}</kelo-button>`;
  }

  private botonCerrar() {
    return this.boton('cerrar', 'CERRAR', () => this.cerrar(), 'cancel');
  }

  private notaObligatoria() {
    return this.estado?.politica === PoliticaSegundoFactor.OBLIGATORIO
      ? html`<p class="aviso">${translate('INFO_SEGUNDO_FACTOR_OBLIGATORIO')}</p>`
      : nothing;
  }

  private renderCaja(campo: 'codigo' | 'clave', alPulsarEnter: () => unknown) {
    const error = !!this.error;
    return html`<div class="campo">
      <input
        id=${campo}
        type=${campo === 'clave' ? 'password' : 'text'}
        autocomplete=${campo === 'clave' ? 'current-password' : 'one-time-code'}
        maxlength=${campo === 'codigo' ? 7 : nothing}
        spellcheck="false"
        aria-invalid=${error}
        aria-describedby=${error ? 'error' : nothing}
        @input=${(e: Event) => {
          this.error = '';
          const texto = (e.target as HTMLInputElement).value;
          if (campo === 'codigo' && !this.ocupado && SegundoFactorUtil.codigoValido(texto))
            void this.confirmar();
        }}
        @keydown=${(e: KeyboardEvent) => {
          if (e.key !== 'Enter' || e.isComposing) return;
          e.preventDefault();
          void alPulsarEnter();
        }}
      />
      ${error ? html`<div class="error" id="error" role="alert">${this.error}</div>` : nothing}
    </div>`;
  }

  private renderInactivo() {
    if (this.estado?.politica === PoliticaSegundoFactor.DESACTIVADO) {
      return html`<p>${translate('INFO_SEGUNDO_FACTOR_DESACTIVADO_EN_LA_EMPRESA')}</p>
        <div class="botones">${this.botonCerrar()}</div>`;
    }
    return html`<h3>${translate('LA_VERIFICACION_EN_DOS_PASOS_NO_ESTA_ACTIVADA')}</h3>
      <p>${translate('INFO_SEGUNDO_FACTOR')}</p>
      ${this.notaObligatoria()}
      <div class="botones">
        ${this.boton('activar', 'ACTIVAR', () => this.activar(), 'confirm')} ${this.botonCerrar()}
      </div>`;
  }

  private renderAlta() {
    const alta = this.alta;
    if (!alta) return nothing;
    const [n1, texto1] = paso('INFO_SEGUNDO_FACTOR_ALTA_PASO_1');
    const [n2, texto2] = paso('INFO_SEGUNDO_FACTOR_ALTA_PASO_2');
    const secreto = alta.secreto.replace(/\s+/g, '');
    return html`<div class="alta">
        ${alta.qr ? html`<img class="qr" src=${SegundoFactorUtil.qrComoImagen(alta)} alt="" draggable="false" />` : nothing}
        <div class="pasos">
          <div class="paso">
            ${n1 ? html`<span class="numero">${n1}</span>` : nothing}
            <div>
              <p>${texto1}</p>
              <div class="secreto">
                <span id="secreto">${SegundoFactorUtil.secretoEnGrupos(secreto)}</span>
                ${this.boton('copiarSecreto', 'COPIAR', () => copiar(secreto, this.owner), 'compact')}
              </div>
            </div>
          </div>
          <div class="paso">
            ${n2 ? html`<span class="numero">${n2}</span>` : nothing}
            <div>
              <p>${texto2}</p>
              ${this.renderCaja('codigo', () => this.confirmar())}
            </div>
          </div>
        </div>
      </div>
      <div class="botones">
        ${this.boton('confirmar', 'CONFIRMAR', () => this.confirmar(), 'confirm')}
        ${this.boton('cancelar', 'CANCEL', () => this.cerrar(), 'cancel')}
      </div>`;
  }

  private renderCodigos() {
    return html`<h3>${translate('LA_VERIFICACION_EN_DOS_PASOS_ESTA_ACTIVADA')}</h3>
      <p class="aviso">${translate('INFO_SEGUNDO_FACTOR_CODIGOS_DE_RECUPERACION')}</p>
      <h3>${translate('CODIGOS_DE_RECUPERACION')}</h3>
      <ol id="codigos">
        ${this.codigos.map((codigo) => html`<li>${codigo}</li>`)}
      </ol>
      <div class="botones">
        ${this.boton('copiar', 'COPIAR', () => copiar(this.codigos.join('\n'), this.owner))}
        ${this.boton('descargar', 'DESCARGAR', () => this.descargar())} ${this.botonCerrar()}
      </div>`;
  }

  private async descargar(): Promise<void> {
    try {
      await SegundoFactorUtil.descargarCodigos(this.codigos);
    } catch (error) {
      await getMessageBox().showWarning(translate('ATENCION'), textoError(error), this.owner);
    }
  }

  private renderActivo() {
    const obligatoria = this.estado?.politica === PoliticaSegundoFactor.OBLIGATORIO;
    return html`<h3>${translate('LA_VERIFICACION_EN_DOS_PASOS_ESTA_ACTIVADA')}</h3>
      ${this.notaObligatoria()}
      <p>
        ${translate('CODIGOS_DE_RECUPERACION_SIN_USAR')}:
        <strong id="sinUsar">${this.estado?.codigosRecuperacion ?? 0}</strong>
      </p>
      <p>${translate('INFO_SEGUNDO_FACTOR_INDIQUE_SU_CLAVE')}</p>
      ${this.renderCaja('clave', () => this.generarCodigos())}
      <div class="botones">
        ${this.boton('generar', 'GENERAR_CODIGOS_NUEVOS', () => this.generarCodigos())}
        ${obligatoria ? nothing : this.boton('desactivar', 'DESACTIVAR', () => this.desactivar())}
        ${this.botonCerrar()}
      </div>`;
  }
}

defineElement('yq-segundo_factor', YqSegundoFactor);

declare global {
  interface HTMLElementTagNameMap {
    'yq-segundo_factor': YqSegundoFactor;
  }
}
