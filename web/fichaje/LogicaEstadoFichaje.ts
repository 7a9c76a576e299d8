import type { UnknownAction } from '@reduxjs/toolkit';
import { translate } from '../kelo/i18n/KeloI18n';
import { KeloLogger } from '../kelo/logger/KeloLogger';
import { KeloDate } from '../kelo/util/KeloDate';
import type { KeloDateInput } from '../kelo/util/KeloDateText';
import { KeloObject } from '../kelo/util/KeloObject';
import { LogicaCalendario } from '../organizacion/LogicaCalendario';
import { Modulo } from '../server/acceso/Modulo';
import { Formato } from '../server/preferencias/Formato';
import { ResultadoRest } from '../server/rest/ResultadoRest';
import { AbsLogicaSesion } from '../server/sesion/AbsLogicaSesion';
import { EstadoSesion } from '../server/sesion/EstadoSesion';
import { aplicarLote } from '../server/store/aplicarLote';
import { observarStore } from '../server/store/observarStore';
import { estadoFichajeSlice, store } from '../server/store/store';
import { AccesoFichaje } from './AccesoFichaje';
import { esEstadoJornada, EstadoJornada } from './entidades/EstadoJornada';
import { Ficha, fichasOrdenadas, MINUTOS_DIA, presenteSegunFichas } from './entidades/Ficha';
import { JornadaDetallada } from './entidades/JornadaDetallada';
import { ServicioFichaje } from './ServicioFichaje';

const logger = new KeloLogger('logic.LogicaEstadoFichaje');

const acciones = estadoFichajeSlice.actions;
const estadoFichaje = () => store.getState().estadoFichaje;

/** The change of day when the schedule gives no first entry: 06:00. */
const MINUTO_CAMBIO_SIN_HORARIO = 360;
/** Hours before the first scheduled entry at which a new day begins for the clock-in. */
const MINUTOS_ANTES_DE_LA_ENTRADA = 180;
const MAXIMO_HORA_FICHA = 2 * MINUTOS_DIA - 1;

const minutoDelDia = (fecha: Date) => fecha.getHours() * 60 + fecha.getMinutes();

function idUsuario(): number | undefined {
  const id = store.getState().sesion.usuario?.idPersonal;
  return typeof id === 'number' && id > 0 ? id : undefined;
}

/** The error the clock-in raises for an answer it cannot rely on. */
function jornadaNoValida(detalle: string): ResultadoRest {
  return new ResultadoRest().set(
    200,
    `${translate('EL_SERVIDOR_HA_DEVUELTO_UNA_JORNADA_NO_VALIDA')}: ${detalle}`,
  );
}

const esMinuto = (hora: unknown) =>
  Number.isInteger(hora) && (hora as number) >= 0 && (hora as number) <= MAXIMO_HORA_FICHA;

/**
 * The server's workdays of a range as records, checked: each of one date of the user's, with a known
 * state and stored marks of that workday at real minutes. Anything else is refused whole, so that no mark
 * is ever built on it.
 */
function leerJornadasDelUsuario(respuesta: unknown, idPersonal: number): JornadaDetallada[] {
  if (!Array.isArray(respuesta)) throw jornadaNoValida('no es una lista');
  const fechas = new Set<string>();
  return respuesta.map((datos: unknown) => {
    if (!datos || typeof datos !== 'object') throw jornadaNoValida(String(datos));
    const jornada = new JornadaDetallada(datos);
    const { fecha, idJornada, estado } = jornada;
    if (typeof fecha !== 'string' || !/^\d{4}-\d{2}-\d{2}$/.test(fecha) || !KeloDate.fromString(fecha))
      throw jornadaNoValida(`fecha ${JSON.stringify(fecha)}`);
    if (fechas.has(fecha)) throw jornadaNoValida(`${fecha} repetida`);
    fechas.add(fecha);
    const guardada = Number.isInteger(idJornada) && idJornada > 0;
    if (jornada.idPersonal !== idPersonal && (guardada || jornada.idPersonal))
      throw jornadaNoValida(`${fecha} de otra persona (${jornada.idPersonal})`);
    if (!esEstadoJornada(estado)) throw jornadaNoValida(`${fecha} en el estado ${JSON.stringify(estado)}`);
    for (const ficha of jornada.fichas) {
      if (!esMinuto(ficha.hora) || typeof ficha.esEntrada !== 'boolean')
        throw jornadaNoValida(`${fecha}: ficha a la hora ${JSON.stringify(ficha.hora)}`);
      if (guardada && ficha.idJornada > 0 && ficha.idJornada !== idJornada)
        throw jornadaNoValida(`${fecha}: ficha de la jornada ${ficha.idJornada}`);
    }
    return jornada;
  });
}

/**
 * The user's current workday, kept in the store's `estadoFichaje` slice: today's, or yesterday's while a
 * night shift is still open; the start-of-day checks; and the texts and visibility of the clock button.
 * Time comes from the application's clock, so that the rules of the change of day can be tested.
 */
export class LogicaEstadoFichaje {
  /** Today's change-of-day minute. */
  static horaCambioJornada = MINUTO_CAMBIO_SIN_HORARIO;
  /** The date text of the last refresh. */
  static diaUltimaActualizacion: string | undefined;
  /** The start-of-day checks, one after the other. */
  static comprobacionesInicioJornada: Promise<void> = Promise.resolve();
  /**
   * The automatic clock-in and the missing-exit check, filled when the feature registers: they clock in
   * and open the editor, which this class sits below.
   */
  static comprobaciones: (force: boolean) => Promise<void> = () => Promise.resolve();
  private static instancia: LogicaEstadoFichaje | undefined;

  private dejarDeEscuchar: (() => void)[] = [];

  static get(): LogicaEstadoFichaje {
    LogicaEstadoFichaje.instancia ??= new LogicaEstadoFichaje();
    return LogicaEstadoFichaje.instancia;
  }

  /**
   * Follows the session: whenever it turns active the current workday is read again and the start-of-day
   * checks run; so do they when the window gains focus or the page shows while the session is active.
   */
  escucharCambioEstadoSesion(on = true): void {
    for (const dejar of this.dejarDeEscuchar.splice(0)) dejar();
    if (!on) return;
    const activa = () => store.getState().sesion.estado === EstadoSesion.ACTIVA;
    this.dejarDeEscuchar.push(
      observarStore(
        store,
        (e) => e.sesion.estado,
        (estado) => {
          if (estado !== EstadoSesion.ACTIVA) return;
          LogicaEstadoFichaje.actualziarEstadoFichaje()
            .then(() => LogicaEstadoFichaje.comprobarInicioJornada())
            .catch((error: unknown) =>
              logger.error('No se ha podido actualizar el estado de fichaje.', error),
            );
        },
      ),
    );
    const alVolver = () => {
      if (globalThis.document?.visibilityState !== 'hidden' && activa())
        void LogicaEstadoFichaje.comprobarInicioJornada();
    };
    globalThis.addEventListener?.('focus', alVolver);
    globalThis.document?.addEventListener('visibilitychange', alVolver);
    this.dejarDeEscuchar.push(
      () => globalThis.removeEventListener?.('focus', alVolver),
      () => globalThis.document?.removeEventListener('visibilitychange', alVolver),
    );
  }

  // The change of day

  /** Three hours before the first scheduled entry, not before midnight; 06:00 without a schedule. */
  static getHoraCambioJornada(jornada: JornadaDetallada | null | undefined): number {
    const horas = (jornada?.horarioPrevisto ?? []).map((f) => f.hora).filter((h) => h >= 0);
    if (!horas.length) return MINUTO_CAMBIO_SIN_HORARIO;
    return Math.max(0, Math.min(...horas) - MINUTOS_ANTES_DE_LA_ENTRADA);
  }

  /**
   * Yesterday's workday is still the current one: a clocking user never clocked out of it (it is stored,
   * open and has an odd number of marks), today's has no marks yet, and today's change of day has not come.
   */
  static jornadaDeAyerEnCurso(
    ayer: JornadaDetallada | null | undefined,
    hoy: JornadaDetallada | null | undefined,
    ahora: Date = KeloDate.now(),
  ): boolean {
    const grupo = AccesoFichaje.grupo();
    if (!grupo || grupo.esRegistro) return false;
    if (!ayer || !(ayer.idJornada > 0) || ayer.esRegistro) return false;
    if (ayer.estado !== EstadoJornada.ABIERTA || ayer.fichas.length % 2 !== 1) return false;
    if (hoy && hoy.idJornada > 0 && hoy.fichas.length > 0) return false;
    return minutoDelDia(ahora) < LogicaEstadoFichaje.getHoraCambioJornada(hoy);
  }

  /** A change to that date may change the current workday: it is yesterday or later. */
  static afectaAlEstado(fecha: KeloDateInput): boolean {
    const compara = KeloDate.compare(fecha, KeloDate.yesterday());
    return compara !== undefined && compara >= 0;
  }

  static get JornadaActualEsDeAyer(): boolean {
    const fecha = estadoFichaje().fechaJornadaActual;
    const compara = fecha ? KeloDate.compare(fecha, KeloDate.today()) : undefined;
    return compara !== undefined && compara < 0;
  }

  /** Now as a minute of the current workday: past 1440 while it is yesterday's. */
  static get HoraActualEnJornada(): number {
    return minutoDelDia(KeloDate.now()) + (LogicaEstadoFichaje.JornadaActualEsDeAyer ? MINUTOS_DIA : 0);
  }

  static get CambioJornadaCumplido(): boolean {
    return minutoDelDia(KeloDate.now()) >= LogicaEstadoFichaje.horaCambioJornada;
  }

  /** The state was not read today, or yesterday's workday is current past today's change of day. */
  static get EstadoCaducado(): boolean {
    if (LogicaEstadoFichaje.diaUltimaActualizacion !== KeloDate.toString(KeloDate.today())) return true;
    return LogicaEstadoFichaje.JornadaActualEsDeAyer && LogicaEstadoFichaje.CambioJornadaCumplido;
  }

  static tocaComprobarInicioJornada(force = false): boolean {
    return !LogicaEstadoFichaje.JornadaActualEsDeAyer && (force || LogicaEstadoFichaje.CambioJornadaCumplido);
  }

  // The current workday

  /**
   * Reads yesterday's and today's workdays and stores the current one, its marks by minute and whether the
   * user is present, in one change of the store. A date the server leaves out counts as an empty workday;
   * an answer that cannot be relied on is refused and leaves the store as it was.
   */
  static async actualziarEstadoFichaje(): Promise<void> {
    if (!AbsLogicaSesion.moduloActivadoUsuario(Modulo.FICHAJE)) return;
    const idPersonal = idUsuario();
    if (!idPersonal) return;
    const ahora = KeloDate.now();
    const hoy = KeloDate.toString(ahora);
    const ayer = KeloDate.toString(KeloDate.addDays(ahora, -1));
    const jornadas = leerJornadasDelUsuario(
      await ServicioFichaje.getJornadasDetalladas(idPersonal, ayer, hoy),
      idPersonal,
    );
    const deHoy = jornadas.find((j) => j.fecha === hoy) ?? new JornadaDetallada({ fecha: hoy, idPersonal });
    const deAyer = jornadas.find((j) => j.fecha === ayer);
    LogicaEstadoFichaje.horaCambioJornada = LogicaEstadoFichaje.getHoraCambioJornada(deHoy);
    LogicaEstadoFichaje.diaUltimaActualizacion = hoy;
    const enCursoAyer = LogicaEstadoFichaje.jornadaDeAyerEnCurso(deAyer, deHoy, ahora);
    const actual = enCursoAyer && deAyer ? deAyer : deHoy;
    const fichas = fichasOrdenadas(actual.fichas);
    const plano = <T>(valor: T) => KeloObject.clone(valor) as Record<string, unknown>;
    store.dispatch(
      aplicarLote([
        acciones.setJornada(plano({ ...actual.obj(), fichas })),
        acciones.setFichas(fichas.map(plano)),
        acciones.setPresente(presenteSegunFichas(fichas)),
        acciones.setFechaJornada(enCursoAyer ? ayer : hoy),
      ] as UnknownAction[]),
    );
  }

  /**
   * Queues one run of the start-of-day checks: with the module on, a stale state is read again. Runs never
   * overlap; a failure is logged and ends its run only.
   */
  static comprobarInicioJornada(force = false): Promise<void> {
    LogicaEstadoFichaje.comprobacionesInicioJornada = LogicaEstadoFichaje.comprobacionesInicioJornada.then(
      async () => {
        try {
          if (!AbsLogicaSesion.moduloActivadoUsuario(Modulo.FICHAJE)) return;
          if (LogicaEstadoFichaje.EstadoCaducado) await LogicaEstadoFichaje.actualziarEstadoFichaje();
          await LogicaEstadoFichaje.comprobaciones(force);
        } catch (error) {
          logger.error(
            `No se han podido hacer las comprobaciones del inicio de la jornada. ${error instanceof ResultadoRest ? error.mensaje : String(error)}`,
          );
        }
      },
    );
    return LogicaEstadoFichaje.comprobacionesInicioJornada;
  }

  static calcularSiUsuarioPresente(
    fichas: readonly Pick<Ficha, 'hora' | 'esEntrada'>[] | null | undefined,
  ): boolean {
    return presenteSegunFichas(fichas);
  }

  /** The user's working minutes that day are above 0. */
  static async esDiaLaborable(fecha: KeloDateInput): Promise<boolean> {
    return (await LogicaCalendario.getMinutosTrabajoEnFecha(fecha)) > 0;
  }

  /**
   * The user is to be clocked in at the first start of today: clocking group, settings that ask for it, a
   * working day that is neither a holiday nor covered by a whole-day absence.
   */
  static async getFicharEntrada(): Promise<boolean> {
    if (!AbsLogicaSesion.moduloActivadoUsuario(Modulo.FICHAJE)) return false;
    const personal = AccesoFichaje.personal();
    const grupo = AccesoFichaje.grupo();
    if (!personal || !grupo || grupo.esRegistro || !personal.fichajeConInicio) return false;
    const hoy = KeloDate.today();
    if (!(await LogicaEstadoFichaje.esDiaLaborable(hoy))) return false;
    return !(await LogicaCalendario.esFiesta(hoy)) && !(await LogicaCalendario.esAusencia(hoy));
  }

  // From the store

  static get Presente(): boolean {
    return estadoFichaje().presente;
  }

  static get Jornada(): JornadaDetallada | undefined {
    const datos = estadoFichaje().jornada;
    return datos ? new JornadaDetallada(datos) : undefined;
  }

  static get Fichas(): Ficha[] {
    return (estadoFichaje().fichas ?? []).map((f) => new Ficha(f));
  }

  static get FechaJornadaActual(): string {
    return estadoFichaje().fechaJornadaActual;
  }

  /** The current workday's date with its weekday, first letter upper case. */
  static get TxtFechaJornadaActual(): string {
    const texto = Formato.fechaConDiaSemana(LogicaEstadoFichaje.FechaJornadaActual);
    return texto.charAt(0).toLocaleUpperCase() + texto.slice(1);
  }

  static get ConfiguracionDefinida(): boolean {
    return !!AccesoFichaje.personal() && !!AccesoFichaje.grupo();
  }

  // The clock button

  static get TextoSiguienteAccion(): string {
    return translate(LogicaEstadoFichaje.Presente ? 'SALIR_Y_EDITAR___' : 'ENTRAR_Y_EDITAR___');
  }

  static get TextoSiguienteAccionRapida(): string {
    const texto = translate(LogicaEstadoFichaje.Presente ? 'SALIDA' : 'ENTRAR');
    return LogicaEstadoFichaje.JornadaActualEsDeAyer
      ? `${texto} · ${LogicaEstadoFichaje.TxtFechaJornadaActual}`
      : texto;
  }

  static get Estado(): string {
    return translate(LogicaEstadoFichaje.Presente ? 'PRESENTE' : 'AUSENTE');
  }

  static get TextoDeshacerAccion(): string {
    return translate(
      'DESHACER_ULTIMO_FICHAJE_DE_X',
      translate(LogicaEstadoFichaje.Presente ? 'ENTRAR' : 'SALIDA'),
    );
  }

  static get ToolTipSiguienteAccion(): string {
    return translate(
      LogicaEstadoFichaje.Presente
        ? 'FICHAR_LA_SALIDA_Y_ABRIR_EL_PANEL_DE_DETALLES_DE_JORNADA_PARA_EDITARLOS'
        : 'FICHAR_LA_ENTRADA_Y_ABRIR_EL_PANEL_DE_DETALLES_DE_JORNADA_PARA_EDITARLOS',
    );
  }

  /** Which of the four quick actions the button offers: validation, history, exit or entry. */
  private static get accionRapida(): 'validar' | 'historial' | 'salida' | 'entrada' {
    if (!AccesoFichaje.configurado() && AccesoFichaje.tieneValidaciones()) return 'validar';
    if (AccesoFichaje.registroAutomatico()) return 'historial';
    return LogicaEstadoFichaje.Presente ? 'salida' : 'entrada';
  }

  static get ToolTipSiguienteAccionRapida(): string {
    const claves = {
      validar: 'VALIDACION_DE_JORNADAS',
      historial: 'HISTORIAL_DE_JORNADAS',
      salida: 'FICHAR_SALIDA_AHORA_SIN_DAR_MAS_DETALLES',
      entrada: 'FICHAR_ENTRADA_AHORA_SIN_DAR_MAS_DETALLES',
    };
    return translate(claves[LogicaEstadoFichaje.accionRapida]);
  }

  /** The name of the icon, in the application's icon set. */
  static get ImgSiguienteAccion(): string {
    const iconos = {
      validar: 'icots_validar',
      historial: 'icots_historial',
      salida: 'icots_salida',
      entrada: 'icots_entrada',
    };
    return iconos[LogicaEstadoFichaje.accionRapida];
  }

  static get OpcionesFichajePresencialVisible(): boolean {
    return AccesoFichaje.configurado() && !AccesoFichaje.registroAutomatico();
  }

  static get DeshacerFichajeVisible(): boolean {
    return estadoFichaje().fichas.length > 0 && LogicaEstadoFichaje.OpcionesFichajePresencialVisible;
  }

  static get VerHistorialVisible(): boolean {
    return AccesoFichaje.configurado();
  }

  static get OpcionValidacionVisible(): boolean {
    return AccesoFichaje.tieneValidaciones();
  }

  static get OpcionActividadEquipoVisible(): boolean {
    return true;
  }
}
