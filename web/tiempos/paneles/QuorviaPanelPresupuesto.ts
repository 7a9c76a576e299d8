import { css, html, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import { avisarErrorEdicion } from '../../compartido/edicion/avisosEdicion';
import '../../kelo/button/KeloButton';
import '../../kelo/calendar/KeloDatePicker';
import type { KeloDatePicker } from '../../kelo/calendar/KeloDatePicker';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { lock, unlock } from '../../kelo/icon/keloGlyphs';
import '../../kelo/input/KeloInputNumber';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloResult } from '../../kelo/result/KeloResult';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { abrirVentanaUnica } from '../../organizacion/paneles/abrirVentanaUnica';
import { icots_bloquear, icots_centroCoste } from '../../recursos/iconos/iconosAplicacion';
import { Caracteristica, Modulo } from '../../server/acceso/Modulo';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaCore } from '../../server/registros/LogicaCore';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { ServicioPavex2008 } from '../../server/registros/ServicioPavex2008';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { selectVersionPresupuestos } from '../../server/store/selectores';
import { extensionesStore } from '../../server/store/extensionesStore';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import { store } from '../../server/store/store';
import { CentroCoste } from '../entidades/CentroCoste';
import type { EstadoEncargo } from '../entidades/EstadoEncargo';
import { DetallePresupuesto } from '../entidades/DetallePresupuesto';
import { Presupuesto, TipoDetallePresupuesto, TipoTarifa } from '../entidades/Presupuesto';
import {
  NivelDetalle,
  conCostes,
  conPerfil,
  guardarNivel,
  horasDeMinutos,
  importePresupuesto,
  margen,
  minutosDeHoras,
  nivelDe,
  porcentaje,
  tarifaTrasNivel,
  tarifasOfrecidas,
  totalesLineas,
} from '../LogicaPresupuestos';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';
import { QuorviaPanelDetallePresupuesto } from './QuorviaPanelDetallePresupuesto';
import { QuorviaPanelSeleccionPresupuesto } from './QuorviaPanelSeleccionPresupuesto';

const minusculas = (texto: string) => texto.toLocaleLowerCase();

/** What the summary shows for the selected budget: booked hours and cost, and the expenses on it. */
interface Resumen {
  minutos: number;
  coste: number;
  repercutibles: number | undefined;
  noRepercutibles: number | undefined;
  /** The linked audit engagement's progress, with the audit link. */
  encargo: EstadoEncargo | undefined;
}

const RESUMEN_VACIO: Resumen = {
  minutos: 0,
  coste: 0,
  repercutibles: undefined,
  noRepercutibles: undefined,
  encargo: undefined,
};

const dosDecimales = (valor: number | undefined) =>
  valor === undefined ? '' : KeloFormat.formatNum(valor, '#,##0.00');
const conPorcentaje = (valor: number | undefined) => (valor === undefined ? '' : `${dosDecimales(valor)} %`);

/**
 * The budgets of one cost centre: the periods in a list, newest first, and the selected one in a form
 * with its hours, rates, expense estimates and amounts; locked budgets are read-only. The cost centre's
 * rule that refuses entries outside every budget is set here too, after a budget is saved.
 */
export class QuorviaPanelPresupuesto extends AbsPanelEdicion<Presupuesto> {
  static readonly codigoRuta = 'pts_presupuesto';

  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
    impedirFuera: { state: true },
    resumen: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .campos {
        display: grid;
        grid-template-columns: minmax(8rem, 40%) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
      }
      h4 {
        grid-column: 1 / -1;
        margin: 0.5rem 0 0;
        font-size: 0.95rem;
      }
      .fila {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.375rem;
        min-width: 0;
      }
      kelo-select {
        min-width: 0;
        flex: 1;
      }
      kelo-button svg {
        width: 1rem;
        height: 1rem;
      }
    `,
  ];

  protected readonly campoId = 'idPresupuesto';
  idCentroCoste = 0;
  centroCoste: CentroCoste | undefined;
  protected formulario = new Presupuesto();
  /** The cost centre's rule as the form shows it, and as it was loaded. */
  protected impedirFuera = false;
  private impedirFueraCargado = false;
  protected resumen: Resumen = RESUMEN_VACIO;
  /** The lines of the budget being edited: those of a stored budget, or those a duplicate copies. */
  private lineas: DetallePresupuesto[] = [];
  /** The budget the lines were copied from when the form holds a duplicate. */
  private copiado: Presupuesto | undefined;
  /** Each warning on a level or rate change is given once per loaded budget. */
  private avisado = new Set<string>();
  private dejarDeObservar: (() => void) | undefined;

  /** The budget editor of a cost centre (the route's state is the cost centre's id). */
  static getWindowWithId(idCentroCoste: number, owner?: KeloWindow): KeloWindow {
    const panel = new QuorviaPanelPresupuesto();
    panel.idCentroCoste = idCentroCoste;
    const ventana = abrirVentanaUnica(panel);
    ventana.owner ??= owner;
    return ventana;
  }

  get default(): Presupuesto {
    return this.newVacio();
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_centroCoste, '1rem');
  }

  getTitle(): string {
    const nombre = this.centroCoste?.nombre;
    return nombre ? `${translate('PRESUPUESTOS')}: ${nombre}` : translate('PRESUPUESTOS');
  }

  override getMinSize(): KeloSize {
    return { width: '50rem', height: '35rem' };
  }

  override getMaxSize(): KeloSize {
    return { width: '70rem', height: '55rem' };
  }

  getDefaultSize(): KeloSize {
    return { width: '60rem', height: '42rem' };
  }

  override getEstadoRuta(): string {
    return String(this.idCentroCoste);
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.PT_CENTRO_COSTE);
  }

  private get conAuditoria(): boolean {
    return LogicaSesion.caracteristicaActivada(Modulo.PARTE_TIEMPOS, Caracteristica.PAVEX_2008);
  }

  private get conGastos(): boolean {
    return LogicaSesion.moduloActivadoUsuario(Modulo.NOTA_GASTOS);
  }

  newVacio(): Presupuesto {
    return new Presupuesto({ idCentroCoste: this.idCentroCoste });
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.dejarDeObservar = observarCambiosStore(selectVersionPresupuestos, () => {
      if (!this.existenCambios()) void this.cargarEntidades();
    });
    void this.cargarEntidades();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
    this.dejarDeObservar = undefined;
  }

  async cargarEntidades(): Promise<void> {
    await LogicaTiempos.asegurarCentrosCoste([this.idCentroCoste]);
    this.centroCoste = LogicaTiempos.getCentroCoste(this.idCentroCoste);
    this.impedirFuera = this.impedirFueraCargado = this.centroCoste?.impedirFueraPresupuesto ?? false;
    const datos = (await ServicioTiempos.getPresupuestos(this.idCentroCoste, null, null, this.owner)) ?? [];
    this.entidades = datos.map((d) => new Presupuesto(d));
    this.actualizarOrdenarEntidades({ campo: 'fechaInicio', ascendente: false });
    await this.updateComplete;
    this.inicializarFormulario();
    this.owner?.updateTitle();
  }

  protected override renderElementoLista(p: Presupuesto): TemplateResult {
    const expirado = p.fechaFin !== '' && p.fechaFin < KeloDate.formatDateWS(KeloDate.today());
    // Rows are drawn inside the list: their layout goes with them.
    return html`<span
      style="display: flex; align-items: center; gap: 0.375rem; ${expirado ? 'opacity: 0.55' : ''}"
      >${p.bloqueado ? icots_bloquear : nothing}<span
        >${KeloDate.formatDate(p.fechaInicio)} - ${KeloDate.formatDate(p.fechaFin)}</span
      ></span
    >`;
  }

  // ---- the form ----

  rellenarCamposFormulario(p: Presupuesto): void {
    this.formulario = new Presupuesto(p.obj() as Datos<Presupuesto>);
    this.avisado = new Set();
    this.copiado = undefined;
    this.lineas = [];
    void this.leerLineasYResumen(p);
  }

  limpiarCampos(): void {
    this.formulario = this.newVacio();
    this.avisado = new Set();
    this.copiado = undefined;
    this.lineas = [];
    this.resumen = RESUMEN_VACIO;
  }

  recogerDatosCampos(): Presupuesto {
    return new Presupuesto(this.formulario.obj() as Datos<Presupuesto>);
  }

  /** Pending edits include the cost centre's rule. */
  override existenCambios(): boolean {
    return super.existenCambios() || this.impedirFuera !== this.impedirFueraCargado;
  }

  private async leerLineasYResumen(p: Presupuesto): Promise<void> {
    const id = p.idPresupuesto;
    this.resumen = RESUMEN_VACIO;
    if (id <= 0) return;
    const S = ServicioTiempos;
    const gastos = this.conGastos ? extensionesStore.servicioGastos : undefined;
    const [lineas, minutos, coste, repercutibles, noRepercutibles, encargo] = await Promise.all([
      p.tipoDetalle !== TipoDetallePresupuesto.SIN_DETALLE
        ? S.getDetallesPresupuesto(id, this.owner).catch(() => undefined)
        : undefined,
      S.getTotalMinutosImputadosPresupuesto(id, this.owner).catch(() => undefined),
      S.getTotalCosteImputadoPresupuesto(id, this.owner).catch(() => undefined),
      gastos?.getGastosPresupuesto?.(id, true, this.owner).catch(() => undefined),
      gastos?.getGastosPresupuesto?.(id, false, this.owner).catch(() => undefined),
      this.conAuditoria
        ? ServicioPavex2008.getEstadoAuditoria<EstadoEncargo>(p.idCentroCoste, id, this.owner).catch(
            () => undefined,
          )
        : undefined,
    ]);
    if (this.formulario.idPresupuesto !== id) return;
    this.lineas = (lineas ?? []).map((d) => new DetallePresupuesto(d));
    this.resumen = {
      minutos: Number(minutos ?? 0),
      coste: Number(coste ?? 0),
      repercutibles: gastos ? Number(repercutibles ?? 0) : undefined,
      noRepercutibles: gastos ? Number(noRepercutibles ?? 0) : undefined,
      encargo: encargo ?? undefined,
    };
  }

  private poner(cambios: Partial<Presupuesto>): void {
    const copia = this.recogerDatosCampos();
    Object.assign(copia, cambios);
    this.formulario = copia;
  }

  private get nivel(): NivelDetalle {
    return nivelDe(this.formulario);
  }

  /** Asks once per loaded budget; false when the user keeps the old choice. */
  private async confirmarUnaVez(clave: string, titulo: string, texto: string): Promise<boolean> {
    if (this.avisado.has(clave)) return true;
    this.avisado.add(clave);
    const respuesta = await getMessageBox().showQuestionYesNo(translate(titulo), texto, this.owner);
    return respuesta === KeloMessageResult.YES;
  }

  private preguntaDetalles(): string {
    return `${translate('ESTE_PRESUPUESTO_CONTIENE_DETALLES_QUE_PUEDEN_SUFRIR_MODIFICACIONES_SI_CAMBIA_ESTA_OPCION')}.\n${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`;
  }

  private async cambiarNivel(nivel: NivelDetalle): Promise<void> {
    const f = this.formulario;
    const conLineas =
      f.idPresupuesto > 0 && this.lineas.length > 0 && f.tipoDetalle !== TipoDetallePresupuesto.SIN_DETALLE;
    if (
      conLineas &&
      !(await this.confirmarUnaVez('nivel', 'DETALLES_DE_PRESUPUESTO', this.preguntaDetalles()))
    ) {
      this.requestUpdate();
      return;
    }
    if (nivel === NivelDetalle.SIN_DETALLE && conLineas && !this.avisado.has('sinDetalle')) {
      this.avisado.add('sinDetalle');
      await getMessageBox().showWarning(
        translate('NO_USAR_DETALLES'),
        translate(
          'SI_INDICA_QUE_NO_VA_A_USAR_DETALLES_EN_EL_PRESUPUESTO_AL_CONFIRMAR_LOS_CAMBIOS_SE_BORRARAN_LOS_DETALLES_QUE_PUEDA_TENER_EL_PRESUPUESTO',
        ),
        this.owner,
      );
    }
    this.poner({ ...guardarNivel(nivel), tipoTarifa: tarifaTrasNivel(f.tipoTarifa, nivel) });
  }

  private async cambiarTarifa(tipoTarifa: TipoTarifa): Promise<void> {
    const f = this.formulario;
    const porLinea =
      f.tipoTarifa === TipoTarifa.TARIFA_HORA_POR_ACTIVIDAD ||
      f.tipoTarifa === TipoTarifa.TARIFA_HORA_POR_PERSONA;
    if (
      porLinea &&
      this.lineas.length > 0 &&
      !(await this.confirmarUnaVez('tarifa', 'DETALLES_DE_PRESUPUESTO', this.preguntaDetalles()))
    ) {
      this.requestUpdate();
      return;
    }
    this.poner({ tipoTarifa });
  }

  // ---- saving ----

  override async comprobarCamposObrigatorios(p: Presupuesto): Promise<boolean> {
    const falta = !p.fechaInicio
      ? 'DEBE_INDICAR_UNA_FECHA_DE_INICIO_DE_PERIODO'
      : !p.fechaFin
        ? 'DEBE_INDICAR_UNA_FECHA_DE_FIN_DE_PERIODO'
        : undefined;
    if (!falta) return true;
    await getMessageBox().showWarning(translate('ATENCION'), translate(falta), this.owner);
    return false;
  }

  /** The form's budget as it is sent: without detail its minutes are the field's, a fixed rate the field's. */
  private paraEnviar(p: Presupuesto): Presupuesto {
    const envio = new Presupuesto(p.obj() as Datos<Presupuesto>);
    if (!conCostes(envio.tipoTarifa)) envio.recargoHorasExtra = 0;
    return envio;
  }

  override async guardar(): Promise<boolean> {
    const cambiaRegla = this.impedirFuera !== this.impedirFueraCargado;
    const presupuestoCambia = super.existenCambios();
    const ok = presupuestoCambia ? await super.guardar() : true;
    if (!ok || !cambiaRegla) return ok;
    return this.guardarRegla();
  }

  /** Writes the cost centre's rule about entries outside the budgets' dates. */
  private async guardarRegla(): Promise<boolean> {
    const centro = LogicaTiempos.getCentroCoste(this.idCentroCoste);
    if (!centro) return false;
    const copia = new CentroCoste(centro.obj() as never);
    copia.impedirFueraPresupuesto = this.impedirFuera;
    try {
      const ok = (await ServicioTiempos.setCentroCoste(copia, this.owner, true)) === true;
      if (ok) {
        store.dispatch(tiemposSlice.actions.updateCentroCoste(copia.obj() as never));
        this.impedirFueraCargado = this.impedirFuera;
      }
      KeloResult.showWest(ok, this.btnGuardar);
      return ok;
    } catch (error) {
      KeloResult.showWest(false, this.btnGuardar);
      await avisarErrorEdicion('NO_SE_HA_PODIDO_GUARDAR', error, this.owner);
      return false;
    }
  }

  async sendNewEntidad(formulario: Presupuesto): Promise<Presupuesto | undefined> {
    const p = this.paraEnviar(formulario);
    const origen = this.copiado;
    const copiadas = origen
      ? this.lineas.map((l) => new DetallePresupuesto(l.obj() as Datos<DetallePresupuesto>))
      : [];
    const nivel = nivelDe(p);
    if (nivel === NivelDetalle.SIN_DETALLE) copiadas.length = 0;
    else p.minutos = totalesLineas(copiadas).minutos;
    if (p.tipoTarifa !== TipoTarifa.TARIFA_HORA_FIJA) p.tarifa = 0;
    Object.assign(p, {
      idPresupuesto: 0,
      idCentroCoste: this.idCentroCoste,
      buscarTarifa: origen?.buscarTarifa ?? true,
      usarTarifaMediaNoPresupuestados: origen?.usarTarifaMediaNoPresupuestados ?? true,
      tarifaNoPresupuestados: origen?.tarifaNoPresupuestados ?? 0,
      bloqueado: false,
      avisoEnviado: false,
    });
    const porLinea =
      p.tipoTarifa === TipoTarifa.TARIFA_HORA_POR_ACTIVIDAD ||
      p.tipoTarifa === TipoTarifa.TARIFA_HORA_POR_PERSONA;
    if (copiadas.length && porLinea && (await this.preguntarActualizarTarifas()))
      for (const l of copiadas) {
        const tarifa = this.tarifaActual(l, p);
        if (tarifa) l.tarifa = tarifa;
      }
    if (copiadas.length && porLinea) p.tarifa = totalesLineas(copiadas).media;
    const datos = await ServicioTiempos.nuevoPresupuesto(p, this.owner, true);
    const nuevo = datos ? new Presupuesto(datos) : undefined;
    if (!nuevo || nuevo.idPresupuesto <= 0) return undefined;
    this.entidades = [...this.entidades, nuevo];
    this.actualizarOrdenarEntidades();
    if (copiadas.length) {
      for (const l of copiadas) Object.assign(l, { idDetalle: 0, idPresupuesto: nuevo.idPresupuesto });
      const ok = await ServicioTiempos.nuevosDetallesPresupuesto(copiadas, this.owner).then(
        (r) => r !== undefined,
        () => false,
      );
      if (!ok)
        await getMessageBox().showWarning(
          translate('ATENCION'),
          translate('SE_HA_GUARDADO_EL_NUEVO_REGISTRO_PERO_NO_SE_HAN_PODIDO_CLONAR_TODOS_LOS_DETALLES'),
          this.owner,
        );
    }
    this.copiado = undefined;
    return nuevo;
  }

  private async preguntarActualizarTarifas(): Promise<boolean> {
    const texto = `${translate('ESTE_PRESUPUESTO_HA_SIDO_COPIADO_Y_LAS_TARIFAS_PUEDEN_NO_ESTAR_ACTUALIZADAS')}.\n${translate(
      '_DESEA_ACTUALIZAR_LAS_TARIFAS_AUTOMATICAMENTE_',
    )}\n${translate('NOTA_SI_LA_TARIFA_ACTUAL_ES_0_NO_SE_ACTUALIZARA')}`;
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ACTUALIZAR_TARIFAS'),
      texto,
      this.owner,
    );
    return respuesta === KeloMessageResult.YES;
  }

  /** Today's rate of the line's activity, profile or person, by the budget's rate kind. */
  private tarifaActual(l: DetallePresupuesto, p: Presupuesto): number {
    if (p.tipoTarifa === TipoTarifa.TARIFA_HORA_POR_ACTIVIDAD)
      return LogicaTiempos.getActividad(l.idActividad)?.tarifa ?? 0;
    if (p.usarPerfiles) return LogicaOrganizacion.getPerfil(l.idPerfil)?.tarifa ?? 0;
    const persona = LogicaCore.getPersonal(l.idPersonal) as { tarifa?: number } | undefined;
    return persona?.tarifa ?? 0;
  }

  async sendSetEntidad(formulario: Presupuesto): Promise<boolean> {
    const p = this.paraEnviar(formulario);
    const ok = (await ServicioTiempos.setPresupuesto(p, this.owner, true)) === true;
    if (ok) await this.releer(p.idPresupuesto);
    return ok;
  }

  /** The stored budget again: the server may have changed its minutes or rate. */
  private async releer(id: number): Promise<void> {
    const datos = await ServicioTiempos.getPresupuesto(id, this.owner).catch(() => undefined);
    if (!datos) return;
    const p = new Presupuesto(datos);
    this.entidades = this.entidades.map((e) => (e.idPresupuesto === id ? p : e));
    this.actualizarOrdenarEntidades();
  }

  async sendDelEntidad(id: number): Promise<boolean> {
    const p = this.getEntidad(id);
    if (!p) return false;
    return (await ServicioTiempos.eliminarPresupuesto(p, this.owner, true)) === true;
  }

  /** Locks or unlocks the stored budget, once pending edits are saved. */
  async cambiarBloqueo(): Promise<void> {
    if (!(await this.guardarCambiosPreguntando())) return;
    const actual = this.getEntidad(this.formulario.idPresupuesto);
    if (!actual) return;
    const copia = new Presupuesto(actual.obj() as Datos<Presupuesto>);
    copia.bloqueado = !actual.bloqueado;
    try {
      const ok = (await ServicioTiempos.setPresupuesto(copia, this.owner, true)) === true;
      KeloResult.showWest(ok, this.renderRoot.querySelector('#btnBloqueo'));
      if (!ok) return;
      await this.releer(copia.idPresupuesto);
      this.cargarEntidad(this.getEntidad(copia.idPresupuesto));
    } catch (error) {
      await avisarErrorEdicion('NO_SE_HA_PODIDO_GUARDAR', error, this.owner);
    }
  }

  /** A copy of a budget picked from any visible cost centre, with its lines, in the form as a new one. */
  async duplicar(): Promise<void> {
    const origen = await QuorviaPanelSeleccionPresupuesto.show(this.idCentroCoste, this.owner);
    if (!origen) return;
    const lineas =
      origen.tipoDetalle !== TipoDetallePresupuesto.SIN_DETALLE
        ? ((await ServicioTiempos.getDetallesPresupuesto(origen.idPresupuesto, this.owner).catch(() => [])) ??
          [])
        : [];
    const { fechaInicio, fechaFin } = this.formulario;
    this.cargarEntidad();
    const copia = new Presupuesto(origen.obj() as Datos<Presupuesto>);
    Object.assign(copia, {
      idPresupuesto: 0,
      idCentroCoste: this.idCentroCoste,
      bloqueado: false,
      avisoEnviado: false,
      fechaInicio,
      fechaFin,
    });
    this.formulario = copia;
    this.copiado = origen;
    this.lineas = lineas.map((d) => new DetallePresupuesto(d));
  }

  override async nuevo(): Promise<void> {
    await super.nuevo();
    if (this.idSeleccionada <= 0) this.poner({ fechaInicio: KeloDate.formatDateWS(KeloDate.today()) });
  }

  /** The lines of the stored budget, once pending edits are saved; the budget is read again afterwards. */
  async abrirDetalle(): Promise<void> {
    if (!(await this.guardarCambiosPreguntando())) return;
    const p = this.getEntidad(this.formulario.idPresupuesto);
    if (!p || !this.centroCoste) return;
    await QuorviaPanelDetallePresupuesto.show(this.centroCoste, p, this.owner);
    await this.releer(p.idPresupuesto);
    this.cargarEntidad(this.getEntidad(p.idPresupuesto));
  }

  // ---- drawing ----

  protected override renderBotonesExtra(): TemplateResult {
    const guardado = this.idSeleccionada > 0;
    return html`<kelo-button
      id="btnDuplicar"
      ?disabled=${guardado || !this.puedeModificar()}
      @click=${() => void this.duplicar()}
      >${translate('DUPLICAR')}...</kelo-button
    >`;
  }

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const soloLectura = !this.puedeModificar();
    for (const id of ['btnGuardar', 'btnDeshacer', 'btnNuevo'])
      this.renderRoot.querySelector(`#${id}`)?.toggleAttribute('disabled', soloLectura);
    this.renderRoot
      .querySelector('#btnEliminar')
      ?.toggleAttribute('disabled', soloLectura || this.idSeleccionada <= 0);
    const f = this.formulario;
    const valores: Record<string, unknown> = { nivel: nivelDe(f), tipoTarifa: f.tipoTarifa };
    for (const [id, valor] of Object.entries(valores)) {
      const select = this.renderRoot.querySelector<KeloSelect>(`kelo-select#${id}`);
      if (select && select.getValue() !== valor) select.setValue(valor, true);
    }
  }

  private textoNivel(nivel: NivelDetalle): string {
    const actividad = minusculas(LogicaTiempos.NombreActividad);
    switch (nivel) {
      case NivelDetalle.SIN_DETALLE:
        return translate('SIN_DETALLE');
      case NivelDetalle.POR_ACTIVIDAD:
        return translate('POR_X', actividad);
      case NivelDetalle.POR_PERSONA:
        return translate('POR_PERSONA');
      case NivelDetalle.POR_PERFIL:
        return translate('POR_PERFIL');
      case NivelDetalle.POR_ACTIVIDAD_Y_PERSONA:
        return translate('POR_X_Y_PERSONA', actividad);
      case NivelDetalle.POR_ACTIVIDAD_Y_PERFIL:
        return translate('POR_X_Y_PERFIL', actividad);
    }
  }

  private textoTarifa(tarifa: TipoTarifa): string {
    switch (tarifa) {
      case TipoTarifa.SIN_CALCULO_DE_COSTES:
        return translate('SIN_CALCULO_DE_COSTES');
      case TipoTarifa.TARIFA_HORA_FIJA:
        return translate('TARIFA_HORA_FIJA');
      case TipoTarifa.TARIFA_HORA_POR_ACTIVIDAD:
        return translate('TARIFA_HORA_POR_X', minusculas(LogicaTiempos.NombreActividad));
      case TipoTarifa.TARIFA_HORA_POR_PERSONA:
        return translate(conPerfil(this.nivel) ? 'TARIFA_HORA_POR_PERFIL' : 'TARIFA_HORA_POR_PERSONA');
    }
  }

  private numero(
    id: string,
    valor: number,
    alCambiar: (v: number) => void,
    opciones: { disabled?: boolean; max?: number; step?: number } = {},
  ): TemplateResult {
    return html`<kelo-input_number
      id=${id}
      .min=${0}
      .max=${opciones.max}
      .step=${opciones.step ?? 0.01}
      fixed-decimals
      ?disabled=${opciones.disabled ?? false}
      .value=${valor}
      @kelo-change=${(e: CustomEvent<{ value: number }>) => alCambiar(Math.max(0, Number(e.detail.value) || 0))}
    ></kelo-input_number>`;
  }

  private interruptor(
    id: string,
    clave: string,
    activo: boolean,
    disabled: boolean,
    alCambiar: (v: boolean) => void,
  ) {
    return html`<label for=${id}>${clave}</label
      ><kelo-switch
        id=${id}
        ?disabled=${disabled}
        .checked=${activo}
        @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => alCambiar(e.detail.checked)}
      ></kelo-switch>`;
  }

  private renderResumen(f: Presupuesto, costes: boolean, importe: number): TemplateResult {
    const r = this.resumen;
    const horas = horasDeMinutos(r.minutos);
    return html`<h4>${translate('ESTADO_ACTUAL')}</h4>
      <label>${translate('HORAS')}</label>
      <span id="horasImputadas"
        >${dosDecimales(horas)} ${conPorcentaje(porcentaje(r.minutos, f.minutos))}</span
      >
      ${
        costes
          ? html`<label>${translate('COSTE')}</label>
              <span id="costeImputado"
                >${dosDecimales(r.coste)} ${conPorcentaje(porcentaje(r.coste, importe))}</span
              >`
          : nothing
      }
      ${r.encargo ? this.renderEncargo(r.encargo) : nothing}
      ${
        r.repercutibles !== undefined
          ? html`<h4>${translate('GASTOS_DE_VIAJES_Y_OTROS')}</h4>
              <label>${translate('REPERCUTIBLES')}</label>
              <span id="gastosRepercutibles">${dosDecimales(r.repercutibles)}</span>
              <label>${translate('NO_REPERCUTIBLES')}</label>
              <span id="gastosNoRepercutibles">${dosDecimales(r.noRepercutibles)}</span>`
          : nothing
      }`;
  }

  /** Done and verified references, each with its share of the engagement's references. */
  private renderEncargo(e: EstadoEncargo): TemplateResult {
    const total = Number(e.referenciasTotales) || 0;
    const cifra = (valor: number) =>
      `${KeloFormat.formatNum(Number(valor) || 0, '#,##0')} ${conPorcentaje(porcentaje(Number(valor) || 0, total) ?? 0)}`;
    return html`<h4>${translate('PROGRESO_ENCARGO')}</h4>
      <label>${translate('REALI_')}</label>
      <span id="referenciasRealizadas">${cifra(e.referenciasRealizadas)}</span>
      <label>${translate('VERIF_')}</label>
      <span id="referenciasVerificadas">${cifra(e.referenciasVerificadas)}</span>`;
  }

  protected renderFormulario(): TemplateResult {
    const f = this.formulario;
    const guardado = f.idPresupuesto > 0;
    const bloqueado = f.bloqueado || !this.puedeModificar();
    const nivel = nivelDe(f);
    const sinDetalle = nivel === NivelDetalle.SIN_DETALLE;
    const costes = conCostes(f.tipoTarifa);
    const importe = importePresupuesto(f);
    const niveles = Object.values(NivelDetalle).map((n) => ({ value: n, name: this.textoNivel(n) }));
    const tarifas = tarifasOfrecidas(nivel).map((t) => ({ value: t, name: this.textoTarifa(t) }));
    return html`<div class="campos">
      ${guardado ? this.renderResumen(f, costes, importe) : nothing}
      <h4>${translate('PRESUPUESTO')}</h4>
      <label for="fechaInicio">${translate('INICIO')}</label>
      <span class="fila"
        ><kelo-date_picker
          id="fechaInicio"
          ?disabled=${bloqueado}
          .value=${f.fechaInicio}
          @kelo-change=${(e: Event) => this.poner({ fechaInicio: (e.currentTarget as KeloDatePicker).value })}
        ></kelo-date_picker
        >${
          guardado
            ? html`<kelo-button
                id="btnBloqueo"
                class="icon"
                ?disabled=${!this.puedeModificar()}
                .tooltip=${translate(f.bloqueado ? 'BLOQUEADO' : 'BLOQUEAR')}
                @click=${() => void this.cambiarBloqueo()}
                >${f.bloqueado ? lock : unlock}</kelo-button
              >`
            : nothing
        }</span
      >
      <label for="fechaFin">${translate('FIN')}</label>
      <kelo-date_picker
        id="fechaFin"
        ?disabled=${bloqueado}
        .value=${f.fechaFin}
        @kelo-change=${(e: Event) => this.poner({ fechaFin: (e.currentTarget as KeloDatePicker).value })}
      ></kelo-date_picker>
      ${this.interruptor(
        'impedirFuera',
        translate('NO_PERMITIR_PARTES_FUERA_DEL_RANGO_DE_FECHAS_DEL_PRESUPUESTO'),
        this.impedirFuera,
        !this.puedeModificar() || this.entidades.length === 0,
        (v) => (this.impedirFuera = v),
      )}
      ${this.interruptor(
        'bloquearPorHoras',
        translate('BLOQUEAR_AL_CUMPLIR_LAS_HORAS_PRESUPUESTADAS'),
        f.bloquearPorHoras,
        bloqueado,
        (v) => this.poner({ bloquearPorHoras: v }),
      )}
      <label for="aviso">${translate('ENVIAR_UN_EMAIL_AL_RESPONSABLE_CUANDO_SE_ALCANCE_EL')}</label>
      <span class="fila"
        ><kelo-switch
          id="aviso"
          ?disabled=${bloqueado}
          .checked=${f.limiteAviso > 0}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => {
            // the switch also reports the state it is given: only a change by the user sets the limit
            if (e.detail.checked !== f.limiteAviso > 0)
              this.poner({ limiteAviso: e.detail.checked ? 100 : 0 });
          }}
        ></kelo-switch
        >${this.numero(
          'limiteAviso',
          f.limiteAviso,
          (v) => this.poner({ limiteAviso: Math.min(100, Math.round(v)) }),
          {
            disabled: bloqueado || f.limiteAviso === 0,
            max: 100,
            step: 1,
          },
        )}
        %${f.avisoEnviado ? html`<span id="avisoEnviado">${translate('_ENVIADO_')}</span>` : nothing}</span
      >
      ${
        costes
          ? html`<label for="recargo">${translate('USAR_RECARGO_EN_LAS_HORAS_EXTRA')}</label>
              <span class="fila"
                >${this.numero('recargo', f.recargoHorasExtra, (v) => this.poner({ recargoHorasExtra: v }), {
                  disabled: bloqueado,
                })}
                %</span
              >`
          : nothing
      }
      <label for="nivel">${translate('DETALLE_DE_LAS_HORAS')}</label>
      <kelo-select
        id="nivel"
        ?disabled=${bloqueado}
        .data=${niveles}
        @kelo-change=${(e: Event) => void this.cambiarNivel((e.currentTarget as KeloSelect).getValue() as NivelDetalle)}
      ></kelo-select>
      <label for="horas">${translate('HORAS_PRESUPUESTADAS')}</label>
      ${this.numero('horas', horasDeMinutos(f.minutos), (v) => this.poner({ minutos: minutosDeHoras(v) }), {
        disabled: bloqueado || !sinDetalle,
      })}
      <label for="tipoTarifa">${translate('TIPO_DE_TARIFA')}</label>
      <kelo-select
        id="tipoTarifa"
        ?disabled=${bloqueado}
        .data=${tarifas}
        @kelo-change=${(e: Event) => void this.cambiarTarifa((e.currentTarget as KeloSelect).getValue() as TipoTarifa)}
      ></kelo-select>
      ${
        costes
          ? html`<label for="tarifa">${translate('TARIFA_HORA')}</label> ${this.numero(
                'tarifa',
                f.tarifa,
                (v) => this.poner({ tarifa: v }),
                {
                  disabled: bloqueado || f.tipoTarifa !== TipoTarifa.TARIFA_HORA_FIJA,
                },
              )}`
          : nothing
      }
      ${
        this.conGastos
          ? html`<label for="gastosRep">${translate('REPERCUTIBLES')}</label>
              ${this.numero(
                'gastosRep',
                f.gastosRepercutibles,
                (v) => this.poner({ gastosRepercutibles: v }),
                {
                  disabled: bloqueado,
                },
              )}
              <label for="gastosNoRep">${translate('NO_REPERCUTIBLES')}</label>
              ${this.numero(
                'gastosNoRep',
                f.gastosNoRepercutibles,
                (v) => this.poner({ gastosNoRepercutibles: v }),
                {
                  disabled: bloqueado,
                },
              )}`
          : nothing
      }
      <span></span>
      <span class="fila"
        ><kelo-button
          id="btnDetalle"
          ?disabled=${sinDetalle || !guardado}
          @click=${() => void this.abrirDetalle()}
          >${translate('DETALLE_DEL_PRESUPUESTO')}...</kelo-button
        ></span
      >
      ${
        costes
          ? html`<label>${translate('PRESUPUESTO')}</label>
              <span id="importe">${dosDecimales(importe)}</span>
              <label for="acordado">${translate('IMPORTE_ACORDADO')}</label>
              ${this.numero(
                'acordado',
                f.presupuestoAcordado,
                (v) => this.poner({ presupuestoAcordado: v }),
                {
                  disabled: bloqueado,
                },
              )}
              <label>${translate('MARGEN')}</label>
              <span id="margen">${dosDecimales(margen(f.presupuestoAcordado, importe))} %</span>`
          : nothing
      }
    </div>`;
  }
}

defineElement('quorvia-panel_presupuesto', QuorviaPanelPresupuesto);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_presupuesto': QuorviaPanelPresupuesto;
  }
}
