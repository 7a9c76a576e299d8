import { FetchGrabado, respuesta, type PeticionGrabada } from './FetchGrabado';

/** The answer of a route: a JSON value, a Response, or a function of the request giving either. */
export type RespuestaRuta = unknown | ((p: PeticionGrabada) => unknown);

/** The REST root the routes are written under. */
export const BASE_REST = 'https://app.quorvia.example/QuorviaWeb/restkelo';

/**
 * A small server on a recording fetch: "METHOD /service/path" to its answer. A path without a route answers
 * the server's data error, so that a request the test did not expect shows.
 */
export class ServidorRutas {
  readonly rutas = new Map<string, RespuestaRuta>();
  readonly fetch = new FetchGrabado((p) => this.responder(p));

  private responder(p: PeticionGrabada): Response {
    const ruta = `${p.method} ${p.url.replace(BASE_REST, '')}`;
    if (!this.rutas.has(ruta)) return respuesta(404, { codigo: 206, mensaje: `Sin ruta ${ruta}` });
    const valor = this.rutas.get(ruta);
    const cuerpo = typeof valor === 'function' ? (valor as (p: PeticionGrabada) => unknown)(p) : valor;
    return cuerpo instanceof Response ? cuerpo : respuesta(200, cuerpo);
  }

  /** The paths asked since the last call, in order. */
  pedidas(): string[] {
    const rutas = this.fetch.peticiones.map((p) => `${p.method} ${p.url.replace(BASE_REST, '')}`);
    this.fetch.peticiones.length = 0;
    return rutas;
  }
}
