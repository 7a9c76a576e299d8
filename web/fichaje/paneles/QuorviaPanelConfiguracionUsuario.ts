import { css, html, type PropertyValues, type TemplateResult } from 'lit';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import '../../kelo/button/KeloButton';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputSearch';
import type { KeloInputSearch } from '../../kelo/input/KeloInputSearch';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import {
  cumpleBusqueda,
  cumpleFiltroPersonal,
  SIN_FILTRO,
  type FiltroPersonal,
} from '../../compartido/personal/filtroPersonal';
import '../../compartido/personal/YqFiltrosPersonal';
import { estadoRegistrado } from '../../server/store/estadoRegistrado';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_personal } from '../../recursos/iconos/iconosAplicacion';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { Modulo } from '../../server/acceso/Modulo';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { selectDepartamentos, selectVersionConfiguracionFichaje } from '../../server/store/selectores';
import { ConfiguracionPersonalFichaje } from '../entidades/ConfiguracionPersonalFichaje';
import { ConfiguracionUsuario } from '../entidades/ConfiguracionUsuario';
import { ServicioFichaje } from '../ServicioFichaje';

const TAMANO: KeloSize = { width: '80rem', height: '40rem' };
const TAMANO_MINIMO: KeloSize = { width: '70rem', height: '30rem' };
/** Groups of these ids have no automatic clock-in or clock-out. */
const GRUPOS_SIN_AUTOMATICO = new Set([0, 2, 4]);

/**
 * Each person's clock-in settings: the group, notifications, and the automatic clock-in and clock-out.
 * Only existing people are edited: there is no new or delete.
 */
export class QuorviaPanelConfiguracionUsuario extends AbsPanelEdicion<ConfiguracionUsuario> {
  static readonly codigoRuta = 'fich_usuarios';

  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
    grupos: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .campos {
        display: grid;
        grid-template-columns: minmax(6rem, 40%) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
        max-width: 56rem;
      }
      h3 {
        grid-column: 1 / -1;
        margin: 0;
        font-size: 1rem;
      }
      .explicacion {
        grid-column: 1 / -1;
        color: var(--kelo-textSecondary, #6b7280);
      }
      #grupo {
        width: 18rem;
        max-width: 100%;
      }
      .grupo {
        display: flex;
        flex-wrap: wrap;
        gap: 0.375rem;
        align-items: center;
      }
    `,
  ];

  protected readonly campoId = 'idPersonal';
  protected override readonly conAltaYBaja = false;
  readonly isUnique = true;
  readonly default = new ConfiguracionUsuario();
  private formulario = new ConfiguracionUsuario();
  private grupos: { value: number; name: string }[] = [];
  private busquedaTexto = '';
  private filtro: FiltroPersonal = SIN_FILTRO;
  private ultimaVersion: number | undefined;
  private dejarDeObservar: (() => void) | undefined;

  static getWindow(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.setPanel(new QuorviaPanelConfiguracionUsuario());
    return KeloCurrentDesktop.current?.getUniqueWindow(ventana) ?? ventana;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_personal, '1rem');
  }

  getTitle(): string {
    return translate('PERSONAL');
  }

  getDefaultSize(): KeloSize {
    return TAMANO;
  }

  override getMinSize(): KeloSize {
    return TAMANO_MINIMO;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    // A push of the clock-in configuration (not the first notice) reloads the groups and the list in place.
    this.dejarDeObservar = observarCambiosStore(selectVersionConfiguracionFichaje, (version) => {
      if (this.ultimaVersion !== undefined && version !== this.ultimaVersion) void this.recargar(true);
      this.ultimaVersion = version;
    });
    void this.cargarEntidades();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  private async leerGrupos(): Promise<void> {
    const grupos = await ServicioFichaje.getGruposFichaje(this.owner);
    this.grupos = [
      { value: 0, name: translate('SIN_GRUPO_ASIGNADO') },
      ...(grupos ?? []).map((g) => ({ value: g.idGrupo ?? 0, name: g.nombre ?? '' })),
    ];
  }

  private async leer(): Promise<ConfiguracionUsuario[]> {
    const [personas, configuraciones] = await Promise.all([
      LogicaCore.getPersonalAdministrarModulo(Modulo.FICHAJE, false),
      ServicioFichaje.getConfiguracionesPersonalFichaje(this.owner),
      this.leerGrupos(),
    ]);
    const porPersona = new Map(
      (configuraciones ?? []).map((c) => [c.idPersonal, new ConfiguracionPersonalFichaje(c)] as const),
    );
    return personas.map((p) => ConfiguracionUsuario.de(p, porPersona.get(p.idPersonal)));
  }

  async cargarEntidades(): Promise<void> {
    this.entidades = await this.leer();
    this.actualizarOrdenarEntidades({ campo: 'nombre', ascendente: true });
    await this.updateComplete;
    this.inicializarFormulario();
  }

  private async recargar(enCaliente: boolean): Promise<void> {
    const lista = await this.leer();
    if (enCaliente) this.actualizarEntidadesEnCaliente(lista);
  }

  override filtrarEntidades(): void {
    const estado = estadoRegistrado();
    const departamentos = estado ? selectDepartamentos(estado) : [];
    this.entidadesFiltradas = this.entidades.filter(
      (e) =>
        cumpleFiltroPersonal(e, this.filtro, departamentos) &&
        cumpleBusqueda([e.busqueda], this.busquedaTexto),
    );
  }

  /** A person without settings has changes only once a group is chosen for them. */
  override existenCambios(): boolean {
    const seleccionada = this.getEntidad(this.idSeleccionada);
    if (!this.cargandoEntidad && seleccionada && !seleccionada.configurado)
      return this.recogerDatosCampos().idGrupo !== 0;
    return super.existenCambios();
  }

  rellenarCamposFormulario(entidad: ConfiguracionUsuario): void {
    this.formulario = new ConfiguracionUsuario().update(entidad);
  }

  limpiarCampos(): void {
    this.formulario = new ConfiguracionUsuario();
  }

  recogerDatosCampos(): ConfiguracionUsuario {
    const base = this.getEntidad(this.idSeleccionada) ?? new ConfiguracionUsuario();
    const { idGrupo, notificaciones, fichajeConInicio, fichajeCierreWindows } = this.formulario;
    return new ConfiguracionUsuario().update({
      ...base,
      idGrupo,
      notificaciones,
      fichajeConInicio,
      fichajeCierreWindows,
    });
  }

  newVacio(): ConfiguracionUsuario {
    return new ConfiguracionUsuario();
  }

  sendNewEntidad(): Promise<ConfiguracionUsuario | undefined> {
    return Promise.resolve(undefined);
  }

  sendDelEntidad(): Promise<boolean> {
    return Promise.resolve(false);
  }

  /** Sends the person's settings (created with the person's id when missing) and keeps the answer. */
  async sendSetEntidad(entidad: ConfiguracionUsuario): Promise<boolean> {
    const configuracion = new ConfiguracionPersonalFichaje({
      idPersonal: entidad.idPersonal,
      idGrupo: entidad.idGrupo,
      notificaciones: entidad.notificaciones,
      fichajeConInicio: entidad.fichajeConInicio,
      fichajeCierreWindows: entidad.fichajeCierreWindows,
    });
    const guardada = await ServicioFichaje.setConfiguracionPersonalFichaje(configuracion, this.owner, true);
    if (!guardada) return false;
    const respuesta = new ConfiguracionPersonalFichaje(guardada);
    this.entidades = this.entidades.map((e) =>
      e.idPersonal === entidad.idPersonal
        ? new ConfiguracionUsuario().update({
            ...e,
            configurado: true,
            idGrupo: respuesta.idGrupo > 0 ? respuesta.idGrupo : 0,
            notificaciones: respuesta.notificaciones,
            fichajeConInicio: respuesta.fichajeConInicio,
            fichajeCierreWindows: respuesta.fichajeCierreWindows,
          })
        : e,
    );
    this.filtrarEntidades();
    return true;
  }

  private poner(
    campo: 'idGrupo' | 'notificaciones' | 'fichajeConInicio' | 'fichajeCierreWindows',
    valor: unknown,
  ) {
    this.formulario = new ConfiguracionUsuario().update({ ...this.formulario, [campo]: valor });
  }

  protected override renderCabeceraLista(): TemplateResult {
    return html`<yq-filtros_personal
        @kelo-change=${(e: CustomEvent<FiltroPersonal>) => {
          this.filtro = e.detail;
          this.filtrarEntidades();
        }}
      ></yq-filtros_personal>
      <kelo-input_search
        id="buscar"
        placeholder="${translate('BUSCAR')}..."
        @kelo-change=${(e: Event) => {
          this.busquedaTexto = (e.currentTarget as KeloInputSearch).getValue();
          this.filtrarEntidades();
        }}
      ></kelo-input_search>`;
  }

  protected override renderElementoLista(e: ConfiguracionUsuario): TemplateResult {
    const icono = e.idGrupo > 0 ? IconosEntidades.grupoFichaje : icots_personal;
    // The rows are drawn inside the list: their layout goes with them.
    return html`<span style="display: flex; align-items: center; gap: 0.375rem"
      >${icono}<span>${e.nombre}</span><span style="opacity: 0.7">${e.email}</span></span
    >`;
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const select = this.renderRoot.querySelector<KeloSelect>('#grupo');
    if (select && select.getValue() !== String(this.formulario.idGrupo))
      select.setValue(this.formulario.idGrupo, true);
  }

  /**
   * The groups screen, to choose a new group or change the chosen one; the groups are read again when it
   * closes, and an accepted choice becomes the person's group.
   */
  private async editarGrupo(nuevo: boolean): Promise<void> {
    const { QuorviaPanelGrupos } = await import('./QuorviaPanelGrupos');
    const elegido = await QuorviaPanelGrupos.elegir(nuevo ? -1 : this.formulario.idGrupo, this.owner);
    await this.leerGrupos();
    if (elegido !== undefined && elegido > 0) this.poner('idGrupo', elegido);
  }

  private interruptor(campo: 'notificaciones' | 'fichajeConInicio' | 'fichajeCierreWindows', clave: string) {
    return html`<label for=${campo}>${translate(clave)}</label>
      <kelo-switch
        id=${campo}
        .checked=${this.formulario[campo]}
        @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.poner(campo, e.detail.checked)}
      ></kelo-switch>`;
  }

  protected renderFormulario(): TemplateResult {
    const automatico = !GRUPOS_SIN_AUTOMATICO.has(this.formulario.idGrupo);
    return html`<div class="campos">
      <h3>${translate('CONFIGURACION_DE_GRUPO')}</h3>
      <span class="explicacion">${translate('CONFIGURACION_GENERAL_DE_FICHAJE_ASIGNADA_AL_USUARIO')}</span>
      <label for="grupo">${translate('GRUPO')}</label>
      <span class="grupo">
        <kelo-select
          id="grupo"
          ?disabled=${this.idSeleccionada <= 0}
          .data=${this.grupos}
          @kelo-change=${(e: Event) => this.poner('idGrupo', Math.max(0, (e.currentTarget as KeloSelect).getNumValue(0)))}
        ></kelo-select>
        <kelo-button
          id="btnNuevoGrupo"
          ?disabled=${this.idSeleccionada <= 0}
          @click=${() => void this.editarGrupo(true)}
          >${translate('NUEVO')}...</kelo-button
        >
        <kelo-button
          id="btnEditarGrupo"
          ?disabled=${this.idSeleccionada <= 0 || this.formulario.idGrupo <= 0}
          @click=${() => void this.editarGrupo(false)}
          >${translate('EDITAR')}...</kelo-button
        >
      </span>
      ${this.interruptor('notificaciones', 'ENVIO_DE_NOTIFICACIONES')}
      ${
        automatico
          ? html`${this.interruptor('fichajeConInicio', 'FICHAJE_AUTOMATICO_CON_PRIMER_INICIO')}
            ${this.interruptor('fichajeCierreWindows', 'FICHAJE_AUTOMATICO_AL_SALIR_DE_WINDOWS')}`
          : ''
      }
    </div>`;
  }
}

defineElement('quorvia-panel_configuracion_usuario', QuorviaPanelConfiguracionUsuario);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_configuracion_usuario': QuorviaPanelConfiguracionUsuario;
  }
}
