import { css, html, LitElement, nothing } from 'lit';
import '../../kelo/button/KeloButton';
import '../../kelo/container/KeloSplitter';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { KeloTextBox } from '../../kelo/dialog/KeloTextBox';
import { defineElement } from '../../kelo/element/defineElement';
import { translate, translateSentence } from '../../kelo/i18n/KeloI18n';
import '../../kelo/icon/KeloIcon';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloObject } from '../../kelo/util/KeloObject';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { icots_informes } from '../../recursos/iconos/iconosAplicacion';
import { avisarErrorEdicion } from '../../compartido/edicion/avisosEdicion';
import { Rol } from '../../server/acceso/Rol';
import { ServicioCore } from '../../server/core/ServicioCore';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { LogicaTiempos } from '../../tiempos/LogicaTiempos';
import { elementoHabilitado, TipoElementoInforme, type ElementoInforme } from '../entidades/ElementoInforme';
import {
  informeProgramado,
  TipoMensajeProgramado,
  type InformeProgramado,
} from '../entidades/InformeProgramado';
import {
  FormatoInforme,
  parametrosInforme,
  type ParametrosInforme,
  type ParFiltro,
} from '../entidades/ParametrosInforme';
import { descargaConAviso } from '../descargaConAviso';
import { paresFiltroInforme } from '../filtroInforme';
import { LogicaInformes } from '../LogicaInformes';
import { ServicioInformes } from '../ServicioInformes';
import './filtros/QuorviaFiltroInformesProgramados';
import {
  EstadoProgramarInforme,
  type QuorviaFiltroInformesProgramados,
} from './filtros/QuorviaFiltroInformesProgramados';
import type { AbsFiltroInforme } from './filtros/AbsFiltroInforme';
import './filtros/QuorviaFiltroCalendario';
import './filtros/QuorviaFiltroCentroCoste';
import type { QuorviaFiltroCentroCoste } from './filtros/QuorviaFiltroCentroCoste';
import type { QuorviaFiltroCalendario } from './filtros/QuorviaFiltroCalendario';
import './filtros/QuorviaFiltroEstadoRegistroJornada';
import './filtros/QuorviaFiltroIcac';
import type { QuorviaFiltroIcac } from './filtros/QuorviaFiltroIcac';
import './filtros/QuorviaFiltroPartesIncumplidos';
import './filtros/QuorviaFiltroPeriodo';
import type { QuorviaFiltroPeriodo } from './filtros/QuorviaFiltroPeriodo';
import './filtros/QuorviaFiltroPeriodoAuditoria';
import type { QuorviaFiltroPeriodoAuditoria } from './filtros/QuorviaFiltroPeriodoAuditoria';
import './filtros/QuorviaFiltroPresupuesto';
import './filtros/QuorviaFiltroSeleccionNombreResponsable';
import './filtros/QuorviaFiltroTipoDetallePresupuesto';
import type { QuorviaFiltroTipoDetallePresupuesto } from './filtros/QuorviaFiltroTipoDetallePresupuesto';
import './filtros/QuorviaFiltroPersonal';
import type { QuorviaFiltroPersonal } from './filtros/QuorviaFiltroPersonal';
import { QuorviaGenerarInforme } from './QuorviaGenerarInforme';
import { QuorviaPanelPrevisualizarInforme } from './QuorviaPanelPrevisualizarInforme';

interface EstadoRutaInformes {
  modoAdministracion?: boolean;
  parametros?: ParametrosInforme;
  elementoSeleccionado?: Partial<ElementoInforme>;
}

/** The temporary file the dashboard workbooks read the report's export from. */
const CSV_CUADRO_DE_MANDO = 'quorviaTmp.csv';

/** The longest name a schedule takes. */
const MAXIMO_NOMBRE_PROGRAMADO = 256;

/**
 * The reports the user may produce, grouped by subject, with the filters and outputs of the chosen one,
 * and the user's schedules of the mode after them.
 */
export class QuorviaPanelInformes extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'inf';

  static override properties = {
    modoAdministracion: { state: true },
    elementos: { state: true },
    seleccionado: { state: true },
    abrirTrasGenerar: { state: true },
    fechas: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      height: 100%;
      min-height: 0;
      color: var(--kelo-text);
    }
    .titulo {
      display: flex;
      align-items: center;
      gap: 0.75rem;
      padding: 0.25rem 0.5rem 0.5rem;
    }
    .titulo h2 {
      flex: 1;
      margin: 0;
      font-size: 1.2rem;
      overflow-wrap: anywhere;
    }
    kelo-splitter {
      flex: 1;
      min-height: 0;
    }
    .lista {
      height: 100%;
      overflow: auto;
      box-sizing: border-box;
      border: 1px solid var(--kelo-controlBorder);
      border-radius: var(--kelo-controlBorderRadius, 0.25rem);
      background: var(--kelo-controlBackground);
    }
    .fila {
      display: flex;
      align-items: center;
      gap: 0.5rem;
      min-height: 2.25rem;
      padding: 0 0.5rem;
      box-sizing: border-box;
      cursor: default;
    }
    .fila.informe {
      padding-left: 1.5rem;
      cursor: pointer;
    }
    .fila.informe:hover {
      background: var(--kelo-listaFondoHover);
    }
    .fila.informe[aria-selected='true'] {
      background: var(--kelo-listaFondoSeleccion);
    }
    .fila.cabecera {
      font-weight: bold;
      font-size: 1.05rem;
    }
    .fila.deshabilitado {
      opacity: 0.4;
    }
    .detalle {
      height: 100%;
      overflow: auto;
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      padding: 0 0.5rem;
      box-sizing: border-box;
    }
    .acciones {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.5rem;
      padding: 0.5rem 0;
      border-top: 1px solid var(--kelo-controlBorder);
      margin-top: auto;
    }
  `;

  owner: KeloWindow | undefined;
  readonly isUnique = true;
  private modoAdministracion = QuorviaPanelInformes.modoInicial();
  private elementos: ElementoInforme[] = LogicaInformes.getElementosInformes(this.modoAdministracion);
  private seleccionado: ElementoInforme | undefined;
  private abrirTrasGenerar = true;
  /** The period's dates, which narrow the people offered. */
  private fechas = { fechaInicio: '', fechaFin: '' };
  /** Parameters from a route state, applied once their filters are shown. */
  private pendientes: ParametrosInforme | undefined;
  /** The schedule the schedule element shows once it is drawn: nothing for none. */
  private programacionPendiente: { mensaje: InformeProgramado | undefined } | undefined;
  /** A scheduled row a route state names, chosen when the schedules arrive. */
  private idProgramadoPendiente = 0;
  /** Counts the loads of schedules: an answer for an older mode is dropped. */
  private cargaProgramados = 0;

  static getWindow(owner?: KeloWindow): KeloWindow {
    return createDialogWindow(new QuorviaPanelInformes(), owner, true);
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_informes, '1rem');
  }

  getTitle(): string {
    return translate('INFORMES');
  }

  getMinSize(): KeloSize {
    return { width: '65rem', height: '55rem' };
  }

  getDefaultSize(): KeloSize {
    return { width: '80rem', height: '60rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  /** Empty while nothing is chosen in the mode the user starts in: the route alone opens the same. */
  getEstadoRuta(): string {
    if (!this.seleccionado && this.modoAdministracion === QuorviaPanelInformes.modoInicial()) return '';
    const estado: EstadoRutaInformes = { modoAdministracion: this.modoAdministracion };
    if (this.seleccionado) {
      estado.parametros = this.getParametros(FormatoInforme.HTML);
      estado.elementoSeleccionado = this.seleccionado;
    }
    return KeloObject.jsonToBase64(estado);
  }

  /** A manager or higher starts in administration mode. */
  private static modoInicial(): boolean {
    return LogicaSesion.cumpleRol(Rol.MANAGER);
  }

  setEstadoRuta(texto: string): void {
    let estado: EstadoRutaInformes;
    try {
      estado = texto ? KeloObject.base64ToJson<EstadoRutaInformes>(texto) : {};
    } catch {
      estado = {};
    }
    this.modoAdministracion =
      QuorviaPanelInformes.modoInicial() && (estado.modoAdministracion ?? QuorviaPanelInformes.modoInicial());
    this.elementos = LogicaInformes.getElementosInformes(this.modoAdministracion);
    const tipo = estado.elementoSeleccionado?.tipoInforme;
    const id = estado.elementoSeleccionado?.id ?? 0;
    this.idProgramadoPendiente = id > 0 ? id : 0;
    const elegido =
      tipo && id <= 0
        ? this.elementos.find((e) => e.tipoInforme === tipo && e.tipo !== TipoElementoInforme.CABECERA)
        : undefined;
    this.seleccionado = elegido;
    this.pendientes =
      elegido && estado.parametros?.tipoInforme === elegido.tipoInforme ? estado.parametros : undefined;
    void this.cargarProgramados();
  }

  override connectedCallback(): void {
    super.connectedCallback();
    void this.cargarProgramados();
  }

  /** Adds the user's schedules of the mode after the catalogue, unless the mode changed meanwhile. */
  private async cargarProgramados(): Promise<void> {
    const carga = ++this.cargaProgramados;
    const modo = this.modoAdministracion;
    let programados: ElementoInforme[];
    try {
      programados = await LogicaInformes.getInformesProgramados(modo);
    } catch (error) {
      if (carga === this.cargaProgramados)
        await getMessageBox().showWarning(
          translate('ATENCION'),
          error instanceof Error ? error.message : String(error),
          this.owner,
        );
      return;
    }
    if (carga !== this.cargaProgramados || modo !== this.modoAdministracion) return;
    this.elementos = [
      ...this.elementos.filter((e) => !esProgramado(e) && !esCabeceraProgramados(e)),
      ...programados,
    ];
    const id = this.idProgramadoPendiente;
    this.idProgramadoPendiente = 0;
    const restaurado = id > 0 ? this.elementos.find((e) => esProgramado(e) && e.id === id) : undefined;
    if (restaurado) this.elegir(restaurado);
  }

  /** The desktop writes the route of the active window again. */
  actualizarRuta(): void {
    this.dispatchEvent(new CustomEvent('kelo-updateRoute', { bubbles: true, composed: true }));
  }

  private cambiarModo(): void {
    this.modoAdministracion = !this.modoAdministracion;
    this.seleccionado = undefined;
    this.elementos = LogicaInformes.getElementosInformes(this.modoAdministracion);
    this.actualizarRuta();
    void this.cargarProgramados();
  }

  /** Another row is chosen only after the question about a schedule's unsaved changes. */
  private async seleccionar(elemento: ElementoInforme): Promise<void> {
    if (elemento.tipo === TipoElementoInforme.CABECERA || elemento === this.seleccionado) return;
    if (this.existenCambios()) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('GUARDAR'),
        translate('_DESEA_GUARDAR_LOS_CAMBIOS_'),
        this.owner,
      );
      if (respuesta === KeloMessageResult.YES) {
        if (!(await this.guardarProgramacion())) return;
      } else if (respuesta !== KeloMessageResult.NO) return;
    }
    this.elegir(elemento);
  }

  /** Chooses a row: a scheduled one brings its filter and its schedule, the others close the schedule. */
  private elegir(elemento: ElementoInforme): void {
    this.seleccionado = elemento;
    this.fechas = { fechaInicio: '', fechaFin: '' };
    const registro = esProgramado(elemento) ? elemento.informeProgramado : undefined;
    this.programacionPendiente = { mensaje: registro };
    if (registro)
      this.pendientes = parametrosInforme(
        {
          deAdministrador: this.modoAdministracion,
          tipoInforme: elemento.tipoInforme,
          formatoInforme: FormatoInforme.SIN_DEFINIR,
        },
        registro.mensajeInforme.filtro,
      );
    this.actualizarRuta();
  }

  private get filtroProgramacion(): QuorviaFiltroInformesProgramados | null {
    return this.renderRoot.querySelector('quorvia-filtro_informes_programados');
  }

  private filtro<T extends Element>(etiqueta: string): T | null {
    return this.renderRoot.querySelector<T>(etiqueta);
  }

  /** The filter elements other than the schedule, in the order they show. */
  private filtrosNormales(): (QuorviaFiltroPeriodo | QuorviaFiltroPersonal | AbsFiltroInforme)[] {
    return [
      ...this.renderRoot.querySelectorAll<QuorviaFiltroPeriodo | QuorviaFiltroPersonal | AbsFiltroInforme>(
        '.detalle > :not(quorvia-filtro_informes_programados):not(.acciones)',
      ),
    ];
  }

  /** The filters a schedule's changes are compared by (not the calendar, the campaigns or the budget). */
  private filtrosComparados() {
    const fuera = ['QUORVIA-FILTRO_CALENDARIO', 'QUORVIA-FILTRO_ICAC', 'QUORVIA-FILTRO_PRESUPUESTO'];
    return this.filtrosNormales().filter((f) => !fuera.includes(f.tagName));
  }

  /** Whether the chosen schedule differs from what is stored, or a new one is being written. */
  existenCambios(): boolean {
    const e = this.seleccionado;
    const programacion = this.filtroProgramacion;
    if (!e || !programacion || programacion.estado === EstadoProgramarInforme.NO_PROGRAMADO) return false;
    if (programacion.estado === EstadoProgramarInforme.PROGRAMANDO) return true;
    if (e.id <= 0 || !e.informeProgramado) return false;
    let guardados: ParFiltro[] = [];
    try {
      const leidos: unknown = JSON.parse(e.informeProgramado.mensajeInforme.filtro || '[]');
      if (Array.isArray(leidos)) guardados = leidos as ParFiltro[];
    } catch {
      // An unreadable stored filter compares as an empty one.
    }
    return (
      this.filtrosComparados().some((f) => f.existenCambios(guardados)) ||
      programacion.existenCambios(e.informeProgramado.mensajeProgramado)
    );
  }

  /** Opening a filter opens the other filters and closes the schedule; opening the schedule closes them. */
  private alExpandir(ev: Event): void {
    const programacion = this.filtroProgramacion;
    const esProgramacion = ev.target === programacion;
    for (const f of this.filtrosNormales()) f.expanded = !esProgramacion;
    if (programacion && !esProgramacion) programacion.expanded = false;
  }

  /** Saves the schedule being edited, new or changed, and shows the outcome; true when it was saved. */
  private async guardarProgramacion(): Promise<boolean> {
    const e = this.seleccionado;
    const programacion = this.filtroProgramacion;
    if (!e || !programacion) {
      programacion?.mostrarResultadoGuardar(false);
      return false;
    }
    if (!(await this.comprobarCamposObligatorios(true))) return false;
    const nuevo = e.id <= 0;
    if (!nuevo && !e.informeProgramado) {
      programacion.mostrarResultadoGuardar(false);
      return false;
    }
    const base = e.informeProgramado ?? informeProgramado({});
    const idUsuario = LogicaSesion.getMiUsuario()?.idPersonal ?? 0;
    const registro: InformeProgramado = {
      mensajeInforme: {
        ...base.mensajeInforme,
        tipoInforme: e.tipoInforme,
        deAdministrador: this.modoAdministracion,
        filtro: JSON.stringify(this.paresFiltro(false)),
        formato: FormatoInforme.SIN_DEFINIR,
      },
      mensajeProgramado: {
        ...programacion.getMensajeProgramado(base.mensajeProgramado),
        descripcion: e.nombre,
        tipoMensajeProgramado: TipoMensajeProgramado.INFORME,
        idPersonal: idUsuario,
      },
    };
    try {
      if (nuevo) {
        const respuesta = await ServicioCore.nuevoInformeProgramado(registro, this.owner, true);
        if (!respuesta) throw new Error(translate('NO_SE_HA_PODIDO_GUARDAR'));
        const guardado = informeProgramado(respuesta);
        const fila: ElementoInforme = {
          ...e,
          id: guardado.mensajeProgramado.idMensajeProgramado,
          tipo: TipoElementoInforme.PROGRAMADO,
          nombre: guardado.mensajeProgramado.descripcion,
          informeProgramado: guardado,
        };
        this.elementos = [
          ...this.elementos,
          ...(this.elementos.some(esCabeceraProgramados) ? [] : [LogicaInformes.cabeceraProgramados()]),
          fila,
        ];
        this.elegir(fila);
      } else {
        if ((await ServicioCore.setInformeProgramado(registro, this.owner, true)) !== true)
          throw new Error(translate('NO_SE_HA_PODIDO_GUARDAR'));
        this.reemplazar(e, registro);
        programacion.setInformeProgramado(registro.mensajeProgramado);
      }
    } catch (error) {
      programacion.mostrarResultadoGuardar(false);
      await avisarErrorEdicion('NO_SE_HA_PODIDO_GUARDAR', error, this.owner);
      return false;
    }
    await this.updateComplete;
    this.filtroProgramacion?.mostrarResultadoGuardar(true);
    return true;
  }

  /** The list row of a schedule takes the saved record, its name and its enabled flag. */
  private reemplazar(e: ElementoInforme, registro: InformeProgramado): void {
    const fila: ElementoInforme = {
      ...e,
      nombre: registro.mensajeProgramado.descripcion,
      informeProgramado: structuredClone(registro),
    };
    this.elementos = this.elementos.map((x) => (x === e ? fila : x));
    if (this.seleccionado === e) this.seleccionado = fila;
  }

  private async eliminarProgramacion(): Promise<void> {
    const e = this.seleccionado;
    const programacion = this.filtroProgramacion;
    if (!e || e.id <= 0 || !programacion) return;
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ELIMINAR'),
      translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_EL_REGISTRO_'),
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    try {
      if ((await ServicioCore.eliminarInformeProgramado(e.id, this.owner, true)) !== true)
        throw new Error(translate('NO_SE_HA_PODIDO_ELIMINAR'));
    } catch (error) {
      programacion.mostrarResultadoEliminar(false);
      await avisarErrorEdicion('NO_SE_HA_PODIDO_ELIMINAR', error, this.owner);
      return;
    }
    programacion.mostrarResultadoEliminar(true);
    this.elementos = this.elementos.filter((x) => x !== e);
    if (this.seleccionado === e) {
      this.seleccionado = undefined;
      this.actualizarRuta();
    }
  }

  /** A new name for a schedule, saved at once; a blank or unchanged one changes nothing. */
  private async renombrar(e: ElementoInforme): Promise<void> {
    const registro = e.informeProgramado;
    if (!esProgramado(e) || !registro) return;
    const actual = registro.mensajeProgramado.descripcion;
    const nombre = (
      await KeloTextBox.show(
        translate('NUEVO_NOMBRE'),
        translate('INDIQUE_UN_NUEVO_NOMBRE'),
        '',
        actual,
        MAXIMO_NOMBRE_PROGRAMADO,
        this.owner,
      )
    )?.trim();
    if (!nombre || nombre === actual) return;
    const cambiado: InformeProgramado = {
      ...registro,
      mensajeProgramado: { ...registro.mensajeProgramado, descripcion: nombre },
    };
    try {
      if ((await ServicioCore.setInformeProgramado(cambiado, this.owner, true)) !== true) return;
    } catch (error) {
      await avisarErrorEdicion('NO_SE_HA_PODIDO_GUARDAR', error, this.owner);
      return;
    }
    const actualizado = this.elementos.find((x) => x.id === e.id && esProgramado(x));
    if (actualizado) this.reemplazar(actualizado, cambiado);
  }

  private get filtroPeriodo(): QuorviaFiltroPeriodo | null {
    return this.renderRoot.querySelector('quorvia-filtro_periodo');
  }

  private get filtroPersonal(): QuorviaFiltroPersonal | null {
    return this.renderRoot.querySelector('quorvia-filtro_personal');
  }

  /** The parameters of the chosen report in a format. */
  getParametros(formato: FormatoInforme): ParametrosInforme {
    const elemento = this.seleccionado;
    if (!elemento) throw new Error('Sin informe seleccionado');
    const pares = this.paresFiltro(formato !== FormatoInforme.HTML);
    return parametrosInforme(
      {
        deAdministrador: this.modoAdministracion,
        tipoInforme: elemento.tipoInforme,
        formatoInforme: formato,
      },
      pares,
    );
  }

  /** The chosen report's filter pairs; the logo only in a file. */
  private paresFiltro(comoArchivo: boolean): ParFiltro[] {
    const elemento = this.seleccionado;
    if (!elemento) return [];
    const f = (etiqueta: keyof HTMLElementTagNameMap) =>
      (this.filtro(etiqueta) as { getFiltro(): ParFiltro[] } | null) ?? undefined;
    return paresFiltroInforme(
      elemento,
      {
        periodo: f('quorvia-filtro_periodo'),
        centroCoste: f('quorvia-filtro_centro_coste'),
        personal: f('quorvia-filtro_personal'),
        estadoRegistro: f('quorvia-filtro_estado_registro_jornada'),
        responsable: f('quorvia-filtro_seleccion_nombre_responsable'),
        incompletos: f('quorvia-filtro_partes_incumplidos'),
        tipoDetalle: f('quorvia-filtro_tipo_detalle_presupuesto'),
        icac: f('quorvia-filtro_icac'),
        auditoria: f('quorvia-filtro_periodo_auditoria'),
        calendario: f('quorvia-filtro_calendario'),
      },
      LogicaSesion.getMiUsuario()?.idPersonal ?? 0,
      comoArchivo,
    );
  }

  /**
   * The checks before a report is generated or scheduled (`programado`: a scheduled row, or a schedule
   * being saved): each failing one warns, puts the focus on its field and stops.
   */
  async comprobarCamposObligatorios(programado = esProgramado(this.seleccionado)): Promise<boolean> {
    const aviso = async (titulo: string, texto: string, foco?: () => void) => {
      await getMessageBox().showWarning(titulo, texto, this.owner);
      foco?.();
      return false;
    };
    const periodo = this.filtroPeriodo;
    if (periodo && programado && !periodo.periodo) {
      periodo.expanded = true;
      return aviso(
        translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
        translateSentence('ES_NECESARIO_INDICAR_UN_PERIODO_DE_FECHAS_PARA_GENERAR_LOS_INFORMES'),
        () => periodo.focusLista(),
      );
    }
    if (periodo && !periodo.soloPredefinidos) {
      if (!periodo.fechaInicio && !programado)
        return aviso(
          translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
          translateSentence('DEBE_INDICAR_UNA_FECHA_DE_INICIO_DE_PERIODO'),
          () => periodo.focusInicio(),
        );
      if (!periodo.fechaFin && !programado)
        return aviso(
          translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
          translateSentence('DEBE_INDICAR_UNA_FECHA_DE_FIN_DE_PERIODO'),
          () => periodo.focusFin(),
        );
      if (periodo.fechaInicio > periodo.fechaFin)
        return aviso(
          translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
          translateSentence('LA_FECHA_DE_INICIO_DE_PERIODO_NO_PUEDE_SER_POSTERIOR_A_LA_FECHA_DE_FIN'),
          () => periodo.focusInicio(),
        );
    }
    const auditoria = this.filtro<QuorviaFiltroPeriodoAuditoria>('quorvia-filtro_periodo_auditoria');
    if (auditoria) {
      const titulo = translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS');
      if (!auditoria.fechaInicio && !programado)
        return aviso(titulo, translateSentence('DEBE_INDICAR_UNA_FECHA_DE_INICIO_DE_PERIODO'), () =>
          auditoria.focusInicio(),
        );
      if (!auditoria.fechaFin && !programado)
        return aviso(titulo, translateSentence('DEBE_INDICAR_UNA_FECHA_DE_FIN_DE_PERIODO'), () =>
          auditoria.focusFin(),
        );
      if (auditoria.fechaInicio && auditoria.fechaFin && auditoria.fechaInicio > auditoria.fechaFin)
        return aviso(
          titulo,
          translateSentence('LA_FECHA_DE_INICIO_DE_PERIODO_NO_PUEDE_SER_POSTERIOR_A_LA_FECHA_DE_FIN'),
          () => auditoria.focusInicio(),
        );
      if (programado && !auditoria.periodo) {
        auditoria.expanded = true;
        return aviso(
          titulo,
          translateSentence('ES_NECESARIO_INDICAR_EL_PERIODO_DE_AUDITORIA_PARA_GENERAR_LOS_INFORMES'),
          () => auditoria.focusLista(),
        );
      }
    }
    const personal = this.filtroPersonal;
    if (personal?.todoFiltrado) {
      personal.expanded = true;
      return aviso(
        translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
        `${translateSentence('ESTA_FILTRADO_TODO_EL_PERSONAL')}\n${translateSentence('NO_SE_PUEDE_GENERAR_EL_INFORME')}`,
      );
    }
    const noSePuede = `\n${translateSentence('NO_SE_PUEDE_GENERAR_EL_INFORME')}`;
    const centroCoste = this.filtro<QuorviaFiltroCentroCoste>('quorvia-filtro_centro_coste');
    if (centroCoste?.todoFiltrado) {
      centroCoste.expanded = true;
      return aviso(
        translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
        `${translateSentence('ESTAN_FILTRADOS_TODOS_LOS_X', LogicaTiempos.NombreCentrosCoste)}${noSePuede}`,
      );
    }
    const detalle = this.filtro<QuorviaFiltroTipoDetallePresupuesto>(
      'quorvia-filtro_tipo_detalle_presupuesto',
    );
    if (detalle?.sinTipo)
      return aviso(
        translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
        `${translateSentence('ES_NECESARIO_INDICAR_UN_TIPO_DE_DETALLE')}${noSePuede}`,
        () => detalle.focusTipo(),
      );
    const calendario = this.filtro<QuorviaFiltroCalendario>('quorvia-filtro_calendario');
    if (calendario?.sinCalendario)
      return aviso(
        translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
        `${translateSentence('ES_NECESARIO_INDICAR_UN_CALENDARIO')}${noSePuede}`,
        () => calendario.focusLista(),
      );
    const programacion = this.filtroProgramacion;
    if (programado && programacion) {
      const falta =
        programacion.HoraProgramadaSeleccionada === undefined
          ? () => programacion.focusHora()
          : programacion.PeriodoProgramacionSeleccionado === undefined
            ? () => programacion.focusFrecuencia()
            : undefined;
      if (falta) {
        programacion.expanded = true;
        return aviso(
          translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
          translateSentence('NO_SE_PUEDE_PROGRAMAR_EL_INFORME'),
          falta,
        );
      }
    }
    const icac = this.filtro<QuorviaFiltroIcac>('quorvia-filtro_icac');
    if (icac?.ninguna)
      return aviso(
        translate('NO_SE_HAN_INDICADO_TODOS_LOS_PARAMETROS'),
        `Seleccione al menos una campaña${noSePuede}`,
      );
    return true;
  }

  private async generar(formato: FormatoInforme): Promise<void> {
    if (!this.seleccionado || !(await this.comprobarCamposObligatorios())) return;
    const parametros = this.getParametros(formato);
    try {
      await new QuorviaGenerarInforme(formato, this.owner).generar(
        parametros,
        this.abrirTrasGenerar,
        this.seleccionado.nombre,
      );
    } catch (error) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        `${translateSentence('ERROR_AL_GENERAR_EL_INFORME')}\n${error instanceof Error ? error.message : String(error)}`,
        this.owner,
      );
    }
  }

  /**
   * Exports the report to the temporary CSV and, alongside, downloads the dashboard workbook that reads
   * it; the workbook is only saved or handed to the system's opener.
   */
  private async cuadroDeMando(): Promise<void> {
    const cuadro =
      this.seleccionado && LogicaInformes.getInformacionCuadroDeMando(this.seleccionado.tipoInforme);
    if (!cuadro || !(await this.comprobarCamposObligatorios())) return;
    // a failed export has been told by the generation's own warning
    new QuorviaGenerarInforme(FormatoInforme.CSV, this.owner)
      .generar(this.getParametros(FormatoInforme.CSV), false, CSV_CUADRO_DE_MANDO, true)
      .catch(() => {});
    if (!(await this.comprobarCamposObligatorios())) return;
    const abrir = this.abrirTrasGenerar;
    await descargaConAviso(
      { url: ServicioCore.getUrlRecurso(cuadro.recurso), filename: cuadro.nombre, open: abrir, temp: abrir },
      this.owner,
    );
  }

  private async previsualizar(): Promise<void> {
    if (!this.seleccionado || !(await this.comprobarCamposObligatorios())) return;
    await QuorviaPanelPrevisualizarInforme.abrir(
      {
        modoAdministracion: this.modoAdministracion,
        parametros: this.getParametros(FormatoInforme.HTML),
        elementoSeleccionado: {
          nombre: this.seleccionado.nombre,
          tipoInforme: this.seleccionado.tipoInforme,
        },
      },
      this.owner,
    );
  }

  protected override updated(): void {
    const programacion = this.programacionPendiente;
    const elemento = this.filtroProgramacion;
    if (programacion && (elemento || !this.seleccionado?.requiereProgramacionInformes)) {
      this.programacionPendiente = undefined;
      elemento?.setInformeProgramado(programacion.mensaje?.mensajeProgramado);
      if (elemento) elemento.expanded = !!programacion.mensaje;
      for (const f of this.filtrosNormales()) f.expanded = !programacion.mensaje;
    }
    const pendientes = this.pendientes;
    if (!pendientes) return;
    this.pendientes = undefined;
    let pares: { nombre: string; valor: string }[] = [];
    try {
      pares = JSON.parse(pendientes.filtro || '[]') as typeof pares;
    } catch {
      return;
    }
    if (!Array.isArray(pares)) return;
    for (const f of this.filtrosNormales()) f.setFiltro(pares);
  }

  private fila(e: ElementoInforme) {
    if (e.tipo === TipoElementoInforme.CABECERA)
      return html`<div class="fila cabecera" role="presentation">
        <kelo-icon .src=${icots_informes} width="1.25rem" height="1.25rem"></kelo-icon>${e.nombre}
      </div>`;
    const icono =
      e.tipo === TipoElementoInforme.PROGRAMADO ? IconosEntidades.informeProgramado : IconosEntidades.informe;
    return html`<div
      class="fila informe ${elementoHabilitado(e) ? '' : 'deshabilitado'}"
      role="option"
      data-tipo=${e.tipoInforme}
      data-id=${e.id}
      aria-selected=${e === this.seleccionado ? 'true' : 'false'}
      @click=${() => void this.seleccionar(e)}
      @dblclick=${() => void this.renombrar(e)}
    >
      <kelo-icon .src=${icono} width="1.75rem" height="1.75rem"></kelo-icon>${e.nombre}
    </div>`;
  }

  private filtros(e: ElementoInforme) {
    return html`${
      e.requierePeriodo
        ? html`<quorvia-filtro_periodo
            .soloPredefinidos=${esProgramado(e)}
            .historicos=${e.periodosHistoricos}
            .mesesSueltos=${e.periodosMesesSueltos}
            .conAjustarHoras=${e.requiereOpcionPeriodoAjustarHoras}
            @quorvia-rango_fecha_changed=${(ev: CustomEvent<{ fechaInicio: string; fechaFin: string }>) =>
              (this.fechas = { ...ev.detail })}
            @kelo-change=${() => this.actualizarRuta()}
          ></quorvia-filtro_periodo>`
        : nothing
    }
    ${
      e.requierePeriodoAuditoria
        ? html`<quorvia-filtro_periodo_auditoria
            @kelo-change=${() => this.actualizarRuta()}
          ></quorvia-filtro_periodo_auditoria>`
        : nothing
    }
    ${
      e.requiereCentroCoste
        ? html`<quorvia-filtro_centro_coste
            .modoAdministracion=${this.modoAdministracion}
            .fechaInicio=${this.fechas.fechaInicio}
            @kelo-change=${() => this.actualizarRuta()}
          ></quorvia-filtro_centro_coste>`
        : nothing
    }
    ${
      e.requiereSeleccionPersonal
        ? html`<quorvia-filtro_personal
            .modoAdministracion=${this.modoAdministracion}
            .limiteIdsPersonal=${e.limiteIdsPersonal}
            .fechaInicio=${this.fechas.fechaInicio}
            .fechaFin=${this.fechas.fechaFin}
            @kelo-change=${() => this.actualizarRuta()}
          ></quorvia-filtro_personal>`
        : nothing
    }
    ${
      e.requierePorcentajeIncumplimiento
        ? html`<quorvia-filtro_partes_incumplidos
            @kelo-change=${() => this.actualizarRuta()}
          ></quorvia-filtro_partes_incumplidos>`
        : nothing
    }
    ${
      e.requiereTipoDetalle
        ? html`<quorvia-filtro_tipo_detalle_presupuesto
            @kelo-change=${() => this.actualizarRuta()}
          ></quorvia-filtro_tipo_detalle_presupuesto>`
        : nothing
    }
    ${
      e.requiereCalendario
        ? html`<quorvia-filtro_calendario
            @kelo-change=${() => this.actualizarRuta()}
          ></quorvia-filtro_calendario>`
        : nothing
    }
    ${
      e.requiereEstadoRegistroJornada
        ? html`<quorvia-filtro_estado_registro_jornada
            @kelo-change=${() => this.actualizarRuta()}
          ></quorvia-filtro_estado_registro_jornada>`
        : nothing
    }
    ${
      e.requiereICAC
        ? html`<quorvia-filtro_icac @kelo-change=${() => this.actualizarRuta()}></quorvia-filtro_icac>`
        : nothing
    }
    ${e.requierePresupuesto ? html`<quorvia-filtro_presupuesto></quorvia-filtro_presupuesto>` : nothing}
    ${
      e.requiereSeleccionNombreResponsable
        ? html`<quorvia-filtro_seleccion_nombre_responsable
            @kelo-change=${() => this.actualizarRuta()}
          ></quorvia-filtro_seleccion_nombre_responsable>`
        : nothing
    }
    ${
      e.requiereProgramacionInformes
        ? html`<quorvia-filtro_informes_programados
            @quorvia-guardar=${() => void this.guardarProgramacion()}
            @quorvia-eliminar=${() => void this.eliminarProgramacion()}
          ></quorvia-filtro_informes_programados>`
        : nothing
    }`;
  }

  private acciones(e: ElementoInforme | undefined) {
    const formatos = !!e?.permiteInformes;
    const csv = !!e?.permiteCsv;
    // only the reports whose export a dashboard workbook reads have one
    const cuadroDeMando = csv && !!LogicaInformes.getInformacionCuadroDeMando(e.tipoInforme);
    const boton = (id: string, formato: FormatoInforme, activo: boolean, icono: unknown, tooltip: string) =>
      html`<kelo-button
        id=${id}
        ?disabled=${!activo}
        ${keloTooltip(tooltip)}
        @click=${() => void this.generar(formato)}
        ><kelo-icon .src=${icono} width="1.25rem" height="1.25rem"></kelo-icon>${formato}</kelo-button
      >`;
    return html`<div class="acciones">
      <kelo-switch
        id="abrir"
        .checked=${this.abrirTrasGenerar}
        ?disabled=${!e}
        @kelo-change=${(ev: CustomEvent<{ checked: boolean }>) => (this.abrirTrasGenerar = ev.detail.checked)}
        >${translate('ABRIR_TRAS_GENERACION')}</kelo-switch
      >
      ${boton(
        'pdf',
        FormatoInforme.PDF,
        formatos && !e?.excluirFormatoPDF,
        ServicioInformes.getIconoFormato(FormatoInforme.PDF),
        translate('EXPORTAR_A_PDF'),
      )}
      ${boton(
        'word',
        FormatoInforme.WORD,
        formatos && !e?.excluirFormatoWORD,
        ServicioInformes.getIconoFormato(FormatoInforme.WORD),
        translate('EXPORTAR_A_WORD'),
      )}
      ${boton(
        'excel',
        FormatoInforme.EXCEL,
        formatos && !e?.excluirFormatoEXCEL,
        ServicioInformes.getIconoFormato(FormatoInforme.EXCEL),
        translate('EXPORTAR_A_EXCEL'),
      )}
      <kelo-button id="previsualizar" ?disabled=${!formatos} @click=${() => void this.previsualizar()}
        ><kelo-icon .src=${IconosEntidades.informe} width="1.25rem" height="1.25rem"></kelo-icon
        >${translate('VISTA_PREVIA')}</kelo-button
      >
      <kelo-button id="cuadro_de_mando" ?disabled=${!cuadroDeMando} @click=${() => void this.cuadroDeMando()}
        ><kelo-icon
          .src=${ServicioInformes.getIconoFormato(FormatoInforme.EXCEL)}
          width="1.25rem"
          height="1.25rem"
        ></kelo-icon
        >${translate('CUADRO_DE_MANDO')}</kelo-button
      >
      ${boton('csv', FormatoInforme.CSV, csv, IconosEntidades.exportacion, translate('EXPORTAR_A_CSV'))}
    </div>`;
  }

  protected override render() {
    const usuario = LogicaSesion.getMiUsuario();
    const titulo = this.modoAdministracion
      ? translate('INFORMES_DE_ADMINISTRACION')
      : translate(
          'INFORMES_DE_X',
          [usuario?.nombre, usuario?.apellido1, usuario?.apellido2].filter(Boolean).join(' '),
        );
    const e = this.seleccionado;
    return html`<div class="titulo">
        <h2 id="titulo">${titulo}</h2>
        ${
          LogicaSesion.cumpleRol(Rol.MANAGER)
            ? html`<kelo-button id="modo" @click=${() => this.cambiarModo()}
                >${this.modoAdministracion ? translate('MIS_INFORMES') : translate('INFORMES_DE_ADMINISTRACION')}</kelo-button
              >`
            : nothing
        }
      </div>
      <kelo-splitter start-size-panel1="45%" min-panel1="20rem" min-panel2="38rem">
        <div class="lista" slot="panel1" role="listbox" aria-labelledby="titulo">
          ${this.elementos.map((x) => this.fila(x))}
        </div>
        <div class="detalle" slot="panel2" @kelo-expanded=${(ev: Event) => this.alExpandir(ev)}>
          ${e ? this.filtros(e) : nothing} ${this.acciones(e)}
        </div>
      </kelo-splitter>`;
  }
}

const esProgramado = (e: ElementoInforme | undefined): e is ElementoInforme =>
  !!e && e.id > 0 && !!e.informeProgramado;

const esCabeceraProgramados = (e: ElementoInforme) =>
  e.tipo === TipoElementoInforme.CABECERA && e.nombre === translate('INFORMES_PROGRAMADOS');

defineElement('quorvia-panel_informes', QuorviaPanelInformes);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_informes': QuorviaPanelInformes;
  }
}
