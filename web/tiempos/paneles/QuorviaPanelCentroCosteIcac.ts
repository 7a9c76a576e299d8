import { css, html, LitElement } from 'lit';
import { guardarCambiosPreguntando, preguntarAlCerrar } from '../../compartido/edicion/cambiosPendientes';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { KeloDate } from '../../kelo/util/KeloDate';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_centroCoste } from '../../recursos/iconos/iconosAplicacion';
import { textoError } from '../../server/login/textoError';
import { campanaPorDefecto, campanasICAC } from '../campanasICAC';
import { CentroCosteICAC, TipoTrabajoICAC } from '../entidades/CentroCosteICAC';
import { ServicioTiempos } from '../ServicioTiempos';

/**
 * What a cost centre reports to the auditors' regulator: whether it is reported, its campaign and kind
 * of work. A closed cost centre's data is only shown.
 */
export class QuorviaPanelCentroCosteIcac extends LitElement implements KeloIGeneralPanel {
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
    kelo-select {
      min-width: 0;
    }
    .botones {
      display: flex;
      justify-content: flex-end;
      margin-top: auto;
    }
  `;

  owner: KeloWindow | undefined;
  cerrado = false;
  protected datos = new CentroCosteICAC();
  private cargados = new CentroCosteICAC();

  /** Shows the cost centre's data as read; resolves once the window closes. */
  static async show(datos: CentroCosteICAC, cerrado: boolean, owner?: KeloWindow): Promise<void> {
    const panel = new QuorviaPanelCentroCosteIcac();
    panel.cerrado = cerrado;
    const vacio = !datos.seReporta && !datos.periodo;
    panel.cargados = new CentroCosteICAC({
      ...datos.obj(),
      periodo: datos.periodo || (vacio ? campanaPorDefecto(KeloDate.today().getFullYear()) : ''),
      tipoTrabajo: datos.tipoTrabajo || TipoTrabajoICAC.OTROS,
    } as never);
    panel.datos = new CentroCosteICAC(panel.cargados.obj() as never);
    const ventana = createDialogWindow(panel, owner, false);
    panel.owner = ventana;
    await showDialogWindow(ventana);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_centroCoste, '1rem');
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
    return { width: '26rem', height: '16rem' };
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
    return !this.cerrado && !this.datos.equals(this.cargados);
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  /** A reported cost centre needs its campaign and kind of work. */
  async guardar(): Promise<boolean> {
    if (!this.existenCambios()) return true;
    const d = this.datos;
    const falta = !d.seReporta
      ? undefined
      : !d.periodo
        ? translate('ES_NECESARIO_INDICAR_UNA_X', translate('CAMPANA').toLocaleLowerCase())
        : !d.tipoTrabajo
          ? translate('ES_NECESARIO_INDICAR_UN_TIPO_DE_X', translate('TRABAJO').toLocaleLowerCase())
          : undefined;
    if (falta) {
      await getMessageBox().showWarning(translate('FALTAN_PARAMETROS'), falta, this.owner);
      return false;
    }
    try {
      const ok = (await ServicioTiempos.setCentroCosteICAC(d, this.owner, true)) === true;
      if (ok) this.cargados = new CentroCosteICAC(d.obj() as never);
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
    if (!(await this.guardar())) return;
    if (!this.owner) return;
    this.owner.result = KeloMessageResult.OK;
    this.owner.requestClose();
  }

  private readonly alCerrar = preguntarAlCerrar(this);

  private poner(cambios: Partial<CentroCosteICAC>): void {
    this.datos = new CentroCosteICAC({ ...this.datos.obj(), ...cambios } as never);
  }

  protected override updated(): void {
    const valores: [string, string][] = [
      ['periodo', this.datos.periodo],
      ['tipoTrabajo', this.datos.tipoTrabajo],
    ];
    for (const [id, valor] of valores) {
      const select = this.renderRoot.querySelector<KeloSelect>(`#${id}`);
      if (select && select.getValue() !== valor) select.setValue(valor, true);
    }
  }

  protected override render() {
    const d = this.datos;
    const bloqueados = this.cerrado || !d.seReporta;
    const campanas = campanasICAC(KeloDate.today().getFullYear(), this.cargados.periodo).map((c) => ({
      value: c,
      name: c,
    }));
    const tipos = Object.values(TipoTrabajoICAC).map((t) => ({ value: t, name: translate(t) }));
    return html`<div class="campos">
        <label for="seReporta">${translate('SE_REPORTA')}</label>
        <kelo-switch
          id="seReporta"
          ?disabled=${this.cerrado}
          .checked=${d.seReporta}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.poner({ seReporta: e.detail.checked })}
        ></kelo-switch>
        <label for="periodo">${translate('CAMPANA')}</label>
        <kelo-select
          id="periodo"
          ?disabled=${bloqueados}
          .data=${campanas}
          @kelo-change=${(e: Event) => this.poner({ periodo: (e.currentTarget as KeloSelect).getValue() })}
        ></kelo-select>
        <label for="tipoTrabajo">${translate('TIPO_TRABAJO')}</label>
        <kelo-select
          id="tipoTrabajo"
          ?disabled=${bloqueados}
          .data=${tipos}
          @kelo-change=${(e: Event) =>
            this.poner({ tipoTrabajo: (e.currentTarget as KeloSelect).getValue() as TipoTrabajoICAC })}
        ></kelo-select>
      </div>
      <div class="botones">
        <kelo-button id="aceptar" class="confirm" @click=${() => void this.aceptar()}
          >${translate(this.cerrado ? 'CERRAR' : 'ACEPTAR')}</kelo-button
        >
      </div>`;
  }
}

defineElement('quorvia-panel_centro_coste_icac', QuorviaPanelCentroCosteIcac);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_centro_coste_icac': QuorviaPanelCentroCosteIcac;
  }
}
