import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import { repeat } from 'lit/directives/repeat.js';
import { guardarCambiosPreguntando, preguntarAlCerrar } from '../../compartido/edicion/cambiosPendientes';
import { impresion } from '../../compartido/impresion/impresion';
import { getPlatform } from '../../boot/plataformaActual';
import '../../kelo/button/KeloButton';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { defineElement } from '../../kelo/element/defineElement';
import { translate, translateSentence } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { search } from '../../kelo/icon/keloGlyphs';
import '../../kelo/input/KeloInputNumber';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloResult } from '../../kelo/result/KeloResult';
import '../../kelo/select/KeloSelect';
import type { KeloSelect } from '../../kelo/select/KeloSelect';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { KeloString } from '../../kelo/util/KeloString';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { LogicaOrganizacion } from '../../organizacion/LogicaOrganizacion';
import { icots_centroCoste } from '../../recursos/iconos/iconosAplicacion';
import { Permiso } from '../../server/acceso/Permiso';
import { LogicaCore } from '../../server/registros/LogicaCore';
import type { Datos } from '../../server/registros/organizacion/Datos';
import { LogicaSesion } from '../../server/sesion/LogicaSesion';
import { textoError } from '../../server/login/textoError';
import { CategoriaActividad } from '../entidades/Actividad';
import type { CentroCoste } from '../entidades/CentroCoste';
import { DetallePresupuesto } from '../entidades/DetallePresupuesto';
import { RolEquipo, type MiembroEquipo } from '../entidades/MiembroEquipo';
import { Presupuesto, TipoTarifa } from '../entidades/Presupuesto';
import {
  conActividad,
  conCostes,
  conPerfil,
  conPersona,
  costeLinea,
  hayDuplicados,
  horasDeMinutos,
  lineaCompleta,
  nivelDe,
  textoCsvDetalles,
  totalesLineas,
  type NivelDetalle,
} from '../LogicaPresupuestos';
import { filtroInformePresupuesto, INFORME_DETALLE_PRESUPUESTO } from '../informePresupuesto';
import { LogicaTiempos } from '../LogicaTiempos';
import { moverFocoRejilla } from '../navegacionRejilla';
import { ServicioTiempos } from '../ServicioTiempos';
import './QuorviaInputTiempo';
import type { QuorviaInputTiempo } from './QuorviaInputTiempo';
import './QuorviaOpcionesDetallePresupuesto';
import type { OpcionesNoPresupuestados } from './QuorviaOpcionesDetallePresupuesto';

interface Opcion {
  readonly value: number;
  readonly name: string;
}

/** A line as the panel holds it: the record, and a key of its own that survives sorting. */
interface Fila {
  readonly clave: number;
  linea: DetallePresupuesto;
}

type Columna = 'actividad' | 'quien' | 'horas' | 'tarifa' | 'coste';
type CampoLinea = 'idActividad' | 'idPersonal' | 'idPerfil';

const opcionesDe = (p: Presupuesto): OpcionesNoPresupuestados => ({
  buscarTarifa: p.buscarTarifa,
  usarTarifaMediaNoPresupuestados: p.usarTarifaMediaNoPresupuestados,
  tarifaNoPresupuestados: p.tarifaNoPresupuestados,
});
const mismasOpciones = (a: OpcionesNoPresupuestados, b: OpcionesNoPresupuestados) =>
  a.buscarTarifa === b.buscarTarifa &&
  a.usarTarifaMediaNoPresupuestados === b.usarTarifaMediaNoPresupuestados &&
  a.tarifaNoPresupuestados === b.tarifaNoPresupuestados;

const porNombre = (a: Opcion, b: Opcion) => KeloString.compare(a.name, b.name);
const dosDecimales = (valor: number) => KeloFormat.formatNum(valor, '#,##0.00');

/**
 * The lines of a budget: hours and rates by activity, person or profile (or a pair), with their cost
 * and totals. Saving drops incomplete lines, writes the budget's minutes and average rate when they
 * changed, and then replaces the stored lines with the remaining ones.
 */
export class QuorviaPanelDetallePresupuesto extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'pts_detalle_presupuesto';

  static override properties = {
    filas: { state: true },
    orden: { state: true },
    opciones: { state: true },
    verOpciones: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      box-sizing: border-box;
      height: 100%;
      padding: 0.5rem;
      gap: 0.5rem;
      color: var(--kelo-text);
    }
    .barra {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.375rem;
    }
    .titulo {
      flex: 1;
      min-width: 12rem;
    }
    .cabecera {
      position: relative;
    }
    quorvia-opciones_detalle_presupuesto {
      position: absolute;
      top: 100%;
      right: 0;
      z-index: 2;
    }
    .eleccion {
      display: flex;
      align-items: center;
      gap: 0.125rem;
    }
    .tabla {
      flex: 1;
      min-height: 0;
      overflow: auto;
    }
    table {
      width: 100%;
      border-collapse: collapse;
    }
    th {
      text-align: left;
      cursor: pointer;
      user-select: none;
      padding: 0.25rem;
      border-bottom: 1px solid var(--kelo-controlBorder);
    }
    td {
      padding: 0.125rem 0.25rem;
    }
    td.numero,
    th.numero {
      text-align: right;
    }
    kelo-select {
      min-width: 10rem;
      width: 100%;
    }
    quorvia-input_tiempo {
      width: 5rem;
    }
    tfoot td {
      font-weight: 600;
      border-top: 1px solid var(--kelo-controlBorder);
    }
  `;

  owner: KeloWindow | undefined;
  centroCoste: CentroCoste | undefined;
  presupuesto = new Presupuesto();
  protected filas: Fila[] = [];
  protected orden: { columna: Columna; ascendente: boolean } | undefined;
  /** How hours outside the lines are rated, as edited and as loaded. */
  protected opciones: OpcionesNoPresupuestados = opcionesDe(new Presupuesto());
  protected verOpciones = false;
  /** The cost centre's team as stored: people in lines outside it are offered to join it on saving. */
  private equipo: MiembroEquipo[] = [];
  private cargadas: DetallePresupuesto[] = [];
  private siguienteClave = 1;

  /** Resolves once the lines window has closed. */
  static async show(centroCoste: CentroCoste, presupuesto: Presupuesto, owner?: KeloWindow): Promise<void> {
    await showDialogWindow(QuorviaPanelDetallePresupuesto.ventana(centroCoste, presupuesto, owner));
  }

  /** The lines of the budget the route names. */
  static getWindowWithId(idPresupuesto: number): KeloWindow {
    const presupuesto = new Presupuesto({ idPresupuesto });
    return QuorviaPanelDetallePresupuesto.ventana(undefined, presupuesto);
  }

  private static ventana(centroCoste: CentroCoste | undefined, presupuesto: Presupuesto, owner?: KeloWindow) {
    const panel = Object.assign(new QuorviaPanelDetallePresupuesto(), { centroCoste, presupuesto });
    const ventana = createDialogWindow(panel, owner, true);
    panel.owner = ventana;
    ventana.addShortcut('Mod+Alt+N', () => panel.nuevaLinea());
    ventana.addShortcut('Mod+N', () => panel.nuevaLinea());
    return ventana;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_centroCoste, '1rem');
  }

  getTitle(): string {
    return translate('DETALLES_DE_PRESUPUESTO');
  }

  getMinSize(): KeloSize {
    return { width: '47rem', height: '26rem' };
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '58rem', height: '34rem' };
  }

  getEstadoRuta(): string {
    return String(this.presupuesto.idPresupuesto);
  }

  private readonly alCerrarVentana = preguntarAlCerrar(this);

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrarVentana);
    void this.cargar();
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrarVentana);
  }

  private get nivel(): NivelDetalle {
    return nivelDe(this.presupuesto);
  }

  private get costes(): boolean {
    return conCostes(this.presupuesto.tipoTarifa);
  }

  private get puedeModificar(): boolean {
    return LogicaSesion.tienePermiso(Permiso.PT_CENTRO_COSTE) && !this.presupuesto.bloqueado;
  }

  private async cargar(): Promise<void> {
    const id = this.presupuesto.idPresupuesto;
    const [datos, lineas] = await Promise.all([
      ServicioTiempos.getPresupuesto(id, this.owner),
      ServicioTiempos.getDetallesPresupuesto(id, this.owner),
    ]);
    if (datos) this.presupuesto = new Presupuesto(datos);
    const idCentroCoste = this.presupuesto.idCentroCoste;
    if (!this.centroCoste) {
      await LogicaTiempos.asegurarCentrosCoste([idCentroCoste]);
      this.centroCoste = LogicaTiempos.getCentroCoste(idCentroCoste);
    }
    this.equipo = (await ServicioTiempos.getEquipo(idCentroCoste, false, this.owner).catch(() => [])) ?? [];
    this.cargadas = (lineas ?? []).map((d) => new DetallePresupuesto(d));
    this.deshacer();
  }

  deshacer(): void {
    this.opciones = opcionesDe(this.presupuesto);
    this.filas = this.ordenar(
      this.cargadas.map((l) => this.fila(l)),
      this.orden,
    );
  }

  private fila(linea: DetallePresupuesto): Fila {
    return {
      clave: this.siguienteClave++,
      linea: new DetallePresupuesto(linea.obj() as Datos<DetallePresupuesto>),
    };
  }

  /** The lines in the form, as records. */
  private lineas(): DetallePresupuesto[] {
    return this.filas.map((f) => f.linea);
  }

  existenCambios(): boolean {
    const actuales = this.lineas();
    return (
      !mismasOpciones(this.opciones, opcionesDe(this.presupuesto)) ||
      actuales.length !== this.cargadas.length ||
      actuales.some((l) => !this.cargadas.some((c) => c.equals(l)))
    );
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  guardarCambiosPreguntando(): Promise<boolean> {
    return guardarCambiosPreguntando(this);
  }

  // ---- choices ----

  /** The cost centre's activity group's activities, else its department's enabled ones plus the common ones. */
  private opcionesActividad(actual: number): Opcion[] {
    const centro = this.centroCoste;
    const grupo =
      centro && centro.idGrupoActividad > 0
        ? LogicaTiempos.getGrupoActividad(centro.idGrupoActividad)
        : undefined;
    const delDepartamento = new Set(LogicaTiempos.getIdActividadesDepartamento(centro?.idDepartamento ?? 0));
    const ofrecidas = LogicaTiempos.getActividades().filter(
      (a) =>
        a.idActividad === actual ||
        (grupo
          ? grupo.idActividades.includes(a.idActividad)
          : a.habilitada && (a.tipo === CategoriaActividad.COMUN || delDepartamento.has(a.idActividad))),
    );
    return ofrecidas.map((a) => ({ value: a.idActividad, name: a.nombre })).sort(porNombre);
  }

  /** The enabled profiles, plus the line's own. */
  private opcionesPerfil(actual: number): Opcion[] {
    return LogicaOrganizacion.getPerfiles()
      .filter((p) => p.habilitado !== false || p.idPerfil === actual)
      .map((p) => ({ value: p.idPerfil, name: p.nombre }))
      .sort(porNombre);
  }

  /** The people the user administers, the cost centre's members and those already in lines. */
  private opcionesPersona(): Opcion[] {
    const ids = new Set(LogicaCore.getPersonalAdministrar(false).map((p) => p.idPersonal));
    for (const m of this.equipo) ids.add(m.idPersonal);
    for (const l of this.lineas()) if (l.idPersonal > 0) ids.add(l.idPersonal);
    return [...ids].map((id) => ({ value: id, name: LogicaCore.getNombrePersonalId(id) })).sort(porNombre);
  }

  private nombreQuien(l: DetallePresupuesto): string {
    if (conPerfil(this.nivel)) return LogicaOrganizacion.getPerfil(l.idPerfil)?.nombre ?? '';
    return l.idPersonal > 0 ? LogicaCore.getNombrePersonalId(l.idPersonal) : '';
  }

  private nombreActividad(l: DetallePresupuesto): string {
    return LogicaTiempos.getActividad(l.idActividad)?.nombre ?? '';
  }

  /** The rate a chosen record brings, for those allowed to see rates. */
  private tarifaDe(campo: CampoLinea, id: number): number | undefined {
    if (!LogicaSesion.tienePermiso(Permiso.ORG_MOSTRAR_TARIFAS)) return undefined;
    const tipo = this.presupuesto.tipoTarifa;
    if (campo === 'idActividad')
      return tipo === TipoTarifa.TARIFA_HORA_POR_ACTIVIDAD
        ? LogicaTiempos.getActividad(id)?.tarifa
        : undefined;
    if (tipo !== TipoTarifa.TARIFA_HORA_POR_PERSONA) return undefined;
    if (campo === 'idPerfil') return LogicaOrganizacion.getPerfil(id)?.tarifa;
    return (LogicaCore.getPersonal(id) as { tarifa?: number } | undefined)?.tarifa;
  }

  /** A choice that would repeat another line is undone with a warning. */
  private async elegir(fila: Fila, campo: CampoLinea, id: number): Promise<void> {
    const copia = new DetallePresupuesto(fila.linea.obj() as Datos<DetallePresupuesto>);
    copia[campo] = id;
    const repetida = this.filas.some((f) => f !== fila && hayDuplicados([f.linea, copia], this.nivel));
    if (repetida) {
      await getMessageBox().showWarning(
        translate('DETALLES_DUPLICADOS'),
        translate('NO_SE_PERMITEN_DETALLES_DUPLICADOS'),
        this.owner,
      );
      this.requestUpdate();
      return;
    }
    const tarifa = this.tarifaDe(campo, id);
    if (tarifa !== undefined) copia.tarifa = tarifa;
    this.cambiarFila(fila, copia);
  }

  private cambiarFila(fila: Fila, linea: DetallePresupuesto): void {
    this.filas = this.filas.map((f) => (f === fila ? { clave: f.clave, linea } : f));
  }

  private poner(fila: Fila, cambios: Partial<DetallePresupuesto>): void {
    const copia = new DetallePresupuesto(fila.linea.obj() as Datos<DetallePresupuesto>);
    Object.assign(copia, cambios);
    this.cambiarFila(fila, copia);
  }

  /** A new empty line, its first control focused. */
  nuevaLinea(): void {
    if (!this.puedeModificar) return;
    const linea = new DetallePresupuesto({ idPresupuesto: this.presupuesto.idPresupuesto });
    if (this.presupuesto.tipoTarifa === TipoTarifa.TARIFA_HORA_FIJA) linea.tarifa = this.presupuesto.tarifa;
    this.filas = [...this.filas, this.fila(linea)];
    void this.updateComplete.then(() => this.controlesFilas().at(-1)?.[1]?.focus());
  }

  private quitar(fila: Fila): void {
    this.filas = this.filas.filter((f) => f !== fila);
  }

  // ---- sorting ----

  private valorColumna(l: DetallePresupuesto, columna: Columna): string | number {
    switch (columna) {
      case 'actividad':
        return this.nombreActividad(l);
      case 'quien':
        return this.nombreQuien(l);
      case 'horas':
        return l.minutos;
      case 'tarifa':
        return l.tarifa;
      default:
        return costeLinea(l);
    }
  }

  /** By the column asked for, or by the level's name columns. */
  private ordenar(filas: Fila[], orden: { columna: Columna; ascendente: boolean } | undefined): Fila[] {
    const columnas: Columna[] = orden
      ? [orden.columna]
      : [
          ...(conActividad(this.nivel) ? (['actividad'] as const) : []),
          ...(conPersona(this.nivel) ? (['quien'] as const) : []),
        ];
    const signo = orden && !orden.ascendente ? -1 : 1;
    return [...filas].sort((a, b) => {
      for (const c of columnas) {
        const x = this.valorColumna(a.linea, c);
        const y = this.valorColumna(b.linea, c);
        const d =
          typeof x === 'number' && typeof y === 'number' ? x - y : KeloString.compare(String(x), String(y));
        if (d) return d * signo;
      }
      return 0;
    });
  }

  private ordenarPor(columna: Columna): void {
    const ascendente = this.orden?.columna === columna ? !this.orden.ascendente : true;
    this.orden = { columna, ascendente };
    this.filas = this.ordenar(this.filas, this.orden);
  }

  // ---- saving ----

  async guardar(): Promise<boolean> {
    const boton = this.renderRoot.querySelector('#btnGuardar');
    const nivel = this.nivel;
    const todas = this.lineas();
    if (hayDuplicados(todas, nivel)) {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('PRESUPUESTO'),
        `${translate('DETALLES_DUPLICADOS')}.\n${translate('_DESEA_GUARDAR_DE_TODAS_FORMAS_')}`,
        this.owner,
      );
      if (respuesta !== KeloMessageResult.YES) return false;
      await getMessageBox().showWarning(
        translate('PRESUPUESTO'),
        translate('AL_CALCULAR_LOS_COSTES_SOLO_SE_TENDRA_EN_CUENTA_EL_PRIMERO_DE_LOS_DETALLES_DUPLICADOS'),
        this.owner,
      );
    }
    const id = this.presupuesto.idPresupuesto;
    const restantes = todas
      .filter((l) => lineaCompleta(l, nivel))
      .map((l) =>
        Object.assign(new DetallePresupuesto(l.obj() as Datos<DetallePresupuesto>), { idPresupuesto: id }),
      );
    if (conPersona(nivel) && !conPerfil(nivel)) await this.ofrecerEntrarEnEquipo(restantes);
    const totales = totalesLineas(restantes);
    const p = this.presupuesto;
    const tarifa = this.costes ? totales.media : 0;
    try {
      if (
        p.minutos !== totales.minutos ||
        (p.tipoTarifa !== TipoTarifa.TARIFA_HORA_FIJA && p.tarifa !== tarifa) ||
        !mismasOpciones(this.opciones, opcionesDe(p))
      ) {
        const copia = new Presupuesto(p.obj() as Datos<Presupuesto>);
        copia.minutos = totales.minutos;
        if (p.tipoTarifa !== TipoTarifa.TARIFA_HORA_FIJA) copia.tarifa = tarifa;
        Object.assign(copia, this.opciones);
        if ((await ServicioTiempos.setPresupuesto(copia, this.owner, true)) !== true) throw new Error('');
        this.presupuesto = copia;
      }
      const guardadas = await ServicioTiempos.setDetallesPresupuestoFinales(restantes, this.owner, true);
      this.cargadas = (guardadas ?? restantes).map((d) => new DetallePresupuesto(d));
      this.deshacer();
      KeloResult.showWest(true, boton);
      return true;
    } catch (error) {
      KeloResult.showWest(false, boton);
      const detalle = error instanceof Error && !error.message ? '' : `.\n${textoError(error)}`;
      await getMessageBox().showWarning(
        translate('ATENCION'),
        `${translate('NO_SE_HA_PODIDO_GUARDAR')}${detalle}`,
        this.owner,
      );
      return false;
    }
  }

  /**
   * People in the lines who are not in the cost centre's team cannot book hours on it: they are
   * offered to join as members. A failed team change is told and the lines are saved all the same.
   */
  private async ofrecerEntrarEnEquipo(lineas: readonly DetallePresupuesto[]): Promise<void> {
    const miembros = new Set(this.equipo.map((m) => m.idPersonal));
    const nuevos = [...new Set(lineas.map((l) => l.idPersonal))].filter((id) => id > 0 && !miembros.has(id));
    if (!nuevos.length) return;
    const nombre = (id: number) => LogicaCore.getNombrePersonalId(id);
    const centro = LogicaTiempos.NombreCentroCoste.toLocaleLowerCase();
    const texto =
      nuevos.length === 1
        ? `${translate('X_NO_FORMA_PARTE_DEL_EQUIPO', nombre(nuevos[0]!))}.\n${translate('_DESEA_AGREGARLO_PARA_QUE_PUEDA_IMPUTAR_HORAS_AL_X_', centro)}`
        : `${translate('X_USUARIOS_NO_FORMAN_PARTE_DEL_EQUIPO', nuevos.length)}:${nuevos.map((id) => `\n\t${nombre(id)}`).join('')}\n${translate('_DESEA_AGREGARLOS_PARA_QUE_PUEDAN_IMPUTAR_HORAS_AL_X_', centro)}`;
    const caja = getMessageBox();
    if (
      (await caja.showQuestionYesNo(translate('NUEVOS_MIEMBROS_DEL_EQUIPO'), texto, this.owner)) !==
      KeloMessageResult.YES
    )
      return;
    const yo = LogicaSesion.getMiUsuario()?.idPersonal;
    const notificar =
      nuevos.some((id) => id !== yo) &&
      (await caja.showQuestionYesNo(
        translate('ASIGNACION'),
        translate('_QUIERE_ENVIAR_UNA_NOTIFICACION_A_LOS_NUEVOS_MIEMBROS_DEL_EQUIPO_'),
        this.owner,
      )) === KeloMessageResult.YES;
    const idCentroCoste = this.presupuesto.idCentroCoste;
    const equipo = [
      ...this.equipo,
      ...nuevos.map((idPersonal) => ({ idPersonal, idCentroCoste, rol: RolEquipo.USUARIO })),
    ];
    try {
      if ((await ServicioTiempos.setEquipo(idCentroCoste, equipo, notificar, this.owner, true)) !== true)
        throw new Error('');
      this.equipo = equipo;
    } catch {
      await caja.showWarning(
        translate('IMPOSIBLE_GUARDAR'),
        translate('NO_SE_HA_PODIDO_MODIFICAR_EL_EQUIPO'),
        this.owner,
      );
    }
  }

  // ---- printing ----

  /** The budget's detail report as PDF, over this cost centre and budget, opened once downloaded. */
  async imprimir(): Promise<void> {
    const p = this.presupuesto;
    const filtro = filtroInformePresupuesto(
      p.idCentroCoste,
      this.centroCoste?.idCliente ?? 0,
      p.idPresupuesto,
      LogicaTiempos.MostrarCliente,
    );
    try {
      await impresion.generar({
        tipoInforme: INFORME_DETALLE_PRESUPUESTO,
        formato: 'PDF',
        filtro,
        abrir: true,
        nombre: translate('DETALLES_DE_PRESUPUESTO'),
        owner: this.owner,
      });
    } catch (error) {
      await getMessageBox().showWarning(
        translate('ATENCION'),
        `${translateSentence('ERROR_AL_GENERAR_EL_INFORME')}\n${error instanceof Error ? error.message : String(error)}`,
        this.owner,
      );
    }
  }

  // ---- keyboard ----

  /** The focusable control of each of a line's controls, in the line's order. */
  private controlesFilas(): HTMLElement[][] {
    return [...this.renderRoot.querySelectorAll('tbody tr')].map((tr) =>
      [
        ...tr.querySelectorAll<HTMLElement>(
          'kelo-button, kelo-select, quorvia-input_tiempo, kelo-input_number',
        ),
      ].flatMap((c) => {
        const control =
          c.localName === 'quorvia-input_tiempo'
            ? (c as QuorviaInputTiempo).getInput()
            : c.localName === 'kelo-input_number'
              ? (c as HTMLElement & { getInput(): HTMLInputElement | null }).getInput()
              : c;
        return control ? [control] : [];
      }),
    );
  }

  /** Moves the focus between the lines' controls as the time-sheet grid does; a select keeps up and down. */
  private alPulsar(evento: KeyboardEvent): void {
    moverFocoRejilla(evento, this.controlesFilas(), (c) => c.localName === 'kelo-select');
  }

  // ---- export ----

  private titulos(): string[] {
    return [
      ...(conActividad(this.nivel) ? [LogicaTiempos.NombreActividad] : []),
      ...(conPersona(this.nivel) ? [translate(conPerfil(this.nivel) ? 'PERFIL' : 'PERSONAL')] : []),
      translate('HORAS'),
      ...(this.costes ? [translate('TARIFA'), translate('COSTE')] : []),
    ];
  }

  /** The lines as shown, in a CSV file; pending edits may be saved first. */
  async exportarCsv(): Promise<void> {
    if (this.existenCambios()) {
      const respuesta = await getMessageBox().showQuestionYesNoCancel(
        translate('EXPORTAR'),
        translate('_DESEA_GUARDAR_LOS_CAMBIOS_ANTES_DE_EXPORTAR_'),
        this.owner,
      );
      if (respuesta === KeloMessageResult.CANCEL) return;
      if (respuesta === KeloMessageResult.YES && !(await this.guardar())) return;
    }
    const nivel = this.nivel;
    const filas = this.lineas().map((l) => ({
      nombres: [
        ...(conActividad(nivel) ? [this.nombreActividad(l)] : []),
        ...(conPersona(nivel) ? [this.nombreQuien(l)] : []),
      ],
      minutos: l.minutos,
      tarifa: l.tarifa,
    }));
    await getPlatform().fileDownloader.download({
      content: textoCsvDetalles(this.titulos(), filas, this.costes),
      filename: translate('DETALLES_CSV'),
      open: true,
      mimeType: 'text/csv;charset=utf-8',
    });
  }

  // ---- drawing ----

  private select(
    fila: Fila,
    campo: CampoLinea,
    opciones: Opcion[],
    buscar?: () => Promise<number | undefined>,
  ): TemplateResult {
    const select = html`<kelo-select
      class=${campo}
      editable
      ?disabled=${!this.puedeModificar}
      .data=${opciones}
      data-valor=${fila.linea[campo]}
      @kelo-change=${(e: Event) => {
        const id = (e.currentTarget as KeloSelect).getNumValue(0);
        if (id !== fila.linea[campo]) void this.elegir(fila, campo, id);
      }}
    ></kelo-select>`;
    if (!buscar) return select;
    return html`<div class="eleccion">
      ${select}<kelo-button
        class="icon buscar ${campo}"
        .tooltip=${translate('BUSCAR')}
        aria-label=${translate('BUSCAR')}
        ?disabled=${!this.puedeModificar}
        @click=${async (e: Event) => {
          const boton = e.currentTarget as HTMLElement;
          const id = await buscar();
          boton.focus();
          if (id !== undefined && id !== fila.linea[campo]) await this.elegir(fila, campo, id);
        }}
        >${search}</kelo-button
      >
    </div>`;
  }

  /** The activity picker over every activity. */
  private async buscarActividad(actual: number): Promise<number | undefined> {
    const { QuorviaPanelSeleccionActividad } = await import('./QuorviaPanelSeleccionActividad');
    return QuorviaPanelSeleccionActividad.show(undefined, actual, this.owner);
  }

  /** The person picker over the people the user administers. */
  private async buscarPersona(): Promise<number | undefined> {
    const { YqPanelSeleccionPersonal } = await import('../../compartido/seleccion/YqPanelSeleccionPersonal');
    const ids = await YqPanelSeleccionPersonal.show(translate('PERSONAL'), '', [], false, this.owner);
    return ids?.[0];
  }

  private renderFila(fila: Fila): TemplateResult {
    const l = fila.linea;
    const nivel = this.nivel;
    const fija = this.presupuesto.tipoTarifa === TipoTarifa.TARIFA_HORA_FIJA;
    return html`<tr>
      <td>
        <kelo-button class="icon quitar" ?disabled=${!this.puedeModificar} @click=${() => this.quitar(fila)}
          >✕</kelo-button
        >
      </td>
      ${
        conActividad(nivel)
          ? html`<td>
              ${this.select(fila, 'idActividad', this.opcionesActividad(l.idActividad), () =>
                this.buscarActividad(l.idActividad),
              )}
            </td>`
          : nothing
      }
      ${
        conPersona(nivel)
          ? html`<td>
              ${
                conPerfil(nivel)
                  ? this.select(fila, 'idPerfil', this.opcionesPerfil(l.idPerfil))
                  : this.select(fila, 'idPersonal', this.opcionesPersona(), () => this.buscarPersona())
              }
            </td>`
          : nothing
      }
      <td class="numero">
        <quorvia-input_tiempo
          class="horas"
          ?disabled=${!this.puedeModificar}
          .minutos=${l.minutos}
          @kelo-change=${(e: CustomEvent<{ value: number }>) => this.poner(fila, { minutos: Math.max(0, Number(e.detail.value) || 0) })}
        ></quorvia-input_tiempo>
      </td>
      ${
        this.costes
          ? html`<td class="numero">
                <kelo-input_number
                  class="tarifa"
                  .min=${0}
                  .step=${0.01}
                  fixed-decimals
                  ?disabled=${!this.puedeModificar || fija}
                  .value=${fija ? this.presupuesto.tarifa : l.tarifa}
                  @kelo-change=${(e: CustomEvent<{ value: number }>) => this.poner(fila, { tarifa: Math.max(0, Number(e.detail.value) || 0) })}
                ></kelo-input_number>
              </td>
              <td class="numero coste">${dosDecimales(costeLinea(l))}</td>`
          : nothing
      }
    </tr>`;
  }

  private cabecera(columna: Columna, texto: string, numero = false): TemplateResult {
    const marca = this.orden?.columna === columna ? (this.orden.ascendente ? ' ▲' : ' ▼') : '';
    return html`<th class=${numero ? 'numero' : ''} @click=${() => this.ordenarPor(columna)}>
      ${texto}${marca}
    </th>`;
  }

  /** A select shows its line's choice once its options are in. */
  protected override updated(): void {
    for (const select of this.renderRoot.querySelectorAll<KeloSelect>('kelo-select[data-valor]')) {
      const valor = Number(select.dataset.valor) || 0;
      if (select.getNumValue(0) !== valor) select.setValue(valor || undefined, true);
    }
  }

  protected override render(): TemplateResult {
    const p = this.presupuesto;
    const nivel = this.nivel;
    const totales = totalesLineas(this.lineas());
    const vacias = (conActividad(nivel) ? 1 : 0) + (conPersona(nivel) ? 1 : 0);
    return html`<div class="barra cabecera">
        <span class="titulo"
          >${LogicaTiempos.NombreCentroCoste}: <b>${this.centroCoste?.nombre ?? ''}</b> ·
          ${translate('PERIODO_DEL_PRESUPUESTO')} ${translate('DEL')} ${KeloDate.formatDate(p.fechaInicio)}
          ${translate('AL')} ${KeloDate.formatDate(p.fechaFin)}</span
        >
        <kelo-button
          id="btnOpciones"
          aria-expanded=${this.verOpciones ? 'true' : 'false'}
          @click=${() => (this.verOpciones = !this.verOpciones)}
          >${translate('OPCIONES')}</kelo-button
        >
        <kelo-button id="btnExportar" @click=${() => void this.exportarCsv()}
          >${translate('EXPORTAR')} CSV</kelo-button
        >
        <kelo-button id="btnPdf" ?disabled=${p.idPresupuesto <= 0} @click=${() => void this.imprimir()}
          >PDF</kelo-button
        >
        ${
          this.verOpciones
            ? html`<quorvia-opciones_detalle_presupuesto
                ?disabled=${!this.puedeModificar}
                .opciones=${this.opciones}
                @quorvia-cambio_opciones=${(e: CustomEvent<OpcionesNoPresupuestados>) => (this.opciones = e.detail)}
                @keydown=${(e: KeyboardEvent) => {
                  if (e.key === 'Escape') this.verOpciones = false;
                }}
              ></quorvia-opciones_detalle_presupuesto>`
            : nothing
        }
      </div>
      <div class="tabla">
        <table>
          <thead>
            <tr>
              <th></th>
              ${conActividad(nivel) ? this.cabecera('actividad', LogicaTiempos.NombreActividad) : nothing}
              ${conPersona(nivel) ? this.cabecera('quien', translate(conPerfil(nivel) ? 'PERFIL' : 'PERSONAL')) : nothing}
              ${this.cabecera('horas', translate('HORAS'), true)}
              ${
                this.costes
                  ? html`${this.cabecera('tarifa', translate('TARIFA'), true)}${this.cabecera('coste', translate('COSTE'), true)}`
                  : nothing
              }
            </tr>
          </thead>
          <tbody @keydown=${(e: KeyboardEvent) => this.alPulsar(e)}>
            ${repeat(
              this.filas,
              (f) => f.clave,
              (f) => this.renderFila(f),
            )}
          </tbody>
          <tfoot>
            <tr>
              <td colspan=${1 + vacias}></td>
              <td class="numero" id="totalHoras">
                ∑ ${KeloFormat.formatNum(horasDeMinutos(totales.minutos), '#,##0.##')}
              </td>
              ${
                this.costes
                  ? html`<td class="numero" id="tarifaMedia">(AVG) ${dosDecimales(totales.media)}</td>
                      <td class="numero" id="totalCoste">${dosDecimales(totales.coste)}</td>`
                  : nothing
              }
            </tr>
          </tfoot>
        </table>
      </div>
      <div class="barra">
        <kelo-button id="btnNuevaLinea" ?disabled=${!this.puedeModificar} @click=${() => this.nuevaLinea()}
          >${translate('NUEVA_LINEA')}</kelo-button
        >
        <span class="titulo"></span>
        <kelo-button id="btnGuardar" ?disabled=${!this.puedeModificar} @click=${() => void this.guardar()}
          >${translate('GUARDAR')}</kelo-button
        >
        <kelo-button id="btnDeshacer" @click=${() => this.deshacer()}>${translate('DESHACER')}</kelo-button>
      </div>`;
  }
}

defineElement('quorvia-panel_detalle_presupuesto', QuorviaPanelDetallePresupuesto);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_detalle_presupuesto': QuorviaPanelDetallePresupuesto;
  }
}
