import type { RememberMeData } from '../../boot/Platform';
import { getPlatform } from '../../boot/plataforma';
import type { RespuestaLogin } from './AbsServicioAuth';

/**
 * Keeps a login answer as the remember-me record, with or without its token as the server sent it: a
 * record without one still names the server and the user, but is never restored from. A failed save
 * costs only the remembered login, so it is logged and the sign-in goes on.
 */
export async function guardarRecordarme(datos: RespuestaLogin): Promise<void> {
  try {
    await getPlatform().rememberMeStore.saveRMData(datos as RememberMeData);
  } catch (error) {
    console.error('No se pudo guardar el token de «recordarme»:', error);
  }
}

/** The record again without its token: the server refused it or spent it. */
export function olvidarToken({ uri, yqid }: RespuestaLogin): Promise<void> {
  return guardarRecordarme({ uri, yqid });
}
