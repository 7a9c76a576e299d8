import { css, html, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { ref } from 'lit/directives/ref.js';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import '../../kelo/button/KeloButton';
import '../../kelo/calendar/KeloDatePicker';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputNumber';
import '../../kelo/input/KeloInputTextarea';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloToggleButton';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { textoError } from '../../server/login/textoError';
import { Permiso } from '../../server/acceso/Permiso';
import { CodigoResultado } from '../../server/rest/CodigoResultado';
import { ResultadoRest } from '../../server/rest/ResultadoRest';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { Ausencia } from '../../server/registros/organizacion/Ausencia';
import { EstadoAusencia } from '../../server/registros/organizacion/EstadoAusencia';
import type { TipoAusencia } from '../../server/registros/organizacion/TipoAusencia';
import { AbsLogicaSesion } from '../../server/sesion/AbsLogicaSesion';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import {
  selectAusencias,
  selectTiposAusencia,
  selectUsuario,
  selectVersionAusenciasSupervisadas,
} from '../../server/store/selectores';
import { coreSlice } from '../../server/store/slices/coreSlice';
import { store } from '../../server/store/store';
import { LogicaCalendario } from '../LogicaCalendario';
import {
  DuracionAusencia,
  PeriodoAusencias,
  camposDe,
  comprobarCampos,
  construirAusencia,
  estadoTrasCambio,
  motivoNoEditable,
  ordenarAusencias,
  preguntaConflicto,
  rangoPeriodo,
  type CamposAusencia,
} from '../LogicaAusencias';
import { ServicioOrganizacion } from '../ServicioOrganizacion';
import { filaAusencia, iconoAusencia, opcionTipoAusencia } from './iconoAusencia';
import './QuorviaJustificantesAusencia';
import './QuorviaResumenVacaciones';
import type { QuorviaResumenVacaciones } from './QuorviaResumenVacaciones';

const core = coreSlice.actions;
const MAXIMO_COMENTARIO = 255;
const DURACIONES = Object.values(DuracionAusencia);
const PERIODOS = Object.values(PeriodoAusencias);

const usuarioSesion = () => selectUsuario(store.getState())?.idPersonal ?? 0;

/**
 * A person's absences and requests: the list of a period on the left, the selected one on the right, its
 * type, its dates as one day, several days or hours of a day, and a comment; and the person's vacation
 * balance. With a day, only that day's absence is edited and the window closes once it is saved.
 */
export class QuorviaPanelAusencia extends AbsPanelEdicion<Ausencia> {
  static readonly codigoRuta = 'org_ausencia';

  static override properties = {
    ...AbsPanelEdicion.properties,
    campos: { state: true },
    editando: { state: true },
    conDia: { type: Boolean, reflect: true, attribute: 'con-dia' },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      :host([con-dia]) .izquierda {
        display: none;
      }
      .campos {
        display: grid;
        grid-template-columns: minmax(6rem, max-content) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
        max-width: 44rem;
      }
      .tipo {
        display: flex;
        align-items: center;
        gap: 0.5rem;
      }
      .duraciones,
      .fechas {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.375rem;
      }
      .duraciones kelo-toggle_button {
        min-width: 7rem;
      }
      #tipo {
        width: 18rem;
        max-width: 100%;
      }
      #horas {
        width: 6rem;
      }
      #comentario {
        width: 100%;
      }
      .estado {
        grid-column: 1 / -1;
        display: flex;
        align-items: center;
        gap: 0.5rem;
        color: var(--kelo-textSecondary);
      }
      quorvia-justificantes_ausencia {
        margin-top: 0.75rem;
        max-width: 44rem;
      }
      quorvia-resumen_vacaciones {
        margin-top: 0.5rem;
        padding: 0.5rem;
        border: 1px solid var(--kelo-controlBorder);
        border-radius: 0.375rem;
      }
    `,
  ];

  protected readonly campoId = 'idAusencia';
  readonly idPersonal: number;
  /** The one day the editor works on, as "yyyy-MM-dd"; empty for the whole list. */
  readonly fecha: string;
  conDia: boolean;
  private campos: CamposAusencia;
  private editando = true;
  private periodo = PeriodoAusencias.ULTIMOS_DOCE_MESES;
  private dejarDeObservar: (() => void)[] = [];

  constructor(idPersonal = usuarioSesion(), fecha = '') {
    super();
    this.idPersonal = idPersonal;
    this.fecha = fecha;
    this.conDia = !!fecha;
    this.campos = camposDe(this.newVacio());
  }

  /** The person's absence editor; with a day, that day's. */
  static getWindow(idPersonal = usuarioSesion(), fecha?: string, owner?: KeloWindow): KeloWindow {
    return createDialogWindow(new QuorviaPanelAusencia(idPersonal, fecha ?? ''), owner, true);
  }

  /** The editor on the desktop; resolves once its window has closed. */
  static show(idPersonal: number, fecha: string, owner?: KeloWindow): Promise<KeloWindow> {
    return showDialogWindow(QuorviaPanelAusencia.getWindow(idPersonal, fecha, owner));
  }

  /** The session user's editor for today. */
  static getWindowUsuarioActual(owner?: KeloWindow): KeloWindow {
    return QuorviaPanelAusencia.getWindow(usuarioSesion(), KeloDate.toString(KeloDate.today()), owner);
  }

  get propia(): boolean {
    return this.idPersonal === usuarioSesion();
  }

  /** The absence permission makes the editor an administrator's: granted requests may be changed. */
  get administrador(): boolean {
    return AbsLogicaSesion.tienePermiso(Permiso.ORG_AUSENCIA);
  }

  get default(): Ausencia {
    return construirAusencia(this.newVacio(), camposDe(this.newVacio()));
  }

  getIcon(): KeloIcon {
    return new KeloIcon(IconosEntidades.ausencia, '1rem');
  }

  getTitle(): string {
    if (!this.fecha) return translate('AUSENCIAS');
    const dia = KeloDate.fromString(this.fecha);
    const partes = [
      LogicaCalendario.getDiaSemanaTexto(dia),
      String(dia?.getDate() ?? ''),
      LogicaCalendario.getNombreMes(dia),
      String(dia?.getFullYear() ?? ''),
    ];
    return `${translate('AUSENCIA')}: ${partes.join(' ')}`;
  }

  getDefaultSize(): KeloSize {
    return this.fecha ? { width: '48rem', height: '34rem' } : { width: '76rem', height: '44rem' };
  }

  override getMinSize(): KeloSize {
    return { width: '34rem', height: '24rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    const recargar = () => void this.recargarEnCaliente();
    this.dejarDeObservar = [
      this.propia
        ? observarCambiosStore(selectAusencias, recargar)
        : observarCambiosStore(selectVersionAusenciasSupervisadas, recargar),
      observarCambiosStore(selectTiposAusencia, () => this.requestUpdate()),
    ];
    void this.cargarEntidades();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    for (const dejar of this.dejarDeObservar) dejar();
    this.dejarDeObservar = [];
  }

  protected override firstUpdated(): void {
    super.firstUpdated();
    const lista = this.lista;
    if (!lista) return;
    lista.extendedSelectionMode = true;
    lista.addEventListener('kelo-dblclick', () => void this.entrarEdicion());
  }

  /**
   * Several absences selected (Ctrl or Shift) leave the form empty and read-only, so that nothing typed
   * there is taken for a new absence; one left selected is loaded again.
   */
  override cargarEntidad(entidad?: Ausencia): void {
    const lista = this.lista;
    const seleccion = lista ? [...lista.selected] : [];
    if (!entidad || !lista || seleccion.length < 2) {
      const unica = entidad && seleccion.length === 1 ? this.getEntidad(Number(seleccion[0])) : undefined;
      super.cargarEntidad(unica ?? entidad);
      return;
    }
    super.cargarEntidad();
    lista.setSelectedValues(seleccion, true);
    lista.requestUpdate();
    this.editando = false;
  }

  private rango(): { desde: string; hasta: string } {
    return this.fecha
      ? { desde: this.fecha, hasta: this.fecha }
      : rangoPeriodo(this.periodo, KeloDate.today());
  }

  private async leer(): Promise<Ausencia[]> {
    const { desde, hasta } = this.rango();
    if (this.propia) return LogicaCalendario.getAusencias(desde, hasta);
    const datos = await ServicioOrganizacion.getAusencias(this.idPersonal, desde, hasta, this.owner);
    return (datos ?? []).map((a) => new Ausencia(a));
  }

  async cargarEntidades(): Promise<void> {
    this.entidades = ordenarAusencias(await this.leer());
    this.filtrarEntidades();
    await this.updateComplete;
    const delDia = this.fecha ? this.entidades.filter((a) => a.fechaCoincide(this.fecha)) : [];
    if (delDia.length === 1 && this.idSeleccionada <= 0) this.cargarEntidad(delDia[0]);
    else this.inicializarFormulario();
  }

  private async recargarEnCaliente(): Promise<void> {
    this.actualizarEntidadesEnCaliente(ordenarAusencias(await this.leer()));
  }

  newVacio(): Ausencia {
    const dia = this.fecha || KeloDate.toString(KeloDate.today());
    return new Ausencia({ idPersonal: this.idPersonal, fechaInicio: dia, fechaFin: dia });
  }

  rellenarCamposFormulario(a: Ausencia): void {
    this.campos = camposDe(a);
    this.editando =
      a.idAusencia <= 0 ||
      (this.conDia && !motivoNoEditable(a, this.tipo(a.idTipoAusencia), this.administrador));
  }

  limpiarCampos(): void {
    this.rellenarCamposFormulario(this.newVacio());
  }

  private get seleccionada(): Ausencia | undefined {
    return this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined;
  }

  recogerDatosCampos(): Ausencia {
    return construirAusencia(this.seleccionada ?? this.newVacio(), this.campos);
  }

  private tipo(id: number): TipoAusencia | undefined {
    return LogicaCalendario.getTipoAusencia(id);
  }

  override async comprobarCamposObrigatorios(): Promise<boolean> {
    const aviso = comprobarCampos(this.campos, this.tipo(this.campos.idTipoAusencia));
    if (!aviso) return true;
    await getMessageBox().showWarning(
      translate('GUARDAR'),
      translate(aviso.clave, ...aviso.valores),
      this.owner,
    );
    return false;
  }

  /** Outside edit mode nothing is sent; with a day, a save closes the window. */
  override async guardar(): Promise<boolean> {
    if (!this.editando) return true;
    const ok = await super.guardar();
    if (ok && this.fecha) this.owner?.close();
    return ok;
  }

  override async eliminar(): Promise<boolean> {
    const hecho = await super.eliminar();
    if (
      hecho &&
      this.fecha &&
      this.idSeleccionada <= 0 &&
      this.entidades.every((a) => !a.fechaCoincide(this.fecha))
    )
      this.owner?.close();
    return hecho;
  }

  /**
   * Sends the absence; an overlap refusal asks whether to clear what overlaps, and on yes the same absence
   * goes again, forced. Resolves to the answer, or nothing when the user said no or the forced save failed.
   */
  private async enviar<R>(enviar: (forzar: boolean) => Promise<R>): Promise<R | undefined> {
    try {
      return await enviar(false);
    } catch (error) {
      if (!(error instanceof ResultadoRest) || error.codigo !== CodigoResultado.ERROR_CONFLICTO) throw error;
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('IMPOSIBLE_GUARDAR'),
        preguntaConflicto(textoError(error)),
        this.owner,
      );
      if (respuesta !== KeloMessageResult.YES) return undefined;
      try {
        return await enviar(true);
      } catch (forzado) {
        await getMessageBox().showWarning(
          translate('ATENCION'),
          `${translate('NO_SE_HA_PODIDO_ELIMINAR')}.\n${textoError(forzado)}`,
          this.owner,
        );
        return undefined;
      }
    }
  }

  async sendNewEntidad(a: Ausencia): Promise<Ausencia | undefined> {
    const datos = await this.enviar((forzar) =>
      ServicioOrganizacion.newAusencia(a, forzar, this.owner, true),
    );
    if (!datos) return undefined;
    const nueva = new Ausencia(datos);
    if (this.propia) store.dispatch(core.addAusencia(nueva.obj() as never));
    await this.recargarRepartida(a);
    return nueva;
  }

  async sendSetEntidad(a: Ausencia): Promise<boolean> {
    const anterior = this.getEntidad(a.idAusencia);
    const ok = await this.enviar((forzar) => ServicioOrganizacion.setAusencia(a, forzar, this.owner, true));
    if (ok !== true) return false;
    a.estado = estadoTrasCambio(anterior ?? a, this.tipo(a.idTipoAusencia), this.propia);
    if (a.estado !== EstadoAusencia.RECHAZADO) a.motivoRechazo = '';
    if (this.propia) store.dispatch(core.updateAusencia(a.obj() as never));
    await this.recargarRepartida(a, anterior);
    return true;
  }

  /** The server may have split or re-charged the absence across vacation years: its dates are read again. */
  private async recargarRepartida(a: Ausencia, anterior?: Ausencia): Promise<void> {
    if (!LogicaCalendario.ausenciaRepartida(a, anterior)) return;
    if (this.propia) await LogicaCalendario.recargarAusenciasRepartidas(a);
    else await this.recargarEnCaliente();
  }

  async sendDelEntidad(id: number): Promise<boolean> {
    const ok = (await ServicioOrganizacion.delAusencia(id, this.owner, true)) === true;
    if (ok && this.propia) store.dispatch(core.removeAusencia(id));
    return ok;
  }

  /** Edit mode for the selected absence, unless its type is disabled or it is a granted request of its owner. */
  async entrarEdicion(): Promise<void> {
    const a = this.seleccionada;
    if (!a || this.editando) return;
    const motivo = motivoNoEditable(a, this.tipo(a.idTipoAusencia), this.administrador);
    if (motivo) {
      await getMessageBox().showWarning(translate('ATENCION'), translate(motivo), this.owner);
      return;
    }
    this.editando = true;
  }

  private poner(cambio: Partial<CamposAusencia>): void {
    const campos = { ...this.campos, ...cambio };
    if (campos.fechaFin && campos.fechaInicio && campos.fechaFin < campos.fechaInicio) campos.fechaFin = '';
    // A type that charges vacation is never taken as a fraction of a day.
    if (
      campos.duracion === DuracionAusencia.FRACCION &&
      this.tipo(campos.idTipoAusencia)?.descuentaVacaciones
    )
      campos.duracion = DuracionAusencia.UN_DIA;
    this.campos = campos;
  }

  private async cambiarPeriodo(periodo: PeriodoAusencias): Promise<void> {
    if (periodo === this.periodo) return;
    this.periodo = periodo;
    await this.cargarEntidades();
  }

  protected override renderCabeceraLista(): TemplateResult {
    return html`<kelo-select
      id="periodo"
      .data=${PERIODOS.map((p) => ({ value: p, name: translate(p) }))}
      @kelo-change=${(e: Event) =>
        void this.cambiarPeriodo((e.currentTarget as KeloSelect).getValue() as PeriodoAusencias)}
    ></kelo-select>`;
  }

  protected override renderElementoLista(a: Ausencia): TemplateResult {
    return filaAusencia(a);
  }

  protected override renderBotonesExtra(): TemplateResult | typeof nothing {
    if (!this.administrador || this.conDia) return nothing;
    return html`<kelo-button id="btnTiposAusencia" @click=${() => void this.abrirTipos()}
      >${translate('TIPOS_DE_AUSENCIA')}...</kelo-button
    >`;
  }

  private async abrirTipos(): Promise<void> {
    const { QuorviaPanelTipoAusencia } = await import('./QuorviaPanelTipoAusencia');
    await showDialogWindow(QuorviaPanelTipoAusencia.getWindow(this.owner));
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const periodo = this.renderRoot.querySelector<KeloSelect>('#periodo');
    if (periodo && periodo.getValue() !== this.periodo) periodo.setValue(this.periodo, true);
    const tipo = this.renderRoot.querySelector<KeloSelect>('#tipo');
    if (tipo && tipo.getNumValue(0) !== this.campos.idTipoAusencia) {
      if (this.campos.idTipoAusencia > 0) tipo.setValue(this.campos.idTipoAusencia, true);
      else tipo.clearSelection(true);
    }
    if (cambios.has('campos') || cambios.has('editando')) void this.resumen?.calcularValores();
  }

  private get resumen(): QuorviaResumenVacaciones | null {
    return this.renderRoot.querySelector('quorvia-resumen_vacaciones');
  }

  private renderTipo(): TemplateResult {
    const seleccionada = this.seleccionada;
    if (seleccionada) {
      return html`<span class="tipo" id="tipoFijo"
        >${iconoAusencia(seleccionada, '1.5rem')}${seleccionada.getNombreTipoAusencia()}</span
      >`;
    }
    const tipos = LogicaCalendario.getTiposAusencia().filter((t) => t.habilitado);
    return html`<kelo-select
      id="tipo"
      fullrender
      ?disabled=${!this.editando}
      ${ref((e) => (e as KeloSelect | undefined)?.setItemRender(opcionTipoAusencia))}
      .data=${tipos.map((t) => ({ value: t.idTipoAusencia, name: t.nombre, icono: t.icono }))}
      @kelo-change=${(e: Event) => this.poner({ idTipoAusencia: (e.currentTarget as KeloSelect).getNumValue(0) })}
    ></kelo-select>`;
  }

  private renderDuraciones(vacaciones: boolean): TemplateResult {
    const visibles = this.editando ? DURACIONES : [this.campos.duracion];
    return html`<span class="duraciones">
      ${visibles.map(
        (d) =>
          html`<kelo-toggle_button
            id=${`duracion_${d}`}
            .active=${this.campos.duracion === d}
            ?disabled=${!this.editando || (d === DuracionAusencia.FRACCION && vacaciones)}
            @click=${() => this.poner({ duracion: d })}
            >${translate(d)}</kelo-toggle_button
          >`,
      )}
    </span>`;
  }

  private renderFechas(vacaciones: boolean): TemplateResult {
    const c = this.campos;
    const soloLectura = !this.editando;
    const inicio = html`<kelo-date_picker
      id="fechaInicio"
      .value=${c.fechaInicio}
      ?readonly=${soloLectura || this.conDia}
      @kelo-change=${(e: Event) =>
        this.poner({ fechaInicio: (e.currentTarget as HTMLElement & { value: string }).value })}
    ></kelo-date_picker>`;
    if (c.duracion === DuracionAusencia.VARIOS_DIAS)
      return html`<span class="fechas"
        >${inicio} –
        <kelo-date_picker
          id="fechaFin"
          .value=${c.fechaFin}
          .min=${c.fechaInicio}
          placeholder=${vacaciones ? '' : translate('INDEFINIDA')}
          ?readonly=${soloLectura}
          @kelo-change=${(e: Event) =>
            this.poner({ fechaFin: (e.currentTarget as HTMLElement & { value: string }).value })}
        ></kelo-date_picker
      ></span>`;
    if (c.duracion === DuracionAusencia.FRACCION)
      return html`<span class="fechas"
        >${inicio}
        <label for="horas">${translate('HORAS')}</label>
        <kelo-input_number
          id="horas"
          .min=${0}
          .max=${24}
          .step=${0.1}
          .value=${c.horas}
          ?readonly=${soloLectura}
          @kelo-change=${(e: CustomEvent<{ value: number }>) => this.poner({ horas: Number(e.detail.value) || 0 })}
        ></kelo-input_number
      ></span>`;
    return html`<span class="fechas">${inicio}</span>`;
  }

  private renderEstado(): TemplateResult | typeof nothing {
    const a = this.seleccionada;
    if (!a || !(a.idResponsable > 0)) return nothing;
    const clave = {
      [EstadoAusencia.RECHAZADO]: 'RECHAZADO_POR',
      [EstadoAusencia.SOLICITADO]: 'SOLICITADO_POR',
      [EstadoAusencia.CONCEDIDO]: 'CONFIRMADO_POR',
    }[a.estado];
    const tooltip = [
      a.estado === EstadoAusencia.RECHAZADO ? a.motivoRechazo : '',
      a.fechaEstado ? `${translate('CAMBIO_DE_ESTADO')}: ${KeloFormat.formatDate(a.fechaEstado)}` : '',
    ]
      .filter(Boolean)
      .join('\n');
    return html`<div class="estado" id="estado">
      <span ${keloTooltip(tooltip)}>${iconoAusencia(a, '1.25rem')}</span>
      <span>${translate(clave)}: ${LogicaCore.getNombrePersonalId(a.idResponsable)}</span>
    </div>`;
  }

  /** The documents, for a saved absence of a type that takes them. */
  private renderJustificantes(): TemplateResult | typeof nothing {
    const a = this.seleccionada;
    if (!a || !this.tipo(a.idTipoAusencia)?.permiteJustificante) return nothing;
    return html`<quorvia-justificantes_ausencia
      .idAusencia=${a.idAusencia}
      .editando=${this.editando}
      .owner=${this.owner}
      .antesDeSubir=${() => (this.existenCambios() ? this.guardar() : Promise.resolve(true))}
    ></quorvia-justificantes_ausencia>`;
  }

  protected renderFormulario(): TemplateResult {
    const vacaciones = this.tipo(this.campos.idTipoAusencia)?.descuentaVacaciones === true;
    return html`<div class="campos">
        <label for="tipo">${translate('TIPO_DE_AUSENCIA')}</label>
        ${this.renderTipo()}
        <span></span>
        ${this.renderDuraciones(vacaciones)}
        <label for="fechaInicio">${translate('FECHAS')}</label>
        ${this.renderFechas(vacaciones)}
        <label for="comentario">${translate('COMENTARIO')}</label>
        <kelo-input_textarea
          id="comentario"
          maxlength=${MAXIMO_COMENTARIO}
          .value=${this.campos.comentario}
          ?readonly=${!this.editando}
          @input=${(e: Event) => this.poner({ comentario: (e.currentTarget as HTMLInputElement).value })}
        ></kelo-input_textarea>
        ${this.renderEstado()}
      </div>
      ${this.renderJustificantes()}
      <quorvia-resumen_vacaciones
        .idPersonal=${this.idPersonal}
        .periodo=${Number(this.campos.fechaInicio.slice(0, 4)) || KeloDate.today().getFullYear()}
        .owner=${this.owner}
      ></quorvia-resumen_vacaciones>`;
  }
}

defineElement('quorvia-panel_ausencia', QuorviaPanelAusencia);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_ausencia': QuorviaPanelAusencia;
  }
}
