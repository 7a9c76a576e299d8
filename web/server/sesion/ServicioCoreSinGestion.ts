import { ServicioCore } from '../core/ServicioCore';
import type { PeticionRest, PropietarioRest } from '../rest/PeticionRest';
import type { TipoRespuestaRest } from '../rest/TipoRespuestaRest';

/**
 * The core service with its session errors handed to the caller instead of the session logic: the
 * unlock runs inside the very handling that those errors would wait for, and the logout's own session
 * errors are its answer, not a session to restore.
 */
export class ServicioCoreSinGestion extends ServicioCore {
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
