import { css, html, nothing, type PropertyValues, type TemplateResult } from 'lit';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import '../../kelo/button/KeloButton';
import '../../kelo/calendar/KeloDatePicker';
import type { KeloDatePicker } from '../../kelo/calendar/KeloDatePicker';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import '../../kelo/grid/KeloDatagrid';
import type { KeloDatagrid, KeloDatagridEventDetail } from '../../kelo/grid/KeloDatagrid';
import type { KeloDatagridRow } from '../../kelo/grid/KeloDatagridColumn';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputNumber';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { KeloString } from '../../kelo/util/KeloString';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowPosition } from '../../kelo/window/KeloWindowTypes';
import {
  icots_asistenteIa,
  icots_eliminar,
  icots_info,
  icots_notasGastos,
  icots_qr,
} from '../../recursos/iconos/iconosAplicacion';
import { icots_opciones } from '../../recursos/iconos/iconosInicio';
import { Rol } from '../../server/acceso/Rol';
import { capaSubidaQr } from '../../compartido/qr/QuorviaSubidaQr';
import { textoError } from '../../server/login/textoError';
import { AbsLogicaCore } from '../../server/registros/AbsLogicaCore';
import { AbsLogicaSesion } from '../../server/sesion/AbsLogicaSesion';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { AVISO_GASTOS_RESPONSABLE, AVISO_GASTOS_USUARIO } from '../../server/store/GestorAvisos';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import {
  selectCentrosTrabajo,
  selectConfiguracionGastos,
  selectPersonal,
  selectUsuario,
  selectVersionNotasGastos,
} from '../../server/store/selectores';
import { store } from '../../server/store/store';
import { LogicaTiempos } from '../../tiempos/LogicaTiempos';
import { cambiarEstado, eliminar, type PantallaNotaGastos } from '../CambioEstadoNota';
import { DetalleNotaGastos } from '../entidades/DetalleNotaGastos';
import { EstadoNotaGastos, NotaGastos } from '../entidades/NotaGastos';
import { ResponsablesNotaGastos } from '../entidades/ResponsablesNotaGastos';
import { botonesFlujo, VentanaDeshacer, type BotonFlujo } from '../FlujoNotaGastos';
import { aCentimos } from '../importesGastos';
import { flujoNota, tooltipEstado } from '../InformacionFlujoNota';
import { LogicaNotasGastos } from '../LogicaNotasGastos';
import { ServicioNotaGastos } from '../ServicioNotaGastos';
import {
  C_TIPO,
  C_CENTRO,
  C_DISTANCIA,
  C_JUSTIFICANTE,
  lineaDeFila,
  cambiosDetalles,
  columnasDetalle,
  detalleDeFila,
  efectosCambio,
  filaDeDetalle,
  filaNueva,
} from './filasDetalle';
import {
  abrirJustificante,
  elegirArchivo,
  eliminarJustificante,
  subirArchivo,
  subirDesdeMovil,
  TIPOS_JUSTIFICANTE,
  type PanelJustificantes,
} from './justificantesDetalle';
import { FORMATOS_IMPRESION, imprimirNota } from './impresionNota';
import { leerJustificantesIA, TIPOS_LECTURA_IA, type PanelLecturaIA } from './lecturaJustificantesIA';
import { estadosFiltro, FILTRO_ACTIVOS, FILTRO_TODOS, type FiltroPanelNotas } from './filtroNotas';

const E = EstadoNotaGastos;
const MAXIMO_DESCRIPCION = 255;
const CODIGO = 'ng_notas';

const usuarioSesion = () => selectUsuario(store.getState());
const nombrePersona = (id: number) => LogicaCore.getNombrePersonalId(id);

/** The filter a list starts with: active notes of the last year. */
function filtroInicial(): FiltroPanelNotas {
  const hoy = KeloDate.today();
  return {
    todos: false,
    fechaInicio: KeloDate.formatDateWS(KeloDate.subtractYears(hoy, 1)),
    fechaFin: KeloDate.formatDateWS(hoy),
    estado: FILTRO_ACTIVOS,
    idCentroTrabajo: 0,
    idPersonal: 0,
    descripcion: '',
  };
}

/**
 * The expense notes list and editor: the user's own notes (new, edit a draft, send, delete, take back a
 * rejected one, acknowledge the payment), or, in administrator mode, the notes waiting for the user's
 * step of the approval chain, with validate, authorise, settle, reject and the short undo.
 */
export class QuorviaPanelNotasGastos extends AbsPanelEdicion<NotaGastos> {
  static readonly codigoRuta: string = CODIGO;

  static override properties = {
    ...AbsPanelEdicion.properties,
    administrador: { type: Boolean, reflect: true },
    formulario: { state: true },
    responsables: { state: true },
    numeroDetalles: { state: true },
    totales: { state: true },
    verFiltro: { state: true },
    verFlujo: { state: true },
    filtro: { state: true },
    incluirJustificantes: { state: true },
    abrirTrasGenerar: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .filtro {
        display: grid;
        grid-template-columns: auto minmax(0, 1fr);
        gap: 0.25rem 0.5rem;
        align-items: center;
        padding: 0.375rem;
        border: 1px solid var(--kelo-controlBorder);
        border-radius: 0.375rem;
      }
      .filtro kelo-button {
        grid-column: 1 / -1;
        justify-self: end;
      }
      .fila-lista {
        width: 100%;
        display: flex;
        gap: 0.375rem;
        align-items: center;
        min-width: 0;
      }
      .fila-lista .descripcion {
        flex: 1;
        min-width: 0;
        overflow: hidden;
        text-overflow: ellipsis;
        white-space: nowrap;
      }
      .fila-lista .empleado {
        font-weight: 600;
      }
      .justificante {
        display: inline-flex;
        gap: 0.125rem;
      }
      .fila-lista svg,
      .estado svg {
        width: 1rem;
        height: 1rem;
        flex: none;
      }
      .formulario {
        display: flex;
        flex-direction: column;
        gap: 0.5rem;
      }
      fieldset {
        border: 1px solid var(--kelo-controlBorder);
        border-radius: 0.375rem;
        min-width: 0;
        display: flex;
        flex-direction: column;
        gap: 0.5rem;
      }
      .cabecera {
        display: grid;
        grid-template-columns: repeat(3, auto minmax(6rem, 1fr));
        gap: 0.375rem 0.5rem;
        align-items: center;
      }
      .cabecera .ancho {
        grid-column: 2 / -1;
        width: 100%;
      }
      /* the administrator edits nothing: no new, delete, save or undo */
      :host([administrador]) #btnNuevo,
      :host([administrador]) #btnEliminar,
      :host([administrador]) #btnGuardar,
      :host([administrador]) #btnDeshacer {
        display: none;
      }
      .acciones {
        display: flex;
        flex-wrap: wrap;
        gap: 0.375rem;
        align-items: center;
      }
      .estado {
        display: inline-flex;
        align-items: center;
        gap: 0.25rem;
      }
      .flujo {
        display: flex;
        flex-wrap: wrap;
        gap: 0.5rem;
      }
      .paso {
        padding: 0.25rem 0.5rem;
        border: 1px solid var(--kelo-controlBorder);
        border-radius: 0.375rem;
      }
      .paso.actual {
        border-color: var(--kelo-accent, currentColor);
        font-weight: 600;
      }
      .paso.problema {
        color: var(--kelo-errorText, #b00020);
      }
      kelo-datagrid {
        min-height: 12rem;
        flex: 1;
      }
      .totales {
        display: flex;
        flex-wrap: wrap;
        gap: 1rem;
        justify-content: flex-end;
        align-items: center;
        font-variant-numeric: tabular-nums;
      }
      .impresion {
        display: flex;
        flex-wrap: wrap;
        gap: 0.5rem;
        align-items: center;
        margin-inline-end: auto;
      }
      h2 {
        margin: 0;
        font-size: 1.05rem;
      }
    `,
  ];

  /** Administrator mode: the notes of others waiting for the user's step; nothing is edited. */
  administrador = false;
  /** The principal panel: the main toolbar above the list. */
  embebido = false;
  protected readonly campoId = 'idNotaGastos';
  protected formulario = new NotaGastos();
  protected responsables: ResponsablesNotaGastos | undefined;
  protected numeroDetalles = 0;
  protected totales = LogicaNotasGastos.totalesNota([], 0);
  protected verFiltro = false;
  protected verFlujo = false;
  protected filtro = filtroInicial();
  protected incluirJustificantes = false;
  protected abrirTrasGenerar = true;
  /** The lines loaded for the selected note, as the grid first showed them. */
  private cargaDetalles = 0;
  private cargado = false;
  private readonly ventanaDeshacer = new VentanaDeshacer(() => this.requestUpdate());
  private dejarDeObservar: (() => void) | undefined;
  private dejarDeObservarConfiguracion: (() => void) | undefined;

  get default(): NotaGastos {
    return new NotaGastos({ idPersonal: usuarioSesion()?.idPersonal ?? 0 });
  }

  /** The principal window: fixed in size, with the main toolbar. */
  static getVentanaPrincipal(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.disableMinimize = true;
    ventana.enableResize(false);
    ventana.startPosition = KeloWindowPosition.CENTER;
    const panel = new QuorviaPanelNotasGastos();
    panel.embebido = true;
    ventana.setPanel(panel);
    return ventana;
  }

  get rejilla(): KeloDatagrid | null {
    return this.renderRoot?.querySelector<KeloDatagrid>('#detalles') ?? null;
  }

  /** Only the employee edits, and only a new note or a draft. */
  get editable(): boolean {
    if (this.administrador) return false;
    const nota = this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined;
    return !nota || nota.estado === E.BORRADOR;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_notasGastos, '1rem');
  }

  getTitle(): string {
    if (this.administrador) return translate('ADMINISTRACION_DE_NOTAS_DE_GASTOS');
    const usuario = usuarioSesion();
    return translate('NOTAS_DE_GASTOS_DE_X', usuario ? AbsLogicaCore.getNombrePersonal(usuario) : '');
  }

  getDefaultSize(): KeloSize {
    return { width: '110rem', height: this.embebido ? '54rem' : '50rem' };
  }

  override getMinSize(): KeloSize {
    return { width: '50rem', height: '30rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('click', this.alPulsar);
    // A push of changed notes (not the first notice) reloads the list, keeping the selection.
    let primera = true;
    this.dejarDeObservar = observarCambiosStore(selectVersionNotasGastos, () => {
      if (!primera && this.cargado && !this.existenCambios()) void this.recargarLista();
      primera = false;
    });
    // the company's settings decide whether the AI reading is offered
    this.dejarDeObservarConfiguracion = observarCambiosStore(selectConfiguracionGastos, () =>
      this.requestUpdate(),
    );
    void this.cargarEntidades();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
    this.dejarDeObservarConfiguracion?.();
    this.owner?.removeEventListener('click', this.alPulsar);
    this.ventanaDeshacer.terminar();
  }

  // ---- the list ----

  private pedirNotas(): Promise<NotaGastos[]> {
    const f = this.filtro;
    const usuario = usuarioSesion();
    const propio = (selectPersonal(store.getState()) ?? []).find(
      (p) => p.idPersonal === usuario?.idPersonal,
    ) as { idCentroTrabajo?: number } | undefined;
    const gestor = AbsLogicaSesion.rolCumpleRol(usuario?.rol, Rol.MANAGER);
    return ServicioNotaGastos.getNotasGastos(
      {
        idPersonal: this.administrador ? f.idPersonal : (usuario?.idPersonal ?? 0),
        fechaInicio: f.todos ? null : f.fechaInicio,
        fechaFin: f.todos ? null : f.fechaFin,
        estados: estadosFiltro(f.estado, this.administrador, gestor),
        descripcion: f.descripcion.trim(),
        idCentroTrabajo: this.administrador ? f.idCentroTrabajo : (propio?.idCentroTrabajo ?? 0),
        soloSiAccionRequerida: this.administrador && f.estado === FILTRO_ACTIVOS,
      },
      this.owner,
      true,
    ).then((notas) => (notas ?? []).map((n) => new NotaGastos(n)));
  }

  async cargarEntidades(): Promise<void> {
    try {
      this.entidades = await this.pedirNotas();
    } catch (error) {
      this.entidades = [];
      await this.avisar('ATENCION', textoError(error));
    }
    this.filtrarEntidades();
    await this.updateComplete;
    this.inicializarFormulario();
    this.cargado = true;
    this.dispatchEvent(new CustomEvent('quorvia-fin_carga', { bubbles: true, composed: true }));
  }

  private async recargarLista(): Promise<void> {
    try {
      this.actualizarEntidadesEnCaliente(await this.pedirNotas());
    } catch {
      // the next push or a new filter tries again
    }
  }

  override filtrarEntidades(): void {
    this.entidadesFiltradas = [...this.entidades].sort((a, b) => LogicaNotasGastos.ordenarNotas(a, b));
  }

  /** The filter or the mode changed: the pending edits are asked about, then the list starts over. */
  private async aplicarFiltro(): Promise<void> {
    if (!(await this.guardarCambiosPreguntando())) return;
    this.idSeleccionada = 0;
    this.cargarEntidad();
    await this.cargarEntidades();
  }

  private async cambiarModo(): Promise<void> {
    if (!(await this.guardarCambiosPreguntando())) return;
    this.administrador = !this.administrador;
    this.filtro = filtroInicial();
    this.idSeleccionada = 0;
    this.cargarEntidad();
    this.owner?.updateTitle();
    await this.cargarEntidades();
  }

  // ---- the form ----

  rellenarCamposFormulario(nota: NotaGastos): void {
    this.ventanaDeshacer.terminar();
    this.formulario = new NotaGastos(nota);
    this.responsables = undefined;
    this.verFlujo = false;
    this.mostrarDetalles([]);
    void this.cargarDetalles(nota.idNotaGastos);
  }

  limpiarCampos(): void {
    this.ventanaDeshacer.terminar();
    this.formulario = this.default;
    this.responsables = undefined;
    this.verFlujo = false;
    this.mostrarDetalles([]);
  }

  newVacio(): NotaGastos {
    return new NotaGastos();
  }

  /** The lines and the people of the note's steps, together; nothing when another note was chosen meanwhile. */
  private async cargarDetalles(idNotaGastos: number): Promise<void> {
    if (!(idNotaGastos > 0)) return;
    const carga = ++this.cargaDetalles;
    try {
      const [detalles, responsables] = await Promise.all([
        ServicioNotaGastos.getDetallesNotaGastos(idNotaGastos, this.owner, true),
        ServicioNotaGastos.getResponsablesNotaGastos(idNotaGastos, this.owner, true),
      ]);
      const lineas = (detalles ?? []).map((d) => new DetalleNotaGastos(d));
      await LogicaTiempos.asegurarCentrosCoste(lineas.map((l) => l.idCentroCoste).filter((id) => id > 0));
      if (carga !== this.cargaDetalles || this.idSeleccionada !== idNotaGastos) return;
      this.responsables = responsables ? new ResponsablesNotaGastos(responsables) : undefined;
      this.mostrarDetalles(lineas);
    } catch (error) {
      if (carga === this.cargaDetalles) await this.avisar('ATENCION', textoError(error));
    }
  }

  /** The grid for the current editability, with these lines. */
  private mostrarDetalles(lineas: DetalleNotaGastos[]): void {
    const rejilla = this.rejilla;
    this.numeroDetalles = lineas.length;
    if (!rejilla) {
      void this.updateComplete.then(() => this.rejilla && this.mostrarDetalles(lineas));
      return;
    }
    const editable = this.editable;
    rejilla.init(this.columnas(), editable, filaNueva());
    rejilla.showData(lineas.map(filaDeDetalle));
    this.calcularTotales();
  }

  private columnas() {
    const conCliente = LogicaTiempos.MostrarCliente;
    const centros = LogicaNotasGastos.getCentrosCosteImputables(this.administrador)
      .map((c) => ({
        value: String(c.idCentroCoste),
        text: conCliente ? LogicaTiempos.getNombreCentroCosteConCliente(c) : c.nombre,
      }))
      .sort((a, b) => KeloString.compare(a.text, b.text));
    return columnasDetalle({
      centros,
      nombreCentro: (id) => LogicaTiempos.getCentroCoste(id)?.nombre ?? '',
      nombreNounCentro: LogicaTiempos.NombreCentroCoste,
      justificante: (fila) => this.renderJustificante(fila),
      calcularDistancia: (_fila, indice) => void this.calcularDistancia(indice),
    });
  }

  private get costeKm(): number {
    return LogicaNotasGastos.getCosteUnitarioKilometraje();
  }

  private filas(): unknown[][] {
    return this.rejilla?.getData() ?? [];
  }

  private calcularTotales(): void {
    const detalles = this.filas().map((f) => detalleDeFila(f, 0, this.costeKm));
    this.totales = LogicaNotasGastos.totalesNota(detalles, this.formulario.anticipo);
  }

  private alCambiarCelda(e: CustomEvent<KeloDatagridEventDetail>): void {
    const { row, col } = e.detail;
    if (col !== undefined) this.seguirCambio(row, col);
  }

  /** What a changed cell changes in its row (the amount of a distance, the cells of a type), and the totals. */
  private seguirCambio(row: number, col: number): void {
    const rejilla = this.rejilla;
    const fila = rejilla?.getData()[row];
    if (!rejilla || !fila) return;
    for (const [columna, valor] of efectosCambio(fila, col, this.costeKm))
      rejilla.setCellValue(columna, row, valor);
    if (col === C_TIPO) rejilla.refreshRow(row);
    this.calcularTotales();
  }

  /** The route's km from the distance calculator, when accepted, as the row's distance and so its amount. */
  private async calcularDistancia(indice: number): Promise<void> {
    const { QuorviaPanelDistancias } = await import('../../fichaje/paneles/QuorviaPanelDistancias');
    const km = await QuorviaPanelDistancias.show(this.owner);
    const rejilla = this.rejilla;
    if (km === undefined || !rejilla?.getData()[indice]) return;
    rejilla.setCellValue(C_DISTANCIA, indice, km);
    this.seguirCambio(indice, C_DISTANCIA);
  }

  /** A new row takes the cost centre of the row above. */
  private alNuevaFila(e: CustomEvent<KeloDatagridEventDetail>): void {
    const { row } = e.detail;
    const filas = this.filas();
    const arriba = filas[row - 1];
    if (arriba && Number(filas[row]?.[C_CENTRO] ?? 0) === 0 && Number(arriba[C_CENTRO]) > 0)
      this.rejilla?.setCellValue(C_CENTRO, row, arriba[C_CENTRO]);
    this.numeroDetalles = filas.length;
    this.calcularTotales();
  }

  recogerDatosCampos(): NotaGastos {
    const base = this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined;
    const nota = new NotaGastos({
      ...(base ?? this.default).obj(),
      descripcion: this.formulario.descripcion,
    });
    const detalles = this.filas().map((f) => detalleDeFila(f, nota.idNotaGastos, this.costeKm));
    return Object.assign(nota, LogicaNotasGastos.totalesNota(detalles, this.formulario.anticipo));
  }

  override existenCambios(): boolean {
    if (this.cargandoEntidad || !this.editable) return false;
    const base = (this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined) ?? this.default;
    const f = this.formulario;
    if (
      f.descripcion.trim() !== base.descripcion.trim() ||
      aCentimos(f.anticipo) !== aCentimos(base.anticipo)
    )
      return true;
    const c = this.cambiosLineas(base.idNotaGastos);
    return c.eliminar.length + c.nuevos.length + c.cambiados.length > 0;
  }

  private cambiosLineas(idNotaGastos: number) {
    return cambiosDetalles(this.filas(), this.rejilla?.getDeletedData() ?? [], idNotaGastos, this.costeKm);
  }

  override async comprobarCamposObrigatorios(nota: NotaGastos): Promise<boolean> {
    if (nota.descripcion.trim()) return true;
    await this.avisar(
      'ATENCION',
      translate('EL_CAMPO_X_ES_OBLIGATORIO', translate('DESCRIPCION_DE_LA_NOTA_DE_GASTOS')),
    );
    this.renderRoot.querySelector<KeloInputText>('#descripcionNota')?.focus();
    return false;
  }

  /** Every removed stored line deleted, new lines created and changed ones replaced, all at once. */
  private async guardarLineas(idNotaGastos: number): Promise<void> {
    const { eliminar: quitar, nuevos, cambiados } = this.cambiosLineas(idNotaGastos);
    const o = this.owner;
    await Promise.all([
      ...quitar.map((d) => ServicioNotaGastos.eliminarDetalleNotaGastos(d, o, true)),
      ...nuevos.map((d) => ServicioNotaGastos.nuevoDetalleNotaGastos(d, o, true)),
      ...cambiados.map((d) => ServicioNotaGastos.setDetalleNotaGastos(d, o, true)),
    ]);
  }

  async sendNewEntidad(nota: NotaGastos): Promise<NotaGastos | undefined> {
    const nueva = await ServicioNotaGastos.nuevaNotaGastos(nota, this.owner, true);
    if (!nueva) return undefined;
    const guardada = new NotaGastos(nueva);
    await this.guardarLineas(guardada.idNotaGastos);
    // the server sums the lines just stored as the client did
    const { total, tarjeta, anticipo, liquidar } = nota;
    return Object.assign(guardada, { total, tarjeta, anticipo, liquidar });
  }

  async sendSetEntidad(nota: NotaGastos): Promise<boolean> {
    const ok = (await ServicioNotaGastos.setNotaGastos(nota, this.owner, true)) === true;
    if (ok) await this.guardarLineas(nota.idNotaGastos);
    return ok;
  }

  async sendDelEntidad(): Promise<boolean> {
    // deleting goes through the flow's own questions (`eliminar`)
    return false;
  }

  override async eliminar(): Promise<boolean> {
    await eliminar(this.pantalla());
    return true;
  }

  // ---- the flow ----

  private pantalla(): PantallaNotaGastos {
    return {
      nota: this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined,
      administrador: this.administrador,
      numeroDetalles: this.numeroDetalles,
      ventana: this.ventanaDeshacer,
      owner: this.owner,
      guardarPendientes: () => this.guardarCambiosPreguntando(),
      alCambiar: (nota) => this.alCambiarNota(nota),
      mostrarFlujo: () => (this.verFlujo = true),
    };
  }

  /** The note as a change of state left it (nothing once deleted): in the list, sorted, and in the form. */
  private alCambiarNota(nota: NotaGastos | null): void {
    const id = this.idSeleccionada;
    if (!nota) {
      this.entidades = this.entidades.filter((n) => n.idNotaGastos !== id);
      this.filtrarEntidades();
      this.cargarEntidad();
      this.notifyDataChanged('del', id);
      return;
    }
    this.entidades = this.entidades.map((n) => (n.idNotaGastos === nota.idNotaGastos ? nota : n));
    this.filtrarEntidades();
    // the undo window the change opened stays open on the note it was opened for
    const segundos = this.ventanaDeshacer.segundosPara(nota.idNotaGastos);
    this.formulario = new NotaGastos(nota);
    this.mostrarDetalles([]);
    void this.cargarDetalles(nota.idNotaGastos);
    if (!segundos) this.ventanaDeshacer.terminar();
    this.notifyDataChanged('set', nota.idNotaGastos);
  }

  private botones(): { avance: BotonFlujo; retroceso: BotonFlujo } {
    const nota = this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined;
    return botonesFlujo({
      nota,
      administrador: this.administrador,
      idUsuario: usuarioSesion()?.idPersonal ?? 0,
      responsables: this.responsables,
      segundosDeshacer: this.ventanaDeshacer.segundosPara(nota?.idNotaGastos ?? 0),
    });
  }

  private avisar(titulo: string, texto: string): Promise<unknown> {
    return getMessageBox().showWarning(translate(titulo), texto, this.owner);
  }

  // ---- receipts ----

  private justificantes(): PanelJustificantes {
    return {
      owner: this.owner,
      elemento: this.renderRoot.querySelector('.formulario') ?? this,
      editable: this.editable,
      guardarPendientes: () => this.guardarCambiosPreguntando(),
      recargarDetalles: () => this.cargarDetalles(this.idSeleccionada),
    };
  }

  // ---- printing ----

  private imprimir(formato: string): Promise<void> {
    const nota = this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined;
    if (!nota) return Promise.resolve();
    return imprimirNota(nota, formato, {
      deAdministrador: this.administrador,
      incluirJustificantes: this.incluirJustificantes,
      abrir: this.abrirTrasGenerar,
      owner: this.owner,
    });
  }

  private renderImpresion(): TemplateResult {
    const guardada = this.idSeleccionada > 0;
    return html`<div class="impresion">
      <kelo-switch
        id="incluirJustificantes"
        .checked=${this.incluirJustificantes}
        ?disabled=${!guardada}
        @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => (this.incluirJustificantes = e.detail.checked)}
        >${translate('INCLUIR_JUSTIFICANTES_PDF')}</kelo-switch
      >
      <kelo-switch
        id="abrirTrasGenerar"
        .checked=${this.abrirTrasGenerar}
        ?disabled=${!guardada}
        @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => (this.abrirTrasGenerar = e.detail.checked)}
        >${translate('ABRIR_TRAS_GENERACION')}</kelo-switch
      >
      ${FORMATOS_IMPRESION.map(
        ([formato, icono]) =>
          html`<kelo-button
            class="imprimir"
            data-formato=${formato}
            ?disabled=${!guardada}
            @click=${() => void this.imprimir(formato)}
            ><kelo-icon .src=${icono} width="1.25rem" height="1.25rem"></kelo-icon>${formato}</kelo-button
          >`,
      )}
    </div>`;
  }

  // ---- the AI reading of receipts ----

  private lecturaIA(): PanelLecturaIA {
    return {
      ...this.justificantes(),
      idNota: () => this.idSeleccionada,
      guardarNota: async (descripcionSiVacia) => {
        if (descripcionSiVacia && !this.formulario.descripcion.trim())
          this.formulario = new NotaGastos({ ...this.formulario, descripcion: descripcionSiVacia });
        return (await this.guardar()) ? this.idSeleccionada : 0;
      },
      idCentroCoste: () => this.centroUltimaLinea(),
      costeKilometraje: () => this.costeKm,
    };
  }

  /** The cost centre of the last line, while the user may still charge to it; else none. */
  private centroUltimaLinea(): number {
    const id = Number(this.filas().at(-1)?.[C_CENTRO] ?? 0);
    const imputables = LogicaNotasGastos.getCentrosCosteImputables(this.administrador);
    return id > 0 && imputables.some((c) => c.idCentroCoste === id) ? id : 0;
  }

  /** The pending edits of a stored note first; a new note is saved by the reading itself. */
  private async prepararLecturaIA(): Promise<boolean> {
    return this.idSeleccionada > 0 ? this.guardarCambiosPreguntando() : true;
  }

  private async elegirArchivosIA(): Promise<void> {
    if (await this.prepararLecturaIA())
      this.renderRoot.querySelector<HTMLInputElement>('#archivosIA')?.click();
  }

  private async alElegirArchivosIA(e: Event): Promise<void> {
    const entrada = e.currentTarget as HTMLInputElement;
    const archivos = [...(entrada.files ?? [])];
    entrada.value = '';
    if (archivos.length) await leerJustificantesIA(this.lecturaIA(), archivos);
  }

  private async leerDesdeMovilIA(): Promise<void> {
    if (!(await this.prepararLecturaIA())) return;
    const p = this.lecturaIA();
    let archivo: File | undefined;
    try {
      archivo = await capaSubidaQr(p.elemento).pedirArchivo(p.owner);
    } catch (error) {
      await this.avisar(
        'ATENCION',
        `${translate('NO_SE_HA_PODIDO_SUBIR_EL_ARCHIVO_JUSTIFICANTE')}\n${textoError(error)}`,
      );
      return;
    }
    if (archivo) await leerJustificantesIA(p, [archivo]);
  }

  private renderLecturaIA(): TemplateResult | typeof nothing {
    if (!this.editable || !LogicaNotasGastos.getUsarIA()) return nothing;
    return html`<kelo-button id="btnLeerIA" @click=${() => void this.elegirArchivosIA()}
        >${icots_asistenteIa} ${translate('SUBIR_JUSTIFICANTES_IA_OCR')}</kelo-button
      ><kelo-button
        id="btnLeerIAQr"
        class="icon"
        .tooltip=${translate('SUBIR_USANDO_UN_CODIGO_QR')}
        @click=${() => void this.leerDesdeMovilIA()}
        >${icots_qr}</kelo-button
      >
      <input
        type="file"
        id="archivosIA"
        hidden
        multiple
        accept=${TIPOS_LECTURA_IA}
        @change=${(e: Event) => void this.alElegirArchivosIA(e)}
      />`;
  }

  /** A line not stored offers only to save the note; a stored one its receipt's actions. */
  protected renderJustificante(fila: KeloDatagridRow): TemplateResult | string {
    const linea = lineaDeFila(fila.rowData);
    if (!linea || linea.idDetalle <= 0)
      return this.editable
        ? html`<kelo-button class="guardarLinea" @click=${() => void this.guardar()}
            >${translate('GUARDAR')}</kelo-button
          >`
        : '';
    const id = linea.idDetalle;
    const tiene = fila.rowData[C_JUSTIFICANTE] === true;
    const p = () => this.justificantes();
    return html`<span class="justificante">
      ${
        this.editable
          ? html`<kelo-button
                class="subir"
                @click=${() => void elegirArchivo(p(), id, tiene, this.selectorArchivo!)}
                >${translate('SUBIR')}</kelo-button
              ><kelo-button
                class="icon qr"
                .tooltip=${translate('SUBIR_USANDO_UN_CODIGO_QR')}
                @click=${() => void subirDesdeMovil(p(), id, tiene)}
                >${icots_qr}</kelo-button
              >`
          : nothing
      }
      ${
        tiene
          ? html`<kelo-button class="abrir" @click=${() => void abrirJustificante(p(), id)}
                >${translate('ABRIR')}</kelo-button
              >${
                this.editable
                  ? html`<kelo-button
                      class="icon eliminarJustificante"
                      .tooltip=${translate('ELIMINAR')}
                      @click=${() => void eliminarJustificante(p(), id)}
                      >${icots_eliminar}</kelo-button
                    >`
                  : nothing
              }`
          : nothing
      }
    </span>`;
  }

  private get selectorArchivo(): HTMLInputElement | null {
    return this.renderRoot.querySelector<HTMLInputElement>('#archivoJustificante');
  }

  private async alElegirArchivo(e: Event): Promise<void> {
    const entrada = e.currentTarget as HTMLInputElement;
    const archivo = entrada.files?.[0];
    const id = Number(entrada.dataset.idDetalle);
    entrada.value = '';
    if (archivo && id > 0) await subirArchivo(this.justificantes(), id, archivo);
  }

  // ---- rendering ----

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const estado = this.renderRoot.querySelector<KeloSelect>('#filtroEstado');
    if (estado && estado.getValue() !== this.filtro.estado) estado.setValue(this.filtro.estado, true);
    for (const [selector, valor] of [
      ['#filtroCentro', this.filtro.idCentroTrabajo],
      ['#filtroUsuario', this.filtro.idPersonal],
    ] as const) {
      const select = this.renderRoot.querySelector<KeloSelect>(selector);
      if (select && select.getValue() !== String(valor)) select.setValue(valor, true);
    }
  }

  protected override renderElementoLista(nota: NotaGastos): TemplateResult {
    return html`<span class="fila-lista">
      ${LogicaNotasGastos.getIconoEstado(nota.estado)}
      ${this.administrador ? html`<span class="empleado">${nombrePersona(nota.idPersonal)}</span>` : nothing}
      <span class="descripcion">${nota.descripcion}</span>
      <span>${KeloFormat.formatDate(nota.fecha)}</span>
      <span>${KeloFormat.formatNum(nota.liquidar, '#,##0.00')}</span>
    </span>`;
  }

  protected override renderBotonesExtra(): TemplateResult | typeof nothing {
    const conModo = this.administrador || LogicaNotasGastos.puedeGestionar();
    return html`<kelo-button id="btnFiltro" @click=${() => (this.verFiltro = !this.verFiltro)}
        >${translate('FILTRO')} …</kelo-button
      >
      ${
        conModo
          ? html`<quorvia-aviso
                id="avisoPendientes"
                .avisos=${this.administrador ? AVISO_GASTOS_USUARIO : AVISO_GASTOS_RESPONSABLE}
              ></quorvia-aviso
              ><kelo-button id="btnModo" @click=${() => void this.cambiarModo()}
                >${translate(this.administrador ? 'MODO_USUARIO' : 'MODO_ADMINISTRADOR')}</kelo-button
              >`
          : nothing
      }`;
  }

  protected override renderCabeceraLista(): TemplateResult | typeof nothing {
    if (!this.verFiltro) return nothing;
    const f = this.filtro;
    const poner = (cambio: Partial<FiltroPanelNotas>) => (this.filtro = { ...f, ...cambio });
    const estados = [FILTRO_ACTIVOS, FILTRO_TODOS, ...ESTADOS_FILTRO].map((e) => ({
      value: e,
      name:
        e === FILTRO_ACTIVOS
          ? translate('ACTIVOS')
          : e === FILTRO_TODOS
            ? translate('TODOS')
            : LogicaNotasGastos.getTextoEstado(e),
    }));
    const todos = { value: 0, name: translate('TODOS') };
    const personas = (selectPersonal(store.getState()) ?? [])
      .filter((p) => p.habilitado !== false)
      .map((p) => ({ value: p.idPersonal, name: AbsLogicaCore.getNombrePersonal(p) }))
      .sort((a, b) => KeloString.compare(a.name, b.name));
    const centros = (selectCentrosTrabajo(store.getState()) ?? [])
      .map((c) => ({ value: c.idCentroTrabajo, name: c.nombre ?? '' }))
      .sort((a, b) => KeloString.compare(a.name, b.name));
    return html`<div class="filtro" id="filtro">
      <label>${translate('TODOS')}</label>
      <kelo-switch
        id="filtroTodos"
        .checked=${f.todos}
        @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => poner({ todos: e.detail.checked })}
      ></kelo-switch>
      <label>${translate('FECHA_INICIO')}</label>
      <kelo-date_picker
        id="filtroInicio"
        ?disabled=${f.todos}
        .value=${f.fechaInicio}
        @kelo-change=${(e: Event) => poner({ fechaInicio: (e.currentTarget as KeloDatePicker).value })}
      ></kelo-date_picker>
      <label>${translate('FECHA_FIN')}</label>
      <kelo-date_picker
        id="filtroFin"
        ?disabled=${f.todos}
        .value=${f.fechaFin}
        @kelo-change=${(e: Event) => poner({ fechaFin: (e.currentTarget as KeloDatePicker).value })}
      ></kelo-date_picker>
      <label>${translate('ESTADO')}</label>
      <kelo-select
        id="filtroEstado"
        .data=${estados}
        @kelo-change=${(e: Event) => poner({ estado: (e.currentTarget as KeloSelect).getValue() })}
      ></kelo-select>
      ${
        this.administrador
          ? html`<label>${translate('CENTRO_DE_TRABAJO')}</label>
              <kelo-select
                id="filtroCentro"
                .data=${[todos, ...centros]}
                @kelo-change=${(e: Event) =>
                  poner({ idCentroTrabajo: (e.currentTarget as KeloSelect).getNumValue(0) })}
              ></kelo-select>
              <label>${translate('USUARIO')}</label>
              <kelo-select
                id="filtroUsuario"
                .data=${[todos, ...personas]}
                @kelo-change=${(e: Event) => poner({ idPersonal: (e.currentTarget as KeloSelect).getNumValue(0) })}
              ></kelo-select>`
          : nothing
      }
      <label>${translate('DESCRIPCION')}</label>
      <kelo-input_text
        id="filtroDescripcion"
        .value=${f.descripcion}
        @input=${(e: Event) => poner({ descripcion: (e.currentTarget as KeloInputText).value })}
      ></kelo-input_text>
      <kelo-button id="btnAplicar" @click=${() => void this.aplicarFiltro()}
        >${translate('APLICAR')}</kelo-button
      >
    </div>`;
  }

  private renderBoton(id: string, b: BotonFlujo, avance: boolean): TemplateResult | typeof nothing {
    if (b.visibilidad === 'oculto') return nothing;
    return html`<kelo-button
      id=${id}
      ?disabled=${b.visibilidad === 'deshabilitado'}
      .tooltip=${b.tooltip}
      @click=${() => void cambiarEstado(this.pantalla(), avance)}
      >${translate(b.texto)}${b.segundos ? ` (${b.segundos})` : ''}</kelo-button
    >`;
  }

  private renderFlujo(nota: NotaGastos): TemplateResult | typeof nothing {
    if (!this.verFlujo || !(nota.idNotaGastos > 0)) return nothing;
    const flujo = flujoNota(nota, LogicaNotasGastos.getEquipo(), this.responsables);
    return html`<div class="flujo" id="flujo">
      ${flujo.pasos.map(
        (p) =>
          html`<span
            class="paso ${p.actual ? 'actual' : ''} ${p.idPersona !== undefined && p.idPersona <= 0 ? 'problema' : ''}"
            >${p.texto}${p.tipo ? html`<br />${p.tipo}` : nothing}${
              p.idPersona && p.idPersona > 0 ? html`<br />${nombrePersona(p.idPersona)}` : nothing
            }</span
          >`,
      )}
    </div>`;
  }

  protected renderFormulario(): TemplateResult {
    const nota = this.formulario;
    const guardada = this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined;
    const editable = this.editable;
    const { avance, retroceso } = this.botones();
    const automatico = translate('_AUTOMATICO_');
    const titulo =
      this.administrador && guardada
        ? translate('NOTAS_DE_GASTOS_DE_X', nombrePersona(guardada.idPersonal))
        : '';
    return html`${titulo ? html`<h2 id="empleado">${titulo}</h2>` : nothing}
      <fieldset>
        <legend>${translate('NOTA_DE_GASTOS')}</legend>
        <div class="cabecera">
          <label>${translate('NUM_REF')}</label>
          <span id="numRef">${nota.numeroSerie || automatico}</span>
          <label>${translate('F_ENTRADA')}</label>
          <span id="fechaEntrada">${nota.fecha ? KeloFormat.formatDate(nota.fecha) : automatico}</span>
          <label for="anticipo">${translate('ANTICIPO')}</label>
          <kelo-input_number
            id="anticipo"
            fixed-decimals
            .min=${0}
            .step=${0.01}
            .value=${nota.anticipo}
            ?disabled=${!editable}
            @kelo-change=${(e: CustomEvent<{ value: number }>) => {
              this.formulario = new NotaGastos({ ...nota, anticipo: Number(e.detail.value) || 0 });
              this.calcularTotales();
            }}
          ></kelo-input_number>
          <label for="descripcion">${translate('DESCRIPCION')}</label>
          <kelo-input_text
            id="descripcionNota"
            class="ancho"
            maxlength=${MAXIMO_DESCRIPCION}
            placeholder=${`<${translate('NOTAS_DE_GASTOS')}>`}
            ?readonly=${!editable}
            .value=${nota.descripcion}
            @input=${(e: Event) =>
              (this.formulario = new NotaGastos({
                ...nota,
                descripcion: (e.currentTarget as KeloInputText).value,
              }))}
          ></kelo-input_text>
        </div>
        <div class="acciones">
          ${this.renderLecturaIA()} ${this.renderBoton('btnAvance', avance, true)}
          ${this.renderBoton('btnRetroceso', retroceso, false)}
          ${
            guardada
              ? html`<span class="estado" id="estado" title=${tooltipEstado(guardada, nombrePersona)}
                    >${LogicaNotasGastos.getIconoEstado(guardada.estado)}
                    ${LogicaNotasGastos.getTextoEstado(guardada.estado)}</span
                  >
                  <kelo-button
                    id="btnFlujo"
                    class="icon"
                    .tooltip=${translate('INFORMACION')}
                    @click=${() => (this.verFlujo = !this.verFlujo)}
                    >${icots_info}</kelo-button
                  >`
              : nothing
          }
        </div>
        ${this.renderFlujo(nota)}
      </fieldset>
      <input
        type="file"
        id="archivoJustificante"
        hidden
        accept=${TIPOS_JUSTIFICANTE}
        title=${translate('SELECCIONE_EL_ARCHIVO_JUSTIFICANTE_A_SUBIR')}
        @change=${(e: Event) => void this.alElegirArchivo(e)}
      />
      <fieldset>
        <legend>${translate('DETALLE')}</legend>
        <kelo-datagrid
          id="detalles"
          @kelo-valueChanged=${(e: CustomEvent<KeloDatagridEventDetail>) => this.alCambiarCelda(e)}
          @kelo-newRow=${(e: CustomEvent<KeloDatagridEventDetail>) => this.alNuevaFila(e)}
          @kelo-removeRow=${() =>
            queueMicrotask(() => {
              this.numeroDetalles = this.filas().length;
              this.calcularTotales();
            })}
        ></kelo-datagrid>
        <div class="totales">
          ${this.renderImpresion()}
          <span
            >${translate('TOTAL')}:
            <b id="total">${KeloFormat.formatNum(this.totales.total, '#,##0.00')}</b></span
          >
          <span
            >${translate('TARJETA')}:
            <b id="tarjeta">${KeloFormat.formatNum(this.totales.tarjeta, '#,##0.00')}</b></span
          >
        </div>
      </fieldset>`;
  }

  /** The user's expense options (their element comes with the main toolbar). */
  private get opciones() {
    return this.renderRoot.querySelector<
      HTMLElement & { visible: boolean; mostrar(): unknown; ocultar(): void }
    >('quorvia-opciones_usuario_gastos');
  }

  private alternarOpciones(): void {
    const opciones = this.opciones;
    if (opciones?.visible) opciones.ocultar();
    else void opciones?.mostrar();
  }

  /** A click anywhere but in the options hides them. */
  private readonly alPulsar = (evento: MouseEvent) => {
    const opciones = this.opciones;
    const boton = this.renderRoot.querySelector('kelo-button.opciones');
    const camino = evento.composedPath();
    if (opciones?.visible && !camino.includes(opciones) && !(boton && camino.includes(boton)))
      opciones.ocultar();
  };

  protected override render(): TemplateResult {
    if (!this.embebido) return super.render();
    return html`<quorvia-botonera_principal .panelActivo=${CODIGO} .owner=${this.owner}>
        <kelo-button
          class="opciones"
          .tooltip=${translate('CONFIGURACION_INDIVIDUAL_DE_USUARIO')}
          @click=${() => this.alternarOpciones()}
          >${icots_opciones}</kelo-button
        >
      </quorvia-botonera_principal>
      ${super.render()}
      <quorvia-opciones_usuario_gastos .owner=${this.owner}></quorvia-opciones_usuario_gastos>`;
  }
}

const ESTADOS_FILTRO = [
  E.BORRADOR,
  E.ENVIADO,
  E.VALIDADO,
  E.AUTORIZADO,
  E.LIQUIDADO,
  E.RECHAZADA_VALIDACION,
  E.RECHAZADA_AUTORIZACION,
  E.BORRADO,
  E.RECIBIDO,
];

defineElement('quorvia-panel_notas_gastos', QuorviaPanelNotasGastos);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_notas_gastos': QuorviaPanelNotasGastos;
  }
}
