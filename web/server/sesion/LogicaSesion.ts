import { getPlatform } from '../../boot/plataforma';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import { KeloGateway } from '../../kelo/gateway/KeloGateway';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloClock } from '../../kelo/util/KeloClock';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { ServicioCore } from '../core/ServicioCore';
import { AbsLogicaCore } from '../registros/AbsLogicaCore';
import { storeRegistry } from '../registros/registros';
import type { Persona } from '../registros/Persona';
import type { RespuestaGestionError } from '../rest/AbsResponseInterceptor';
import { CodigoResultado } from '../rest/CodigoResultado';
import type { PeticionRest, PropietarioRest } from '../rest/PeticionRest';
import { ResponseInterceptor } from '../rest/ResponseInterceptor';
import type { ResultadoRest } from '../rest/ResultadoRest';
import type { TipoRespuestaRest } from '../rest/TipoRespuestaRest';
import { AbsLogicaSesion, type EstadoSesionStore } from './AbsLogicaSesion';
import { enlacesSesion } from './EnlacesSesion';
import { EstadoSesion } from './EstadoSesion';

const logger = new KeloLogger('logic.sesion.LogicaSesion');

/** The lock that keeps two windows of the program from restoring the session at once. */
export const CERROJO_RESTAURAR_SESION = 'yq-restaurar-sesion';

/** A finished state handling. */
interface GestionSesion {
  estado: EstadoSesion;
  continuar: boolean;
  momento: number;
}

const frase = (clave: string) => `${translate(clave)}.`;

/**
 * The core service with its session errors handed to the caller instead of the session logic: the
 * unlock runs inside the very handling that those errors would wait for.
 */
class ServicioCoreSinGestion extends ServicioCore {
  static override callRest<T = unknown>(
    url: string,
    init: PeticionRest,
    tipo: TipoRespuestaRest,
    owner?: PropietarioRest,
    lanzar?: boolean,
  ): Promise<T | undefined> {
    return super.callRest<T>(url, init, tipo, owner, lanzar, true);
  }
}

function bloquearEscritorio(bloqueado: boolean): void {
  const escritorio = KeloCurrentDesktop.current;
  if (escritorio) escritorio.blocked = bloqueado;
}

/**
 * Keeps the server session alive and repairs it: a keep-alive every 30 s, one shared handling of the
 * session state that the server reports or a REST error reveals, the restore of a closed session from the
 * remembered token, the recovery of a locked one, the server-version check, the periodic resynchronisation
 * of the store, and the logout. Calls that failed because of the session are repeated once it is back.
 */
export class LogicaSesion extends AbsLogicaSesion {
  static readonly MS_REUTILIZAR_GESTION_SESION = 5000;
  static readonly MS_MANTENER_SESION = 30_000;
  static readonly MS_COMPROBAR_VERSION = 300_000;
  static readonly MS_SINCRONIZAR_STORE = 1_800_000;
  /** A restore that takes longer than this shows the wait frame. */
  static readonly MS_AVISO_RESTAURANDO = 500;

  /** Whether a keep-alive of this page ever found the session going: before that a closed session goes to the login. */
  static sesionIniciada = false;

  private static instancia: LogicaSesion | undefined;

  sesionInterrumpida = false;
  versionServidor = '';
  gestionSesionPendiente: Promise<boolean> | undefined;
  ultimaGestionSesion: GestionSesion | undefined;
  /** The keep-alive under way: a timer that fires meanwhile shares it. */
  private renovacionPendiente: Promise<boolean> | undefined;

  private constructor() {
    super();
  }

  /** The one instance; its creation starts the timers. */
  static get(): LogicaSesion {
    if (!LogicaSesion.instancia) {
      const logica = new LogicaSesion();
      LogicaSesion.instancia = logica;
      logica.init();
    }
    return LogicaSesion.instancia;
  }

  /** Whether the session is interrupted; true while no instance exists. */
  static get SesionInterrumpida(): boolean {
    return LogicaSesion.instancia?.sesionInterrumpida ?? true;
  }

  /** Sets the flag; going on again forgets the last handling, so that the next state is handled afresh. */
  static sesionInterrumpida(valor: boolean): void {
    const logica = LogicaSesion.get();
    logica.sesionInterrumpida = valor;
    if (!valor) logica.ultimaGestionSesion = undefined;
  }

  private init(): void {
    setInterval(() => {
      if (!this.sesionInterrumpida) void this.renovarSesion();
    }, LogicaSesion.MS_MANTENER_SESION);
    setInterval(() => void this.comprobarVersion(), LogicaSesion.MS_COMPROBAR_VERSION);
    setInterval(() => {
      if (!this.sesionInterrumpida) this.sincronizarPeriodicamente();
    }, LogicaSesion.MS_SINCRONIZAR_STORE);
    const documento = globalThis.document;
    documento?.addEventListener('visibilitychange', () => {
      if (documento.visibilityState === 'visible' && !this.sesionInterrumpida) void this.renovarSesion();
    });
  }

  private sincronizarPeriodicamente(): void {
    Promise.resolve()
      .then(() => enlacesSesion.sincronizarStore())
      .catch((error) => logger.error('No se ha podido sincronizar el store de forma periodica.', error));
  }

  /** The keep-alive; never two at once. Answers whether the session goes on. */
  renovarSesion(): Promise<boolean> {
    this.renovacionPendiente ??= this.mantenerSesion().finally(() => {
      this.renovacionPendiente = undefined;
    });
    return this.renovacionPendiente;
  }

  private async mantenerSesion(): Promise<boolean> {
    const estado = this.interpretarEstado(await this.leerEstadoServidor());
    LogicaSesion.anotarEstado(estado);
    const continuar = await this.gestionarEstadoSesion(estado);
    if (continuar) LogicaSesion.sesionIniciada = true;
    return continuar;
  }

  /** The state the keep-alive read, in the store when it changes: the clock-in state follows it. */
  private static anotarEstado(estado: EstadoSesion): void {
    const store = storeRegistry.get();
    const actual = (LogicaSesion.estado()?.sesion as { estado?: string } | undefined)?.estado;
    if (!store || actual === estado) return;
    store.dispatch({ type: 'sesion/setEstado', payload: estado });
  }

  /** The keep-alive's answer: a state text or an error record; an empty text when the request failed. */
  private async leerEstadoServidor(): Promise<unknown> {
    try {
      const texto = await (await ServicioCore.mantenerSesion()).text();
      if (texto.trimStart().startsWith('{')) {
        try {
          return JSON.parse(texto) as unknown;
        } catch {
          // Not a record after all: read as a state text.
        }
      }
      return texto;
    } catch {
      return '';
    }
  }

  /** Whether the server holds an active session for this program's cookies (another window may have restored it). */
  async sesionActivaEnServidor(): Promise<boolean> {
    return this.interpretarEstado(await this.leerEstadoServidor()) === EstadoSesion.ACTIVA;
  }

  /** The session state that a keep-alive answer or a REST error record tells. */
  interpretarEstado(valor: unknown): EstadoSesion {
    if (typeof valor === 'string') {
      const texto = valor.trim().replace(/^"|"$/g, '').toUpperCase();
      const conocidos: string[] = [EstadoSesion.ACTIVA, EstadoSesion.CERRADA, EstadoSesion.BLOQUEADA];
      return conocidos.includes(texto) ? (texto as EstadoSesion) : EstadoSesion.DESCONOCIDO;
    }
    const codigo = (valor as { codigo?: unknown } | null | undefined)?.codigo;
    if (typeof valor !== 'object' || typeof codigo !== 'number') return EstadoSesion.DESCONOCIDO;
    switch (codigo) {
      case CodigoResultado.ERROR_SESION:
        return EstadoSesion.CERRADA;
      case CodigoResultado.ERROR_SESION_BLOQUEADA:
      case CodigoResultado.ERROR_OTRA_SESION:
        return EstadoSesion.BLOQUEADA;
      default:
        return EstadoSesion.ACTIVA;
    }
  }

  /**
   * Handles a session state and answers whether to go on. Every caller while a handling is under way
   * shares it; the result of the last handling is reused for the same state during 5 s.
   */
  gestionarEstadoSesion(estado: EstadoSesion): Promise<boolean> {
    if (this.gestionSesionPendiente) return this.gestionSesionPendiente;
    if (this.sesionInterrumpida) return Promise.resolve(false);
    const ultima = this.ultimaGestionSesion;
    if (
      ultima?.estado === estado &&
      KeloClock.millis() - ultima.momento < LogicaSesion.MS_REUTILIZAR_GESTION_SESION
    ) {
      return Promise.resolve(ultima.continuar);
    }
    const gestion = this.resolverEstadoSesion(estado)
      .catch((error) => {
        logger.error('Error gestionando el estado de la sesión:', error);
        return false;
      })
      .then((continuar) => {
        this.ultimaGestionSesion = { estado, continuar, momento: KeloClock.millis() };
        this.gestionSesionPendiente = undefined;
        return continuar;
      });
    this.gestionSesionPendiente = gestion;
    return gestion;
  }

  async resolverEstadoSesion(estado: EstadoSesion): Promise<boolean> {
    if (!LogicaSesion.usuarioSesion()?.email) {
      LogicaSesion.irAIniciarSesion();
      return false;
    }
    if (this.sesionInterrumpida) return false;
    switch (estado) {
      case EstadoSesion.ACTIVA:
        return true;
      case EstadoSesion.CERRADA:
        return this.gestionarSesionCerrada();
      case EstadoSesion.BLOQUEADA:
        return this.gestionarSesionBloqueada();
      default:
        return false;
    }
  }

  async gestionarSesionCerrada(): Promise<boolean> {
    if (!LogicaSesion.sesionIniciada) {
      LogicaSesion.irAIniciarSesion();
      return false;
    }
    LogicaSesion.sesionInterrumpida(true);
    if (await this.restaurarSesionRecordada()) return true;
    await getMessageBox().showWarning(
      translate('ATENCION'),
      [frase('SESION_CERRADA'), frase('VUELVA_A_INICIAR_LA_SESION'), frase('DISCULPE_LAS_MOLESTIAS')].join(
        '\n',
      ),
      undefined,
      true,
    );
    LogicaSesion.irAIniciarSesion();
    return false;
  }

  /**
   * Restores the session from the remembered token once the page is visible, under the lock shared by
   * every window. While the server cannot be reached it waits on the framework's wait screen and tries again.
   */
  async restaurarSesionRecordada(): Promise<boolean> {
    for (;;) {
      await LogicaSesion.esperarAppVisible();
      const restaurada = await this.intentarRestaurar();
      if (restaurada === false) return false;
      if (restaurada) break;
      await KeloGateway.waitForServer({ check: () => ResponseInterceptor.servidorDisponible() });
    }
    LogicaSesion.sesionInterrumpida(false);
    this.alReanudarSesion();
    return true;
  }

  /** One attempt: true restored, false refused, nothing when the server could not be reached. */
  private async intentarRestaurar(): Promise<boolean | undefined> {
    const aviso = setTimeout(
      () => enlacesSesion.mostrarEspera(translate('RESTAURANDO_SESION')),
      LogicaSesion.MS_AVISO_RESTAURANDO,
    );
    try {
      return await LogicaSesion.enExclusiva(CERROJO_RESTAURAR_SESION, () =>
        this.restaurarConTokenRecordado(),
      );
    } catch {
      return (await ResponseInterceptor.servidorDisponible()) ? false : undefined;
    } finally {
      clearTimeout(aviso);
      enlacesSesion.mostrarEspera();
    }
  }

  /** The restore itself; answers whether the server's session user is the one this page loaded. */
  async restaurarConTokenRecordado(): Promise<boolean> {
    if (!(await this.sesionActivaEnServidor())) {
      const almacen = getPlatform().rememberMeStore;
      const datos = await almacen.getRMData();
      if (!datos?.yqid || !datos.rmt) return false;
      try {
        const respuesta = await enlacesSesion.restaurarSesion(
          datos.yqid,
          datos.rmt,
          LogicaSesion.getLocale(),
        );
        if (respuesta?.rmt) {
          await almacen.saveRMData({ uri: respuesta.uri, yqid: respuesta.yqid, rmt: respuesta.rmt });
          void enlacesSesion.actualizarSalidaCierreSesion().catch(() => undefined);
        }
      } catch {
        // A refused token is told by the activation below; the error itself is not logged, as it comes
        // from a request that carried the token.
      }
    }
    const activacion = await ServicioCore.activarSesion();
    // A gateway's error page is the server not being there, not a refusal: the restore waits for it.
    if (!activacion?.personal && KeloGateway.isGatewayError(activacion?.status)) {
      throw new Error(`El servidor no está disponible (HTTP ${activacion?.status})`);
    }
    const usuario = LogicaSesion.usuarioSesion();
    return !!activacion?.personal && !!usuario && activacion.personal.idPersonal === usuario.idPersonal;
  }

  /** The session is back: the clock-in state is read again and the WebSocket reconnects. */
  private alReanudarSesion(): void {
    // Not awaited: its requests may hit the session error that the handling under way is repairing.
    void enlacesSesion
      .actualizarEstadoFichaje()
      .catch((error) => logger.error('No se pudo actualizar el estado de fichaje:', error));
    enlacesSesion.reanudarWebSocket();
  }

  async gestionarSesionBloqueada(): Promise<boolean> {
    LogicaSesion.sesionInterrumpida(true);
    bloquearEscritorio(true);
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ATENCION'),
      [
        frase('SESION_BLOQUEADA'),
        frase('SE_HA_INICIADO_OTRA_SESION_CON_SU_CUENTA_Y_LA_ACTUAL_SE_HA_BLOQUEADO'),
        translate('_DESEA_RECUPERAR_LA_SESION_'),
      ].join('\n'),
    );
    if (respuesta === KeloMessageResult.YES) {
      const desbloqueada = await ServicioCoreSinGestion.desbloquearSesion(undefined, true).catch(() => false);
      if (desbloqueada === true) {
        LogicaSesion.sesionInterrumpida(false);
        bloquearEscritorio(false);
        this.alReanudarSesion();
        return true;
      }
      await getMessageBox().showWarning(
        translate('ATENCION'),
        [
          frase('SESION_BLOQUEADA'),
          frase('NO_SE_HA_PODIDO_RECUPERAR_LA_SESION'),
          frase('ES_NECESARIO_INICIAR_UNA_NUEVA_SESION'),
        ].join('\n'),
        undefined,
        true,
      );
    }
    await LogicaSesion.olvidarSesionRecordada();
    // The login replaces the shell; a desktop left blocked would stay so if the start finds a session.
    bloquearEscritorio(false);
    LogicaSesion.irAIniciarSesion();
    return false;
  }

  /**
   * The REST layer's hook for a failed call. Only the session codes (202, 212, 213) are the session's
   * business; every other error goes back to the caller, so that an error while the store first loads
   * (no session user yet) cannot send the start sequence round again.
   */
  static async gestionarError(resultado: ResultadoRest): Promise<RespuestaGestionError> {
    const logica = LogicaSesion.get();
    const estado = logica.interpretarEstado(resultado);
    if (estado !== EstadoSesion.CERRADA && estado !== EstadoSesion.BLOQUEADA) return false;
    const usuario = LogicaSesion.usuarioSesion();
    if (!usuario?.email) {
      LogicaSesion.irAIniciarSesion();
      return 'gestionado';
    }
    if (await logica.gestionarEstadoSesion(estado)) return true;
    await LogicaSesion.esperarReanudacionSesion(usuario.idPersonal);
    return 'reintentar';
  }

  /** Server-version check: a version other than the first one seen asks for a reload, once. */
  async comprobarVersion(): Promise<void> {
    let version: string | undefined;
    try {
      version = await ServicioCore.getVersion(undefined, true);
    } catch {
      return;
    }
    if (typeof version !== 'string' || version === '') return;
    if (this.versionServidor === '') {
      this.versionServidor = version;
      return;
    }
    if (version === this.versionServidor) return;
    this.versionServidor = version;
    LogicaSesion.sesionInterrumpida(true);
    await getMessageBox().showWarning(
      translate('SERVIDOR_ACTUALIZADO'),
      [
        frase('SE_HA_ACTUALIZADO_EL_SERVIDOR'),
        frase('ES_NECESARIO_RECARGAR_LA_APLICACION'),
        translate('DISCULPE_LAS_MOLESTIAS'),
      ].join('\n'),
      undefined,
      true,
    );
    enlacesSesion.recargarPagina();
  }

  /** Keeps the remembered login but drops its token, so that the next start asks for the password. */
  static async olvidarSesionRecordada(): Promise<void> {
    try {
      const almacen = getPlatform().rememberMeStore;
      const datos = await almacen.getRMData();
      if (datos?.rmt) await almacen.saveRMData({ uri: datos.uri, yqid: datos.yqid, rmt: '' });
    } catch (error) {
      logger.error('No se pudo descartar el token de «recordarme»:', error);
    }
  }

  /** Asks, logs out on the server and, when it did, forgets everything of the session and reloads. */
  static async cerrarSesion(owner?: KeloWindow): Promise<void> {
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('CERRAR_SESION'),
      `${frase('SE_VA_A_CERRAR_LA_SESION')}\n${translate('_DESEA_CONTINUAR_')}`,
      owner,
    );
    if (respuesta !== KeloMessageResult.YES) return;
    const cerrada = await ServicioCore.cerrarSesion(owner).catch((error: unknown) => {
      logger.error('No se pudo cerrar la sesión:', error);
      return false;
    });
    if (cerrada !== true) return;
    enlacesSesion.removeCache();
    try {
      await getPlatform().rememberMeStore.clearRMData();
    } catch (error) {
      logger.error('No se pudo borrar el inicio de sesión recordado:', error);
    }
    LogicaSesion.sesionInterrumpida(true);
    try {
      await enlacesSesion.cerrarVentanasPanel();
    } catch (error) {
      logger.error('No se pudieron cerrar las ventanas de panel:', error);
    }
    enlacesSesion.recargarPagina();
  }

  /** The start sequence again, which shows the login when there is no session. */
  static irAIniciarSesion(): void {
    void Promise.resolve()
      .then(() => enlacesSesion.inicializarAplicacion())
      .catch((error) => logger.error('Error volviendo al inicio de sesión:', error));
  }

  /** Closes every window of the current desktop. */
  static cerrarVentanas(): Promise<void> {
    return KeloCurrentDesktop.current?.closeWindows() ?? Promise.resolve();
  }

  static getLocale(state?: EstadoSesionStore): string {
    return this.estado(state)?.sesion?.locale ?? 'es';
  }

  /** The session locale as [language, country], "es" and "ES" where a part is missing. */
  static getFullLocale(state?: EstadoSesionStore): [string, string] {
    const [idioma, pais] = this.getLocale(state).split(/[-_]/);
    return [idioma || 'es', pais || 'ES'];
  }

  static getMiUsuario(state?: EstadoSesionStore): Persona | undefined {
    const usuario = this.usuarioSesion(state);
    return usuario ? new AbsLogicaCore.clasePersonal().update(usuario) : undefined;
  }

  /** Whether the session user is in charge of a department or supervises somebody. */
  static esSupervisorResponable(state?: EstadoSesionStore): boolean {
    const estado = this.estado(state);
    const usuario = estado?.sesion?.usuario;
    if (!usuario) return false;
    const id = usuario.idPersonal;
    return (
      (estado.organizacion?.departamentos ?? []).some((departamento) => departamento.responsable === id) ||
      (estado.core?.personal ?? []).some((persona) => persona.supervisor === id)
    );
  }
}
