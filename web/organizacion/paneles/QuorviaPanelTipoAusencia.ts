import { css, html, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import { TipoEntidadLog } from '../../compartido/log/lecturaLog';
import { YqPanelLogEntidades } from '../../compartido/log/YqPanelLogEntidades';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { IconoTipoAusencia } from '../../server/registros/organizacion/IconoTipoAusencia';
import { TipoAusencia } from '../../server/registros/organizacion/TipoAusencia';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { selectTiposAusencia } from '../../server/store/selectores';
import { organizacionSlice } from '../../server/store/slices/organizacionSlice';
import { store } from '../../server/store/store';
import { LogicaCalendario } from '../LogicaCalendario';
import { LogicaOrganizacion } from '../LogicaOrganizacion';
import { ServicioOrganizacion } from '../ServicioOrganizacion';

const org = organizacionSlice.actions;
const MAXIMO_NOMBRE = 30;

type Interruptor =
  | 'descuentaVacaciones'
  | 'necesitaAprovacion'
  | 'permiteJustificante'
  | 'impedirEntradaDatos'
  | 'compensaHoras'
  | 'habilitado';

const INTERRUPTORES: readonly [Interruptor, string, string][] = [
  ['descuentaVacaciones', 'DESCUENTA_VACACIONES', 'TOOLTIP_TIPO_AUSENCIA_DESCUENTA_VACACIONES'],
  ['necesitaAprovacion', 'REQUIERE_SUPERVISION', 'TOOLTIP_TIPO_AUSENCIA_NECESITA_APROBACION'],
  ['permiteJustificante', 'PERMITE_ADJUNTAR_JUSTIFICANTE', ''],
  ['impedirEntradaDatos', 'IMPEDIR_REGISTRAR_DATOS', 'TOOLTIP_TIPO_AUSENCIA_IMPEDIR_REGISTRAR_DATOS'],
  ['compensaHoras', 'MARCAR_COMO_NO_TRABAJADA', 'TOOLTIP_TIPO_AUSENCIA_COMPENSACION_HORAS'],
  ['habilitado', 'HABILITADO', ''],
];

/** A new type: a vacation icon, every rule off, enabled. */
const tipoNuevo = () => new TipoAusencia({ icono: IconoTipoAusencia.VACACION, habilitado: true });

/** The company's absence types and their rules: vacation, approval, documents, data entry, worked hours. */
export class QuorviaPanelTipoAusencia extends AbsPanelEdicion<TipoAusencia> {
  static readonly codigoRuta = 'org_tipo_ausencia';

  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .campos {
        display: grid;
        grid-template-columns: minmax(8rem, max-content) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
        max-width: 40rem;
      }
      #nombre,
      #icono {
        width: 18rem;
        max-width: 100%;
      }
    `,
  ];

  protected readonly campoId = 'idTipoAusencia';
  readonly isUnique = true;
  private formulario = tipoNuevo();
  private dejarDeObservar: (() => void) | undefined;

  get default(): TipoAusencia {
    return tipoNuevo();
  }

  static getWindow(owner?: KeloWindow): KeloWindow {
    return createDialogWindow(new QuorviaPanelTipoAusencia(), owner, true);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosEntidades.tipoAusencia, '1rem');
  }

  getTitle(): string {
    return translate('TIPO_DE_AUSENCIA');
  }

  getDefaultSize(): KeloSize {
    return { width: '62rem', height: '34rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.dejarDeObservar = observarCambiosStore(selectTiposAusencia, () =>
      this.actualizarEntidadesEnCaliente(LogicaCalendario.getTiposAusencia()),
    );
    void this.cargarEntidades();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  async cargarEntidades(): Promise<void> {
    this.entidades = LogicaCalendario.getTiposAusencia();
    this.actualizarOrdenarEntidades({ campo: 'nombre', ascendente: true });
    await this.updateComplete;
    this.inicializarFormulario();
  }

  rellenarCamposFormulario(tipo: TipoAusencia): void {
    this.formulario = new TipoAusencia(tipo);
  }

  limpiarCampos(): void {
    this.rellenarCamposFormulario(tipoNuevo());
  }

  newVacio(): TipoAusencia {
    return new TipoAusencia();
  }

  recogerDatosCampos(): TipoAusencia {
    return new TipoAusencia(this.formulario);
  }

  override async comprobarCamposObrigatorios(tipo: TipoAusencia): Promise<boolean> {
    if (tipo.nombre.trim()) return true;
    await getMessageBox().showWarning(
      translate('GUARDAR'),
      translate('EL_CAMPO_X_ES_OBLIGATORIO', translate('NOMBRE')),
      this.owner,
    );
    this.renderRoot.querySelector<KeloInputText>('#nombre')?.focus();
    return false;
  }

  async sendNewEntidad(tipo: TipoAusencia): Promise<TipoAusencia | undefined> {
    const datos = await ServicioOrganizacion.newTipoAusencia(tipo, this.owner, true);
    if (!datos) return undefined;
    const nuevo = new TipoAusencia(datos);
    store.dispatch(org.addTipoAusencia(nuevo.obj() as never));
    return nuevo;
  }

  async sendSetEntidad(tipo: TipoAusencia): Promise<boolean> {
    const ok = (await ServicioOrganizacion.setTipoAusencia(tipo, this.owner, true)) === true;
    if (ok) store.dispatch(org.updateTipoAusencia(tipo.obj() as never));
    return ok;
  }

  async sendDelEntidad(id: number): Promise<boolean> {
    const ok = (await ServicioOrganizacion.delTipoAusencia(id, this.owner, true)) === true;
    if (ok) store.dispatch(org.removeTipoAusencia(id as never));
    return ok;
  }

  /** The selected type's change log, or all the types' when none is selected. */
  private verLog(): Promise<void> {
    return YqPanelLogEntidades.verLog(
      TipoEntidadLog.TIPO_AUSENCIA,
      translate('TIPO_DE_AUSENCIA'),
      this.owner,
      this.idSeleccionada,
      this.getEntidad(this.idSeleccionada),
    );
  }

  protected override renderBotonesExtra(): TemplateResult | typeof nothing {
    return YqPanelLogEntidades.botonVerLog(() => void this.verLog());
  }

  protected override renderElementoLista(tipo: TipoAusencia): TemplateResult {
    return html`<span style="display: flex; align-items: center; gap: 0.5rem"
      ><span
        style="display: inline-flex; width: 1.5rem; height: 1.5rem; opacity: ${tipo.habilitado ? 1 : 0.2}"
        >${LogicaOrganizacion.getIconoTipoAusencia(tipo.icono)}</span
      >${tipo.nombre}</span
    >`;
  }

  private poner<C extends keyof TipoAusencia>(campo: C, valor: TipoAusencia[C]): void {
    const copia = new TipoAusencia(this.formulario);
    copia[campo] = valor;
    this.formulario = copia;
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const icono = this.renderRoot.querySelector<KeloSelect>('#icono');
    if (icono && icono.getValue() !== this.formulario.icono) icono.setValue(this.formulario.icono, true);
  }

  protected renderFormulario(): TemplateResult {
    const f = this.formulario;
    return html`<div class="campos">
      <label for="nombre">${translate('NOMBRE')}</label>
      <kelo-input_text
        id="nombre"
        maxlength=${MAXIMO_NOMBRE}
        .value=${f.nombre}
        @input=${(e: Event) => this.poner('nombre', (e.currentTarget as KeloInputText).value)}
      ></kelo-input_text>
      ${INTERRUPTORES.map(
        ([campo, clave, ayuda]) =>
          html`<label for=${campo} ${keloTooltip(ayuda ? translate(ayuda) : '')}>${translate(clave)}</label>
            <kelo-switch
              id=${campo}
              .checked=${f[campo]}
              @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.poner(campo, e.detail.checked)}
            ></kelo-switch>`,
      )}
      <label for="icono">${translate('ICONO')}</label>
      <kelo-select
        id="icono"
        .data=${Object.values(IconoTipoAusencia).map((i) => ({ value: i, name: translate(i) }))}
        @kelo-change=${(e: Event) =>
          this.poner('icono', (e.currentTarget as KeloSelect).getValue() as IconoTipoAusencia)}
      ></kelo-select>
    </div>`;
  }
}

defineElement('quorvia-panel_tipo_ausencia', QuorviaPanelTipoAusencia);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_tipo_ausencia': QuorviaPanelTipoAusencia;
  }
}
