import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloGateway } from '../../kelo/gateway/KeloGateway';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { getPlatform } from '../../boot/plataforma';
import { noCacheHeaders } from './CabecerasRest';
import type { PeticionRest, PropietarioRest } from './PeticionRest';
import { RemoteCommons } from './RemoteCommons';
import { ResultadoRest } from './ResultadoRest';
import { TipoRespuestaRest } from './TipoRespuestaRest';

/** What the session hook answers for a failed call. */
export type RespuestaGestionError = boolean | 'reintentar' | 'gestionado' | 'propagar';

/** What the layer does with a server error record once the hook has answered. */
export type AccionError = 'reintentar' | 'gestionado' | 'propagar';

/** The same call again, with the same arguments. */
type Repetir<T> = () => Promise<T | undefined>;

const LONGITUD_MAXIMA_TEXTO_LOGIN = 500;

/** A JSON value of the body that counts as a server error record. */
function leerRegistro(texto: string): unknown {
  if (texto === '') return undefined;
  try {
    return JSON.parse(texto) || undefined;
  } catch {
    return undefined;
  }
}

function textoOperacionFallida(detalle: string): string {
  return `${translate('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION')}.\n${detalle}`;
}

/** The body is not wanted: releasing it lets the host end the request. */
export function descartarCuerpo(respuesta: Response): void {
  respuesta.body?.cancel().catch(() => {});
}

/**
 * The one way REST requests are sent: the answer turned into the value kind asked for, every failure into a
 * `ResultadoRest`, session errors offered to the session logic, and an unreachable server handled with one
 * question shared by every waiting call. Subclasses fill the two hooks; the operations read them through
 * `this`, so they must be called on the subclass.
 */
export class AbsResponseInterceptor {
  static readonly MS_COMPROBAR_CONEXION = 5000;

  /** The open no-connection question, shared by every call that fails while it is open. */
  private static avisoSinConexion: Promise<boolean> | undefined;

  /** The URL that the reachability probe reads; none means no probe. */
  static urlComprobarConexion(): string | undefined {
    return undefined;
  }

  /** The session logic's answer to a server error record. */
  static gestionarError(_resultado: ResultadoRest): Promise<RespuestaGestionError> {
    return Promise.resolve(false);
  }

  static normalizarGestionError(respuesta: unknown): AccionError {
    if (respuesta === true || respuesta === 'reintentar') return 'reintentar';
    if (respuesta === 'gestionado') return 'gestionado';
    return 'propagar';
  }

  /**
   * Sends the request and answers the value of the kind asked for. With `lanzar` failures are thrown;
   * without it they are shown over `owner` (thrown when there is no owner). `propagar` hands server errors
   * to the caller without offering them to the session logic (the login does so).
   */
  static async callRest<T = unknown>(
    url: string,
    init: PeticionRest,
    tipo: TipoRespuestaRest,
    owner?: PropietarioRest,
    lanzar?: boolean,
    propagar = false,
  ): Promise<T | undefined> {
    const repetir: Repetir<T> = () => this.callRest<T>(url, init, tipo, owner, lanzar, propagar);
    let respuesta: Response;
    try {
      respuesta = await getPlatform().http.fetch(url, init);
    } catch (error) {
      if (error instanceof TypeError) return this.handleNetworkError(repetir, owner, lanzar);
      throw error;
    }
    return this.processResponse<T>(respuesta, tipo, repetir, owner, lanzar, propagar);
  }

  /** True when a GET of the URL answers 2xx; any other answer or a failure is false. */
  static async servidorResponde(url: string): Promise<boolean> {
    try {
      const respuesta = await getPlatform().http.fetch(url, {
        method: 'GET',
        headers: { ...noCacheHeaders },
      });
      descartarCuerpo(respuesta);
      return respuesta.ok;
    } catch {
      return false;
    }
  }

  static servidorDisponible(): Promise<boolean> {
    const url = this.urlComprobarConexion();
    return url ? this.servidorResponde(url) : Promise.resolve(true);
  }

  static handleNetworkError<T>(
    repetir: Repetir<T> | undefined,
    owner: PropietarioRest,
    lanzar: boolean | undefined,
  ): Promise<T | undefined> {
    const error = new ResultadoRest().set(200, KeloGateway.diagnose(0), 0);
    return this.gestionarSinConexion(error, 0, repetir, owner, lanzar);
  }

  static async processResponse<T>(
    respuesta: Response,
    tipo: TipoRespuestaRest,
    repetir: Repetir<T>,
    owner: PropietarioRest,
    lanzar: boolean | undefined,
    propagar: boolean,
  ): Promise<T | undefined> {
    if (respuesta.ok) return this.parseOkResponse<T>(respuesta, tipo);
    const status = respuesta.status;
    const texto = (await respuesta.text().catch(() => '')).trim();
    let registro = leerRegistro(texto);
    if (
      registro === undefined &&
      propagar &&
      status >= 400 &&
      status <= 499 &&
      texto !== '' &&
      !texto.startsWith('<') &&
      texto.length <= LONGITUD_MAXIMA_TEXTO_LOGIN
    ) {
      registro = { codigo: 200, mensaje: texto };
    }
    if (registro !== undefined) return this.gestionarRegistro<T>(registro, repetir, owner, lanzar, propagar);
    return this.handleNetworkOrGatewayError<T>(status, repetir, owner, lanzar);
  }

  static async parseOkResponse<T>(respuesta: Response, tipo: TipoRespuestaRest): Promise<T | undefined> {
    if (tipo === TipoRespuestaRest.BOOL_STATUS) {
      descartarCuerpo(respuesta);
      return true as T;
    }
    if (respuesta.status === 204) return undefined;
    const texto = await respuesta.text();
    switch (tipo) {
      case TipoRespuestaRest.JSON:
        return JSON.parse(texto) as T;
      case TipoRespuestaRest.BOOL:
        return (texto.trim().toLowerCase() === 'true') as T;
      case TipoRespuestaRest.INT:
        return Number.parseInt(texto, 10) as T;
      case TipoRespuestaRest.FLOAT:
        return Number.parseFloat(texto) as T;
      default:
        return texto as T;
    }
  }

  /** A status without an error record: the gateway statuses wait for the server, the rest ask to retry. */
  static async handleNetworkOrGatewayError<T>(
    status: number,
    repetir: Repetir<T>,
    owner: PropietarioRest,
    lanzar: boolean | undefined,
  ): Promise<T | undefined> {
    const textoStatus = RemoteCommons.getHttpStatusText(status);
    const error = new ResultadoRest().set(200, textoStatus, status);
    if (KeloGateway.isGatewayError(status))
      return this.gestionarSinConexion(error, status, repetir, owner, lanzar);
    if (lanzar === true) throw error;
    const respuesta = await getMessageBox().showQuestionYesNo(
      translate('ATENCION'),
      `${textoOperacionFallida(textoStatus)}\n${translate('_REINTENTAR_')}`,
      owner,
    );
    if (respuesta === KeloMessageResult.YES) return repetir();
    throw error;
  }

  /**
   * The no-connection path. Without a repeat (downloads) the diagnosis is shown and the error thrown;
   * otherwise the call waits for the shared question and repeats its own request on yes.
   */
  static async gestionarSinConexion<T>(
    error: ResultadoRest,
    status: number,
    repetir: Repetir<T> | undefined,
    owner: PropietarioRest,
    lanzar: boolean | undefined,
  ): Promise<T | undefined> {
    if (lanzar === true) throw error;
    const texto = KeloGateway.diagnose(status);
    if (!repetir) {
      await getMessageBox().showWarning(translate('ATENCION'), texto, owner);
      throw error;
    }
    if (!AbsResponseInterceptor.avisoSinConexion) {
      const aviso = this.mostrarAvisoSinConexion(texto, owner).finally(() => {
        AbsResponseInterceptor.avisoSinConexion = undefined;
      });
      AbsResponseInterceptor.avisoSinConexion = aviso;
    }
    if (await AbsResponseInterceptor.avisoSinConexion) return repetir();
    throw error;
  }

  /**
   * The shared question: yes when the user says yes or when a probe finds the server again. Each probe
   * starts 5 s after the question opened or after the previous probe ended, so probes never overlap.
   */
  static async mostrarAvisoSinConexion(texto: string, owner: PropietarioRest): Promise<boolean> {
    const url = this.urlComprobarConexion();
    const cierre = new AbortController();
    let respondida = false;
    let temporizador: ReturnType<typeof setTimeout> | undefined;
    const sondear = async (sonda: string) => {
      const responde = await this.servidorResponde(sonda);
      if (respondida) return;
      if (responde) cierre.abort(KeloMessageResult.YES);
      else temporizador = setTimeout(() => void sondear(sonda), AbsResponseInterceptor.MS_COMPROBAR_CONEXION);
    };
    const aviso = url ? `${translate('IT_WILL_RETRY_AUTOMATICALLY_WHEN_THE_SERVER_RESPONDS_AGAIN')}\n` : '';
    const pregunta = getMessageBox().showQuestionYesNo(
      translate('ATENCION'),
      `${texto}\n\n${aviso}${translate('_REINTENTAR_')}`,
      owner,
      undefined,
      false,
      cierre.signal,
    );
    if (url) temporizador = setTimeout(() => void sondear(url), AbsResponseInterceptor.MS_COMPROBAR_CONEXION);
    try {
      return (await pregunta) === KeloMessageResult.YES;
    } finally {
      respondida = true;
      clearTimeout(temporizador);
    }
  }

  /** A server error record: repeated, left to the session logic, thrown or shown. */
  private static async gestionarRegistro<T>(
    registro: unknown,
    repetir: Repetir<T>,
    owner: PropietarioRest,
    lanzar: boolean | undefined,
    propagar: boolean,
  ): Promise<T | undefined> {
    const resultado = new ResultadoRest(registro);
    const accion = propagar ? 'propagar' : this.normalizarGestionError(await this.gestionarError(resultado));
    if (accion === 'reintentar') return repetir();
    // The session logic has taken the user elsewhere: the call is abandoned.
    if (accion === 'gestionado') return new Promise<never>(() => {});
    if (lanzar === true || (lanzar === undefined && !owner)) throw resultado;
    await getMessageBox().showWarning(
      translate('ATENCION'),
      textoOperacionFallida(resultado.toString()),
      owner,
    );
    return undefined;
  }
}
