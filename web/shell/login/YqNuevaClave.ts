import { css, html, nothing } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { translate, translateSentence } from '../../kelo/i18n/KeloI18n';
import { KeloFixedSizePanel } from '../../kelo/desktop/KeloFixedSizePanel';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import * as iconosInicio from '../../recursos/iconos/iconosInicio';
import type { AbsServicioCore } from '../../server/core/AbsServicioCore';
import { servicioCoreRegistry } from '../../server/registros/registros';
import { estilosCampos } from './estilosCampos';
import { textoError } from '../../server/login/textoError';
import { mostrarHastaCerrar, ventanaDialogo } from './ventanaDialogo';
import { defineElement } from '../../kelo/element/defineElement';

/** A caller's own way of saving the new password; true when it was saved. */
export type GuardarClave = (claveActual: string, claveNueva: string) => Promise<boolean>;

type Campo = 'actual' | 'nueva' | 'repetida';

const ETIQUETAS: Record<Campo, string> = {
  actual: 'INDIQUE_LA_CLAVE_ACTUAL',
  nueva: 'INDIQUE_UNA_CLAVE_NUEVA_PARA_EL_USUARIO',
  repetida: 'REPITA_LA_CLAVE',
};

/**
 * Changes a password: the user's own (with the current one) or, for an administrator, another person's.
 * The boxes are checked in order, each error beside its box; the strength rule is the server's alone.
 */
export class YqNuevaClave extends KeloFixedSizePanel implements KeloIGeneralPanel {
  static override properties = {
    errores: { state: true },
  };

  static override styles = [
    estilosCampos,
    css`
      :host {
        display: flex;
        flex-direction: column;
        gap: 0.75rem;
        height: 100%;
        box-sizing: border-box;
        padding: 0.75rem 1rem;
      }
      label {
        color: var(--kelo-groupBoxText, #374151);
      }
      .requisitos {
        margin: 0;
        color: var(--kelo-textSecondary, #6b7280);
        line-height: 1.4;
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
  private errores: Partial<Record<Campo, string>> = {};
  private guardando = false;

  constructor(
    readonly idPersonal: number,
    readonly pedirClaveActual = true,
    private readonly alGuardar?: GuardarClave,
    private readonly servicio: typeof AbsServicioCore = servicioCoreRegistry.get(),
  ) {
    super();
  }

  static getWindow(
    idPersonal: number,
    pedirClaveActual = true,
    owner?: KeloWindow,
    alGuardar?: GuardarClave,
  ): KeloWindow {
    return ventanaDialogo(new YqNuevaClave(idPersonal, pedirClaveActual, alGuardar), owner);
  }

  /** Resolves with the window's result: OK once the password was changed. */
  static show(
    idPersonal: number,
    pedirClaveActual = true,
    owner?: KeloWindow,
    alGuardar?: GuardarClave,
  ): Promise<unknown> {
    return mostrarHastaCerrar(YqNuevaClave.getWindow(idPersonal, pedirClaveActual, owner, alGuardar));
  }

  /** An administrator sets another person's password, without the current one. */
  static async reestablecerClaveUsuario(idPersonal: number, owner?: KeloWindow): Promise<boolean> {
    return (await YqNuevaClave.show(idPersonal, false, owner)) === KeloMessageResult.OK;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(iconosInicio.icots_clave, '1.25rem');
  }

  getTitle(): string {
    return translate('CAMBIO_DE_CLAVE');
  }

  getDefaultSize(): KeloSize {
    return { width: '45rem', height: this.pedirClaveActual ? '29rem' : '23rem' };
  }

  protected override firstUpdated(): void {
    this.caja(this.campos()[0])?.focus();
  }

  private campos(): Campo[] {
    return this.pedirClaveActual ? ['actual', 'nueva', 'repetida'] : ['nueva', 'repetida'];
  }

  private caja(campo: Campo): HTMLInputElement | null {
    return this.renderRoot.querySelector<HTMLInputElement>(`#${campo}`);
  }

  async guardar(): Promise<void> {
    if (this.guardando) return;
    const valores = Object.fromEntries(this.campos().map((c) => [c, this.caja(c)?.value ?? ''])) as Record<
      Campo,
      string
    >;
    const vacio = this.campos().find((campo) => !valores[campo]);
    if (vacio) return this.mostrarError(vacio, translate(ETIQUETAS[vacio]));
    if (valores.nueva !== valores.repetida)
      return this.mostrarError('repetida', translate('LAS_CLAVES_NO_COINCIDEN'));
    this.guardando = true;
    const caja = getMessageBox();
    try {
      if (await this.enviar(valores.actual ?? '', valores.nueva)) {
        await caja.showInfo(this.getTitle(), translate('CLAVE_CAMBIADA_CON_EXITO'), this.owner);
        if (this.owner) {
          this.owner.result = KeloMessageResult.OK;
          this.owner.requestClose();
        }
      } else {
        await caja.showInfo(this.getTitle(), translate('NO_SE_HA_PODIDO_MODIFICAR_LA_CLAVE'), this.owner);
      }
    } catch (error) {
      await caja.showWarning(
        translate('ATENCION'),
        `${translate('NO_SE_HA_PODIDO_MODIFICAR_LA_CLAVE')}.\n${textoError(error)}`,
        this.owner,
      );
    } finally {
      this.guardando = false;
    }
  }

  private async enviar(actual: string, nueva: string): Promise<boolean> {
    if (this.alGuardar) return this.alGuardar(actual, nueva);
    const hecho = this.pedirClaveActual
      ? await this.servicio.setClaveVerificada(this.idPersonal, actual, nueva, this.owner, true)
      : await this.servicio.setClave(this.idPersonal, nueva, this.owner, true);
    return hecho === true;
  }

  /** Enter moves on to the next box; in the last one it saves. */
  private alPulsarEnter(evento: KeyboardEvent, campo: Campo): void {
    if (evento.key !== 'Enter' || evento.isComposing) return;
    evento.preventDefault();
    const campos = this.campos();
    const siguiente = campos[campos.indexOf(campo) + 1];
    if (siguiente) this.caja(siguiente)?.focus();
    else void this.guardar();
  }

  private async mostrarError(campo: Campo, texto: string): Promise<void> {
    this.errores = { [campo]: texto };
    await this.updateComplete;
    this.caja(campo)?.focus();
  }

  protected override render() {
    return html`${this.campos().map((campo) => this.renderCampo(campo))}
      <p class="requisitos">
        ${translateSentence('REQUISITOS_DE_SEGURIDAD_DE_LA_CLAVE')}
        ${translateSentence('LA_CLAVE_DEBE_TENER_AL_MENOS_8_CARACTERES')}
      </p>
      <div class="botones">
        <kelo-button id="ok" class="confirm" @click=${() => this.guardar()}>${translate('OK')}</kelo-button>
        <kelo-button id="cancelar" class="cancel" @click=${() => this.owner?.requestClose()}>
          ${translate('CANCEL')}
        </kelo-button>
      </div>`;
  }

  private renderCampo(campo: Campo) {
    const error = this.errores[campo];
    return html`<label class="campo">
      ${translate(ETIQUETAS[campo])}
      <input
        id=${campo}
        type="password"
        autocomplete=${campo === 'actual' ? 'current-password' : 'new-password'}
        aria-invalid=${!!error}
        aria-describedby=${error ? `error-${campo}` : nothing}
        @input=${() => (this.errores = {})}
        @keydown=${(e: KeyboardEvent) => this.alPulsarEnter(e, campo)}
      />
      ${error ? html`<div class="error" id="error-${campo}" role="alert">${error}</div>` : nothing}
    </label>`;
  }
}

defineElement('yq-nueva_clave', YqNuevaClave);

declare global {
  interface HTMLElementTagNameMap {
    'yq-nueva_clave': YqNuevaClave;
  }
}
