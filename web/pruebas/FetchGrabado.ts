import type { FetchNativo } from '../boot/http/DesktopHttp';
import { DesktopHttp } from '../boot/http/DesktopHttp';
import { getPlatform, initPlatform } from '../boot/plataforma';

/** A request as it reached the platform: headers as the caller spelled them, the body as text. */
export interface PeticionGrabada {
  url: string;
  method: string;
  headers: Record<string, string>;
  body?: string;
}

/** The answer to one request: a response, a failure to throw, or a function of the request. */
export type Respuesta = Response | Error | ((peticion: PeticionGrabada) => Response | Promise<Response>);

/** An answer with a status and a text or JSON body (a 204 has none). */
export function respuesta(
  status: number,
  cuerpo?: unknown,
  cabeceras: Record<string, string> = {},
): Response {
  const texto = cuerpo === undefined ? null : typeof cuerpo === 'string' ? cuerpo : JSON.stringify(cuerpo);
  return new Response(status === 204 ? null : texto, { status, headers: cabeceras });
}

/**
 * The native side of the platform's fetch, recording every request. Answers are taken in order from the
 * queue, then from `porDefecto`; the platform's real `DesktopHttp` sits over it, so a thrown failure
 * reaches the caller as the `TypeError` of a lost connection.
 */
export class FetchGrabado implements FetchNativo {
  readonly peticiones: PeticionGrabada[] = [];
  private readonly cola: Respuesta[] = [];

  constructor(
    public porDefecto: (peticion: PeticionGrabada) => Response | Promise<Response> = () => respuesta(204),
  ) {}

  responder(...respuestas: Respuesta[]): this {
    this.cola.push(...respuestas);
    return this;
  }

  async fetch(url: string | URL, init: RequestInit = {}): Promise<Response> {
    const peticion: PeticionGrabada = {
      url: String(url),
      method: init.method ?? 'GET',
      headers: { ...(init.headers as Record<string, string>) },
    };
    if (init.body !== undefined && init.body !== null) peticion.body = String(init.body);
    this.peticiones.push(peticion);
    const siguiente = this.cola.shift() ?? this.porDefecto;
    if (siguiente instanceof Error) throw siguiente;
    return typeof siguiente === 'function' ? siguiente(peticion) : siguiente;
  }
}

/** Builds the platform once and puts the given native fetch under its `http`. */
export async function instalarFetch<F extends FetchNativo>(fetch: F): Promise<F> {
  await initPlatform(
    { appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: false },
    { invoke: async (cmd: string) => (cmd === 'app|version' ? '1.1.6' : null), listen: () => () => {} },
  );
  getPlatform().http = new DesktopHttp(fetch);
  return fetch;
}
