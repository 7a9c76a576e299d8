import { InfoServidorApp } from '../../boot/InfoServidor';
import type { PropietarioRest } from '../rest/PeticionRest';
import { ResponseInterceptor } from '../rest/ResponseInterceptor';
import { segmento, ServicioRest } from '../rest/ServicioRest';
import { TipoRespuestaRest } from '../rest/TipoRespuestaRest';

/** Client of the audit-link service: the state of the audit engagement linked to a budget. */
export class ServicioPavex2008 extends ServicioRest {
  static override get ROOT(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/restkelo/pavex2008`;
  }

  static override interceptor = ResponseInterceptor;

  static getEstadoAuditoria<T = unknown>(
    idCentroCoste: number,
    idPresupuesto: number,
    owner?: PropietarioRest,
    lanzar?: boolean,
  ) {
    const ruta = `/getEstadoAuditoria/${segmento(idCentroCoste)}/${segmento(idPresupuesto)}`;
    return this.pedir<T>('GET', ruta, TipoRespuestaRest.JSON, owner, lanzar);
  }
}
