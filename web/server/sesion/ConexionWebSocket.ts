import { InfoServidorApp } from '../../boot/InfoServidor';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { ServicioCore } from '../core/ServicioCore';
import { storeRegistry } from '../registros/registros';
import { CodigoResultado } from '../rest/CodigoResultado';
import { ResultadoRest } from '../rest/ResultadoRest';
import { enlacesSesion, registrarEnlacesSesion } from './EnlacesSesion';
import { EstadoConexion } from './EstadoSesion';
import { AmbitoMensajeWs, type AccionWs, type DatosProgreso, type MensajeWs } from './MensajeWs';

const logger = new KeloLogger('logic.sesion.ConexionWebSocket');

export const RUTA_WS = '/QuorviaWeb/quorviaEndpoint';
const PROGRESO = 'progress';
const CERRADO = 'WebSocket cerrado';

/** A request waiting for its answer (by id), or a subscription to a message type (tracking). */
export interface EsperaWs {
  id: number | string;
  tracking: boolean;
  resolve: (datos: unknown) => void;
  reject: (error: unknown) => void;
}

const frase = (clave: string) => `${translate(clave)}.`;

/** Runs a follow-up of a message; a failure there must not stop the rest of the message's handling. */
function atender(descripcion: string, fn: () => unknown): void {
  try {
    const resultado = fn();
    if (resultado instanceof Promise) resultado.catch((error) => logger.error(descripcion, error));
  } catch (error) {
    logger.error(descripcion, error);
  }
}

/**
 * The one WebSocket of this window to the server while the session is active: store actions and notices
 * pushed by the server, requests answered by `idRespuesta`, a ping every 30 s, and a new attempt with a new
 * one-time ticket 15 s after every loss while the session is not interrupted. The ticket rides in the
 * socket's URL, which is why that URL is never logged whole.
 */
export class ConexionWebSocket {
  static readonly MS_RECONECTAR = 15_000;
  static readonly MS_LATIDO = 30_000;

  private static instancia: ConexionWebSocket | undefined;

  ws: WebSocket | undefined;
  conectado = false;
  conectadoAlgunaVez = false;
  /** A socket is being opened. */
  reconnecting = false;
  contador = 0;
  callbacks: EsperaWs[] = [];
  heartbeatTimer: ReturnType<typeof setInterval> | undefined;
  reconnectTimer: ReturnType<typeof setTimeout> | undefined;
  /** The attempt under way, from the ticket request to the socket's opening. */
  private intento: Promise<unknown> | undefined;
  /** Set by `desconectar`: a socket closed on purpose is not reopened until `iniciar`. */
  private detenida = false;

  private constructor() {
    // The session logic reaches the socket this way: it starts before the socket's code is loaded.
    registrarEnlacesSesion({ reanudarWebSocket: () => this.notifySesionReanudada() });
    globalThis.addEventListener?.('online', () => this.notifySesionReanudada());
    // A debugging aid: closes the socket from the console to watch the reconnection.
    Object.assign(globalThis, { cortarWsQuorvia: () => this.ws?.close() });
  }

  static get(): ConexionWebSocket {
    ConexionWebSocket.instancia ??= new ConexionWebSocket();
    return ConexionWebSocket.instancia;
  }

  /** The socket's address without its ticket. */
  static urlEndpoint(): string {
    const base = new URL(InfoServidorApp.getUrlBase());
    return `${base.protocol === 'https:' ? 'wss:' : 'ws:'}//${base.host}${RUTA_WS}`;
  }

  static buildWsUrl(ticket: string): string {
    return `${ConexionWebSocket.urlEndpoint()}?ticket=${encodeURIComponent(ticket)}`;
  }

  /** Connects as soon as possible (the main element calls it once the session has started). */
  iniciar(): void {
    this.detenida = false;
    this.cancelarReconexion();
    this.programarReconectar(0);
  }

  /** The session is back, or the device online again: when not connected, an attempt at once. */
  notifySesionReanudada(): void {
    if (this.conectado || !this.reconexionPermitida()) return;
    this.cancelarReconexion();
    this.programarReconectar(0);
  }

  getConectado(): boolean {
    return this.conectado;
  }

  /** Stops reconnecting and closes an open socket. */
  desconectar(): void {
    this.detenida = true;
    this.cancelarReconexion();
    this.ws?.close();
  }

  private reconexionPermitida(): boolean {
    return !this.detenida && !enlacesSesion.sesionInterrumpida();
  }

  private cancelarReconexion(): void {
    clearTimeout(this.reconnectTimer);
    this.reconnectTimer = undefined;
  }

  private programarReconectar(ms: number): void {
    if (this.reconnectTimer !== undefined) return;
    this.reconnectTimer = setTimeout(() => {
      this.reconnectTimer = undefined;
      void this.intentarConectar();
    }, ms);
  }

  /** A new ticket and a socket with it; any failure tries again 15 s later, silently. */
  private async intentarConectar(): Promise<void> {
    if (this.intento || this.conectado || !this.reconexionPermitida()) return;
    const intento = (async () => {
      const ticket = await ServicioCore.getWsTicket(undefined, true);
      if (!ticket) throw new Error('El servidor no ha dado un ticket para el WebSocket');
      return this.conectar(ticket);
    })();
    this.intento = intento;
    try {
      await intento;
    } catch {
      // The error may name the socket's address, ticket included: it is not logged.
      if (this.reconexionPermitida()) this.programarReconectar(ConexionWebSocket.MS_RECONECTAR);
    } finally {
      this.intento = undefined;
    }
  }

  /** Opens the socket with a one-time ticket; resolves true once it is open. */
  conectar(ticket: string): Promise<boolean> {
    if (this.conectado) return Promise.resolve(true);
    if (this.reconnecting) return Promise.reject(new Error('Ya conectando'));
    if (typeof WebSocket === 'undefined') {
      this.avisarSinSoporte();
      return Promise.resolve(false);
    }
    this.reconnecting = true;
    this.setEstadoConexion(EstadoConexion.CONECTANDO);
    logger.info(`Conectando WS: ${ConexionWebSocket.urlEndpoint()}`);
    let ws: WebSocket;
    try {
      ws = new WebSocket(ConexionWebSocket.buildWsUrl(ticket));
    } catch {
      this.reconnecting = false;
      this.setEstadoConexion(EstadoConexion.ERROR);
      return Promise.reject(new Error('No se ha podido crear el WebSocket'));
    }
    this.ws = ws;
    return new Promise((resolve, reject) => {
      ws.onopen = () => {
        if (this.ws !== ws) return;
        this.alAbrir();
        resolve(true);
      };
      ws.onerror = () => {
        if (this.ws !== ws) return;
        this.reconnecting = false;
        this.setEstadoConexion(EstadoConexion.ERROR);
      };
      ws.onclose = () => {
        if (this.ws === ws) this.alCerrar();
        reject(new Error(CERRADO));
      };
      ws.onmessage = (evento: MessageEvent) => {
        if (this.ws === ws) this.recibir(String(evento.data));
      };
    });
  }

  private alAbrir(): void {
    this.reconnecting = false;
    this.cancelarReconexion();
    logger.info('WS conectando');
    this.iniciarLatido();
    this.setEstadoConexion(EstadoConexion.CONECTADO);
    this.conectado = true;
    // The first connection follows a full load; a later one may have missed changes.
    if (this.conectadoAlgunaVez) this.resincronizar();
    this.conectadoAlgunaVez = true;
  }

  private resincronizar(): void {
    Promise.resolve()
      .then(() => enlacesSesion.sincronizarStore())
      .then(() => enlacesSesion.aplicarAvisosTrasReconectar())
      .catch((error) =>
        logger.error('No se ha podido sincronizar el store tras reconectar el websocket.', error),
      );
  }

  private alCerrar(): void {
    this.reconnecting = false;
    this.pararLatido();
    this.ws = undefined;
    this.conectado = false;
    this.setEstadoConexion(EstadoConexion.DESCONECTADO);
    if (this.reconexionPermitida()) this.programarReconectar(ConexionWebSocket.MS_RECONECTAR);
    else this.cancelarReconexion();
    const esperas = this.callbacks.filter((espera) => !espera.tracking);
    this.callbacks = this.callbacks.filter((espera) => espera.tracking);
    for (const espera of esperas) espera.reject(new Error(CERRADO));
  }

  private iniciarLatido(): void {
    this.pararLatido();
    this.heartbeatTimer = setInterval(() => {
      if (this.ws?.readyState === WebSocket.OPEN) this.ws.send(JSON.stringify({ accion: '_ping' }));
    }, ConexionWebSocket.MS_LATIDO);
  }

  private pararLatido(): void {
    clearInterval(this.heartbeatTimer);
    this.heartbeatTimer = undefined;
  }

  private setEstadoConexion(estado: EstadoConexion): void {
    storeRegistry.get()?.dispatch({ type: 'sesion/setEstadoConexion', payload: estado });
  }

  private avisarSinSoporte(): void {
    this.reconnecting = false;
    void getMessageBox().showWarning(
      translate('ATENCION'),
      [
        frase('LOS_WEBSOCKET_NO_ESTAN_SOPORTADOS_EN_ESTE_NAVEGADOR'),
        frase('LOS_WEBSOCKET_SON_NECESARIOS_PARA_PODER_USAR_ESTA_APLICACION'),
        translate('DISCULPE_LAS_MOLESTIAS'),
      ].join('\n'),
    );
  }

  /**
   * Sends a message. With `conRespuesta` it settles with the server's answer (its `datos`, or a
   * `ResultadoRest` of an error answer); without, it never settles. Nothing is queued: without an open
   * socket the user is warned and an awaited answer fails at once.
   */
  enviar<T = unknown>(
    accion: string,
    datos: unknown,
    scope: AmbitoMensajeWs,
    conRespuesta = false,
    parametros?: unknown,
  ): Promise<T> {
    const ws = this.ws;
    if (!ws || ws.readyState !== WebSocket.OPEN) {
      void getMessageBox().showWarning(
        translate('ATENCION'),
        `${translate('CANAL_DE_COMUNICACION_CERRADO')}\nAcción: ${accion}`,
      );
      return conRespuesta ? Promise.reject(new Error(CERRADO)) : new Promise<never>(() => {});
    }
    const mensaje: MensajeWs = { accion, datos, scope, parametros };
    if (!conRespuesta) {
      ws.send(JSON.stringify(mensaje));
      return new Promise<never>(() => {});
    }
    const id = ++this.contador;
    mensaje.idRespuesta = id;
    return new Promise<T>((resolve, reject) => {
      this.callbacks.push({ id, tracking: false, resolve: resolve as (datos: unknown) => void, reject });
      ws.send(JSON.stringify(mensaje));
    });
  }

  /** Calls `resolve` with the data of every successful message of that type that is not a store action. */
  subscribe(
    tipo: string,
    resolve: (datos: unknown) => void,
    reject: (error: unknown) => void = () => {},
  ): EsperaWs {
    const suscripcion: EsperaWs = { id: tipo, tracking: true, resolve, reject };
    this.callbacks.push(suscripcion);
    return suscripcion;
  }

  unsubcribe(suscripcion: EsperaWs): void {
    this.callbacks = this.callbacks.filter((espera) => espera !== suscripcion);
  }

  /** Follows the "progress" messages; answers the function that stops following them. */
  observeProgess(
    callback: (message: string | undefined, value: number | undefined, total: number | undefined) => void,
  ): () => void {
    const suscripcion = this.subscribe(PROGRESO, (datos) => {
      const progreso = (datos ?? {}) as DatosProgreso;
      callback(progreso.message, progreso.value, progreso.total);
    });
    return () => this.unsubcribe(suscripcion);
  }

  /** Resolves at the first "progress" message that finishes, with its code and message. */
  waitFinishProgess(): Promise<ResultadoRest> {
    return new Promise((resolve) => {
      const suscripcion = this.subscribe(PROGRESO, (datos) => {
        const progreso = (datos ?? {}) as DatosProgreso;
        if (!progreso.finish) return;
        this.unsubcribe(suscripcion);
        resolve(new ResultadoRest().set(progreso.code, progreso.message));
      });
    });
  }

  /** A message of the server: an answer to a request, a store action to apply, or a notice. */
  recibir(texto: string): void {
    let mensaje: MensajeWs;
    try {
      mensaje = JSON.parse(texto) as MensajeWs;
    } catch {
      logger.error('Mensaje del WebSocket que no es JSON');
      return;
    }
    if (!mensaje || typeof mensaje !== 'object' || typeof mensaje.accion !== 'string') return;
    const accion: AccionWs = {
      type: mensaje.accion,
      payload: mensaje.datos,
      scope: AmbitoMensajeWs.SINCRONIZACION,
    };
    const exito =
      mensaje.codigo === undefined || mensaje.codigo === null || mensaje.codigo === CodigoResultado.OK;
    let espera: EsperaWs | undefined;
    if (mensaje.idRespuesta !== undefined && mensaje.idRespuesta !== null) {
      const indice = this.callbacks.findIndex((c) => !c.tracking && c.id === mensaje.idRespuesta);
      if (indice >= 0) [espera] = this.callbacks.splice(indice, 1);
    }
    if (mensaje.aplicar && exito) {
      atender(`No se ha podido aplicar la acción '${accion.type}'.`, () =>
        enlacesSesion.aplicarAccionSincronizacion(accion, mensaje.idAccion),
      );
    }
    if (espera) {
      if (exito) espera.resolve(mensaje.datos);
      else espera.reject(new ResultadoRest(mensaje));
    }
    if (mensaje.aplicar || !exito) return;
    for (const suscripcion of this.callbacks.filter((c) => c.tracking && c.id === accion.type)) {
      suscripcion.resolve(mensaje.datos);
    }
    if (accion.type !== PROGRESO) {
      atender(`No se ha podido aplicar el aviso '${accion.type}'.`, () =>
        enlacesSesion.aplicarAviso(accion.type),
      );
    }
  }
}
