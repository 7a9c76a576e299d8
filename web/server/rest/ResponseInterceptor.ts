import { InfoServidorApp } from '../../boot/InfoServidor';
import { gestorErroresSesionRegistry } from '../registros/registros';
import { AbsResponseInterceptor, type RespuestaGestionError } from './AbsResponseInterceptor';
import type { ResultadoRest } from './ResultadoRest';

/** The application's REST layer: the probe reads the server version, session errors go to the session logic. */
export class ResponseInterceptor extends AbsResponseInterceptor {
  static override urlComprobarConexion(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/restkelo/core/version`;
  }

  static override gestionarError(resultado: ResultadoRest): Promise<RespuestaGestionError> {
    const gestor = gestorErroresSesionRegistry.get();
    return gestor ? gestor.gestionarError(resultado) : super.gestionarError(resultado);
  }
}
