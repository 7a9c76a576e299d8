import { InfoServidorApp } from '../../boot/InfoServidor';
import type { RememberMeData } from '../../boot/Platform';
import { getPlatform } from '../../boot/plataforma';
import { KeloGateway } from '../../kelo/gateway/KeloGateway';
import { ResultadoRest } from '../rest/ResultadoRest';
import { CERROJO_RESTAURAR_SESION, LogicaSesion } from '../sesion/LogicaSesion';
import { guardarRecordarme, olvidarToken } from './recordarme';
import { ServicioAuth } from './ServicioAuth';

/** The server could not be reached: the token was not spent and stays. */
function sinRespuestaDelServidor(error: unknown): boolean {
  const status = error instanceof ResultadoRest ? error.status : undefined;
  return status === 0 || KeloGateway.isGatewayError(status);
}

async function restaurar(datos: RememberMeData, locale: string): Promise<boolean> {
  InfoServidorApp.setUrlBase(datos.uri);
  try {
    const respuesta = await ServicioAuth.restaurarSesion(datos.yqid, datos.rmt, locale);
    if (respuesta?.rmt) {
      await guardarRecordarme(respuesta);
      return true;
    }
  } catch (error) {
    if (sinRespuestaDelServidor(error)) return false;
  }
  // Refused, or answered without a new token: the old one is spent either way.
  await olvidarToken(datos);
  return false;
}

/**
 * The remembered session of the login page's start. Tried once per page: a login shown again later (a
 * failed activation, a closed session) never spends the next token on its own.
 */
export class RestauracionAlIniciar {
  private intentada = false;

  /** True when the session was restored and the start sequence may go on. */
  async intentar(locale: string): Promise<boolean> {
    if (this.intentada) return false;
    this.intentada = true;
    // Under the lock of the session logic's restore: no two windows spend the token at once.
    return LogicaSesion.enExclusiva(CERROJO_RESTAURAR_SESION, async () => {
      let datos: RememberMeData | null;
      try {
        datos = await getPlatform().rememberMeStore.getRMData();
      } catch (error) {
        console.error('No se pudo leer el inicio de sesión recordado:', error);
        return false;
      }
      return datos?.yqid && datos.rmt ? restaurar(datos, locale) : false;
    });
  }
}

/** The page's one restore at the start. */
export const restauracionAlIniciar = new RestauracionAlIniciar();
