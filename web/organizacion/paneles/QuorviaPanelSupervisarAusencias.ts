import { css, html, LitElement, nothing, type PropertyValues, type TemplateResult } from 'lit';
import '../../kelo/button/KeloButton';
import '../../kelo/progress/KeloProgressPanel';
import '../../kelo/calendar/KeloInteractiveCalendar';
import type { KeloInteractiveCalendar } from '../../kelo/calendar/KeloInteractiveCalendar';
import type { KeloDayEventDetail, KeloInfoDay } from '../../kelo/calendar/KeloInteractiveMonth';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { KeloTextBox } from '../../kelo/dialog/KeloTextBox';
import { showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputSearch';
import type { KeloInputSearch } from '../../kelo/input/KeloInputSearch';
import '../../kelo/list/KeloList';
import type { KeloList } from '../../kelo/list/KeloList';
import { KeloContextMenu } from '../../kelo/menu/KeloContextMenu';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { keloTooltip } from '../../kelo/tooltip/KeloTooltip';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloString } from '../../kelo/util/KeloString';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { IconosEntidades } from '../../recursos/iconos/IconosEntidades';
import { textoError } from '../../server/login/textoError';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { Ausencia } from '../../server/registros/organizacion/Ausencia';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { EstadoAusencia } from '../../server/registros/organizacion/EstadoAusencia';
import { Personal } from '../../server/registros/organizacion/Personal';
import type { Calendario } from '../../server/registros/organizacion/Calendario';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import {
  selectCentrosTrabajo,
  selectDepartamentos,
  selectPersonal,
  selectTiposAusencia,
  selectUsuario,
  selectVersionAusenciasSupervisadas,
  selectVersionCalendarios,
} from '../../server/store/selectores';
import { store } from '../../server/store/store';
import { LogicaCalendario } from '../LogicaCalendario';
import { LogicaOrganizacion } from '../LogicaOrganizacion';
import {
  combinarDias,
  columnasMeses,
  diaDescanso,
  diaFiesta,
  diasResaltados,
  empleadoEnAnio,
  fusionarAusencias,
  nombreConPeriodo,
  periodoAlternativo,
  type DiaCalendario,
} from '../LogicaSupervisionAusencias';
import { ServicioOrganizacion } from '../ServicioOrganizacion';
import { iconoAusencia } from './iconoAusencia';
import { ExportacionListas } from '../../compartido/exportacion/ExportacionListas';
import { definicionAusencias } from '../exportacion/definicionesExportacion';
import { filasExportacionAusencias } from '../exportacion/exportacionAusencias';
import './QuorviaResumenVacaciones';

const MAXIMO_MOTIVO = 280;
const COLUMNAS_INICIALES = 4;

/** What the screen remembers while the application runs: the person filter and the hidden types. */
const recordado = {
  idCentroTrabajo: undefined as number | undefined,
  idDepartamento: 0,
  busqueda: '',
  ocultarDeshabilitados: true,
  tiposOcultos: new Set<number>(),
};

const nombre = (p: Personal) => p.getNombreNatural();

/**
 * The supervisors' view of absences: the people they administer, filtered, a year calendar coloured by how
 * many of them are absent each day, the requests waiting, and the decisions on them (grant, reject with a
 * reason, back to pending) and on the vacation year a vacation is charged to.
 */
export class QuorviaPanelSupervisarAusencias extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'org_supervisar_ausencias';

  static override properties = {
    anio: { state: true },
    ausencias: { state: true },
    seleccionPersonas: { state: true },
    idAusenciaSeleccionada: { state: true },
    columnas: { state: true },
    tiposAbiertos: { state: true },
    filtro: { state: true },
    diasCalendario: { state: true },
    cargando: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      box-sizing: border-box;
      height: 100%;
      min-height: 0;
      gap: 0.75rem;
      padding: 0.5rem;
      color: var(--kelo-text);
      position: relative;
    }
    kelo-progress_panel {
      position: absolute;
      left: 50%;
      top: 40%;
      transform: translate(-50%, -50%);
      min-width: 18rem;
      z-index: 5;
      background: var(--kelo-windowBackground1, #fff);
      box-shadow: 0 0.25rem 1rem rgb(0 0 0 / 20%);
      border-radius: 0.5rem;
    }
    .izquierda {
      display: flex;
      flex-direction: column;
      gap: 0.375rem;
      /* wide enough for a request's buttons beside its date line at the window's default size */
      flex: 0 0 28rem;
      max-width: 40%;
      min-height: 0;
      overflow: auto;
    }
    /* Each label above its field: the column stays readable at any text size. */
    .filtros {
      display: flex;
      flex-direction: column;
      gap: 0.25rem;
    }
    .filtros kelo-select,
    .filtros kelo-input_search {
      width: 100%;
      box-sizing: border-box;
    }
    .interruptor {
      display: flex;
      align-items: center;
      gap: 0.5rem;
    }
    .tipos {
      position: relative;
    }
    .tipos-lista {
      display: flex;
      flex-direction: column;
      gap: 0.25rem;
      padding: 0.375rem;
      border: 1px solid var(--kelo-controlBorder);
      border-radius: 0.375rem;
    }
    .tipos-lista label {
      display: flex;
      align-items: center;
      gap: 0.5rem;
    }
    #personas {
      flex: 1 1 10rem;
      min-height: 8rem;
    }
    #ausencias {
      flex: 1 1 12rem;
      min-height: 8rem;
    }
    h3 {
      margin: 0.25rem 0 0;
      font-size: 1rem;
    }
    .derecha {
      display: flex;
      flex-direction: column;
      flex: 1;
      min-width: 0;
      min-height: 0;
      gap: 0.375rem;
    }
    .cabecera {
      display: flex;
      align-items: center;
      flex-wrap: wrap;
      gap: 0.5rem;
    }
    .cabecera .titulo {
      flex: 1;
      min-width: 10rem;
      font-weight: bold;
    }
    .anio {
      font-weight: bold;
      font-size: 1.15rem;
      min-width: 4ch;
      text-align: center;
    }
    .calendario {
      flex: 1;
      min-height: 0;
      overflow: auto;
    }
  `;

  owner: KeloWindow | undefined;
  private anio = KeloDate.today().getFullYear();
  private ausencias: Ausencia[] = [];
  private seleccionPersonas: number[] = [];
  private idAusenciaSeleccionada = 0;
  private columnas = COLUMNAS_INICIALES;
  private tiposAbiertos = false;
  private filtro = { ...recordado, tiposOcultos: new Set(recordado.tiposOcultos) };
  private diasCalendario: KeloInfoDay[] = [];
  private carga = 0;
  /** A year's load is under way. */
  private cargando = false;
  private dejarDeObservar: (() => void)[] = [];
  private observadorTamano: ResizeObserver | undefined;
  private cuadroPendiente = 0;
  private calendarioBase: { clave: string; dias: Map<string, DiaCalendario> } | undefined;

  static getWindow(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.setPanel(new QuorviaPanelSupervisarAusencias());
    return KeloCurrentDesktop.current?.getUniqueWindow(ventana) ?? ventana;
  }

  readonly isUnique = true;

  getIcon(): KeloIcon {
    return new KeloIcon(IconosEntidades.ausencia, '1rem');
  }

  getTitle(): string {
    return translate('SUPERVISAR_AUSENCIAS');
  }

  getMinSize(): KeloSize {
    return { width: '50rem', height: '30rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '96rem', height: '56rem' };
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.filtro.idCentroTrabajo ??= Number(selectUsuario(store.getState())?.idCentroTrabajo ?? 0) || 0;
    const refrescar = () => this.requestUpdate();
    this.dejarDeObservar = [
      observarCambiosStore(selectVersionAusenciasSupervisadas, () => void this.cargarAusencias()),
      observarCambiosStore(selectPersonal, refrescar),
      observarCambiosStore(selectCentrosTrabajo, refrescar),
      observarCambiosStore(selectDepartamentos, refrescar),
      observarCambiosStore(selectTiposAusencia, refrescar),
      observarCambiosStore(selectVersionCalendarios, () => (this.calendarioBase = undefined)),
    ];
    void this.cargarAusencias();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    for (const dejar of this.dejarDeObservar) dejar();
    this.dejarDeObservar = [];
    this.observadorTamano?.disconnect();
    cancelAnimationFrame(this.cuadroPendiente);
  }

  protected override firstUpdated(): void {
    const personas = this.renderRoot.querySelector<KeloList>('#personas');
    personas?.setValueAtt('idPersonal');
    personas?.setItemRender((p) => this.renderFilaPersona(p as Personal));
    this.listaAusencias?.setValueAtt('idAusencia');
    this.listaAusencias?.setItemRender((a) => this.renderFilaAusencia(a as Ausencia));
    this.requestUpdate();
    const area = this.renderRoot.querySelector<HTMLElement>('.calendario');
    if (!area) return;
    this.observadorTamano = new ResizeObserver(() => {
      cancelAnimationFrame(this.cuadroPendiente);
      this.cuadroPendiente = requestAnimationFrame(() => {
        const rem = Number.parseFloat(getComputedStyle(document.documentElement).fontSize) || 13;
        this.columnas = columnasMeses(area.clientWidth, rem);
      });
    });
    this.observadorTamano.observe(area);
  }

  // ---- people and types ----

  /** Administrable people passing the filters and employed during the shown year, by natural name. */
  personasListadas(): Personal[] {
    const ids = new Set(LogicaCore.getPersonalAdministrar().map((p) => p.idPersonal));
    const f = this.filtro;
    return selectPersonal(store.getState())
      .filter((p) => ids.has(Number(p.idPersonal)))
      .map((p) => new Personal(p as Datos<Personal>))
      .filter(
        (p) =>
          empleadoEnAnio(p, this.anio) &&
          (!f.ocultarDeshabilitados || p.habilitado) &&
          (!f.idCentroTrabajo || p.idCentroTrabajo === f.idCentroTrabajo) &&
          (!f.idDepartamento || LogicaOrganizacion.enDepartamento(p.idDepartamento, f.idDepartamento)) &&
          (!f.busqueda ||
            [p.email, p.dni, p.nombre, p.apellido1, p.apellido2].some((t) =>
              KeloString.contains(t ?? '', f.busqueda),
            )),
      )
      .sort((a, b) => KeloString.compare(nombre(a), nombre(b)));
  }

  /** The people the calendar and the list are about: the selected ones, else every listed one. */
  private personasMostradas(): Personal[] {
    const listadas = this.personasListadas();
    const seleccion = new Set(this.seleccionPersonas);
    const elegidas = listadas.filter((p) => seleccion.has(p.idPersonal));
    return elegidas.length ? elegidas : listadas;
  }

  private tipoVisible(a: Ausencia): boolean {
    return !this.filtro.tiposOcultos.has(a.idTipoAusencia);
  }

  private cambiarFiltro(cambio: Partial<typeof recordado>, recargar = false): void {
    this.filtro = { ...this.filtro, ...cambio };
    Object.assign(recordado, this.filtro, { tiposOcultos: new Set(this.filtro.tiposOcultos) });
    this.calendarioBase = undefined;
    if (recargar) void this.cargarAusencias();
  }

  // ---- loading ----

  /**
   * The year's absences of the enabled people of the shown work centre, and of the disabled ones who left
   * this year or later; a load overtaken by a newer one is dropped.
   */
  async cargarAusencias(): Promise<void> {
    const carga = ++this.carga;
    const desde = `${this.anio}-01-01`;
    const hasta = `${this.anio}-12-31`;
    const ids = new Set(LogicaCore.getPersonalAdministrar().map((p) => p.idPersonal));
    const centro = this.filtro.idCentroTrabajo;
    const personas = selectPersonal(store.getState())
      .map((p) => new Personal(p as Datos<Personal>))
      .filter((p) => ids.has(p.idPersonal) && (!centro || p.idCentroTrabajo === centro));
    const habilitadas = personas.filter((p) => p.habilitado && empleadoEnAnio(p, this.anio));
    const deBaja = personas.filter((p) => !p.habilitado && (p.fechaBaja ?? '') >= desde);
    const pedir = async (lista: Personal[]) =>
      lista.length
        ? (
            (await ServicioOrganizacion.getAusenciasValidacion(
              lista.map((p) => p.idPersonal),
              desde,
              hasta,
              this.owner,
            )) ?? []
          ).map((a) => new Ausencia(a))
        : [];
    this.cargando = true;
    try {
      const [unas, otras] = await Promise.all([pedir(habilitadas), pedir(deBaja)]);
      if (carga !== this.carga) return;
      this.ausencias = fusionarAusencias(unas, otras);
    } finally {
      if (carga === this.carga) this.cargando = false;
    }
  }

  private async cambiarAnio(delta: number): Promise<void> {
    this.anio += delta;
    this.idAusenciaSeleccionada = 0;
    this.calendarioBase = undefined;
    await this.cargarAusencias();
  }

  // ---- the absence list ----

  /** With no one selected, the requests waiting; with people selected, all of theirs; visible types only. */
  ausenciasListadas(): Ausencia[] {
    const mostradas = new Set(this.personasMostradas().map((p) => p.idPersonal));
    const nombres = new Map(this.personasListadas().map((p) => [p.idPersonal, nombre(p)]));
    return this.ausencias
      .filter(
        (a) =>
          mostradas.has(a.idPersonal) &&
          this.tipoVisible(a) &&
          (this.seleccionPersonas.length > 0 || a.estado === EstadoAusencia.SOLICITADO),
      )
      .sort(
        (a, b) =>
          (a.fechaInicio ?? '').localeCompare(b.fechaInicio ?? '') ||
          KeloString.compare(nombres.get(a.idPersonal) ?? '', nombres.get(b.idPersonal) ?? ''),
      );
  }

  private get listaAusencias(): KeloList | null {
    return this.renderRoot.querySelector<KeloList>('#ausencias');
  }

  private seleccionadas(): Ausencia[] {
    const ids = new Set(this.listaAusencias?.selected ?? []);
    return this.ausencias.filter((a) => ids.has(a.idAusencia));
  }

  private necesitaAprobacion(a: Ausencia): boolean {
    return LogicaCalendario.getTipoAusencia(a.idTipoAusencia)?.necesitaAprovacion === true;
  }

  /**
   * Decides on the absences of approval types whose state differs: a rejection first asks for its reason
   * (cancelled, nothing changes); each success updates its row.
   */
  async setEstadoAusencias(lista: readonly Ausencia[], estado: EstadoAusencia): Promise<void> {
    const cambiar = lista.filter((a) => this.necesitaAprobacion(a) && a.estado !== estado);
    if (!cambiar.length) return;
    let motivo = '';
    if (estado === EstadoAusencia.RECHAZADO) {
      const texto = await KeloTextBox.showMultiline(
        translate('RECHAZO_DE_AUSENCIA'),
        translate('INDIQUE_UN_COMENTARIO_SOBRE_EL_RECHAZO_DE_LA_AUSENCIA'),
        '',
        '',
        MAXIMO_MOTIVO,
        this.owner,
      );
      if (texto === undefined) return;
      motivo = texto;
    }
    const resultados = await Promise.allSettled(
      cambiar.map((a) =>
        ServicioOrganizacion.setEstadoAusencia(a.idAusencia, estado, motivo, this.owner, true),
      ),
    );
    const hechas = new Set(
      cambiar.filter((_, i) => resultados[i].status === 'fulfilled').map((a) => a.idAusencia),
    );
    this.ausencias = this.ausencias.map((a) =>
      hechas.has(a.idAusencia)
        ? new Ausencia({
            ...a.obj(),
            estado,
            motivoRechazo: estado === EstadoAusencia.RECHAZADO ? motivo : '',
          })
        : a,
    );
    const fallo = resultados.find((r): r is PromiseRejectedResult => r.status === 'rejected');
    if (fallo)
      await getMessageBox().showWarning(
        translate('ATENCION'),
        `${translate('NO_SE_HA_PODIDO_GUARDAR')}.\n${textoError(fallo.reason)}`,
        this.owner,
      );
    void this.resumen?.calcularValores();
  }

  /** Moves the selected vacations to another vacation year: the clicked one's alternative. */
  private async cambiarOrigen(periodo: number): Promise<void> {
    const vacaciones = this.seleccionadas().filter(
      (a) =>
        LogicaCalendario.getTipoAusencia(a.idTipoAusencia)?.descuentaVacaciones &&
        a.periodoVacacion !== periodo,
    );
    for (const a of vacaciones) {
      const copia = new Ausencia({ ...a.obj(), periodoVacacion: periodo });
      try {
        if (await ServicioOrganizacion.setAusencia(copia, false, this.owner, true))
          this.ausencias = this.ausencias.map((x) => (x.idAusencia === a.idAusencia ? copia : x));
      } catch (error) {
        await getMessageBox().showWarning(
          translate('ATENCION'),
          `${translate('NO_SE_HA_PODIDO_GUARDAR')}.\n${textoError(error)}`,
          this.owner,
        );
        return;
      }
    }
    void this.resumen?.calcularValores();
  }

  /** The absence of the row a mouse event happened on (the selection may hold others). */
  private ausenciaPulsada(evento: MouseEvent): Ausencia | undefined {
    const lista = this.listaAusencias;
    const fila = lista?.getElementRowIndex(evento.composedPath()[0] as Element) ?? -1;
    const pulsada = fila >= 0 ? (lista?.getData()[fila] as Ausencia | undefined) : undefined;
    return this.ausencias.find((a) => a.idAusencia === pulsada?.idAusencia);
  }

  private menuAusencias(evento: CustomEvent<MouseEvent>): void {
    const seleccionadas = this.seleccionadas();
    const aprobables = seleccionadas.filter((a) => this.necesitaAprobacion(a));
    const items: KeloContextMenuItem[] = [];
    const opcion = (clave: string, estado: EstadoAusencia) => {
      if (aprobables.some((a) => a.estado !== estado))
        items.push(
          new KeloContextMenuItem(
            translate(clave),
            undefined,
            [],
            () => void this.setEstadoAusencias(aprobables, estado),
          ),
        );
    };
    opcion('VALIDAR', EstadoAusencia.CONCEDIDO);
    opcion('RECHAZAR', EstadoAusencia.RECHAZADO);
    opcion('A_ESTADO_PENDIENTE', EstadoAusencia.SOLICITADO);
    const vacacion = this.ausenciaPulsada(evento.detail);
    if (vacacion && LogicaCalendario.getTipoAusencia(vacacion.idTipoAusencia)?.descuentaVacaciones) {
      const periodo = periodoAlternativo(vacacion);
      items.push(
        new KeloContextMenuItem(
          translate('CAMBIAR_ORIGEN__CALENDARIO_X', periodo),
          undefined,
          [],
          () => void this.cambiarOrigen(periodo),
        ),
      );
    }
    if (items.length) new KeloContextMenu(items).showOnMouseEvent(evento.detail);
  }

  // ---- the calendar ----

  private get resumen() {
    return this.renderRoot.querySelector('quorvia-resumen_vacaciones');
  }

  /** The calendar that applies: the selected person's, the work centre's, or the company's. */
  private async calendarioQueAplica(): Promise<Calendario | undefined> {
    if (this.seleccionPersonas.length === 1)
      return LogicaCalendario.getCalendarioDe(this.seleccionPersonas[0], this.anio);
    const centro = this.filtro.idCentroTrabajo;
    if (centro) {
      const delCentro = await ServicioOrganizacion.getCalendarioAsignadoACentroTrabajo(this.anio, centro);
      if (delCentro) return delCentro as Calendario;
    }
    return LogicaCalendario.getCalendarioEmpresa(this.anio);
  }

  /** Rest days and holidays of the calendar that applies, kept until what decides it changes. */
  private async diasBase(): Promise<Map<string, DiaCalendario>> {
    const clave = [
      this.anio,
      this.filtro.idCentroTrabajo,
      this.seleccionPersonas.length === 1 ? this.seleccionPersonas[0] : 0,
    ].join('|');
    if (this.calendarioBase?.clave === clave) return this.calendarioBase.dias;
    const dias = new Map<string, DiaCalendario>();
    const calendario = await this.calendarioQueAplica().catch(() => undefined);
    const desde = new Date(this.anio, 0, 1);
    const hasta = new Date(this.anio, 11, 31);
    const fiestas = calendario ? await LogicaCalendario.getFiestas(calendario.idCalendario) : [];
    const horarios = calendario ? await LogicaCalendario.getHorarios(calendario.idCalendario) : [];
    const minutos = calendario
      ? LogicaCalendario.getMinutosTrabajo(desde, hasta, [], horarios, [])
      : undefined;
    for (let dia = desde, i = 0; dia <= hasta; dia = KeloDate.addDays(dia, 1), i++) {
      const fecha = KeloDate.toString(dia);
      const fiesta = fiestas.find(
        (f) =>
          f.fechaInicio &&
          f.fechaInicio.slice(0, 10) <= fecha &&
          fecha <= (f.fechaFin || f.fechaInicio).slice(0, 10),
      );
      const descanso = minutos ? !(minutos[i] > 0) : dia.getDay() === 0 || dia.getDay() === 6;
      if (fiesta) dias.set(fecha, diaFiesta(fecha, fiesta.descripcion ?? ''));
      else if (descanso) dias.set(fecha, diaDescanso(fecha));
    }
    this.calendarioBase = { clave, dias };
    return dias;
  }

  private async pintarCalendario(): Promise<void> {
    const base = await this.diasBase();
    const mostradas = this.personasMostradas();
    const ids = new Set(mostradas.map((p) => p.idPersonal));
    const nombres = new Map(mostradas.map((p) => [p.idPersonal, nombre(p)]));
    const seleccionada = this.ausencias.find((a) => a.idAusencia === this.idAusenciaSeleccionada);
    const ausencias = seleccionada
      ? [seleccionada]
      : this.ausencias.filter(
          (a) => ids.has(a.idPersonal) && this.tipoVisible(a) && a.estado !== EstadoAusencia.RECHAZADO,
        );
    const resaltados = diasResaltados({
      anio: this.anio,
      ausencias,
      personasMostradas: mostradas.length,
      nombrePersona: (id) => nombres.get(id) ?? LogicaCore.getNombrePersonalId(id),
      nombreTipo: (a) => a.getNombreTipoAusencia(),
    });
    this.diasCalendario = combinarDias(base, resaltados).flatMap((d) => {
      const date = KeloDate.fromString(d.fecha);
      return date
        ? [{ date, color: d.color, textColor: d.textColor, bold: d.bold, tooltip: tooltipDia(d) }]
        : [];
    });
  }

  /** A day clicked: inside the selected absence it clears the selection; else the first listed absence of the day is selected. */
  private alPulsarDia(detalle: KeloDayEventDetail): void {
    const fecha = KeloDate.toString(detalle.date);
    const seleccionada = this.ausencias.find((a) => a.idAusencia === this.idAusenciaSeleccionada);
    const calendario = this.renderRoot.querySelector<KeloInteractiveCalendar>('kelo-interactive_calendar');
    if (seleccionada && Ausencia.fechaCoincide(seleccionada, fecha)) {
      this.seleccionarAusencia(0);
      return;
    }
    const listada = this.ausenciasListadas().find((a) => Ausencia.fechaCoincide(a, fecha));
    if (listada) {
      this.seleccionarAusencia(listada.idAusencia);
      return;
    }
    const ids = new Set(this.personasMostradas().map((p) => p.idPersonal));
    const visible = this.ausencias.find(
      (a) => ids.has(a.idPersonal) && this.tipoVisible(a) && Ausencia.fechaCoincide(a, fecha),
    );
    calendario?.setSelectedDates(visible ? diasDe(visible, this.anio) : []);
  }

  private seleccionarAusencia(id: number): void {
    this.idAusenciaSeleccionada = id;
    const lista = this.listaAusencias;
    if (id > 0) lista?.setSelectedValue(id, true);
    else lista?.clearSelection();
    const calendario = this.renderRoot.querySelector<KeloInteractiveCalendar>('kelo-interactive_calendar');
    calendario?.clearSelectedDates();
  }

  protected override willUpdate(cambios: PropertyValues): void {
    if (
      ['ausencias', 'seleccionPersonas', 'idAusenciaSeleccionada', 'filtro', 'anio'].some((c) =>
        cambios.has(c),
      )
    )
      void this.pintarCalendario();
  }

  protected override updated(): void {
    const personas = this.renderRoot.querySelector<KeloList>('#personas');
    const listadas = this.personasListadas();
    if (personas && !sonIguales(personas.getData() as Personal[], listadas)) personas.setData(listadas);
    const ausencias = this.listaAusencias;
    const listadasAusencias = this.ausenciasListadas();
    if (ausencias && !sonIguales(ausencias.getData() as Ausencia[], listadasAusencias))
      ausencias.setData(listadasAusencias);
    const centro = this.renderRoot.querySelector<KeloSelect>('#centroTrabajo');
    if (centro && centro.getValue() !== String(this.filtro.idCentroTrabajo ?? 0))
      centro.setValue(this.filtro.idCentroTrabajo ?? 0, true);
    const departamento = this.renderRoot.querySelector<KeloSelect>('#departamento');
    if (departamento && departamento.getValue() !== String(this.filtro.idDepartamento))
      departamento.setValue(this.filtro.idDepartamento, true);
  }

  // ---- rendering ----

  private renderFilaPersona(p: Personal): TemplateResult {
    return html`<span style="opacity: ${p.habilitado ? 1 : 0.5}">${nombre(p)}</span>`;
  }

  private renderFilaAusencia(a: Ausencia): TemplateResult {
    const decidir =
      a.estado === EstadoAusencia.SOLICITADO && this.necesitaAprobacion(a)
        ? html`<span style="display: flex; flex-direction: column; gap: 0.125rem; flex: none">
            <kelo-button
              class="confirm btnValidar"
              @click=${(e: Event) => {
                e.stopPropagation();
                void this.setEstadoAusencias([a], EstadoAusencia.CONCEDIDO);
              }}
              >${translate('VALIDAR')}</kelo-button
            >
            <kelo-button
              class="btnRechazar"
              @click=${(e: Event) => {
                e.stopPropagation();
                void this.setEstadoAusencias([a], EstadoAusencia.RECHAZADO);
              }}
              >${translate('RECHAZAR')}</kelo-button
            >
          </span>`
        : nothing;
    return html`<span
      style="display: flex; align-items: center; gap: 0.5rem; min-width: 0; padding: 0.125rem 0"
      ${keloTooltip(a.comentario)}
      >${decidir}${iconoAusencia(a)}<span style="display: flex; flex-direction: column; min-width: 0"
        ><span style="overflow-wrap: anywhere">${nombreConPeriodo(a, a.getNombreTipoAusencia())}</span
        ><span style="overflow-wrap: anywhere; opacity: 0.75">${a.rangoFechas()}</span
        ><span style="overflow-wrap: anywhere; font-weight: bold"
          >${LogicaCore.getNombrePersonalId(a.idPersonal)}</span
        ></span
      ></span
    >`;
  }

  private textoTipos(): string {
    const tipos = LogicaCalendario.getTiposAusencia();
    const visibles = tipos.filter((t) => !this.filtro.tiposOcultos.has(t.idTipoAusencia));
    if (visibles.length === tipos.length) return translate('TODAS');
    if (visibles.length === 0) return translate('NINGUNO');
    if (visibles.length === 1) return visibles[0].nombre;
    return `${visibles.length} ${translate('SELECCIONADOS')}`;
  }

  private cambiarTipo(id: number | 'todas', visible: boolean): void {
    const ocultos = new Set(this.filtro.tiposOcultos);
    const ids = id === 'todas' ? LogicaCalendario.getTiposAusencia().map((t) => t.idTipoAusencia) : [id];
    for (const i of ids) {
      if (visible) ocultos.delete(i);
      else ocultos.add(i);
    }
    this.cambiarFiltro({ tiposOcultos: ocultos });
  }

  private renderTipos(): TemplateResult {
    const tipos = LogicaCalendario.getTiposAusencia();
    return html`<div class="tipos">
      <kelo-button id="tiposVisibles" @click=${() => (this.tiposAbiertos = !this.tiposAbiertos)}
        >${translate('TIPOS_DE_AUSENCIA_VISIBLES')}: ${this.textoTipos()}</kelo-button
      >
      ${
        this.tiposAbiertos
          ? html`<div class="tipos-lista">
              <label
                ><kelo-switch
                  id="tipo_todas"
                  .checked=${this.filtro.tiposOcultos.size === 0}
                  @kelo-change=${(e: CustomEvent<{ checked: boolean }>) => this.cambiarTipo('todas', e.detail.checked)}
                ></kelo-switch
                >${translate('TODAS')}</label
              >
              ${tipos.map(
                (t) =>
                  html`<label
                    ><kelo-switch
                      id=${`tipo_${t.idTipoAusencia}`}
                      .checked=${!this.filtro.tiposOcultos.has(t.idTipoAusencia)}
                      @kelo-change=${(e: CustomEvent<{ checked: boolean }>) =>
                        this.cambiarTipo(t.idTipoAusencia, e.detail.checked)}
                    ></kelo-switch
                    >${t.nombre}</label
                  >`,
              )}
            </div>`
          : nothing
      }
    </div>`;
  }

  private renderFiltros(): TemplateResult {
    const centros = LogicaOrganizacion.getCentrosTrabajo();
    const departamentos = LogicaOrganizacion.getDepartamentosEnJerarquia();
    return html`<div class="filtros">
      <label for="buscar">${translate('FILTRO_PERSONAL')}</label>
      <kelo-input_search
        id="buscar"
        placeholder="${translate('BUSCAR')}..."
        .value=${this.filtro.busqueda}
        @kelo-change=${(e: Event) => this.cambiarFiltro({ busqueda: (e.currentTarget as KeloInputSearch).getValue() })}
      ></kelo-input_search>
      <label for="centroTrabajo">${translate('CENTRO_DE_TRABAJO')}</label>
      <kelo-select
        id="centroTrabajo"
        .data=${[{ value: 0, name: translate('TODOS') }, ...centros.map((c) => ({ value: c.idCentroTrabajo, name: c.nombre }))]}
        @kelo-change=${(e: Event) =>
          this.cambiarFiltro({ idCentroTrabajo: (e.currentTarget as KeloSelect).getNumValue(0) }, true)}
      ></kelo-select>
      <label for="departamento">${translate('DEPARTAMENTO')}</label>
      <kelo-select
        id="departamento"
        .data=${[
          { value: 0, name: translate('TODOS') },
          ...departamentos.map((d) => ({
            value: d.idDepartamento,
            name: LogicaOrganizacion.getNombreAbsolutoDepartamento(d.idDepartamento),
          })),
        ]}
        @kelo-change=${(e: Event) =>
          this.cambiarFiltro({ idDepartamento: (e.currentTarget as KeloSelect).getNumValue(0) })}
      ></kelo-select>
      <span class="interruptor">
        <kelo-switch
          id="ocultarDeshabilitados"
          .checked=${this.filtro.ocultarDeshabilitados}
          @kelo-change=${(e: CustomEvent<{ checked: boolean }>) =>
            this.cambiarFiltro({ ocultarDeshabilitados: e.detail.checked })}
        ></kelo-switch>
        <label for="ocultarDeshabilitados">${translate('OCULTAR_DESHABILITADOS')}</label>
      </span>
    </div>`;
  }

  private tituloAusencias(): string {
    const n = this.seleccionPersonas.length;
    if (n === 0) return translate('AUSENCIAS_SOLICITADAS');
    if (n === 1)
      return `${translate('AUSENCIAS')}: ${LogicaCore.getNombrePersonalId(this.seleccionPersonas[0])}`;
    return `${translate('AUSENCIAS')}: (${n})`;
  }

  private tituloCalendario(): string {
    const n = this.seleccionPersonas.length;
    if (n === 0) return translate('AUSENCIAS_DE_LOS_USUARIOS_MOSTRADOS_EN_LA_LISTA');
    if (n === 1)
      return `${translate('AUSENCIAS_DEL_USUARIO_SELECCIONADO')}. ${LogicaCore.getNombrePersonalId(this.seleccionPersonas[0])}`;
    return translate('AUSENCIAS_DE_LOS_USUARIOS_SELECCIONADOS__X_', n);
  }

  private menuOpciones(evento: MouseEvent): void {
    new KeloContextMenu([
      new KeloContextMenuItem(
        `${translate('TIPOS_DE_AUSENCIA')}...`,
        undefined,
        [],
        () => void this.abrirTipos(),
      ),
      new KeloContextMenuItem(
        translate('EXPORTAR_AUSENCIAS_VISIBLES'),
        undefined,
        [],
        () => void this.exportarVisibles(),
      ),
    ]).showOnMouseEvent(evento);
  }

  /** The shown people's absences of the visible types that are not rejected. */
  private exportarVisibles(): Promise<void> {
    const estado = store.getState();
    const porId = <T>(lista: readonly T[], id: keyof T) =>
      new Map(lista.map((r) => [r[id] as number, String((r as { nombre?: string | null }).nombre ?? '')]));
    const personas = this.personasMostradas();
    const mostradas = new Set(personas.map((p) => p.idPersonal));
    const ausencias = this.ausencias.filter((a) => mostradas.has(a.idPersonal) && this.tipoVisible(a));
    const filas = filasExportacionAusencias(ausencias, {
      personas: new Map(personas.map((p) => [p.idPersonal, p])),
      tipos: porId(selectTiposAusencia(estado), 'idTipoAusencia'),
      centros: porId(selectCentrosTrabajo(estado), 'idCentroTrabajo'),
      departamentos: porId(selectDepartamentos(estado), 'idDepartamento'),
    });
    return ExportacionListas.exportarExcel(definicionAusencias(), filas);
  }

  private async abrirTipos(): Promise<void> {
    const { QuorviaPanelTipoAusencia } = await import('./QuorviaPanelTipoAusencia');
    await showDialogWindow(QuorviaPanelTipoAusencia.getWindow(this.owner));
  }

  protected override render(): TemplateResult {
    const una = this.seleccionPersonas.length === 1 ? this.seleccionPersonas[0] : 0;
    return html`<div class="izquierda">
        ${this.renderTipos()} ${this.renderFiltros()}
        <kelo-list
          id="personas"
          toggle-selection
          extended-selection-mode
          @kelo-selection_change=${(e: Event) => {
            this.seleccionPersonas = ((e.currentTarget as KeloList).selected ?? []) as number[];
            this.idAusenciaSeleccionada = 0;
          }}
        ></kelo-list>
        <h3 id="tituloAusencias">${this.tituloAusencias()}</h3>
        <kelo-list
          id="ausencias"
          extended-selection-mode
          @kelo-selection_change=${(e: Event) => {
            const sel = ((e.currentTarget as KeloList).selected ?? []) as number[];
            this.idAusenciaSeleccionada = sel.length === 1 ? sel[0] : 0;
          }}
          @kelo-contextmenu=${(e: CustomEvent<MouseEvent>) => this.menuAusencias(e)}
        ></kelo-list>
        ${
          una
            ? html`<quorvia-resumen_vacaciones
                .idPersonal=${una}
                .periodo=${this.anio}
                .owner=${this.owner}
              ></quorvia-resumen_vacaciones>`
            : nothing
        }
      </div>
      ${this.cargando ? html`<kelo-progress_panel .value=${-1}></kelo-progress_panel>` : nothing}
      <div class="derecha">
        <div class="cabecera">
          <span class="titulo" id="tituloCalendario">${this.tituloCalendario()}</span>
          <kelo-button id="anioAnterior" @click=${() => void this.cambiarAnio(-1)}>‹</kelo-button>
          <span class="anio" id="anio">${this.anio}</span>
          <kelo-button id="anioSiguiente" @click=${() => void this.cambiarAnio(1)}>›</kelo-button>
          <kelo-button id="btnOpciones" @click=${(e: MouseEvent) => this.menuOpciones(e)}
            >${translate('OPCIONES')}</kelo-button
          >
        </div>
        <div class="calendario">
          <kelo-interactive_calendar
            .year=${this.anio}
            .columns=${this.columnas}
            .infoDays=${this.diasCalendario}
            @kelo-day-click=${(e: CustomEvent<KeloDayEventDetail>) => this.alPulsarDia(e.detail)}
          ></kelo-interactive_calendar>
        </div>
      </div>`;
  }
}

/** The lists keep their rows while the records are the same. */
function sonIguales<T>(a: readonly T[], b: readonly T[]): boolean {
  return a.length === b.length && a.every((x, i) => x === b[i]);
}

/** The days of an absence within the year. */
function diasDe(a: Ausencia, anio: number): Date[] {
  const inicio = a.fechaInicio?.slice(0, 10) ?? '';
  const fin = a.fechaFinIndefinida ? `${anio}-12-31` : (a.fechaFin || inicio).slice(0, 10);
  const dias: Date[] = [];
  for (let d = KeloDate.fromString(inicio); d && KeloDate.toString(d) <= fin; d = KeloDate.addDays(d, 1))
    if (d.getFullYear() === anio) dias.push(d);
  return dias;
}

/** A day's tooltip: the absences (names in bold, requests in italics), a rule, and the holiday or rest day. */
function tooltipDia(d: DiaCalendario): TemplateResult | string {
  const ausencias = d.ausencias
    ? html`${d.ausencias.lineas.map((l, i) => {
        const linea = html`<b>${l.persona}</b>: ${l.tipo}`;
        return html`${i > 0 ? html`<br />` : nothing}${l.solicitud ? html`<i>${linea}</i>` : linea}`;
      })}${d.ausencias.resto > 0 ? html`<br />${translate('Y_X_MAS', d.ausencias.resto)}` : nothing}`
    : nothing;
  const base = d.base
    ? html`<b>${translate(d.base.titulo)}</b>${d.base.descripcion ? `: ${d.base.descripcion}` : ''}`
    : nothing;
  if (!d.ausencias && !d.base) return '';
  return html`${ausencias}${d.ausencias && d.base ? html`<hr />` : nothing}${base}`;
}

defineElement('quorvia-panel_supervisar_ausencias', QuorviaPanelSupervisarAusencias);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_supervisar_ausencias': QuorviaPanelSupervisarAusencias;
  }
}
