import { AbsResponseInterceptor } from './AbsResponseInterceptor';
import { cabecerasRest, jsonHeaders, type Cabeceras } from './CabecerasRest';
import type { PeticionRest, PropietarioRest } from './PeticionRest';
import type { TipoRespuestaRest } from './TipoRespuestaRest';

/** How a request is built beyond its method, path and answer kind. */
export interface OpcionesPeticion {
  /** The header set after `noCacheHeaders`: `jsonHeaders` unless given; null sends `noCacheHeaders` alone. */
  conjunto?: Cabeceras | null;
  /** The request's own headers, last. */
  cabeceras?: Cabeceras;
  cuerpo?: BodyInit;
}

/** A path segment: encoded, so that a value cannot change which resource the request reaches. */
export function segmento(valor: string | number | boolean): string {
  return encodeURIComponent(String(valor));
}

/** A URL-encoded form body. */
export function formulario(campos: Record<string, string | number | boolean>): string {
  return new URLSearchParams(
    Object.entries(campos).map(([campo, valor]) => [campo, String(valor)]),
  ).toString();
}

/**
 * Base of the static clients of the server's REST services: the subclass supplies `ROOT` and, in the
 * application, the application's REST layer as `interceptor`.
 */
export class ServicioRest {
  /** The REST layer the calls go through. */
  static interceptor: typeof AbsResponseInterceptor = AbsResponseInterceptor;

  static get ROOT(): string {
    throw new Error('ROOT no configurado');
  }

  static getUrlEndpoint(ruta: string): string {
    return this.ROOT + ruta;
  }

  static callRest<T = unknown>(
    url: string,
    init: PeticionRest,
    tipo: TipoRespuestaRest,
    owner?: PropietarioRest,
    lanzar?: boolean,
    propagar?: boolean,
  ): Promise<T | undefined> {
    return this.interceptor.callRest<T>(url, init, tipo, owner, lanzar, propagar);
  }

  /** A request to a path of `ROOT`. */
  protected static async pedir<T = unknown>(
    method: string,
    ruta: string,
    tipo: TipoRespuestaRest,
    owner: PropietarioRest,
    lanzar: boolean | undefined,
    { conjunto = jsonHeaders, cabeceras, cuerpo }: OpcionesPeticion = {},
  ): Promise<T | undefined> {
    const init: PeticionRest = { method, headers: cabecerasRest(conjunto ?? undefined, cabeceras) };
    if (cuerpo !== undefined) init.body = cuerpo;
    return this.callRest<T>(this.getUrlEndpoint(ruta), init, tipo, owner, lanzar);
  }
}
