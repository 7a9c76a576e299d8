// The pages' HTTP: each request goes to the service simulator through a function the test exposes
// (`__fetchSimulador`, run in Node with a cookie jar, as the host's fetch service does).
import { DesktopHttp, type FetchNativo } from '../../../web/boot/http/DesktopHttp';
import { formularioMultipart } from '../../../web/boot/http/formularioMultipart';
import { DesktopFileDownloader } from '../../../web/boot/descargas/DesktopFileDownloader';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { getPlatform } from '../../../web/boot/plataforma';

interface RespuestaNode {
  status: number;
  cabeceras: [string, string][];
  cuerpo: string;
  /** A body that is not text (an image, a document), in base64. */
  cuerpo64?: string;
  error?: string;
}

const aBase64 = async (blob: Blob) => {
  const bytes = new Uint8Array(await blob.arrayBuffer());
  let binario = '';
  for (let i = 0; i < bytes.length; i += 0x8000)
    binario += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
  return btoa(binario);
};
const deBase64 = (texto: string) => Uint8Array.from(atob(texto), (c) => c.charCodeAt(0));

declare global {
  interface Window {
    __fetchSimulador(peticion: {
      url: string;
      method: string;
      headers: Record<string, string>;
      body?: string;
      body64?: string;
    }): Promise<RespuestaNode>;
  }
}

class FetchPorNode implements FetchNativo {
  async fetch(url: string | URL, init: RequestInit = {}): Promise<Response> {
    const headers = Object.fromEntries(new Headers(init.headers));
    // A form is written as the host's fetch service writes it: its parts in a body of bytes.
    if (init.body instanceof FormData) {
      const { cuerpo, tipo } = await formularioMultipart(init.body);
      init = { ...init, body: cuerpo };
      headers['content-type'] = tipo;
    }
    const r = await window.__fetchSimulador({
      url: String(url),
      method: init.method ?? 'GET',
      headers,
      ...(init.body instanceof Blob
        ? { body64: await aBase64(init.body) }
        : { body: init.body === undefined || init.body === null ? undefined : String(init.body) }),
    });
    if (r.error) throw new TypeError(r.error);
    const sinCuerpo = r.status === 204 || r.status === 304;
    const cuerpo = r.cuerpo64 === undefined ? r.cuerpo : deBase64(r.cuerpo64);
    return new Response(sinCuerpo ? null : cuerpo, { status: r.status, headers: r.cabeceras });
  }
}

/** The platform's HTTP over the simulator. */
export const httpSimulador = () => new DesktopHttp(new FetchPorNode());

/**
 * The platform's HTTP and the program's downloader over the simulator, and the server's address,
 * as a page that downloads files needs them.
 */
export function conectarSimulador(
  puente: ConstructorParameters<typeof DesktopFileDownloader>[1]['puente'],
): void {
  getPlatform().http = httpSimulador();
  getPlatform().fileDownloader = new DesktopFileDownloader('quorvia', {
    puente,
    fetchServidor: (url, init) => getPlatform().http.fetch(url, init),
    fetchDirecto: (url, init) => getPlatform().http.fetch(url, init),
    urlBase: () => InfoServidorApp.getUrlBase(),
  });
  InfoServidorApp.guardarInfoServidor({
    entorno: 'PRODUCCION',
    urlBase: 'http://localhost:8020',
    debug: false,
  });
}
