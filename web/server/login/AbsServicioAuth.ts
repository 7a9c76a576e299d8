import { getPlatform } from '../../boot/plataforma';
import { ProgramaCliente } from '../acceso/ProgramaCliente';
import type { ProveedorSSO, TipoSSO } from '../acceso/InicioSesionUnico';
import { cabecerasRest, formHeaders, jsonHeaders, type Cabeceras } from '../rest/CabecerasRest';
import { CodigoResultado } from '../rest/CodigoResultado';
import { ResultadoRest } from '../rest/ResultadoRest';
import { segmento, ServicioRest } from '../rest/ServicioRest';
import type { RespuestaLogin } from '../sesion/EnlacesSesion';
import { TipoRespuestaRest } from '../rest/TipoRespuestaRest';
import { autorizacionBasic } from './credencialesBasic';
import { EmailsRecordados } from './EmailsRecordados';

export type { RespuestaLogin };

const sinBlancos = (texto: string) => texto.replace(/\s+/g, '');

/**
 * Client of the login service. Every call throws its failure to the caller and keeps it from the session
 * logic (`lanzar` and `propagar`): the login page shows it itself. The subclass supplies `ROOT` and the
 * client-program code.
 */
export class AbsServicioAuth extends ServicioRest {
  static readonly CLAVE_ULTIMO_EMAIL = 'ultimoEmailLogin';
  static readonly CLAVE_ULTIMOS_EMAILS = 'ultimosEmailsLogin';
  static readonly MAX_ULTIMOS_EMAILS = 15;

  private static readonly emails = new EmailsRecordados(
    () => getPlatform().storage,
    AbsServicioAuth.CLAVE_ULTIMO_EMAIL,
    AbsServicioAuth.CLAVE_ULTIMOS_EMAILS,
    AbsServicioAuth.MAX_ULTIMOS_EMAILS,
  );

  static getProgramaCliente(): ProgramaCliente {
    return ProgramaCliente.SIN_DEFINIR;
  }

  // Remembered e-mails

  static getUltimoEmail(): string {
    return AbsServicioAuth.emails.getUltimoEmail();
  }

  static setUltimoEmail(email: string): void {
    AbsServicioAuth.emails.setUltimoEmail(email);
  }

  static getUltimosEmails(): string[] {
    return AbsServicioAuth.emails.getUltimosEmails();
  }

  static proponerEmail(tecleado: string, siguiente: boolean): string {
    return AbsServicioAuth.emails.proponerEmail(tecleado, siguiente);
  }

  // Endpoints

  /** The server base URL of the company the e-mail belongs to; empty when the service does not know it. */
  static async getServidorDeUsuario(email: string): Promise<string> {
    const respuesta = await this.enviar<string>('/getMiServidor', TipoRespuestaRest.STRING, formHeaders, {
      Email: email.trim(),
    });
    return respuesta ?? '';
  }

  /**
   * Signs in with e-mail and password and, when the server asks for it, the second-factor code. In
   * support mode the staff member signs in with their own password into the customer's company, and the
   * session is never remembered.
   */
  static async identificarse(
    email: string,
    clave: string,
    locale: string,
    recordar: boolean,
    emailSoporte?: string,
    otp?: string,
  ): Promise<RespuestaLogin | undefined> {
    const cliente = emailSoporte?.trim();
    const usuario = cliente ? `:${email.trim()};${cliente}` : email.trim();
    const cabeceras: Record<string, string> = {
      Authorization: autorizacionBasic(usuario, clave.trim()),
      RM: String(!cliente && recordar),
      Locale: locale,
      programaCliente: this.getProgramaCliente(),
    };
    const codigo = otp === undefined ? '' : sinBlancos(otp);
    if (codigo) cabeceras.OTP = codigo;
    return this.enviar<RespuestaLogin>('/identificarse', TipoRespuestaRest.JSON, jsonHeaders, cabeceras);
  }

  /** Opens a session with a remember-me token; the token is spent, and a new one comes with the answer. */
  static restaurarSesion(yqid: string, rmt: string, locale: string): Promise<RespuestaLogin | undefined> {
    return this.enviar<RespuestaLogin>(
      '/restaurar',
      TipoRespuestaRest.JSON,
      jsonHeaders,
      { Locale: locale, programaCliente: this.getProgramaCliente() },
      JSON.stringify({ yqid, rmt }),
    );
  }

  /** The URL of the provider's sign-in page for a single sign-on. */
  static identificarseSSO(
    tipo: TipoSSO,
    proveedor: ProveedorSSO,
    email: string,
    locale: string,
    recordar: boolean,
  ): Promise<string | undefined> {
    return this.enviar<string>(
      `/identificarseSSO/${segmento(tipo)}/${segmento(proveedor)}`,
      TipoRespuestaRest.STRING,
      jsonHeaders,
      {
        email: email.trim(),
        RM: String(recordar),
        Locale: locale,
        programaCliente: this.getProgramaCliente(),
        alta: 'false',
      },
      JSON.stringify({ search: globalThis.location?.search ?? '' }),
    );
  }

  /** Asks the server to mail a password-reset confirmation; the failure is answered, not thrown. */
  static async reiniciarClave(email: string, locale: string): Promise<ResultadoRest> {
    try {
      const respuesta = await this.enviar<unknown>(
        '/reiniciarClaveGlobal',
        TipoRespuestaRest.JSON,
        formHeaders,
        {
          Accept: 'application/json',
          Email: email.trim(),
          Locale: locale,
          programaCliente: this.getProgramaCliente(),
        },
      );
      return respuesta
        ? new ResultadoRest().set(CodigoResultado.OK)
        : new ResultadoRest().set(CodigoResultado.ERROR, String(respuesta));
    } catch (error) {
      return error instanceof ResultadoRest ? error : new ResultadoRest(error);
    }
  }

  /** A POST to a path of `ROOT` that throws every failure to the caller. */
  private static enviar<T>(
    ruta: string,
    tipo: TipoRespuestaRest,
    conjunto: Cabeceras,
    cabeceras: Cabeceras,
    cuerpo?: string,
  ): Promise<T | undefined> {
    const init = {
      method: 'POST',
      headers: cabecerasRest(conjunto, cabeceras),
      ...(cuerpo ? { body: cuerpo } : {}),
    };
    return this.callRest<T>(this.getUrlEndpoint(ruta), init, tipo, undefined, true, true);
  }
}
