import { InfoServidorApp } from '../../boot/InfoServidor';
import type { OAuthCallback } from '../../boot/Platform';
import { KeloClock } from '../../kelo/util/KeloClock';
import type { RespuestaLogin } from './AbsServicioAuth';
import { guardarRecordarme } from './recordarme';
import { servidorPermitido } from './servidorPermitido';
import { ServicioAuth } from './ServicioAuth';

const PREFIJO = '[oauth]';

/** A callback that can sign the user in: the server, the user and a one-time token. */
export type CallbackCompleto = OAuthCallback & Required<Pick<OAuthCallback, 'uri' | 'yqid' | 'rmt'>>;

/** Where a callback came from, for a log line: its server's origin, never its query (it holds the token). */
function origenDe(uri: string | undefined): string {
  try {
    return new URL(uri ?? '').origin;
  } catch {
    return '(sin servidor válido)';
  }
}

/**
 * The single sign-on under way. A callback link can reach the program from any page or program on the
 * machine, so one is taken only while a sign-on that this program started is pending, for at most
 * `MS_PLAZO`, and only for a server the program may talk to; it ends the pending sign-on. Any other is
 * logged without its parameters and ignored.
 */
export class InicioSSO {
  static readonly MS_PLAZO = 10 * 60_000;

  private static desde: number | undefined;

  /** Called just before the provider's page is opened. */
  static iniciar(): void {
    InicioSSO.desde = KeloClock.millis();
  }

  static cancelar(): void {
    InicioSSO.desde = undefined;
  }

  static pendiente(): boolean {
    const desde = InicioSSO.desde;
    if (desde === undefined) return false;
    const transcurrido = KeloClock.millis() - desde;
    if (transcurrido >= 0 && transcurrido <= InicioSSO.MS_PLAZO) return true;
    InicioSSO.desde = undefined;
    return false;
  }

  /**
   * Whether the callback may be processed. An error callback (the user cancelled at the provider) ends
   * the sign-on too; a callback for a server outside the permitted ones leaves the sign-on pending, so
   * that a forged link cannot cancel the real one.
   */
  static aceptar(callback: OAuthCallback): boolean {
    if (!InicioSSO.pendiente()) {
      console.warn(`${PREFIJO} Callback ignorado: no hay ningún inicio de sesión externo en curso.`);
      return false;
    }
    if (!callback.error && callback.uri !== undefined && !servidorPermitido(callback.uri)) {
      console.warn(`${PREFIJO} Callback ignorado: servidor no permitido`, origenDe(callback.uri));
      return false;
    }
    InicioSSO.cancelar();
    return true;
  }

  static completo(callback: OAuthCallback): callback is CallbackCompleto {
    return !!callback.uri && !!callback.yqid && !!callback.rmt;
  }

  /**
   * The login service's half of an accepted callback: its server becomes the program's, the one-time
   * token opens the session, and the answer is remembered when it brings a remember-me token. Failures
   * are thrown as the service's `ResultadoRest`.
   */
  static async completar(callback: CallbackCompleto, locale: string): Promise<RespuestaLogin | undefined> {
    InfoServidorApp.setUrlBase(callback.uri);
    const respuesta = await ServicioAuth.restaurarSesion(callback.yqid, callback.rmt, locale);
    if (respuesta?.rmt) await guardarRecordarme(respuesta);
    return respuesta;
  }
}
