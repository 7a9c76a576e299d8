import { KeloGateway } from '../../kelo/gateway/KeloGateway';
import type { RespuestaActivarSesion } from '../../server/core/ServicioCore';
import type { DatosPersona } from '../../server/registros/StoreCompartido';

/**
 * What the start sequence does with the answer of the session activation. A status of 400 or more is
 * warned about first (`statusAviso`), whatever the answer goes on to.
 */
export type DecisionActivacion =
  /** The server is busy or cannot be reached: wait for it (0 for a network failure). */
  | { tipo: 'esperar'; status: number }
  /** No session: the login. */
  | { tipo: 'login'; statusAviso?: number }
  /** The session lives on another server: it becomes the base URL and is activated there. */
  | { tipo: 'redirigir'; url: string; statusAviso?: number }
  | { tipo: 'personal'; personal: DatosPersona; statusAviso?: number };

const ABSOLUTA = /^https?:\/\/[^/]/i;

/**
 * The activation's answer, read. A redirect names another server only when it is an absolute http(s)
 * address: a path, or an address of any other scheme, cannot become the base of every later call, so it
 * shows the login as a redirect to a login page does. A second redirect (`reintento`) shows the login too.
 */
export function decidirActivacion(
  respuesta: RespuestaActivarSesion | undefined,
  reintento: boolean,
): DecisionActivacion {
  const status = respuesta?.status ?? 0;
  if (KeloGateway.isGatewayError(status)) return { tipo: 'esperar', status };
  const aviso = status >= 400 ? { statusAviso: status } : {};
  if (respuesta?.personal) return { tipo: 'personal', personal: respuesta.personal, ...aviso };
  const url = respuesta?.redirect;
  if (url && !reintento && !url.includes('login') && ABSOLUTA.test(url))
    return { tipo: 'redirigir', url, ...aviso };
  return { tipo: 'login', ...aviso };
}

/** A failed activation: a network failure waits for the server, anything else is no answer. */
export function decidirErrorActivacion(error: unknown): DecisionActivacion {
  return error instanceof TypeError ? { tipo: 'esperar', status: 0 } : { tipo: 'login' };
}
