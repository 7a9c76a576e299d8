import { campoBuscar, interruptorFiltro } from '../../compartido/edicion/filtrosLista';
import { css, html, type PropertyValues, type TemplateResult } from 'lit';
import { AbsPanelEdicion } from '../../compartido/edicion/AbsPanelEdicion';
import { avisarErrorEdicion } from '../../compartido/edicion/avisosEdicion';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { defineElement } from '../../kelo/element/defineElement';
import '../../kelo/grid/KeloDatagrid';
import type { KeloDatagrid, KeloDatagridEventDetail } from '../../kelo/grid/KeloDatagrid';
import type { KeloDatagridItem, KeloDatagridRow } from '../../kelo/grid/KeloDatagridColumn';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputSearch';
import '../../kelo/input/KeloInputText';
import type { KeloInputText } from '../../kelo/input/KeloInputText';
import '../../kelo/input/KeloInputTextarea';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import '../../kelo/toggle/KeloSwitch';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_calendario, icots_enlace } from '../../recursos/iconos/iconosAplicacion';
import { getPlatform } from '../../boot/plataforma';
import { Permiso } from '../../server/acceso/Permiso';
import { Formato } from '../../server/preferencias/Formato';
import { Calendario } from '../../server/registros/organizacion/Calendario';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { Fiesta } from '../../server/registros/organizacion/Fiesta';
import { Horario } from '../../server/registros/organizacion/Horario';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { observarCambiosStore } from '../../server/store/observarCambiosStore';
import { selectVersionCalendarios } from '../../server/store/selectores';
import { fusionEnCaliente } from '../../compartido/edicion/fusionEnCaliente';
import { coreSlice } from '../../server/store/slices/coreSlice';
import { store } from '../../server/store/store';
import { CalendarioCompleto } from '../entidades/CalendarioCompleto';
import { DetalleHoraHorario } from '../entidades/DetalleHoraHorario';
import { HoraHorario } from '../entidades/HoraHorario';
import { LogicaCalendario } from '../LogicaCalendario';
import {
  avisoAntesDeGuardar,
  avisoFiesta,
  avisoHorario,
  DIAS_HORARIO,
  duplicado,
  fusionarFilasEnCaliente,
  horarioPrincipalPorDefecto,
  minutosAHoras,
  nombreArchivoFiestas,
  ordenarFiestas,
  ordenarHorarios,
  totalesCalendario,
  type AvisoCalendario,
  type TotalesCalendario,
} from '../LogicaEditorCalendario';
import { ServicioOrganizacion } from '../ServicioOrganizacion';
import { abrirVentanaUnica } from './abrirVentanaUnica';
import { imprimirCalendario, previsualizarCalendario } from './impresionCalendario';
import { lineasAsignacion } from './lineasAsignacion';
import {
  columnasFiestas,
  columnasHorarios,
  F_FIN,
  F_INICIO,
  fiestaDeFila,
  filaFiesta,
  filaGuardada,
  filaHorario,
  H_CONJUNTO,
  H_FIN,
  H_INICIO,
  H_PRIMER_DIA,
  H_PRINCIPAL,
  horarioDeFila,
  PLANTILLA_FIESTA,
  PLANTILLA_HORARIO,
} from './filasCalendario';

const TAMANO: KeloSize = { width: '90rem', height: '56rem' };

/** The years the list holds: four before the current one to the next. */
const aniosListados = (actual: number) => Array.from({ length: 6 }, (_, i) => actual - 4 + i);

/** The calendar's fields, holidays and schedules as one text, to tell whether anything changed. */
const huella = (
  c: Datos<Calendario>,
  fiestas: readonly Datos<Fiesta>[],
  horarios: readonly Datos<Horario>[],
) =>
  JSON.stringify([
    new Calendario(c).obj(),
    fiestas.map((f) => new Fiesta(f).obj()),
    horarios.map((h) => new Horario(h).obj()),
  ]);

/**
 * The company's working calendars: each year's holidays and collective vacation days, its schedules (a
 * principal one and dated auxiliary ones, optionally tied to a set of clock times) and the year's working
 * days and hours, which follow every change in the grids.
 */
export class QuorviaPanelCalendario extends AbsPanelEdicion<CalendarioCompleto> {
  static readonly codigoRuta = 'org_calendario';

  static override properties = {
    ...AbsPanelEdicion.properties,
    formulario: { state: true },
    totales: { state: true },
    ocultarAntiguos: { state: true },
  };

  static override styles = [
    AbsPanelEdicion.styles,
    css`
      .formulario {
        display: flex;
        flex-direction: column;
        gap: 0.5rem;
        flex: 1 1 0;
      }
      .campos {
        display: grid;
        grid-template-columns: minmax(6rem, 20%) minmax(0, 1fr);
        gap: 0.5rem 0.75rem;
        align-items: center;
      }
      .filtros,
      .totales {
        display: flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.375rem 1rem;
      }
      .exportar {
        display: inline-flex;
        flex-wrap: wrap;
        align-items: center;
        gap: 0.375rem;
      }
      .cabecera-fiestas {
        display: flex;
        align-items: center;
        justify-content: space-between;
        gap: 0.5rem;
      }
      .asignaciones {
        display: flex;
        flex-direction: column;
        gap: 0.125rem;
        font-size: 0.92em;
      }
      .totales b {
        font-variant-numeric: tabular-nums;
      }
      h3 {
        margin: 0.25rem 0 0;
        font-size: 1em;
      }
      kelo-datagrid {
        flex: 1 1 12rem;
        min-height: 14rem;
      }
      .fila {
        display: flex;
        align-items: center;
        gap: 0.375rem;
      }
    `,
  ];

  protected readonly campoId = 'idCalendario';
  protected formulario = new Calendario();
  protected totales: TotalesCalendario = { diasLaborables: 0, horasLaborables: 0 };
  protected ocultarAntiguos = true;
  private busqueda = '';
  private conjuntos: HoraHorario[] = [];
  private readonly detalles = new Map<number, Promise<DetalleHoraHorario[]>>();
  /** Calendars already warned about lacking a principal schedule. */
  private readonly avisadosSinPrincipal = new Set<number>();
  private readonly anioActual = KeloDate.today().getFullYear();
  /** Rows the user removed before a refresh redrew the grids, still to be deleted when saving. */
  private borradasPendientes: { fiestas: unknown[][]; horarios: unknown[][] } = { fiestas: [], horarios: [] };
  /** Saving or duplicating: the calendars' notices wait for it. */
  private escribiendo = false;
  private recargaPendiente = false;
  private dejarDeObservar: (() => void) | undefined;

  static getWindow(): KeloWindow {
    return abrirVentanaUnica(new QuorviaPanelCalendario());
  }

  /** Chosen from a person's form: only a calendar of this year is taken. */
  protected override rechazoSeleccion(calendario: CalendarioCompleto | undefined): string | undefined {
    if (!calendario) return translate('DEBE_SELECCIONAR_UN_CALENDARIO');
    return calendario.calendario.periodo !== this.anioActual
      ? translate('SOLO_SE_PUEDEN_SELECCIONAR_CALENDARIOS_DEL_ANIO_X', this.anioActual)
      : undefined;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_calendario, '1rem');
  }

  getTitle(): string {
    return translate('CALENDARIO');
  }

  getDefaultSize(): KeloSize {
    return TAMANO;
  }

  get default(): CalendarioCompleto {
    return this.newVacio();
  }

  newVacio(): CalendarioCompleto {
    const anio =
      this.formulario?.idCalendario === 0 ? this.formulario.periodo || this.anioActual : this.anioActual;
    return new CalendarioCompleto({
      calendario: { periodo: anio, fechaVacaciones: `${anio}-01-01` },
      horarios: [horarioPrincipalPorDefecto()],
    });
  }

  puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.ORG_CALENDARIO);
  }

  private get rejillaFiestas(): KeloDatagrid | null {
    return this.renderRoot?.querySelector<KeloDatagrid>('#fiestas') ?? null;
  }

  private get rejillaHorarios(): KeloDatagrid | null {
    return this.renderRoot?.querySelector<KeloDatagrid>('#horarios') ?? null;
  }

  // ---- loading ----

  async cargarEntidades(): Promise<void> {
    try {
      const [calendarios, conjuntos] = await Promise.all([
        ServicioOrganizacion.getCalendariosEmpresa(aniosListados(this.anioActual), this.owner, true),
        ServicioOrganizacion.getHoraHorarios(undefined, this.owner, true),
      ]);
      this.conjuntos = (conjuntos ?? []).map((h) => new HoraHorario(h));
      this.entidades = (calendarios ?? []).map((c) => new CalendarioCompleto({ calendario: c }));
    } catch (error) {
      await avisarErrorEdicion('IMPOSIBLE_RECUPERAR_LA_INFORMACION', error, this.owner);
    }
    this.actualizarOrdenarEntidades(this.criterioOrden ?? { campo: 'nombre', ascendente: true });
    await this.updateComplete;
    this.inicializarFormulario();
  }

  override connectedCallback(): void {
    super.connectedCallback();
    // A change of the calendars elsewhere reloads them in place.
    this.dejarDeObservar = observarCambiosStore(
      selectVersionCalendarios,
      () => void this.recargarEnCaliente(),
    );
    void this.cargarEntidades();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.dejarDeObservar?.();
  }

  /**
   * The list, the schedule-hours sets and the open calendar's holidays, schedules and assignments read
   * again, and shown through the hot refresh, which keeps what the user has not saved.
   */
  private async recargarEnCaliente(): Promise<void> {
    // This editor's own writes are pushed back too: its own view of them is put together meanwhile.
    if (this.escribiendo) {
      this.recargaPendiente = true;
      return;
    }
    const o = this.owner;
    const id = this.idSeleccionada;
    const sinError = <R>(p: Promise<R>) => p.catch(() => undefined);
    const [calendarios, conjuntos, fiestas, horarios, asignaciones] = await Promise.all([
      sinError(ServicioOrganizacion.getCalendariosEmpresa(aniosListados(this.anioActual), o, true)),
      sinError(ServicioOrganizacion.getHoraHorarios(undefined, o, true)),
      id > 0 ? sinError(ServicioOrganizacion.getFiestas(id, o, true)) : undefined,
      id > 0 ? sinError(ServicioOrganizacion.getHorarios(id, o, true)) : undefined,
      id > 0 ? sinError(ServicioOrganizacion.getAsignacionesCalendario(id, o, true)) : undefined,
    ]);
    if (this.escribiendo) {
      this.recargaPendiente = true;
      return;
    }
    if (!calendarios || this.idSeleccionada !== id) return;
    if (conjuntos) {
      this.conjuntos = conjuntos.map((h) => new HoraHorario(h));
      this.detalles.clear();
    }
    const partesAbierto = fiestas && horarios ? { fiestas, horarios } : {};
    this.actualizarEntidadesEnCaliente(
      calendarios.map((c) => {
        const previo = this.getEntidad(Number(c.idCalendario));
        return Number(c.idCalendario) === id
          ? new CalendarioCompleto({
              calendario: c,
              ...partesAbierto,
              vinculaciones: asignaciones ?? previo?.vinculaciones,
            })
          : new CalendarioCompleto({ calendario: c, vinculaciones: previo?.vinculaciones });
      }),
    );
  }

  /**
   * The calendar's fields merged one by one, and each grid row by row (`fusionarFilasEnCaliente`); the
   * grids keep their scroll, and the user's deletions are still sent when the calendar is saved.
   */
  override refrescarFormularioEnCaliente(
    _fusion: CalendarioCompleto,
    anterior: CalendarioCompleto,
    nueva: CalendarioCompleto,
  ): void {
    const formulario = this.recogerDatosCampos();
    this.formulario = new Calendario(
      fusionEnCaliente(formulario.calendario.obj(), anterior.calendario.obj(), nueva.calendario.obj()),
    );
    const id = nueva.getId();
    if (!(anterior.fiestas && anterior.horarios && nueva.fiestas && nueva.horarios)) {
      void this.mostrarPartes(nueva.fiestas ?? [], nueva.horarios ?? [], id);
      return;
    }
    const fusion = <T extends Fiesta | Horario>(
      campo: 'idFiesta' | 'idHorario',
      enFormulario: T[],
      antes: T[],
      ahora: T[],
      borradas: T[],
    ) =>
      fusionarFilasEnCaliente(
        campo as never,
        enFormulario.map((r) => r.obj()),
        antes.map((r) => r.obj()),
        ahora.map((r) => r.obj()),
        borradas.map((r) => r.obj()),
      );
    const borradas = this.filasBorradas();
    const f = fusion(
      'idFiesta',
      formulario.fiestas ?? [],
      anterior.fiestas,
      nueva.fiestas,
      borradas.fiestas.map((r) => fiestaDeFila(r, id)),
    );
    const h = fusion(
      'idHorario',
      formulario.horarios ?? [],
      anterior.horarios,
      nueva.horarios,
      borradas.horarios.map((r) => horarioDeFila(r, id)),
    );
    const scroll = [this.rejillaFiestas?.getScrollTop() ?? 0, this.rejillaHorarios?.getScrollTop() ?? 0];
    void this.mostrarPartes(
      f.filas.map((r) => new Fiesta(r)),
      h.filas.map((r) => new Horario(r)),
      id,
    ).then(() => {
      this.borradasPendientes = {
        fiestas: f.borradas.map((r) => filaFiesta(new Fiesta(r))),
        horarios: h.borradas.map((r) => filaHorario(new Horario(r))),
      };
      this.rejillaFiestas?.setScrollTop(scroll[0] ?? 0);
      this.rejillaHorarios?.setScrollTop(scroll[1] ?? 0);
    });
  }

  /** The rows removed from the grids and not saved yet, those of earlier refreshes included. */
  private filasBorradas(): { fiestas: unknown[][]; horarios: unknown[][] } {
    return {
      fiestas: [...this.borradasPendientes.fiestas, ...(this.rejillaFiestas?.getDeletedData() ?? [])],
      horarios: [...this.borradasPendientes.horarios, ...(this.rejillaHorarios?.getDeletedData() ?? [])],
    };
  }

  override filtrarEntidades(): void {
    const texto = KeloString.normalizeSimilarText(this.busqueda);
    this.entidadesFiltradas = this.entidades.filter(
      (c) =>
        (!this.ocultarAntiguos ||
          c.calendario.periodo >= this.anioActual ||
          c.getId() === this.idSeleccionada) &&
        (!texto ||
          [c.calendario.nombre, c.calendario.descripcion].some((t) =>
            KeloString.normalizeSimilarText(t).includes(texto),
          )),
    );
    for (const c of this.entidadesFiltradas) if (!c.vinculaciones) void this.cargarAsignaciones(c);
  }

  private readonly asignacionesPedidas = new Set<number>();

  /** The assignments of a listed calendar, asked for once, for its linked icon. */
  private async cargarAsignaciones(c: CalendarioCompleto): Promise<void> {
    const id = c.getId();
    if (id <= 0 || this.asignacionesPedidas.has(id)) return;
    this.asignacionesPedidas.add(id);
    const asignaciones = await ServicioOrganizacion.getAsignacionesCalendario(id, this.owner).catch(
      () => undefined,
    );
    if (!asignaciones) return;
    const actual = this.getEntidad(id);
    if (!actual) return;
    actual.vinculaciones = new CalendarioCompleto({ vinculaciones: asignaciones }).vinculaciones;
    this.lista?.requestUpdate();
    if (id === this.idSeleccionada) this.requestUpdate();
  }

  /** The calendar with its holidays and schedules, from the server when they are not loaded yet. */
  private async completar(c: CalendarioCompleto): Promise<void> {
    if (c.fiestas && c.horarios) return;
    try {
      const [fiestas, horarios] = await Promise.all([
        ServicioOrganizacion.getFiestas(c.getId(), this.owner, true),
        ServicioOrganizacion.getHorarios(c.getId(), this.owner, true),
      ]);
      c.fiestas = (fiestas ?? []).map((f) => new Fiesta(f));
      c.horarios = (horarios ?? []).map((h) => new Horario(h));
    } catch (error) {
      await avisarErrorEdicion('IMPOSIBLE_RECUPERAR_LA_INFORMACION', error, this.owner);
    }
  }

  rellenarCamposFormulario(registro: CalendarioCompleto): void {
    const completo = new CalendarioCompleto({
      calendario: registro.calendario,
      fiestas: registro.fiestas,
      horarios: registro.horarios,
    });
    this.formulario = completo.calendario;
    const entidad = this.getEntidad(completo.getId());
    if (entidad && !(entidad.fiestas && entidad.horarios)) {
      void this.mostrarPartes([], []);
      void this.completar(entidad).then(() => {
        if (this.idSeleccionada !== entidad.getId()) return;
        this.cargandoEntidad = true;
        try {
          void this.mostrarPartes(entidad.fiestas ?? [], entidad.horarios ?? [], entidad.getId());
        } finally {
          this.cargandoEntidad = false;
        }
      });
      return;
    }
    void this.mostrarPartes(completo.fiestas ?? [], completo.horarios ?? [], completo.getId());
  }

  limpiarCampos(): void {
    this.rellenarCamposFormulario(this.newVacio());
  }

  /** Fills the grids; a calendar without a principal schedule gets the default one first, and one warning. */
  private mostrarPartes(
    fiestas: readonly Fiesta[],
    horarios: readonly Horario[],
    idCalendario = 0,
  ): Promise<void> {
    this.borradasPendientes = { fiestas: [], horarios: [] };
    let propios = ordenarHorarios(horarios);
    const cargado = idCalendario > 0 && this.getEntidad(idCalendario)?.horarios !== undefined;
    if (cargado && !propios.some((h) => h.principal)) {
      propios = [horarioPrincipalPorDefecto(idCalendario), ...propios];
      if (!this.avisadosSinPrincipal.has(idCalendario)) {
        this.avisadosSinPrincipal.add(idCalendario);
        void getMessageBox().showWarning(
          translate('ATENCION'),
          translate('CALENDARIO_SIN_HORARIO_PRINCIPAL'),
          this.owner,
        );
      }
    }
    return this.updateComplete.then(() => {
      const anio = this.formulario.periodo;
      const editable = this.puedeModificar();
      this.rejillaFiestas?.init(columnasFiestas(anio), editable, [...PLANTILLA_FIESTA]);
      this.rejillaFiestas?.showData(ordenarFiestas(fiestas).map(filaFiesta));
      this.rejillaHorarios?.init(
        columnasHorarios(
          anio,
          (fila) => this.opcionesConjunto(String(fila.rowData[H_CONJUNTO] ?? '0')),
          (fila) => this.botonConjunto(fila, editable),
        ),
        editable,
        [...PLANTILLA_HORARIO],
      );
      this.rejillaHorarios?.showData(propios.map(filaHorario));
      this.calcularTotales();
    });
  }

  private botonConjunto(fila: KeloDatagridRow, editable: boolean): TemplateResult {
    return html`<kelo-button
      class="elegirConjunto"
      title=${translate('ELEGIR_O_EDITAR_EL_DETALLE_DE_HORAS')}
      ?disabled=${!editable}
      @click=${() => void this.elegirConjunto(fila.rowData)}
      >…</kelo-button
    >`;
  }

  /**
   * The schedule-hours editor of this calendar, to choose the row's set; the sets are read again when it
   * closes (they may have changed there), and a chosen one gives the row its hours. The new-row line
   * becomes a row first.
   */
  private async elegirConjunto(datosFila: unknown[]): Promise<void> {
    const rejilla = this.rejillaHorarios;
    if (!rejilla) return;
    let datos = datosFila;
    if (rejilla.getRowPos(datos) < 0) {
      datos = [...PLANTILLA_HORARIO];
      rejilla.insertNewRow({ htmlRowElement: undefined, rowData: datos });
    }
    const { QuorviaPanelHorasHorario } = await import('./QuorviaPanelHorasHorario');
    const f = this.formulario;
    const elegido = await QuorviaPanelHorasHorario.show(
      this.owner,
      Number(datos[H_CONJUNTO] ?? 0),
      f.idCalendario,
      f.nombre,
    );
    this.detalles.clear();
    const conjuntos = await ServicioOrganizacion.getHoraHorarios(undefined, this.owner).catch(
      () => undefined,
    );
    if (conjuntos) this.conjuntos = conjuntos.map((h) => new HoraHorario(h));
    const fila = rejilla.getRowPos(datos);
    if (fila < 0) return;
    if (elegido === undefined) {
      rejilla.refreshRow(fila);
      return;
    }
    rejilla.setCellValue(H_CONJUNTO, fila, String(elegido));
    await this.horasDelConjunto(fila, elegido);
  }

  /** "SIN_DEFINIR", then the enabled sets shared or of this calendar, and the one the row uses. */
  private opcionesConjunto(elegido: string): KeloDatagridItem[] {
    const id = this.formulario.idCalendario;
    return [
      { text: translate('SIN_DEFINIR'), value: '0' },
      ...this.conjuntos
        .filter(
          (h) =>
            String(h.idHoraHorario) === elegido ||
            (h.habilitado && (h.idCalendario === 0 || (id > 0 && h.idCalendario === id))),
        )
        .map((h) => ({ text: h.nombre, value: String(h.idHoraHorario) })),
    ];
  }

  // ---- the form's data ----

  private partes(): { fiestas: Fiesta[]; horarios: Horario[] } {
    const id = this.formulario.idCalendario;
    return {
      fiestas: (this.rejillaFiestas?.getData() ?? []).map((f) => fiestaDeFila(f, id)),
      horarios: (this.rejillaHorarios?.getData() ?? []).map((h) => horarioDeFila(h, id)),
    };
  }

  recogerDatosCampos(): CalendarioCompleto {
    const { fiestas, horarios } = this.partes();
    return new CalendarioCompleto({ calendario: this.formulario, fiestas, horarios });
  }

  override existenCambios(): boolean {
    if (this.cargandoEntidad || !this.rejillaFiestas) return false;
    const base = this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : this.default;
    if (!base) return true;
    if (this.idSeleccionada > 0 && !(base.fiestas && base.horarios)) return false;
    const { fiestas, horarios } = this.partes();
    const ordenados = ordenarHorarios(base.horarios ?? []);
    const conPrincipal = ordenados.some((h) => h.principal)
      ? ordenados
      : [horarioPrincipalPorDefecto(base.getId()), ...ordenados];
    return (
      huella(this.formulario, fiestas, horarios) !==
      huella(base.calendario, ordenarFiestas(base.fiestas ?? []), conPrincipal)
    );
  }

  private poner<C extends keyof Calendario & string>(campo: C, valor: Calendario[C]): void {
    const copia = new Calendario(this.formulario);
    copia[campo] = valor;
    this.formulario = copia;
  }

  // ---- totals and the grids' rules ----

  private calcularTotales(): void {
    const { fiestas, horarios } = this.partes();
    this.totales = totalesCalendario(this.formulario.periodo, fiestas, horarios);
  }

  private async avisar(aviso: AvisoCalendario): Promise<void> {
    await getMessageBox().showWarning(
      translate('ATENCION'),
      translate(aviso.clave, ...aviso.args.map((a) => (typeof a === 'string' ? translate(a) : a))),
      this.owner,
    );
  }

  /** A holiday date that breaks the rules is taken back out, with the reason. */
  private alCambiarFiesta(e: CustomEvent<KeloDatagridEventDetail>): void {
    const { row, col } = e.detail;
    const rejilla = this.rejillaFiestas;
    const fila = rejilla?.getData()[row];
    if (rejilla && fila && (col === F_INICIO || col === F_FIN)) {
      const aviso = avisoFiesta(fiestaDeFila(fila, 0), this.formulario.periodo);
      if (aviso) {
        rejilla.setCellValue(col, row, '');
        void this.avisar(aviso);
      }
    }
    this.calcularTotales();
  }

  private alCambiarHorario(e: CustomEvent<KeloDatagridEventDetail>): void {
    const { row, col } = e.detail;
    const rejilla = this.rejillaHorarios;
    const fila = rejilla?.getData()[row];
    if (rejilla && fila) {
      if (col === H_CONJUNTO) {
        void this.horasDelConjunto(row, Number(fila[H_CONJUNTO] ?? 0));
        return;
      }
      const aviso = avisoHorario(horarioDeFila(fila, 0), this.formulario.periodo);
      if (aviso && (col === H_INICIO || col === H_FIN)) {
        rejilla.setCellValue(col, row, '');
        void this.avisar(aviso);
      } else if (aviso && col !== undefined && col >= H_PRIMER_DIA) {
        rejilla.setCellValue(col, row, 0);
        void this.avisar(aviso);
      }
    }
    this.calcularTotales();
  }

  /** A row tied to a set takes its weekday hours from the set's pairs of entry and exit. */
  private async horasDelConjunto(fila: number, idConjunto: number): Promise<void> {
    if (idConjunto > 0) {
      let lineas = this.detalles.get(idConjunto);
      if (!lineas) {
        lineas = ServicioOrganizacion.getDetalleHoraHorarios(idConjunto, this.owner).then((l) =>
          (l ?? []).map((d) => new DetalleHoraHorario(d)),
        );
        this.detalles.set(idConjunto, lineas);
      }
      const detalle = await lineas;
      DIAS_HORARIO.forEach((d, i) =>
        this.rejillaHorarios?.setCellValue(
          H_PRIMER_DIA + i,
          fila,
          minutosAHoras(LogicaCalendario.acumularTiempoEntradaSalida(detalle, d)),
        ),
      );
    }
    this.rejillaHorarios?.refreshRow(fila);
    this.calcularTotales();
  }

  private alQuitarHorario(e: CustomEvent<KeloDatagridEventDetail>): void {
    if (e.detail.dataRow?.[H_PRINCIPAL] !== true) {
      queueMicrotask(() => this.calcularTotales());
      return;
    }
    e.preventDefault();
    void getMessageBox().showWarning(
      translate('ATENCION'),
      translate('EL_HORARIO_PRINCIPAL_NO_SE_PUEDE_ELIMINAR'),
      this.owner,
    );
  }

  // ---- saving ----

  override async comprobarCamposObrigatorios(registro: CalendarioCompleto): Promise<boolean> {
    const aviso = avisoAntesDeGuardar(registro.calendario, registro.fiestas ?? [], registro.horarios ?? []);
    if (!aviso) return true;
    await this.avisar(aviso);
    return false;
  }

  /** New rows created together, changed ones together, the grid's removed ones deleted together. */
  private async guardarPartes(
    idCalendario: number,
    { fiestas, horarios }: { fiestas: Fiesta[]; horarios: Horario[] },
  ): Promise<{ fiestas: Fiesta[]; horarios: Horario[] }> {
    const o = this.owner;
    const quitadas = this.filasBorradas();
    const borradas = quitadas.fiestas.filter(filaGuardada);
    const borrados = quitadas.horarios.filter(filaGuardada);
    const conId = <T extends { idCalendario: number }>(lista: T[]) =>
      lista.map((r) => Object.assign(r, { idCalendario }));
    fiestas = conId(fiestas);
    horarios = conId(horarios);
    if (borradas.length)
      await ServicioOrganizacion.delFiestas(
        borradas.map((f) => fiestaDeFila(f, idCalendario)),
        o,
        true,
      );
    if (borrados.length)
      await ServicioOrganizacion.delHorarios(
        borrados.map((h) => horarioDeFila(h, idCalendario)),
        o,
        true,
      );
    const cambiadas = fiestas.filter((f) => f.idFiesta > 0);
    const cambiados = horarios.filter((h) => h.idHorario > 0);
    if (cambiadas.length) await ServicioOrganizacion.setFiestas(cambiadas, o, true);
    if (cambiados.length) await ServicioOrganizacion.setHorarios(cambiados, o, true);
    const nuevasF = fiestas.filter((f) => f.idFiesta <= 0);
    const nuevosH = horarios.filter((h) => h.idHorario <= 0);
    const creadasF = nuevasF.length ? ((await ServicioOrganizacion.newFiestas(nuevasF, o, true)) ?? []) : [];
    const creadosH = nuevosH.length ? ((await ServicioOrganizacion.newHorarios(nuevosH, o, true)) ?? []) : [];
    return {
      fiestas: [...cambiadas, ...creadasF.map((f) => new Fiesta(f))],
      horarios: [...cambiados, ...creadosH.map((h) => new Horario(h))],
    };
  }

  async sendNewEntidad(registro: CalendarioCompleto): Promise<CalendarioCompleto | undefined> {
    const datos = await ServicioOrganizacion.newCalendario(registro.calendario, this.owner, true);
    if (!datos) return undefined;
    const calendario = new Calendario(datos);
    const partes = await this.guardarPartes(calendario.idCalendario, {
      fiestas: registro.fiestas ?? [],
      horarios: registro.horarios ?? [],
    });
    const nuevo = new CalendarioCompleto({ calendario, ...partes });
    this.entidades = [...this.entidades, nuevo];
    this.actualizarOrdenarEntidades();
    void this.proponerPorDefecto(calendario);
    return nuevo;
  }

  /** A year whose company has no calendar yet may take the new one as its default. */
  private async proponerPorDefecto(calendario: Calendario): Promise<void> {
    const { periodo, idCalendario } = calendario;
    const actual = await ServicioOrganizacion.getCalendarioAsignadoAEmpresa(periodo, this.owner).catch(
      () => undefined,
    );
    if (actual) return;
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ASIGNACION_DE_CALENDARIOS'),
      translate('_DESEA_QUE_ESTE_CALENDARIO_SE_ASIGNE_COMO_EL_CALENDARIO_POR_DEFECTO_DEL_ANIO_X_', periodo),
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    try {
      await ServicioOrganizacion.setCalendarioAsignado(true, 0, 0, idCalendario, this.owner, true);
      store.dispatch(
        coreSlice.actions.setCalendarioEmpresa({ periodo, calendario: calendario.obj() as never }),
      );
      this.asignacionesPedidas.delete(idCalendario);
      const entidad = this.getEntidad(idCalendario);
      if (entidad) void this.cargarAsignaciones(entidad);
      await getMessageBox().showInfo(
        translate('ASIGNACION_DE_CALENDARIOS'),
        translate('CALENDARIO_ASIGNADO'),
        this.owner,
      );
    } catch (error) {
      await avisarErrorEdicion('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION', error, this.owner);
    }
  }

  async sendSetEntidad(registro: CalendarioCompleto): Promise<boolean> {
    if ((await ServicioOrganizacion.setCalendario(registro.calendario, this.owner, true)) !== true)
      return false;
    const partes = await this.guardarPartes(registro.getId(), {
      fiestas: registro.fiestas ?? [],
      horarios: registro.horarios ?? [],
    });
    const anterior = this.getEntidad(registro.getId());
    const guardado = new CalendarioCompleto({
      calendario: registro.calendario,
      ...partes,
      vinculaciones: anterior?.vinculaciones,
    });
    this.entidades = this.entidades.map((c) => (c.getId() === guardado.getId() ? guardado : c));
    this.actualizarOrdenarEntidades();
    return true;
  }

  async sendDelEntidad(id: number): Promise<boolean> {
    const calendario = this.getEntidad(id)?.calendario;
    if ((await ServicioOrganizacion.delCalendario(id, this.owner, true)) !== true) return false;
    const porDefecto = calendario && store.getState().core.calendariosEmpresa[calendario.periodo];
    if (calendario && porDefecto && (porDefecto as { idCalendario?: number }).idCalendario === id)
      store.dispatch(
        coreSlice.actions.setCalendarioEmpresa({ periodo: calendario.periodo, calendario: null }),
      );
    return true;
  }

  /** The vacation rules are the form's until the calendar is saved. */
  private async configurarVacaciones(): Promise<void> {
    const { QuorviaPanelConfiguracionVacaciones } = await import('./QuorviaPanelConfiguracionVacaciones');
    const resultado = await QuorviaPanelConfiguracionVacaciones.show(this.formulario, this.owner);
    if (resultado) this.formulario = new Calendario(resultado);
  }

  // ---- duplicating ----

  /** A copy of the chosen calendar for a year, with its schedules, the holidays chosen and, asked, its assignments. */
  private async duplicar(): Promise<void> {
    const origen = this.getEntidad(this.idSeleccionada);
    if (!origen) {
      await getMessageBox().showWarning(
        translate('DUPLICAR'),
        translate('DEBE_SELECCIONAR_UN_CALENDARIO'),
        this.owner,
      );
      return;
    }
    if (!(await this.guardarCambiosPreguntando())) return;
    const { QuorviaPanelDuplicar, MANTENER, GENERAR_NUEVAS_FIESTAS } = await import('./QuorviaPanelDuplicar');
    const nombres = this.entidades.map((c) => c.calendario.nombre);
    const eleccion = await QuorviaPanelDuplicar.show(
      origen.calendario,
      KeloString.uniqueName(origen.calendario.nombre, nombres),
      this.entidades.map((c) => c.calendario),
      this.anioActual,
      this.owner,
    );
    if (!eleccion) return;
    const nuevas =
      eleccion.idCalendarioFiestas === GENERAR_NUEVAS_FIESTAS
        ? await this.fiestasNuevas(origen, eleccion)
        : undefined;
    if (nuevas === null) return;
    this.disabled = true;
    this.escribiendo = true;
    const o = this.owner;
    try {
      await this.completar(origen);
      const fiestas =
        nuevas?.fiestas ??
        (eleccion.idCalendarioFiestas === MANTENER
          ? (origen.fiestas ?? [])
          : ((await ServicioOrganizacion.getFiestas(eleccion.idCalendarioFiestas, o, true)) ?? []));
      const base = nuevas
        ? { ...origen.calendario, region: nuevas.region, localidad: nuevas.localidad }
        : origen.calendario;
      const copia = duplicado(base, origen.horarios ?? [], { ...eleccion, fiestas });
      const calendario = new Calendario(await ServicioOrganizacion.newCalendario(copia.calendario, o, true));
      const id = calendario.idCalendario;
      const conId = <T extends { idCalendario: number }>(lista: T[]) =>
        lista.map((r) => Object.assign(r, { idCalendario: id }));
      const creadasF = copia.fiestas.length
        ? ((await ServicioOrganizacion.newFiestas(conId(copia.fiestas), o, true)) ?? [])
        : [];
      const creadosH = copia.horarios.length
        ? ((await ServicioOrganizacion.newHorarios(conId(copia.horarios), o, true)) ?? [])
        : [];
      if (eleccion.copiarAsignaciones) await this.copiarAsignaciones(origen, calendario);
      const nuevo = new CalendarioCompleto({ calendario, fiestas: creadasF, horarios: creadosH });
      this.entidades = [...this.entidades, nuevo];
      this.actualizarOrdenarEntidades();
      await this.updateComplete;
      this.cargarEntidad(nuevo);
      this.notifyDataChanged('new', id);
    } catch (error) {
      await avisarErrorEdicion('IMPOSIBLE_GUARDAR', error, o);
    } finally {
      this.disabled = false;
      this.escribiendo = false;
      this.recargarSiPendiente();
    }
  }

  /**
   * The public holidays the importer gives for the copy, with the region and town used; null when none was
   * chosen, which stops the duplication.
   */
  private async fiestasNuevas(
    origen: CalendarioCompleto,
    eleccion: { nombre: string; anio: number },
  ): Promise<{ fiestas: Fiesta[]; region: string; localidad: string } | null> {
    const { QuorviaPanelImportarFestivos } = await import('./QuorviaPanelImportarFestivos');
    const borrador = new CalendarioCompleto({
      calendario: { ...origen.calendario, idCalendario: 0, nombre: eleccion.nombre, periodo: eleccion.anio },
      fiestas: [],
    });
    const resultado = await QuorviaPanelImportarFestivos.show(borrador, this.owner);
    if (resultado.fiestas.length) return resultado;
    if (resultado.region)
      await getMessageBox().showWarning(
        translate('DUPLICAR'),
        translate('NO_HAY_FESTIVOS_SELECCIONADOS'),
        this.owner,
      );
    return null;
  }

  /** The copy is assigned to whoever uses the original: the company, work centres and people. */
  private async copiarAsignaciones(origen: CalendarioCompleto, copia: Calendario): Promise<void> {
    const o = this.owner;
    const datos = await ServicioOrganizacion.getAsignacionesCalendario(origen.getId(), o, true);
    const a = new CalendarioCompleto({ vinculaciones: datos ?? {} }).vinculaciones;
    if (!a) return;
    const id = copia.idCalendario;
    if (a.aEmpresa) {
      await ServicioOrganizacion.setCalendarioAsignado(true, 0, 0, id, o, true);
      store.dispatch(
        coreSlice.actions.setCalendarioEmpresa({ periodo: copia.periodo, calendario: copia.obj() as never }),
      );
    }
    for (const centro of a.idsCentroTrabajo)
      await ServicioOrganizacion.setCalendarioAsignado(false, centro, 0, id, o, true);
    for (const persona of a.idsPersonal)
      await ServicioOrganizacion.setCalendarioAsignado(false, 0, persona, id, o, true);
  }

  // ---- holiday import ----

  /** Public holidays chosen in the importer join the grid, except on days it already has. */
  private async importarFiestas(): Promise<void> {
    const { QuorviaPanelImportarFestivos } = await import('./QuorviaPanelImportarFestivos');
    const actual = this.recogerDatosCampos();
    const { fiestas, region, localidad } = await QuorviaPanelImportarFestivos.show(actual, this.owner);
    if (!fiestas.length) return;
    const rejilla = this.rejillaFiestas;
    if (!rejilla) return;
    const filas = rejilla.getData();
    const fechas = new Set(filas.map((f) => f[F_INICIO]));
    const nuevas = fiestas.filter((f) => !fechas.has(f.fechaInicio));
    if (!nuevas.length) {
      await getMessageBox().showWarning(
        translate('IMPORTAR_FIESTAS'),
        translate('LOS_FESTIVOS_SELECCIONADOS_YA_EXISTEN_EN_EL_CALENDARIO'),
        this.owner,
      );
      return;
    }
    for (const f of nuevas) rejilla.insertNewRow({ htmlRowElement: undefined, rowData: filaFiesta(f) });
    rejilla.sort({ name: 'fechaInicio', ascending: true });
    const copia = new Calendario(this.formulario);
    copia.region = region;
    copia.localidad = localidad;
    this.formulario = copia;
    this.calcularTotales();
  }

  // ---- holiday export ----

  /** The saved calendar chosen, or a warning. */
  private async calendarioGuardado(): Promise<CalendarioCompleto | undefined> {
    const calendario = this.idSeleccionada > 0 ? this.getEntidad(this.idSeleccionada) : undefined;
    if (!calendario)
      await getMessageBox().showWarning(
        translate('EXPORTAR_FIESTAS'),
        translate('DEBE_SELECCIONAR_UN_CALENDARIO'),
        this.owner,
      );
    return calendario;
  }

  /** The iCalendar file of the holidays, saved and opened. */
  private async descargarFiestas(): Promise<void> {
    const calendario = await this.calendarioGuardado();
    if (!calendario) return;
    try {
      const texto = await ServicioOrganizacion.exportarFiestas(calendario.getId(), this.owner, true);
      const { nombre, periodo } = calendario.calendario;
      await getPlatform().fileDownloader.download({
        content: texto ?? '',
        filename: nombreArchivoFiestas(nombre, periodo, translate('CALENDARIO')),
        mimeType: 'text/calendar;charset=utf-8',
        open: true,
      });
    } catch (error) {
      await avisarErrorEdicion('IMPOSIBLE_EXPORTAR_LAS_FIESTAS', error, this.owner);
    }
  }

  /** The server mails the file to the session user. */
  private async enviarFiestas(): Promise<void> {
    const calendario = await this.calendarioGuardado();
    if (!calendario) return;
    const idPersonal = LogicaSesion.getMiUsuario()?.idPersonal ?? 0;
    if (idPersonal <= 0) {
      await getMessageBox().showWarning(
        translate('EXPORTAR_FIESTAS'),
        translate('NO_SE_HA_PODIDO_RECUPERAR_EL_USUARIO_DE_LA_SESION'),
        this.owner,
      );
      return;
    }
    try {
      await ServicioOrganizacion.enviarExportacionFiestas(calendario.getId(), idPersonal, this.owner, true);
      await getMessageBox().showInfo(
        translate('EXPORTAR_FIESTAS'),
        translate('EXPORTACION_FIESTAS_ENVIADA_POR_EMAIL'),
        this.owner,
      );
    } catch (error) {
      await avisarErrorEdicion('IMPOSIBLE_ENVIAR_LA_EXPORTACION_DE_FIESTAS', error, this.owner);
    }
  }

  // ---- report ----

  /** The stored calendar's report; pending edits are settled first, so that it shows what the form shows. */
  private async informe(imprimir: boolean): Promise<void> {
    if (this.idSeleccionada <= 0 || !(await this.guardarCambiosPreguntando())) return;
    const calendario = this.getEntidad(this.idSeleccionada)?.calendario;
    if (!calendario) return;
    await (imprimir ? imprimirCalendario : previsualizarCalendario)(calendario, this.owner);
  }

  // ---- assignments ----

  /** Who uses the chosen calendar; afterwards every listed calendar's assignments are asked again. */
  private async abrirAsignaciones(): Promise<void> {
    const calendario = this.getEntidad(this.idSeleccionada);
    if (!calendario) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        translate('DEBE_SELECCIONAR_UN_CALENDARIO'),
        this.owner,
      );
      return;
    }
    const { QuorviaPanelAsignaciones } = await import('./QuorviaPanelAsignaciones');
    await QuorviaPanelAsignaciones.show(calendario, this.owner);
    this.asignacionesPedidas.clear();
    for (const c of this.entidades) c.vinculaciones = undefined;
    this.filtrarEntidades();
    this.requestUpdate();
  }

  protected override renderBotonesExtra(): TemplateResult {
    return html`<kelo-button
        id="btnDuplicar"
        ?disabled=${this.idSeleccionada <= 0 || !this.puedeModificar()}
        @click=${() => void this.duplicar()}
        >${translate('DUPLICAR')}</kelo-button
      ><span class="exportar"
        >${translate('EXPORTAR_FIESTAS')}:
        <kelo-button
          id="btnDescargarFiestas"
          ?disabled=${this.idSeleccionada <= 0}
          @click=${() => void this.descargarFiestas()}
          >${translate('DESCARGAR')}</kelo-button
        ><kelo-button
          id="btnEnviarFiestas"
          ?disabled=${this.idSeleccionada <= 0}
          @click=${() => void this.enviarFiestas()}
          >${translate('ENVIAR_POR_EMAIL')}</kelo-button
        ></span
      ><kelo-button
        id="btnVistaPrevia"
        ?disabled=${this.idSeleccionada <= 0}
        @click=${() => void this.informe(false)}
        >${translate('VISTA_PREVIA')}</kelo-button
      ><kelo-button
        id="btnImprimir"
        ?disabled=${this.idSeleccionada <= 0}
        @click=${() => void this.informe(true)}
        >${translate('IMPRIMIR')}</kelo-button
      ><kelo-button
        id="btnAsignaciones"
        ?disabled=${this.idSeleccionada <= 0 || !this.puedeModificar()}
        @click=${() => void this.abrirAsignaciones()}
        >${translate('ASIGNACIONES_DEL_CALENDARIO')}</kelo-button
      >`;
  }

  // ---- drawing ----

  protected override updated(cambios: PropertyValues): void {
    super.updated(cambios);
    const soloLectura = !this.puedeModificar();
    for (const id of ['btnNuevo', 'btnEliminar', 'btnGuardar', 'btnDeshacer'])
      this.renderRoot.querySelector(`#${id}`)?.toggleAttribute('disabled', soloLectura);
  }

  override async guardar(): Promise<boolean> {
    if (!this.puedeModificar()) return !this.existenCambios();
    this.escribiendo = true;
    try {
      return await super.guardar();
    } finally {
      this.escribiendo = false;
      this.recargarSiPendiente();
    }
  }

  /** A notice that came while this editor was writing is answered once it has finished. */
  private recargarSiPendiente(): void {
    if (!this.recargaPendiente) return;
    this.recargaPendiente = false;
    void this.recargarEnCaliente();
  }

  override guardarCambiosPreguntando(): Promise<boolean> {
    return this.puedeModificar() ? super.guardarCambiosPreguntando() : Promise.resolve(true);
  }

  protected override renderCabeceraLista(): TemplateResult {
    return html`<div class="filtros">
      ${campoBuscar((texto) => {
        this.busqueda = texto;
        this.filtrarEntidades();
      })}
      ${interruptorFiltro(
        'ocultarAntiguos',
        this.ocultarAntiguos,
        translate('OCULTAR_CALENDARIOS_ANTIGUOS'),
        (activo) => {
          this.ocultarAntiguos = activo;
          this.filtrarEntidades();
        },
      )}
    </div>`;
  }

  protected override renderElementoLista(c: CalendarioCompleto): TemplateResult {
    const vinculado = c.estaVinculado;
    return html`<span class="fila" style="display: flex; align-items: center; gap: 0.375rem"
      ><span style=${vinculado ? '' : 'opacity: 0.45'}
        >${new KeloIcon(vinculado ? icots_enlace : icots_calendario, '1rem')}</span
      ><span style="display: flex; flex-direction: column; min-width: 0"
        ><span>${c.calendario.nombre}</span
        ><span style="font-size: 0.85em; opacity: 0.75">${c.calendario.periodo}</span></span
      ></span
    >`;
  }

  private renderAnio(soloLectura: boolean): TemplateResult {
    const f = this.formulario;
    if (f.idCalendario > 0) return html`<span id="periodo">${f.periodo}</span>`;
    const anios = [this.anioActual, this.anioActual + 1].map((a) => ({ value: a, name: String(a) }));
    return html`<kelo-select
      id="periodo"
      ?disabled=${soloLectura}
      .data=${anios}
      @kelo-change=${(e: Event) => {
        const anio = (e.currentTarget as KeloSelect).getNumValue(this.anioActual);
        if (anio === this.formulario.periodo) return;
        this.poner('periodo', anio);
        this.poner('fechaVacaciones', `${anio}-01-01`);
        const { fiestas, horarios } = this.partes();
        void this.mostrarPartes(fiestas, horarios);
      }}
    ></kelo-select>`;
  }

  protected override firstUpdated(): void {
    super.firstUpdated();
    this.renderRoot.querySelector<KeloSelect>('kelo-select#periodo')?.setValue(this.formulario.periodo, true);
  }

  protected renderFormulario(): TemplateResult {
    const f = this.formulario;
    const soloLectura = !this.puedeModificar();
    const alEscribir = (campo: 'nombre' | 'descripcion') => (e: Event) =>
      this.poner(campo, (e.currentTarget as KeloInputText).value);
    return html`<div class="campos">
        <label for="nombre">${translate('NOMBRE')}</label>
        <kelo-input_text
          id="nombre"
          maxlength="50"
          ?disabled=${soloLectura}
          .value=${f.nombre}
          @input=${alEscribir('nombre')}
        ></kelo-input_text>
        <label for="periodo">${translate('ANIO')}</label>
        ${this.renderAnio(soloLectura)}
        <label for="descripcion">${translate('DESCRIPCION')}</label>
        <kelo-input_textarea
          id="descripcion"
          ?disabled=${soloLectura}
          .value=${f.descripcion}
          @input=${alEscribir('descripcion')}
        ></kelo-input_textarea>
      </div>
      <div class="asignaciones" id="asignaciones">
        ${lineasAsignacion(this.getEntidad(this.idSeleccionada)?.vinculaciones, f.periodo).map(
          (linea) => html`<div>${linea}</div>`,
        )}
      </div>
      <div class="totales" id="totales">
        <span
          >${translate('DIAS_LABORABLES')}: <b id="diasLaborables">${this.totales.diasLaborables}</b></span
        >
        <span
          >${translate('HORAS_LABORABLES')}:
          <b id="horasLaborables">${Formato.decimal(this.totales.horasLaborables)}</b></span
        >
        <span
          >${translate('DIAS_DE_VACACION')}:
          <kelo-button
            id="btnVacaciones"
            ?disabled=${soloLectura}
            @click=${() => void this.configurarVacaciones()}
            ><b id="diasVacaciones">${f.diasVacaciones}</b></kelo-button
          ></span
        >
      </div>
      <div class="cabecera-fiestas">
        <h3>${translate('FIESTAS')}</h3>
        <kelo-button
          id="btnImportarFiestas"
          ?disabled=${soloLectura}
          @click=${() => void this.importarFiestas()}
          >${translate('IMPORTAR_FIESTAS')}</kelo-button
        >
      </div>
      <kelo-datagrid
        id="fiestas"
        @kelo-valueChanged=${(e: CustomEvent<KeloDatagridEventDetail>) => this.alCambiarFiesta(e)}
        @kelo-newRow=${() => this.calcularTotales()}
        @kelo-removeRow=${() => queueMicrotask(() => this.calcularTotales())}
      ></kelo-datagrid>
      <h3>${translate('HORARIOS')}</h3>
      <kelo-datagrid
        id="horarios"
        @kelo-valueChanged=${(e: CustomEvent<KeloDatagridEventDetail>) => this.alCambiarHorario(e)}
        @kelo-newRow=${() => this.calcularTotales()}
        @kelo-removeRow=${(e: CustomEvent<KeloDatagridEventDetail>) => this.alQuitarHorario(e)}
      ></kelo-datagrid>`;
  }
}

defineElement('quorvia-panel_calendario', QuorviaPanelCalendario);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_calendario': QuorviaPanelCalendario;
  }
}
