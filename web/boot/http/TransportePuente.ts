import { invocar, type PuenteAnfitrion } from '../puente';
import { base64ABytes, bytesABase64 } from './base64';
import type { CabeceraNativa, PeticionNativa, TransporteHttp, TrozoCuerpo } from './TransporteHttp';

const esPares = (valor: unknown): valor is [string, string][] =>
  Array.isArray(valor) &&
  valor.every((par) => Array.isArray(par) && par.length === 2 && par.every((t) => typeof t === 'string'));

function malformada(comando: string): Error {
  return new Error(`The host answered ${comando} in an unexpected form.`);
}

/** Where the host streams a body to this page: its own origin, below the bodies' reserved path. */
const esDireccionCuerpo = (valor: unknown): valor is string =>
  typeof valor === 'string' && valor.startsWith(`${location.origin}/__cuerpos/`);

interface Registrada {
  /** What the send hands to the host, which registers and sends it in one call. */
  peticion?: PeticionNativa;
  /** Where the host streams the body; it is opened at the first read, so an unread body stays held. */
  direccion?: string;
  lector?: ReadableStreamDefaultReader<Uint8Array>;
  abortar?: AbortController;
}

/**
 * The fetch service's steps over the host's commands "http|fetch" (register and send),
 * "http|fetch_read_body", "http|fetch_cancel" and "http|fetch_cancel_body". The page names its
 * requests, so a request is registered and sent by one call when it is sent, one round trip; a small
 * body comes with the head, and a larger one streams in bytes from a single-use address of the page's
 * own origin.
 */
export class TransportePuente implements TransporteHttp {
  private ultimo = 0;
  private readonly registradas = new Map<number, Registrada>();

  constructor(private readonly puente: PuenteAnfitrion) {}

  async registrar(peticion: PeticionNativa): Promise<number> {
    const rid = ++this.ultimo;
    this.registradas.set(rid, { peticion });
    return rid;
  }

  async enviar(rid: number): Promise<CabeceraNativa> {
    const registrada = this.registradas.get(rid);
    if (!registrada?.peticion) throw new Error(`unknown fetch request: ${rid}`);
    const peticion = registrada.peticion;
    registrada.peticion = undefined;
    try {
      const respuesta = (await invocar(this.puente, 'http|fetch', {
        rid,
        url: peticion.url,
        method: peticion.method,
        headers: peticion.headers,
        body: peticion.body ? bytesABase64(peticion.body) : null,
        send: true,
        bodyChannel: true,
      })) as Partial<Record<keyof CabeceraNativa | 'body' | 'bodyUrl', unknown>> | null;
      if (
        !Number.isInteger(respuesta?.status) ||
        typeof respuesta?.statusText !== 'string' ||
        typeof respuesta.url !== 'string' ||
        !esPares(respuesta.headers) ||
        (respuesta.body !== undefined && typeof respuesta.body !== 'string') ||
        (respuesta.bodyUrl !== undefined && !esDireccionCuerpo(respuesta.bodyUrl))
      ) {
        throw malformada('http|fetch');
      }
      const { status, statusText, url, headers, body, bodyUrl } = respuesta as CabeceraNativa & {
        body?: string;
        bodyUrl?: string;
      };
      const cabecera: CabeceraNativa = { status, statusText, url, headers };
      if (body !== undefined) {
        cabecera.cuerpo = base64ABytes(body);
        this.registradas.delete(rid);
      } else {
        registrada.direccion = bodyUrl;
      }
      return cabecera;
    } catch (error) {
      this.registradas.delete(rid);
      throw error;
    }
  }

  async leerCuerpo(rid: number): Promise<TrozoCuerpo> {
    const lector = await this.abrirCuerpo(rid);
    if (lector) {
      const { value, done } = await lector.read();
      if (done) this.registradas.delete(rid);
      return { chunk: value ?? new Uint8Array(0), done };
    }
    const respuesta = (await invocar(this.puente, 'http|fetch_read_body', { rid })) as {
      chunk?: unknown;
      done?: unknown;
    } | null;
    if (typeof respuesta?.chunk !== 'string' || typeof respuesta.done !== 'boolean') {
      throw malformada('http|fetch_read_body');
    }
    return { chunk: base64ABytes(respuesta.chunk), done: respuesta.done };
  }

  async cancelar(rid: number): Promise<void> {
    this.soltar(rid);
    await invocar(this.puente, 'http|fetch_cancel', { rid });
  }

  async cancelarCuerpo(rid: number): Promise<void> {
    this.soltar(rid);
    await invocar(this.puente, 'http|fetch_cancel_body', { rid });
  }

  private async abrirCuerpo(rid: number): Promise<ReadableStreamDefaultReader<Uint8Array> | undefined> {
    const registrada = this.registradas.get(rid);
    if (!registrada?.direccion || registrada.lector) return registrada?.lector;
    const direccion = registrada.direccion;
    registrada.direccion = undefined;
    registrada.abortar = new AbortController();
    const cuerpo = await fetch(direccion, { signal: registrada.abortar.signal, cache: 'no-store' });
    if (!cuerpo.ok || !cuerpo.body) throw new Error('The host did not serve the response body.');
    registrada.lector = cuerpo.body.getReader();
    return registrada.lector;
  }

  /** Dropping the body's stream ends its transfer on the host as well. */
  private soltar(rid: number): void {
    this.registradas.get(rid)?.abortar?.abort();
    this.registradas.delete(rid);
  }
}
