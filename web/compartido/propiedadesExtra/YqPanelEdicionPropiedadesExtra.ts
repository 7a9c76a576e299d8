import { css, html, type PropertyValues, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputNumber';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_editar } from '../../recursos/iconos/iconosAplicacion';
import { ServicioCore } from '../../server/core/ServicioCore';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { AbsPanelEdicion } from '../edicion/AbsPanelEdicion';
import { avisarErrorEdicion } from '../edicion/avisosEdicion';
import { TipoEntidadLog } from '../log/lecturaLog';
import { YqPanelLogEntidades } from '../log/YqPanelLogEntidades';
import { DefinicionCampo, TEXTO_TIPO } from './DefinicionCampo';
import { notificarPropiedadesRedefinidas } from './eventoPropiedadesRedefinidas';
import { TipoCampoExtra } from './PropiedadesExtra';

const MAXIMO_NOMBRE = 16;
const MAXIMO_CONSTANTE = 32;

type CampoTexto = 'nombre' | 'constante' | 'descripcion' | 'porDefecto' | 'minimo' | 'maximo';

/** A definition from the server, its empty fields as the editor's empty record has them. */
function definicionDe(datos: object): DefinicionCampo {
  const limpios = Object.fromEntries(Object.entries(datos).filter(([, v]) => v !== null && v !== undefined));
  return new DefinicionCampo().update(limpios);
}

/**
 * The extra fields of one kind of record, for service staff: their list, and the form of the chosen one
 * (its type fixed once it exists). Each save or deletion reads the definitions again and tells the
 * record editors.
 */
export class YqPanelEdicionPropiedadesExtra extends AbsPanelEdicion<DefinicionCampo> {
  static override properties = { ...AbsPanelEdicion.properties, formulario: { state: true } };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .campos {
        display: grid;
        grid-template-columns: minmax(6rem, 35%) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
      }
      kelo-input_text,
      kelo-select,
      kelo-input_number {
        min-width: 0;
        max-width: 22rem;
      }
    `,
  ];

  protected readonly campoId = 'idCampoExtra';
  tipoEntidad = '';
  /** Whether something was saved or deleted while open. */
  cambiado = false;
  private formulario = new DefinicionCampo();

  get default(): DefinicionCampo {
    return Object.assign(new DefinicionCampo(), { tipoEntidad: this.tipoEntidad });
  }

  /** Resolves true when a definition was saved or deleted. */
  static async show(tipoEntidad: string, owner?: KeloWindow): Promise<boolean> {
    const panel = Object.assign(new YqPanelEdicionPropiedadesExtra(), { tipoEntidad });
    await showDialogWindow(createDialogWindow(panel, owner, true));
    return panel.cambiado;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_editar, '1rem');
  }

  getTitle(): string {
    return translate('CAMPOS_EXTRA');
  }

  getDefaultSize(): KeloSize {
    return { width: '60rem', height: '32rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    void this.cargarEntidades();
  }

  private async leer(): Promise<DefinicionCampo[]> {
    await LogicaCore.cargarCamposExtra(true, this.owner);
    return LogicaCore.getCamposExtra(this.tipoEntidad).map(definicionDe);
  }

  async cargarEntidades(): Promise<void> {
    this.entidades = await this.leer();
    this.filtrarEntidades();
    await this.updateComplete;
    this.inicializarFormulario();
  }

  rellenarCamposFormulario(campo: DefinicionCampo): void {
    this.formulario = new DefinicionCampo().update(campo);
  }

  limpiarCampos(): void {
    this.formulario = this.default;
  }

  recogerDatosCampos(): DefinicionCampo {
    return new DefinicionCampo().update(this.formulario);
  }

  newVacio(): DefinicionCampo {
    return new DefinicionCampo();
  }

  override async comprobarCamposObrigatorios(campo: DefinicionCampo): Promise<boolean> {
    const falta = !campo.nombre.trim()
      ? ['nombre', 'INDIQUE_EL_NOMBRE_DEL_CAMPO_EXTRA']
      : !campo.constante.trim()
        ? ['constante', 'INDIQUE_LA_CONSTANTE_DEL_CAMPO_EXTRA']
        : undefined;
    if (!falta) return true;
    await getMessageBox().showWarning(translate('GUARDAR'), translate(falta[1]), this.owner);
    this.renderRoot.querySelector<KeloInputText>(`#${falta[0]}`)?.focus();
    return false;
  }

  /** The definitions read again, the window's result OK, and the record editors told. */
  private async redefinidas(): Promise<void> {
    this.entidades = await this.leer();
    this.filtrarEntidades();
    this.cambiado = true;
    if (this.owner) this.owner.result = KeloMessageResult.OK;
    notificarPropiedadesRedefinidas(this, this.tipoEntidad);
  }

  async sendNewEntidad(campo: DefinicionCampo): Promise<DefinicionCampo | undefined> {
    // A new definition has no id yet.
    const nuevo = campo.obj();
    delete nuevo.idCampoExtra;
    const guardado = await ServicioCore.nuevoCampoExtra<object>(nuevo, this.owner, true);
    if (!guardado) return undefined;
    await this.redefinidas();
    return definicionDe(guardado);
  }

  async sendSetEntidad(campo: DefinicionCampo): Promise<boolean> {
    if ((await ServicioCore.setCampoExtra(campo.obj(), this.owner, true)) !== true) return false;
    await this.redefinidas();
    return true;
  }

  async sendDelEntidad(id: number): Promise<boolean> {
    if ((await ServicioCore.eliminarCampoExtra(id, this.owner, true)) !== true) return false;
    await this.redefinidas();
    return true;
  }

  /** The chosen definition goes once the user confirms; No is the answer offered first. */
  override async eliminar(): Promise<boolean> {
    const id = this.idSeleccionada;
    if (id <= 0) return true;
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ELIMINAR'),
      translate('SE_ELIMINARA_LA_DEFINICION_DEL_CAMPO_EXTRA_SELECCIONADO'),
      this.owner,
      KeloMessageResult.NO,
    );
    if (respuesta !== KeloMessageResult.YES) return false;
    try {
      if (!(await this.sendDelEntidad(id))) return false;
    } catch (error) {
      await avisarErrorEdicion('NO_SE_HA_PODIDO_ELIMINAR', error, this.owner);
      return false;
    }
    this.cargarEntidad();
    return true;
  }

  private poner<C extends keyof DefinicionCampo>(campo: C, valor: DefinicionCampo[C]): void {
    this.formulario = new DefinicionCampo().update({ ...this.formulario, [campo]: valor });
  }

  protected override renderBotonesExtra(): TemplateResult {
    return html`${YqPanelLogEntidades.botonVerLog(
        () =>
          void YqPanelLogEntidades.verLog(
            TipoEntidadLog.CAMPO_EXTRA,
            translate('CAMPOS_EXTRA'),
            this.owner,
            this.idSeleccionada,
            this.getEntidad(this.idSeleccionada),
            this.getEntidad(this.idSeleccionada)?.nombre,
          ),
      )}
      <kelo-button id="btnCerrar" @click=${() => this.owner?.requestClose()}
        >${translate('CERRAR')}</kelo-button
      >`;
  }

  private texto(campo: CampoTexto, clave: string, maximo?: number): TemplateResult {
    return html`<label for=${campo}>${translate(clave)}</label>
      <kelo-input_text
        id=${campo}
        maxlength=${maximo ?? -1}
        .value=${this.formulario[campo]}
        @input=${(e: Event) => this.poner(campo, (e.currentTarget as KeloInputText).value)}
      ></kelo-input_text>`;
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const select = this.renderRoot.querySelector<KeloSelect>('#tipoDato');
    if (select && select.getValue() !== this.formulario.tipoDato)
      select.setValue(this.formulario.tipoDato, true);
  }

  protected renderFormulario(): TemplateResult {
    const f = this.formulario;
    return html`<div class="campos">
      ${this.texto('nombre', 'NOMBRE', MAXIMO_NOMBRE)}
      ${this.texto('constante', 'CONSTANTE', MAXIMO_CONSTANTE)} ${this.texto('descripcion', 'DESCRIPCION')}
      <label for="tipoDato">${translate('TIPO')}</label>
      <kelo-select
        id="tipoDato"
        ?disabled=${f.idCampoExtra > 0}
        .data=${Object.values(TipoCampoExtra).map((t) => ({ value: t, name: translate(TEXTO_TIPO[t]) }))}
        @kelo-change=${(e: Event) => this.poner('tipoDato', (e.currentTarget as KeloSelect).getValue())}
      ></kelo-select>
      <label for="orden">${translate('ORDEN_EN_LA_LISTA')}</label>
      <kelo-input_number
        id="orden"
        .min=${0}
        .step=${1}
        .value=${f.orden}
        @kelo-change=${(e: CustomEvent<{ value: number }>) => this.poner('orden', Number(e.detail.value) || 0)}
      ></kelo-input_number>
      ${this.texto('porDefecto', 'POR_DEFECTO')} ${this.texto('minimo', 'MINIMO')}
      ${this.texto('maximo', 'MAXIMO')}
      <label for="fija">${translate('FIJO')}</label>
      <kelo-switch
        id="fija"
        .checked=${f.fija}
        @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.poner('fija', e.detail.checked)}
      ></kelo-switch>
    </div>`;
  }
}

defineElement('yq-panel_edicion_propiedades_extra', YqPanelEdicionPropiedadesExtra);

declare global {
  interface HTMLElementTagNameMap {
    'yq-panel_edicion_propiedades_extra': YqPanelEdicionPropiedadesExtra;
  }
}
