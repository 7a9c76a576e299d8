// The pages' HTTP: each request goes to the service simulator through a function the test exposes
// (`__fetchSimulador`, run in Node with a cookie jar, as the host's fetch service does).
import { DesktopHttp, type FetchNativo } from '../../../web/boot/http/DesktopHttp';

interface RespuestaNode {
  status: number;
  cabeceras: [string, string][];
  cuerpo: string;
  error?: string;
}

declare global {
  interface Window {
    __fetchSimulador(peticion: {
      url: string;
      method: string;
      headers: Record<string, string>;
      body?: string;
    }): Promise<RespuestaNode>;
  }
}

class FetchPorNode implements FetchNativo {
  async fetch(url: string | URL, init: RequestInit = {}): Promise<Response> {
    const r = await window.__fetchSimulador({
      url: String(url),
      method: init.method ?? 'GET',
      headers: Object.fromEntries(new Headers(init.headers)),
      body: init.body === undefined || init.body === null ? undefined : String(init.body),
    });
    if (r.error) throw new TypeError(r.error);
    const sinCuerpo = r.status === 204 || r.status === 304;
    return new Response(sinCuerpo ? null : r.cuerpo, { status: r.status, headers: r.cabeceras });
  }
}

/** The platform's HTTP over the simulator. */
export const httpSimulador = () => new DesktopHttp(new FetchPorNode());
