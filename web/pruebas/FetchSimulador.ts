import type { FetchNativo } from '../boot/http/DesktopHttp';

/**
 * The host's fetch service as the page sees it, over Node's fetch with a cookie jar: `destino` takes the
 * program's server address to the simulator's. `antesDe` runs before a request leaves, with its URL, so
 * a test can change the server's data between two of the client's reads.
 */
export class FetchSimulador implements FetchNativo {
  readonly cookies = new Map<string, string>();
  antesDe?: (url: string) => Promise<void> | void;

  constructor(private readonly destino: (url: string) => string) {}

  async fetch(url: string | URL, init: RequestInit = {}): Promise<Response> {
    const destino = this.destino(String(url));
    await this.antesDe?.(destino);
    const headers = new Headers(init.headers);
    if (this.cookies.size) headers.set('cookie', [...this.cookies].map(([k, v]) => `${k}=${v}`).join('; '));
    const respuesta = await globalThis.fetch(destino, { ...init, headers, redirect: 'manual' });
    for (const cookie of respuesta.headers.getSetCookie()) {
      const [par, ...atributos] = cookie.split(';');
      const [nombre, ...valor] = par.split('=');
      if (atributos.some((a) => /^\s*max-age=0\s*$/i.test(a))) this.cookies.delete(nombre.trim());
      else this.cookies.set(nombre.trim(), valor.join('='));
    }
    return respuesta;
  }
}
