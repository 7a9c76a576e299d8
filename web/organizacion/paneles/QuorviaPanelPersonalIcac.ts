import { css, html, LitElement } from 'lit';
import { guardarCambiosPreguntando, preguntarAlCerrar } from '../../compartido/edicion/cambiosPendientes';
import { usosTiempos } from '../../compartido/tiempos/usosTiempos';
import '../../kelo/button/KeloButton';
import '../../kelo/calendar/KeloDatePicker';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_personal } from '../../recursos/iconos/iconosAplicacion';
import { textoError } from '../../server/login/textoError';
import { PersonalICAC } from '../entidades/PersonalICAC';
import { TipoPersonalICAC } from '../entidades/TipoPersonalICAC';

/** A person's data in the auditors' register: reported or not, the kind of person and, for auditors, the register number and date. */
export class QuorviaPanelPersonalIcac extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    datos: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      box-sizing: border-box;
      height: 100%;
      padding: 0.75rem;
      color: var(--kelo-text);
    }
    .campos {
      display: grid;
      grid-template-columns: minmax(6rem, 40%) minmax(0, 1fr);
      gap: 0.5rem 0.75rem;
      align-items: center;
    }
    kelo-select,
    kelo-input_text,
    kelo-date_picker {
      min-width: 0;
    }
    .botones {
      display: flex;
      justify-content: flex-end;
      margin-top: auto;
    }
  `;

  owner: KeloWindow | undefined;
  protected datos = new PersonalICAC();
  private cargados = new PersonalICAC();

  /** Shows the person's data as read; resolves once the window closes. */
  static async show(datos: PersonalICAC, owner?: KeloWindow): Promise<void> {
    const panel = new QuorviaPanelPersonalIcac();
    panel.cargados = new PersonalICAC(datos.obj() as never);
    panel.datos = new PersonalICAC(datos.obj() as never);
    const ventana = createDialogWindow(panel, owner, false);
    panel.owner = ventana;
    await showDialogWindow(ventana);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_personal, '1rem');
  }

  getTitle(): string {
    return translate('INFORMACION_PARA_EL_ICAC');
  }

  getMinSize(): KeloSize | undefined {
    return undefined;
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '28rem', height: '17rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrar);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrar);
  }

  existenCambios(): boolean {
    return !this.datos.equals(this.cargados);
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  /** A reported person needs a kind, and an auditor the date of registration. */
  async guardar(): Promise<boolean> {
    if (!this.existenCambios()) return true;
    const d = this.datos;
    const falta = !d.seReporta
      ? undefined
      : !d.tipoPersonal
        ? translate('ES_NECESARIO_INDICAR_UN_TIPO_DE_X', translate('PERSONAL').toLocaleLowerCase())
        : d.tipoPersonal === TipoPersonalICAC.AUDITOR && !d.fechaAlta
          ? translate('ES_NECESARIO_INDICAR_UNA_X', translate('FECHA_DE_ALTA').toLocaleLowerCase())
          : undefined;
    if (falta) {
      await getMessageBox().showWarning(translate('FALTAN_PARAMETROS'), falta, this.owner);
      return false;
    }
    try {
      const ok = await usosTiempos.setPersonalICAC(d, this.owner);
      if (ok) this.cargados = new PersonalICAC(d.obj() as never);
      return ok;
    } catch (error) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        `${translate('NO_SE_HA_PODIDO_GUARDAR')}.\n${textoError(error)}`,
        this.owner,
      );
      return false;
    }
  }

  private async aceptar(): Promise<void> {
    if (!(await this.guardar()) || !this.owner) return;
    this.owner.result = KeloMessageResult.OK;
    this.owner.requestClose();
  }

  private readonly alCerrar = preguntarAlCerrar(this);

  private poner(cambios: Partial<PersonalICAC>): void {
    this.datos = new PersonalICAC({ ...this.datos.obj(), ...cambios } as never);
  }

  protected override updated(): void {
    const select = this.renderRoot.querySelector<KeloSelect>('#tipoPersonal');
    const tipo = this.datos.tipoPersonal ?? '';
    if (select && select.getValue() !== tipo) select.setValue(tipo, true);
  }

  protected override render() {
    const d = this.datos;
    const auditor = d.seReporta && d.tipoPersonal === TipoPersonalICAC.AUDITOR;
    const tipos = Object.values(TipoPersonalICAC).map((t) => ({ value: t, name: translate(t) }));
    return html`<div class="campos">
        <label for="seReporta">${translate('SE_REPORTA')}</label>
        <kelo-switch
          id="seReporta"
          .checked=${d.seReporta}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.poner({ seReporta: e.detail.checked })}
        ></kelo-switch>
        <label for="tipoPersonal">${translate('TIPO')}</label>
        <kelo-select
          id="tipoPersonal"
          ?disabled=${!d.seReporta}
          .data=${tipos}
          @kelo-change=${(e: Event) =>
            this.poner({
              tipoPersonal: ((e.currentTarget as KeloSelect).getValue() || null) as TipoPersonalICAC,
            })}
        ></kelo-select>
        <label for="numeroROAC">${translate('NUMERO_ROAC')}</label>
        <kelo-input_text
          id="numeroROAC"
          ?disabled=${!auditor}
          .value=${d.numeroROAC}
          @input=${(e: Event) => this.poner({ numeroROAC: (e.currentTarget as KeloInputText).value })}
        ></kelo-input_text>
        <label for="fechaAlta">${translate('FECHA_DE_ALTA')}</label>
        <kelo-date_picker
          id="fechaAlta"
          ?disabled=${!auditor}
          .value=${d.fechaAlta ?? ''}
          @kelo-change=${(e: Event) =>
            this.poner({ fechaAlta: (e.currentTarget as HTMLElement & { value: string }).value || null })}
        ></kelo-date_picker>
      </div>
      <div class="botones">
        <kelo-button id="aceptar" class="confirm" @click=${() => void this.aceptar()}
          >${translate('ACEPTAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_personal_icac', QuorviaPanelPersonalIcac);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_personal_icac': QuorviaPanelPersonalIcac;
  }
}
