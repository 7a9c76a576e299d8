import { html, nothing, type TemplateResult } from 'lit';
import { getPlatform } from '../boot/plataforma';
import { translate } from '../kelo/i18n/KeloI18n';
import { KeloLogger } from '../kelo/logger/KeloLogger';
import type { KeloDateInput } from '../kelo/util/KeloDateText';
import { LogicaCalendario } from '../organizacion/LogicaCalendario';
import { Modulo } from '../server/acceso/Modulo';
import type { PropietarioRest } from '../server/rest/PeticionRest';
import { ResultadoRest } from '../server/rest/ResultadoRest';
import { AbsLogicaSesion } from '../server/sesion/AbsLogicaSesion';
import { estadoFichajeSlice, store, type EstadoStore } from '../server/store/store';
import { AccesoFichaje, type EstadoFichajeStore } from './AccesoFichaje';
import type { ConfiguracionGrupoFichaje } from './entidades/ConfiguracionGrupoFichaje';
import type { ConfiguracionPersonalFichaje } from './entidades/ConfiguracionPersonalFichaje';
import { claveEstadoJornada, esEstadoJornada, EstadoJornada } from './entidades/EstadoJornada';
import { Ficha, fichasCoherentes, MINUTOS_DIA, presenteSegunFichas, type MarcaHora } from './entidades/Ficha';
import { JornadaDetallada } from './entidades/JornadaDetallada';
import { analizarIncidencias } from './incidenciasJornada';
import type { ResumenJornada } from './entidades/ResumenJornada';
import { textoMetodoDeteccion } from './entidades/TipoPruebaPresencia';
import { Ubicacion } from './entidades/Ubicacion';
import { UbicacionDetallada } from './entidades/UbicacionDetallada';
import type { ValidacionAsignada } from './entidades/ValidacionAsignada';
import { AfinadoGpsFichaje } from './geolocalizacion/AfinadoGpsFichaje';
import { Geolocalizacion } from './geolocalizacion/Geolocalizacion';
import { LogicaEstadoFichaje } from './LogicaEstadoFichaje';
import { ServicioFichaje } from './ServicioFichaje';

const acciones = estadoFichajeSlice.actions;
const logger = new KeloLogger('logic.LogicaFichaje');

/** The state icons of a workday summary, by state: the one of the open state for any other. */
const ICONOS_ESTADO: Record<number, string> = {
  [EstadoJornada.RECHAZADA]: 'icots_estadoRechazado',
  [EstadoJornada.ABIERTA]: 'icots_estadoPendiente',
  [EstadoJornada.VALIDADA_POR_USUARIO]: 'icots_estadoEnviado',
  [EstadoJornada.VALIDADA]: 'icots_estadoValidado',
};

/** The server's message of a failure, when it has one. */
function mensajeDe(error: unknown): string {
  if (error instanceof ResultadoRest) return error.mensaje;
  return error instanceof Error ? error.message : '';
}

/** A failure of the clock-in: its text, then ". " and the server's message when there is one. */
function fallo(clave: string, causa?: unknown): ResultadoRest {
  const mensaje = mensajeDe(causa);
  const codigo = causa instanceof ResultadoRest && !causa.ok() ? causa.codigo : 200;
  return new ResultadoRest().set(codigo, mensaje ? `${translate(clave)}. ${mensaje}` : translate(clave));
}

/** A refusal made before anything was sent: its text as the user reads it. */
const rechazo = (texto: string) => new ResultadoRest().set(200, texto);

const validadaYCancelada = () =>
  rechazo(`${translate('LA_JORNADA_YA_HA_SIDO_VALIDADA')}.\n${translate('OPERACION_CANCELADA')}.`);

/** The exit is stored, but the workday could not be validated: the user is told and the mark stays. */
function guardadaSinValidar(causa: unknown): ResultadoRest {
  const mensaje = mensajeDe(causa);
  const texto =
    `${translate('JORNADA_GUARDADA_CORRECTAMENTE')}.\n` +
    `${translate('AUN_NO_PODEMOS_VALIDARLA_YA_QUE_EXISTEN_FICHAJES_IMPARES_O_ALGUNA_OTRA_INCIDENCIA')}.\n` +
    (mensaje ? `. ${mensaje}` : '');
  return new ResultadoRest().set(200, texto);
}

/** The supervisor rejected the workday: the user is to correct it, not to clock on it. */
function rechazadaPorSupervisor(jornada: JornadaDetallada): ResultadoRest {
  const motivo = jornada.motivoRechazo?.trim();
  const lineas = [
    `${translate('EL_INTENTO_DE_VALIDACION_DE_JORNADA_HA_SIDO_RECHAZADO_POR_EL_SUPERVISOR')}.`,
    ...(motivo ? [`${translate('MOTIVO')}: ${motivo}.`] : []),
    translate('CORRIJA_LOS_DATOS_DE_JORNADA'),
  ];
  return rechazo(lineas.join('\n'));
}

/** A server's new state, which must be one the client knows. */
function estadoRespondido(estado: unknown, clave: string): EstadoJornada {
  if (!esEstadoJornada(estado)) throw fallo(clave);
  return estado;
}

function idUsuario(): number {
  const id = store.getState().sesion.usuario?.idPersonal;
  if (typeof id !== 'number' || !(id > 0)) throw fallo('NO_SE_HA_PODIDO_REGISTRAR_LA_FICHA');
  return id;
}

/** The user's own group id, for the validation requests. */
const idGrupoPropio = () => AccesoFichaje.personal()?.idGrupo ?? 0;

/**
 * The device's position in the mark, when one can be read within the reading's time; without it the mark
 * goes all the same.
 */
async function ponerPosicion(ficha: Ficha): Promise<void> {
  try {
    const { latitud, longitud, precision } = await Geolocalizacion.obtenerCoordenadasGps();
    Object.assign(ficha, { latitud, longitud, precision });
  } catch (error) {
    const codigo = error instanceof ResultadoRest ? error.codigo : 0;
    if (codigo > 200) logger.error(mensajeDe(error));
    else logger.info(`No se ha logrado obtener la geolocalización. ${mensajeDe(error)}`);
  }
}

/**
 * Runs a step that changes the workday on the server; whatever the server has accepted by then, the
 * current workday is read again before a failure goes on, so that the store shows what was kept.
 */
async function actualizandoSiFalla<T>(paso: () => Promise<T>): Promise<T> {
  try {
    return await paso();
  } catch (error) {
    await LogicaEstadoFichaje.actualziarEstadoFichaje().catch(() => undefined);
    throw error;
  }
}

/**
 * The clock-in rules over the workday records and the clock-in service: who has clock-in and who reviews
 * whose workdays, the quick clock-in and its undo, and the summary of a workday.
 */
export class LogicaFichaje {
  // Configuration

  static get FichajeConfigurado(): boolean {
    return AccesoFichaje.configurado();
  }

  static get TengoAsignadasValidaciones(): boolean {
    return AccesoFichaje.tieneValidaciones();
  }

  static tengoAsignadasValidaciones(state?: EstadoFichajeStore): boolean {
    return AccesoFichaje.tieneValidaciones(state);
  }

  static get RegistroAutomatico(): boolean {
    return AccesoFichaje.registroAutomatico();
  }

  /** The user's own workdays when clock-in is configured; another person's when the user validates their group. */
  static puedeRevisarJornadas(idPersonal: number, state?: EstadoStore): boolean {
    if (!AbsLogicaSesion.moduloActivadoUsuario(Modulo.FICHAJE, state)) return false;
    const estado = state ?? store.getState();
    if (idPersonal === estado.sesion.usuario?.idPersonal) return AccesoFichaje.configurado(estado);
    const idGrupo = AccesoFichaje.personalDe(idPersonal, estado)?.idGrupo ?? 0;
    return idGrupo > 0 && AccesoFichaje.validaciones(estado).some((v) => v.idGrupo === idGrupo);
  }

  static getConfiguracionPersonalFichaje(
    state?: EstadoFichajeStore,
  ): ConfiguracionPersonalFichaje | undefined {
    return AccesoFichaje.personal(state);
  }

  static getMiConfiguracionGrupoFichaje(state?: EstadoFichajeStore): ConfiguracionGrupoFichaje | undefined {
    return AccesoFichaje.grupo(state);
  }

  static getConfiguracionGrupoFichaje(
    idGrupo: number,
    state?: EstadoFichajeStore,
  ): ConfiguracionGrupoFichaje | undefined {
    return AccesoFichaje.grupoDe(idGrupo, state);
  }

  /** The group of a person: the user's own when they have settings, else that of a person they validate. */
  static getConfiguracionGrupoFichajePersonalFichaje(
    idPersonal: number,
    state?: Pick<EstadoStore, 'fichaje' | 'sesion'>,
  ): ConfiguracionGrupoFichaje | undefined {
    const estado = state ?? store.getState();
    if (idPersonal === estado.sesion.usuario?.idPersonal)
      return AccesoFichaje.personal(estado) ? AccesoFichaje.grupo(estado) : undefined;
    const idGrupo = AccesoFichaje.personalDe(idPersonal, estado)?.idGrupo ?? 0;
    return idGrupo > 0 ? AccesoFichaje.grupoDe(idGrupo, estado) : undefined;
  }

  static getIdsUsuariosConFichajeConfigurado(): number[] {
    return store.getState().fichaje.configuracionesPersonalFichaje.map((c) => Number(c.idPersonal));
  }

  static getMisValidaciones(state?: EstadoFichajeStore): ValidacionAsignada[] {
    return AccesoFichaje.validaciones(state);
  }

  /** Whether the desktop application is the only place the user's group may clock from, and this is not it. */
  static get fichajeBloqueadoPorAppEscritorio(): boolean {
    const grupo = AccesoFichaje.grupo();
    return !!grupo && !grupo.esRegistro && grupo.soloAppEscritorio && getPlatform().info.type !== 'desktop';
  }

  // Minutes of a workday

  /** A workday an absence covers whole is not to be registered. */
  static getJornadaRegistrable(jornada: JornadaDetallada | null | undefined): boolean {
    return !jornada?.ausencia?.todoElDia;
  }

  /** The calendar's minutes of the workday, less the absence's when its type compensates hours. */
  static getMinutosPrevistos(jornada: JornadaDetallada | null | undefined): number {
    if (!jornada || !LogicaFichaje.getJornadaRegistrable(jornada)) return 0;
    const minutos = jornada.horasCalendario ?? 0;
    const ausencia = jornada.ausencia;
    if (ausencia && LogicaCalendario.getTipoAusencia(ausencia.idTipoAusencia)?.compensaHoras)
      return ausencia.getDescontarMinutosAusencia(minutos);
    return minutos;
  }

  static async fechaDebeSerRegistrada(fecha: KeloDateInput): Promise<boolean> {
    return (await LogicaCalendario.getMinutosTrabajoEnFecha(fecha)) > 0;
  }

  // Clocking

  /**
   * Whether a mark already sits at or after the server's current time in the current workday: a mark made
   * now would not come after it. Any failure counts as no repetition.
   */
  static async fichaRepetida(): Promise<boolean> {
    try {
      await LogicaEstadoFichaje.actualziarEstadoFichaje();
      const fichas = LogicaEstadoFichaje.Fichas;
      if (!fichas.length) return false;
      const plantilla = await ServicioFichaje.getPlantillaFicha();
      const ahora = plantilla?.instante ? new Date(`${plantilla.instante}Z`) : undefined;
      if (!ahora || Number.isNaN(ahora.getTime())) return false;
      ahora.setUTCHours(ahora.getUTCHours() + Number(plantilla?.zonaHoraria ?? 0));
      const minuto =
        ahora.getUTCHours() * 60 +
        ahora.getUTCMinutes() +
        (LogicaEstadoFichaje.JornadaActualEsDeAyer ? MINUTOS_DIA : 0);
      return fichas.some((f) => f.hora >= minuto);
    } catch {
      return false;
    }
  }

  /**
   * Clocks the user in or out now, on the current workday as the server has it: creates the workday with
   * the entry, or adds the mark (reopening a workday the user had validated), and validates the workday
   * when the mark is an exit. Refused without sending anything when clocking is blocked here, when a
   * validator has acted on the workday, and when the server's workdays cannot be relied on.
   */
  static async fichajeRapido(_owner?: PropietarioRest, alAfinar?: () => void): Promise<Ficha> {
    if (LogicaFichaje.fichajeBloqueadoPorAppEscritorio)
      throw rechazo(`${translate('SOLO_SE_PERMITE_FICHAR_DESDE_LA_APLICACION_DE_ESCRITORIO')}.`);
    await LogicaEstadoFichaje.actualziarEstadoFichaje();
    const idPersonal = idUsuario();
    const fecha = LogicaEstadoFichaje.FechaJornadaActual;
    const ficha = new Ficha({ hora: -1, esEntrada: !LogicaEstadoFichaje.Presente });
    if (!alAfinar && AccesoFichaje.grupo()?.registrarGeolocalizacion) await ponerPosicion(ficha);
    let jornada = LogicaEstadoFichaje.Jornada;
    let hecha: Ficha;
    if (!jornada || !(jornada.idJornada > 0)) {
      const nueva = new JornadaDetallada({
        estado: EstadoJornada.ABIERTA,
        fecha,
        idPersonal,
        esRegistro: false,
        fichas: [ficha],
      });
      const guardada = await actualizandoSiFalla(async () => {
        const respuesta = await ServicioFichaje.nuevaJornada(nueva).catch((error: unknown) => {
          throw fallo('NO_SE_HA_PODIDO_DAR_DE_ALTA_UNA_NUEVA_JORNADA', error);
        });
        if (!respuesta || !(Number(respuesta.idJornada) > 0))
          throw fallo('NO_SE_HA_PODIDO_DAR_DE_ALTA_UNA_NUEVA_JORNADA');
        return new JornadaDetallada(respuesta);
      });
      jornada = guardada;
      hecha = guardada.fichas[0] ?? ficha;
    } else {
      if (jornada.estado === EstadoJornada.RECHAZADA) throw rechazadaPorSupervisor(jornada);
      if (jornada.estado > EstadoJornada.VALIDADA_POR_USUARIO) throw validadaYCancelada();
      const actual = jornada;
      hecha = await actualizandoSiFalla(async () => {
        if (actual.estado === EstadoJornada.VALIDADA_POR_USUARIO) await LogicaFichaje.reabrir(actual);
        ficha.idJornada = actual.idJornada;
        const respuesta = await ServicioFichaje.nuevaFicha(fecha, ficha).catch((error: unknown) => {
          throw fallo('NO_SE_HA_PODIDO_REGISTRAR_LA_FICHA', error);
        });
        if (!respuesta) throw fallo('NO_SE_HA_PODIDO_REGISTRAR_LA_FICHA');
        return new Ficha(respuesta);
      });
    }
    const idJornada = jornada.idJornada;
    if (alAfinar) AfinadoGpsFichaje.afinar(hecha.idFicha, alAfinar);
    if (!hecha.esEntrada) await actualizandoSiFalla(() => LogicaFichaje.validar(idJornada));
    await LogicaEstadoFichaje.actualziarEstadoFichaje();
    return hecha;
  }

  /**
   * Deletes the last mark of the current workday, reopening it first when the user had validated it, and
   * validates it again when it ends with an exit. A workday a validator has acted on is refused, and nothing
   * is sent; a workday without marks leaves nothing to undo.
   */
  static async deshacerUltimoFichaje(): Promise<void> {
    if (LogicaFichaje.fichajeBloqueadoPorAppEscritorio)
      throw rechazo(`${translate('SOLO_SE_PERMITE_FICHAR_DESDE_LA_APLICACION_DE_ESCRITORIO')}.`);
    await LogicaEstadoFichaje.actualziarEstadoFichaje();
    const jornada = LogicaEstadoFichaje.Jornada;
    const fichas = LogicaEstadoFichaje.Fichas;
    if (!jornada || !(jornada.idJornada > 0) || !fichas.length) return;
    if (jornada.estado > EstadoJornada.VALIDADA_POR_USUARIO) throw validadaYCancelada();
    await actualizandoSiFalla(async () => {
      if (jornada.estado === EstadoJornada.VALIDADA_POR_USUARIO) await LogicaFichaje.reabrir(jornada);
      const ultima = fichas[fichas.length - 1];
      const borrada = await ServicioFichaje.eliminarFicha(ultima.idFicha).catch((error: unknown) => {
        throw fallo('NO_SE_HA_PODIDO_ELIMINAR_LA_FICHA', error);
      });
      if (borrada !== true) throw fallo('NO_SE_HA_PODIDO_ELIMINAR_LA_FICHA');
      const quedan = fichas.slice(0, -1);
      store.dispatch(acciones.removeFicha(ultima.idFicha));
      store.dispatch(acciones.setPresente(presenteSegunFichas(quedan)));
      if (!presenteSegunFichas(quedan) && quedan.length) await LogicaFichaje.validar(jornada.idJornada);
    });
    await LogicaEstadoFichaje.actualziarEstadoFichaje();
  }

  /** Invalidates a workday the user had validated, keeping the answered state in the store. */
  private static async reabrir(jornada: JornadaDetallada): Promise<void> {
    const respuesta = await ServicioFichaje.invalidarJornada(idGrupoPropio(), jornada.idJornada).catch(
      (error: unknown) => {
        throw fallo('NO_SE_HA_PODIDO_EDITAR_LA_JORNADA', error);
      },
    );
    jornada.estado = estadoRespondido(respuesta, 'NO_SE_HA_PODIDO_EDITAR_LA_JORNADA');
    store.dispatch(
      acciones.setJornada({ ...store.getState().estadoFichaje.jornada, estado: jornada.estado }),
    );
    if (jornada.estado !== EstadoJornada.ABIERTA) throw fallo('NO_SE_HA_PODIDO_EDITAR_LA_JORNADA');
  }

  /** Validates the workday after an exit; a refusal is told with the stored mark kept. */
  private static async validar(idJornada: number): Promise<void> {
    let estado: unknown;
    try {
      estado = await ServicioFichaje.validarJornada(idGrupoPropio(), idJornada);
    } catch (error) {
      throw guardadaSinValidar(error);
    }
    if (!esEstadoJornada(estado)) throw guardadaSinValidar(undefined);
  }

  // Locations

  static getUbicacion(id: number): Ubicacion | undefined {
    const datos = store.getState().fichaje.ubicaciones.find((u) => u.idUbicacion === id);
    return datos ? new Ubicacion(datos) : undefined;
  }

  static getUbicaciones(): Ubicacion[] {
    return store.getState().fichaje.ubicaciones.map((u) => new Ubicacion(u));
  }

  static async getUbicacionesDetalladas(): Promise<UbicacionDetallada[]> {
    return ((await ServicioFichaje.getUbicacionesDetalladas()) ?? []).map((u) => new UbicacionDetallada(u));
  }

  static getTextoMetodoDeteccion(tipo: string | null | undefined): string {
    return textoMetodoDeteccion(tipo);
  }

  // Texts and summary

  /** The state in bold, the reason of a rejection and the observations, each on its own line. */
  static getTextoEstadoJornada(
    modoValidacion: boolean,
    estado: EstadoJornada,
    motivo?: string | null,
    observaciones?: string | null,
  ): TemplateResult {
    const clave = claveEstadoJornada(estado, modoValidacion);
    const texto = clave ? translate(clave) : translate('DESCONOCIDO');
    const linea = (titulo: string, valor: string) => html`<br /><b>${translate(titulo)}</b>: ${valor}`;
    const rechazo = estado === EstadoJornada.RECHAZADA && motivo?.trim() ? linea('MOTIVO', motivo) : nothing;
    const notas = observaciones?.trim() ? linea('OBSERVACIONES', observaciones) : nothing;
    return html`<b>${translate('ESTADO')}</b>: ${texto}${rechazo}${notas}`;
  }

  /**
   * Worked, foreseen and the difference in minutes, with what the history row shows of the state. Each exit
   * closes the entry open before it; an exit with no open entry is not counted.
   */
  static geResumentJornada(
    jornada: JornadaDetallada | null | undefined,
    idGrupo: number,
    estadoA: EstadoJornada,
    estadoB: EstadoJornada,
    modoValidacion: boolean,
  ): ResumenJornada {
    if (!jornada)
      return {
        tiempoJornada: 0,
        tiempoHorario: 0,
        tiempoDiferencia: 0,
        estadoVisible: false,
        btnEstadoVisible: false,
      };
    const estado = jornada.estado as EstadoJornada | null | undefined;
    const conEstado = estado !== undefined && estado !== null;
    const tiempoJornada = LogicaFichaje.minutosTrabajados(jornada.fichas);
    const tiempoHorario = LogicaFichaje.getMinutosPrevistos(jornada);
    const estadoVisible = tiempoHorario !== 0 || tiempoJornada !== 0 || jornada.idJornada > 0;
    const btnEstadoVisible = conEstado ? estado === estadoA || estado === estadoB : !modoValidacion;
    const incidencias = analizarIncidencias(jornada, AccesoFichaje.grupoDe(idGrupo));
    const icono =
      ICONOS_ESTADO[conEstado ? estado : EstadoJornada.ABIERTA] ?? ICONOS_ESTADO[EstadoJornada.ABIERTA];
    return {
      tiempoJornada,
      tiempoHorario,
      tiempoDiferencia: tiempoJornada - tiempoHorario,
      estadoVisible,
      btnEstadoVisible,
      incidencia: incidencias ? html`${incidencias.map((texto) => html`${texto}<br />`)}` : undefined,
      // The badge variant marks the icon that toggles the state.
      imgEstado: estadoVisible ? (btnEstadoVisible ? `${icono}_wf` : icono) : undefined,
      infoEstado: conEstado
        ? LogicaFichaje.getTextoEstadoJornada(
            modoValidacion,
            estado,
            jornada.motivoRechazo,
            jornada.comentario,
          )
        : undefined,
    };
  }

  private static minutosTrabajados(fichas: readonly MarcaHora[]): number {
    let total = 0;
    let entrada = -1;
    for (const ficha of fichas) {
      if (ficha.esEntrada) entrada = ficha.hora;
      else if (entrada >= 0 && ficha.hora >= entrada) {
        total += ficha.hora - entrada;
        entrada = -1;
      }
    }
    return total;
  }

  static comprobarCoherenciaFichas(fichas: readonly MarcaHora[] | null | undefined): boolean {
    return fichasCoherentes(fichas);
  }
}
