import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import { navegacion } from '../../compartido/navegacion/navegacion';
import '../../kelo/button/KeloButton';
import type { KeloButton } from '../../kelo/button/KeloButton';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { KeloTextBox } from '../../kelo/dialog/KeloTextBox';
import { defineElement } from '../../kelo/element/defineElement';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import '../../kelo/input/KeloInputTextarea';
import { KeloContextMenu } from '../../kelo/menu/KeloContextMenu';
import { KeloContextMenuItem } from '../../kelo/menu/KeloContextMenuItem';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloFormat } from '../../kelo/util/KeloFormat';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { icots_anadir, icots_fichaje } from '../../recursos/iconos/iconosAplicacion';
import { textoError } from '../../server/login/textoError';
import { Formato } from '../../server/preferencias/Formato';
import { LogicaCore } from '../../server/registros/LogicaCore';
import { fichajeSlice } from '../../server/store/slices/fichajeSlice';
import { store } from '../../server/store/store';
import type { ConfiguracionGrupoFichaje } from '../entidades/ConfiguracionGrupoFichaje';
import { EstadoJornada, esEstadoJornada } from '../entidades/EstadoJornada';
import { Ficha, fichasCoherentes } from '../entidades/Ficha';
import { JornadaDetallada } from '../entidades/JornadaDetallada';
import { analizarIncidencias } from '../incidenciasJornada';
import {
  ausenciaTodoElDia,
  botonesDetalle,
  escribirDestino,
  esSoloLectura,
  leerDestino,
  lineaObservacion,
  nuevaFila,
  ordenarFichas,
  registroSugerido,
  resumenDetalle,
  textoTipoJornada,
  validaAlPulsar,
  type BotonDetalle,
} from '../LogicaDetalleJornada';
import { LogicaEstadoFichaje } from '../LogicaEstadoFichaje';
import { LogicaFichaje } from '../LogicaFichaje';
import { ServicioFichaje } from '../ServicioFichaje';
import './QuorviaFichaJornada';

const TAMANO: KeloSize = { width: '55rem', height: '35rem' };
const MOTIVO_MAXIMO = 280;
const OBSERVACIONES_RECIENTES = 5;

/** A row being edited: the mark (its `hora` is the row's hour) and the box's value (-1 blank). */
interface Fila {
  ficha: Ficha;
  caja: number;
}

const idUsuario = () => store.getState().sesion.usuario?.idPersonal ?? 0;
const hoy = () => KeloDate.toString(KeloDate.today());
const frase = (clave: string) => `${translate(clave)}.`;

/**
 * The workday editor: one person's workday of one date, its marks as rows, its comment and its state, with
 * the actions of its owner (edit, validate, reopen, delete) or of a validator (validate, reopen, reject,
 * claim). Every change is sent at once and the register is told to reload.
 */
export class QuorviaPanelDetalleJornada extends LitElement implements KeloIGeneralPanel {
  static readonly codigoRuta = 'detalle_registro_jornada';

  static override properties = {
    jornada: { state: true },
    filas: { state: true },
    comentario: { state: true },
    ocupado: { state: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      gap: 0.5rem;
      box-sizing: border-box;
      height: 100%;
      padding: 0.75rem;
      overflow: auto;
      color: var(--kelo-text);
    }
    .persona {
      font-weight: 600;
    }
    .fecha {
      font-size: 1.1rem;
      font-weight: 600;
    }
    .resumen {
      display: grid;
      /* Two rows of three when the text is large. */
      grid-template-columns: repeat(auto-fit, minmax(6rem, 1fr));
      gap: 0.25rem 0.75rem;
      padding: 0.5rem;
      border: 1px solid var(--kelo-controlBorder);
      border-radius: 0.375rem;
    }
    .resumen span {
      display: flex;
      flex-direction: column;
      min-width: 0;
    }
    .resumen small {
      overflow: hidden;
      color: var(--kelo-textSecondary);
      text-overflow: ellipsis;
      white-space: nowrap;
    }
    .resumen b {
      font-variant-numeric: tabular-nums;
    }
    .negativo {
      color: var(--kelo-negativeText, #dc2626);
    }
    .filas {
      display: flex;
      flex-direction: column;
      gap: 0.125rem;
    }
    .campo {
      display: flex;
      flex-direction: column;
      gap: 0.25rem;
    }
    .linea {
      display: flex;
      align-items: center;
      gap: 0.5rem;
    }
    kelo-input_textarea {
      flex: 1;
      min-height: 3.5rem;
    }
    .incidencias {
      color: var(--quorvia-incidencia, #b45309);
      white-space: pre-line;
    }
    .pie {
      display: flex;
      flex-wrap: wrap;
      align-items: center;
      gap: 0.5rem;
      margin-top: auto;
    }
    .estado {
      flex: 1;
      min-width: 12rem;
    }
  `;

  owner: KeloWindow | undefined;
  jornada = new JornadaDetallada({ fecha: hoy(), idPersonal: idUsuario() });
  modoValidacion = false;
  /** Offer a new clocked mark as soon as the workday has loaded. */
  nuevoFichajeTrasCargar = false;
  private filas: Fila[] = [];
  private comentario = '';
  private ocupado = false;
  private grupo: ConfiguracionGrupoFichaje | undefined;
  /** The hours of the stored marks as loaded, by id. */
  private guardadas = new Map<number, number>();
  /** The editor closes itself: no question about changes. */
  private cerrandoConResultado = false;

  /** A new editor window; the route state or `show` says which workday it holds. */
  static getWindow(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.setPanel(new QuorviaPanelDetalleJornada());
    ventana.disableMinimize = true;
    return ventana;
  }

  /** Opens the editor on a workday over the owner; resolves with the editor's workday once it closes. */
  static async show(
    jornada: JornadaDetallada,
    modoValidacion: boolean,
    nuevoFichajeTrasCargar = false,
    owner?: KeloWindow,
  ): Promise<JornadaDetallada> {
    const ventana = QuorviaPanelDetalleJornada.getWindow();
    ventana.owner = owner;
    const panel = ventana.childPanel as QuorviaPanelDetalleJornada;
    Object.assign(panel, { modoValidacion, nuevoFichajeTrasCargar });
    const cerrada = new Promise<void>((resolve) =>
      ventana.addEventListener('kelo-closeWindow', () => resolve(), { once: true }),
    );
    await KeloCurrentDesktop.addWindow(ventana);
    await panel.abrir(jornada.idPersonal, jornada.fecha);
    await cerrada;
    return panel.jornada;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(icots_fichaje, '1rem');
  }

  getTitle(): string {
    return translate('DETALLE_DE_REGISTRO_DE_JORNADA_DIARIA');
  }

  getMinSize(): KeloSize {
    return TAMANO;
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return TAMANO;
  }

  getEstadoRuta(): string {
    const { idPersonal, fecha } = this.jornada;
    return escribirDestino({ modoValidacion: this.modoValidacion, idPersonal, fecha });
  }

  /** Three parts open that person and date in that mode; anything else, the user's own workday of today. */
  setEstadoRuta(estado: string): void {
    const destino = leerDestino(estado) ?? { modoValidacion: false, idPersonal: idUsuario(), fecha: hoy() };
    this.modoValidacion = destino.modoValidacion;
    void this.abrir(destino.idPersonal, destino.fecha);
  }

  override connectedCallback(): void {
    super.connectedCallback();
    this.owner?.addEventListener('kelo-closingWindow', this.alCerrar);
  }

  override disconnectedCallback(): void {
    super.disconnectedCallback();
    this.owner?.removeEventListener('kelo-closingWindow', this.alCerrar);
  }

  // Loading

  /** Reads the workday of that person and date; an answer without exactly one gives an empty workday. */
  async abrir(idPersonal: number, fecha: string): Promise<void> {
    let jornada = new JornadaDetallada({ idPersonal, fecha });
    try {
      const respuesta = await ServicioFichaje.getJornadasDetalladas(
        idPersonal,
        fecha,
        fecha,
        this.owner,
        true,
      );
      if (respuesta?.length === 1) jornada = new JornadaDetallada(respuesta[0]);
      jornada.idPersonal = idPersonal;
      jornada.fecha = fecha;
    } catch (error) {
      await this.avisar('ATENCION', textoError(error));
    }
    this.cargarJornada(jornada);
    if (this.nuevoFichajeTrasCargar && !jornada.esRegistro) await this.ofrecerFichajeTrasCargar();
  }

  cargarJornada(jornada: JornadaDetallada): void {
    this.jornada = jornada;
    const guardada = jornada.idJornada > 0;
    let fichas = jornada.fichas.map((f) => new Ficha(f));
    if (jornada.esRegistro && !guardada && fichas.length === 0) fichas = registroSugerido(jornada);
    this.guardadas = new Map(fichas.filter((f) => f.idFicha > 0).map((f) => [f.idFicha, f.hora]));
    this.filas = ordenarFichas(fichas).map((ficha) => ({
      ficha,
      caja: guardada && ficha.idFicha > 0 ? ficha.hora : -1,
    }));
    this.comentario = jornada.comentario ?? '';
    this.grupo = LogicaFichaje.getConfiguracionGrupoFichajePersonalFichaje(jornada.idPersonal);
  }

  // State

  get soloLectura(): boolean {
    return esSoloLectura(this.jornada, idUsuario(), this.modoValidacion);
  }

  private get esFichaje(): boolean {
    return !this.jornada.esRegistro;
  }

  /** The comment differs, a new row has a time, or a stored row's hour changed. */
  existenCambios(): boolean {
    if (this.soloLectura) return false;
    if (this.comentario !== (this.jornada.comentario ?? '')) return true;
    return this.filas.some(({ ficha, caja }) =>
      ficha.idFicha > 0 ? caja !== this.guardadas.get(ficha.idFicha) : caja >= 0,
    );
  }

  hasPendingEdits(): boolean {
    return this.existenCambios();
  }

  /** The workday to send: the comment typed and, unless absent all day, the rows in order. */
  recogerJornada(): JornadaDetallada {
    const jornada = new JornadaDetallada(this.jornada.obj());
    jornada.comentario = this.comentario;
    if (!ausenciaTodoElDia(jornada)) {
      const filas = this.filas.filter(({ ficha }) => !jornada.esRegistro || ficha.hora >= 0);
      jornada.fichas = filas.map(({ ficha }) => new Ficha({ ...ficha.obj(), idJornada: jornada.idJornada }));
    }
    return jornada;
  }

  private reordenar(fichas: Ficha[]): void {
    const cajas = new Map(this.filas.map((f) => [f.ficha, f.caja]));
    this.filas = ordenarFichas(fichas).map((ficha) => ({ ficha, caja: cajas.get(ficha) ?? -1 }));
  }

  // Rows

  /** A register gets an empty row; a clocked workday a mark the server stamps when it is saved. */
  async anadir(): Promise<void> {
    if (this.soloLectura) return;
    if (!this.esFichaje) {
      this.anadirFila();
      await this.updateComplete;
      this.renderRoot
        .querySelector('quorvia-ficha_jornada:last-of-type')
        ?.scrollIntoView({ block: 'nearest' });
      return;
    }
    const pendientes = this.filas.some(({ ficha }) => !(ficha.idFicha > 0));
    this.anadirFila();
    if (!pendientes) await this.guardar();
  }

  private anadirFila(hora = -1): void {
    const fichas = this.filas.map((f) => f.ficha);
    this.reordenar([...fichas, nuevaFila(fichas, this.jornada.idJornada, hora)]);
  }

  /**
   * The clock-and-edit path: a mark is offered on an open workday (reopened first when the user had sent it)
   * and stored only when the user saves. A workday a validator has acted on takes none.
   */
  private async ofrecerFichajeTrasCargar(): Promise<void> {
    this.nuevoFichajeTrasCargar = false;
    if (this.modoValidacion || this.jornada.idPersonal !== idUsuario()) return;
    const estado = this.jornada.estado;
    if (estado === EstadoJornada.VALIDADA_POR_USUARIO) {
      if (!(await this.reglaValidar(true, false))) return;
    } else if (estado !== EstadoJornada.ABIERTA) return;
    if (!this.filas.some(({ ficha }) => !(ficha.idFicha > 0))) this.anadirFila();
  }

  private borrarFila(e: CustomEvent<Ficha>): void {
    this.reordenar(this.filas.map((f) => f.ficha).filter((f) => f !== e.detail));
  }

  private cambiarHora(e: CustomEvent<{ ficha: Ficha; caja: number }>): void {
    const fila = this.filas.find((f) => f.ficha === e.detail.ficha);
    if (!fila) return;
    fila.caja = e.detail.caja;
    // A blank box keeps the mark's own time.
    if (fila.caja >= 0) fila.ficha.hora = fila.caja;
    else if (fila.ficha.idFicha > 0) fila.ficha.hora = this.guardadas.get(fila.ficha.idFicha) ?? -1;
    this.reordenar(this.filas.map((f) => f.ficha));
  }

  // Server

  private avisar(titulo: string, texto: string): Promise<unknown> {
    return getMessageBox().showWarning(translate(titulo), texto, this.owner);
  }

  /** The register, the clock button and the current workday follow a change made here. */
  private avisarCambio(): void {
    store.dispatch(fichajeSlice.actions.refreshJornadas());
    if (LogicaEstadoFichaje.afectaAlEstado(this.jornada.fecha))
      void LogicaEstadoFichaje.actualziarEstadoFichaje().catch(() => undefined);
  }

  /** Creates or replaces the workday; its answer is loaded. */
  async guardar(): Promise<boolean> {
    const jornada = this.recogerJornada();
    try {
      const respuesta =
        jornada.idJornada > 0
          ? await ServicioFichaje.setJornada(jornada, this.owner, true)
          : await ServicioFichaje.nuevaJornada(jornada, this.owner, true);
      if (!respuesta) throw new Error(translate('NO_SE_HA_PODIDO_REGISTRAR_LA_JORNADA'));
      this.cargarJornada(new JornadaDetallada(respuesta));
      this.avisarCambio();
      return true;
    } catch (error) {
      await this.avisar('ATENCION', `${frase('NO_SE_HA_PODIDO_REGISTRAR_LA_JORNADA')}\n${textoError(error)}`);
      return false;
    }
  }

  /**
   * Saves what was edited, then validates or reopens the workday (validators validate until it is fully
   * validated; the owner validates an open or rejected one). Odd or incoherent marks are saved but not sent
   * for validation. True when the step meant was taken.
   */
  async reglaValidar(silencioso: boolean, guardarAntes = true): Promise<boolean> {
    const grupo = this.grupo;
    if (!grupo) {
      await this.avisar(
        'ATENCION',
        `${translate('NO_TIENE_CONFIGURADO_EL_MODULO_DE_X', translate('REGISTRO_DE_JORNADA'))}.\n` +
          frase('PARA_CONTINUAR_PONGASE_EN_CONTACTO_CON_SU_RESPONSABLE_O_CON_EL_ADMINISTRADOR_DEL_SISTEMA'),
      );
      return false;
    }
    if (guardarAntes && !this.soloLectura && !(await this.guardar())) return false;
    const valida = validaAlPulsar(this.jornada.estado, this.modoValidacion);
    if (valida && !fichasCoherentes(this.jornada.fichas)) {
      if (!silencioso)
        await getMessageBox().showWarning(
          translate('JORNADA_GUARDADA'),
          `${frase('JORNADA_GUARDADA_CORRECTAMENTE')}\n${frase(
            'AUN_NO_PODEMOS_VALIDARLA_YA_QUE_EXISTEN_FICHAJES_IMPARES_O_ALGUNA_OTRA_INCIDENCIA',
          )}`,
          this.owner,
        );
      return false;
    }
    try {
      const { idJornada } = this.jornada;
      const estado = valida
        ? await ServicioFichaje.validarJornada(grupo.idGrupo, idJornada, this.owner, true)
        : await ServicioFichaje.invalidarJornada(grupo.idGrupo, idJornada, this.owner, true);
      if (!esEstadoJornada(estado)) throw new Error(translate('DESCONOCIDO'));
      this.jornada = new JornadaDetallada({ ...this.jornada.obj(), estado });
      this.avisarCambio();
      return true;
    } catch (error) {
      if (valida)
        await getMessageBox().showWarning(
          translate('JORNADA_GUARDADA'),
          `${translate('JORNADA_GUARDADA_CORRECTAMENTE')}\n${translate('AUN_NO_PODEMOS_VALIDARLA')}\n${textoError(error)}`,
          this.owner,
        );
      else
        await this.avisar('ATENCION', `${translate('IMPOSIBLE_ANULAR_LA_VALIDACION')}\n${textoError(error)}`);
      return false;
    }
  }

  // Buttons

  private cerrar(): void {
    if (!this.owner) return;
    this.cerrandoConResultado = true;
    this.owner.result = KeloMessageResult.OK;
    this.owner.requestClose();
  }

  private async pulsarValidar(): Promise<void> {
    if (this.ocupado) return;
    if (ausenciaTodoElDia(this.jornada)) return this.cerrar();
    this.ocupado = true;
    try {
      const cerrarAlGuardar =
        this.esFichaje && this.jornada.estado === EstadoJornada.ABIERTA && this.filas.length % 2 === 1;
      if (cerrarAlGuardar) {
        if (await this.guardar()) this.cerrar();
        return;
      }
      const valida = validaAlPulsar(this.jornada.estado, this.modoValidacion);
      if ((await this.reglaValidar(false)) && valida && this.jornada.estado > EstadoJornada.ABIERTA)
        this.cerrar();
    } finally {
      this.ocupado = false;
    }
  }

  private async pulsarBorrar(): Promise<void> {
    if (this.ocupado) return;
    this.ocupado = true;
    try {
      if (this.modoValidacion && this.jornada.estado <= EstadoJornada.ABIERTA) await this.reclamar();
      else if (this.modoValidacion) await this.rechazar();
      else if (this.jornada.idJornada > 0) await this.eliminar();
      else this.cerrar();
    } finally {
      this.ocupado = false;
    }
  }

  private async reclamar(): Promise<void> {
    const { idPersonal, fecha } = this.jornada;
    try {
      await ServicioFichaje.reclamarJornada(idPersonal, fecha, this.owner, true);
    } catch (error) {
      await this.avisar(
        'ATENCION',
        `${translate('NO_SE_HA_PODIDO_RECLAMAR_LA_JORNADA')}\n${textoError(error)}`,
      );
      return;
    }
    await this.avisar('ATENCION', frase('JORNADA_RECLAMADA'));
    this.cerrar();
  }

  private async rechazar(): Promise<void> {
    const motivo = await KeloTextBox.showMultiline(
      translate('MOTIVO_DEL_RECHAZO'),
      translate('INDIQUE_UN_MOTIVO_DEL_RECHAZO'),
      translate('RECHAZAR'),
      '',
      MOTIVO_MAXIMO,
      this.owner,
    );
    if (!motivo?.trim()) return;
    try {
      await ServicioFichaje.rechazarJornada(
        this.grupo?.idGrupo ?? 0,
        this.jornada.idJornada,
        motivo,
        this.owner,
        true,
      );
    } catch (error) {
      await this.avisar('ATENCION', `${translate('IMPOSIBLE_RECHAZAR')}\n${textoError(error)}`);
      return;
    }
    this.avisarCambio();
    this.cerrar();
  }

  private async eliminar(): Promise<void> {
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ELIMINAR'),
      translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_EL_REGISTRO_'),
      this.owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    try {
      await ServicioFichaje.eliminarJornada(this.jornada.idJornada, this.owner, true);
    } catch (error) {
      await this.avisar('ATENCION', `${translate('IMPOSIBLE_BORRAR')}\n${textoError(error)}`);
      return;
    }
    const { idPersonal, fecha } = this.jornada;
    this.cargarJornada(new JornadaDetallada({ idPersonal, fecha }));
    this.avisarCambio();
    this.cerrar();
  }

  private async observacionesRecientes(boton: KeloButton): Promise<void> {
    let recientes: string[];
    try {
      recientes =
        (await ServicioFichaje.getObservacionesRecientes(OBSERVACIONES_RECIENTES, this.owner, true)) ?? [];
    } catch (error) {
      await this.avisar('ATENCION', textoError(error));
      return;
    }
    if (!recientes.length) {
      await getMessageBox().showInfo(
        translate('OBSERVACIONES_RECIENTES'),
        translate('AUN_NO_HAY_OBSERVACIONES_RECIENTES_DESCRIPCION_ESCRITORIO'),
        this.owner,
      );
      return;
    }
    const menu = new KeloContextMenu(
      recientes.map(
        (texto) =>
          new KeloContextMenuItem(lineaObservacion(texto), undefined, [], () => (this.comentario = texto)),
      ),
    );
    menu.showOnElement(boton);
  }

  private mostrarMapa(): void {
    const { idPersonal, fecha } = this.jornada;
    void navegacion.abrir('detalle_fichas_jornada', `${idPersonal}/${fecha}`);
  }

  /** Closing with edits asks whether to validate them: yes runs the validation, no drops them. */
  private readonly alCerrar = (): void => {
    const ventana = this.owner;
    if (!ventana || this.cerrandoConResultado || !this.existenCambios()) return;
    ventana.waitToClose();
    void (async () => {
      const respuesta = await getMessageBox().showQuestionYesNo(
        translate('GUARDAR'),
        translate('_DESEA_VALIDAR_LOS_CAMBIOS_'),
        ventana,
      );
      if (respuesta === KeloMessageResult.NO) return ventana.close();
      if (respuesta === KeloMessageResult.YES && (await this.reglaValidar(false))) return ventana.close();
      ventana.stopClosing();
    })();
  };

  // Drawing

  private boton(
    b: BotonDetalle | undefined,
    id: string,
    accion: () => void,
    estilo = '',
  ): TemplateResult | typeof nothing {
    if (!b) return nothing;
    return html`<kelo-button
      id=${id}
      class=${b.alerta ? 'cancel' : estilo}
      data-clave=${b.clave}
      ?disabled=${!b.activo || this.ocupado}
      @click=${accion}
      >${translate(b.clave)}</kelo-button
    >`;
  }

  private resumen(): TemplateResult {
    const jornada = this.jornada;
    const fichas = this.filas.map((f) => f.ficha);
    const r = resumenDetalle(jornada, fichas);
    const previsto = ausenciaTodoElDia(jornada) ? 0 : LogicaFichaje.getMinutosPrevistos(jornada);
    const diferencia = r.jornada - previsto;
    const hora = (m: number | undefined) => (m === undefined ? '' : KeloFormat.formatTime(m));
    const celda = (clave: string, valor: string, clase = '') =>
      html`<span data-campo=${clave}><small>${translate(clave)}</small><b class=${clase}>${valor}</b></span>`;
    return html`<div class="resumen">
      ${celda('ENTRADA', hora(r.entrada))} ${celda('SALIDA', hora(r.salida))}
      ${celda('JORNADA', hora(r.jornada))} ${celda('HORARIO', hora(previsto))}
      ${celda('DESCANSOS', hora(r.descansos))}
      ${celda('DIFERENCIA', hora(diferencia), diferencia < 0 ? 'negativo' : '')}
    </div>`;
  }

  protected override render() {
    const jornada = this.jornada;
    const lectura = this.soloLectura;
    const botones = botonesDetalle(jornada, this.modoValidacion, this.filas.length);
    const analizada = this.modoValidacion ? jornada : this.recogerJornada();
    const incidencias = analizarIncidencias(analizada, this.grupo);
    const fecha = Formato.fechaConDiaSemana(jornada.fecha, true);
    return html`${
        this.modoValidacion
          ? html`<div class="persona">${LogicaCore.getNombrePersonalId(jornada.idPersonal)}</div>`
          : nothing
      }
      <div class="fecha">${fecha.charAt(0).toLocaleUpperCase()}${fecha.slice(1)}</div>
      ${this.resumen()}
      <div
        class="filas"
        @quorvia-borrar_ficha=${(e: CustomEvent<Ficha>) => this.borrarFila(e)}
        @kelo-change=${(e: CustomEvent<{ ficha: Ficha; caja: number }>) => this.cambiarHora(e)}
        @quorvia-mostrar_detalle_ficha=${() => this.mostrarMapa()}
      >
        ${this.filas.map(
          (f) =>
            html`<quorvia-ficha_jornada
              .ficha=${f.ficha}
              .caja=${f.caja}
              .modoLectura=${lectura}
              .modoFichaje=${this.esFichaje}
              .cfgGrupo=${this.grupo}
              .fechaJornada=${jornada.fecha}
              .ventana=${this.owner}
            ></quorvia-ficha_jornada>`,
        )}
        ${
          lectura
            ? nothing
            : html`<div class="linea">
                <kelo-button
                  id="anadir"
                  class="icon"
                  .tooltip=${translate('NUEVO')}
                  @click=${() => void this.anadir()}
                  >${icots_anadir}</kelo-button
                >
              </div>`
        }
      </div>
      <div class="campo">
        <small>${translate('OBSERVACIONES')}</small>
        <div class="linea">
          <kelo-input_textarea
            id="observaciones"
            .value=${this.comentario}
            ?readonly=${lectura}
            @value-changed=${(e: CustomEvent<{ value: string }>) => (this.comentario = e.detail.value)}
          ></kelo-input_textarea>
          ${
            lectura
              ? nothing
              : html`<kelo-button
                  id="recientes"
                  class="icon"
                  .tooltip=${translate('OBSERVACIONES_RECIENTES')}
                  @click=${(e: Event) => void this.observacionesRecientes(e.currentTarget as KeloButton)}
                  >…</kelo-button
                >`
          }
        </div>
      </div>
      <div class="campo">
        <small>${translate('TIPO_DE_JORNADA')}</small>
        <span id="tipo">${textoTipoJornada(jornada)}</span>
      </div>
      ${incidencias ? html`<div class="incidencias">${incidencias.join('\n')}</div>` : nothing}
      <div class="pie">
        <span class="estado"
          >${LogicaFichaje.getTextoEstadoJornada(this.modoValidacion, jornada.estado, jornada.motivoRechazo)}</span
        >
        ${this.boton(botones.validar, 'validar', () => void this.pulsarValidar(), 'confirm')}
        ${this.boton(botones.borrar, 'borrar', () => void this.pulsarBorrar())}
      </div>`;
  }
}

defineElement('quorvia-panel_detalle_jornada', QuorviaPanelDetalleJornada);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_detalle_jornada': QuorviaPanelDetalleJornada;
  }
}
