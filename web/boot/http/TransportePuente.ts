import { invocar, type PuenteAnfitrion } from '../puente';
import { base64ABytes, bytesABase64 } from './base64';
import type { CabeceraNativa, PeticionNativa, TransporteHttp, TrozoCuerpo } from './TransporteHttp';

const esPares = (valor: unknown): valor is [string, string][] =>
  Array.isArray(valor) &&
  valor.every((par) => Array.isArray(par) && par.length === 2 && par.every((t) => typeof t === 'string'));

function malformada(comando: string): Error {
  return new Error(`The host answered ${comando} in an unexpected form.`);
}

/**
 * What the host's web process gives this page's top frame to receive bodies: `abrir` asks for the body
 * of a name and hands each piece to `entregar` (a buffer, or null at a bare end), which answers whether
 * the page wants more now; otherwise the host waits for `seguir`. A failure ends it with its text.
 */
export interface CanalCuerpos {
  abrir(
    nombre: string,
    entregar: (trozo: ArrayBuffer | null, fin: boolean, fallo: string | null) => boolean,
  ): number;
  seguir(id: number): void;
  cancelar(id: number): void;
}

declare global {
  var __quorviaCuerpos: CanalCuerpos | undefined;
}

/** Pieces the page's stream holds before it stops asking: one being read while the next waits. */
const PIEZAS_RETENIDAS = 2;

/** The body of `nombre` as a stream; dropping the stream ends its transfer on the host. */
function flujoCuerpo(canal: CanalCuerpos, nombre: string): ReadableStream<Uint8Array> {
  let id = 0;
  return new ReadableStream<Uint8Array>(
    {
      start(control) {
        id = canal.abrir(nombre, (trozo, fin, fallo) => {
          if (fallo !== null) {
            control.error(new Error(`The host did not serve the response body: ${fallo}.`));
            return false;
          }
          if (trozo) control.enqueue(new Uint8Array(trozo));
          if (fin) control.close();
          return (control.desiredSize ?? 0) > 0;
        });
      },
      pull: () => canal.seguir(id),
      cancel: () => canal.cancelar(id),
    },
    { highWaterMark: PIEZAS_RETENIDAS },
  );
}

interface Registrada {
  /** What the send hands to the host, which registers and sends it in one call. */
  peticion?: PeticionNativa;
  /** The body's name on the host; it is opened at the first read, so an unread body stays held. */
  nombreCuerpo?: string;
  lector?: ReadableStreamDefaultReader<Uint8Array>;
}

/**
 * The fetch service's steps over the host's commands "http|fetch" (register and send),
 * "http|fetch_read_body", "http|fetch_cancel" and "http|fetch_cancel_body". The page names its
 * requests, so a request is registered and sent by one call when it is sent, one round trip; a small
 * body comes with the head, and a larger one streams in bytes, by a single-use name, through the
 * host's body channel.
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
      })) as Partial<Record<keyof CabeceraNativa | 'body' | 'bodyName', unknown>> | null;
      if (
        !Number.isInteger(respuesta?.status) ||
        typeof respuesta?.statusText !== 'string' ||
        typeof respuesta.url !== 'string' ||
        !esPares(respuesta.headers) ||
        (respuesta.body !== undefined && typeof respuesta.body !== 'string') ||
        (respuesta.bodyName !== undefined && typeof respuesta.bodyName !== 'string')
      ) {
        throw malformada('http|fetch');
      }
      const { status, statusText, url, headers, body, bodyName } = respuesta as CabeceraNativa & {
        body?: string;
        bodyName?: string;
      };
      const cabecera: CabeceraNativa = { status, statusText, url, headers };
      if (body !== undefined) {
        cabecera.cuerpo = base64ABytes(body);
        this.registradas.delete(rid);
      } else {
        registrada.nombreCuerpo = bodyName;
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
    if (!registrada?.nombreCuerpo || registrada.lector) return registrada?.lector;
    const nombre = registrada.nombreCuerpo;
    registrada.nombreCuerpo = undefined;
    const canal = globalThis.__quorviaCuerpos;
    if (!canal) throw new Error('The host did not serve the response body.');
    registrada.lector = flujoCuerpo(canal, nombre).getReader();
    return registrada.lector;
  }

  /** Dropping the body's stream ends its transfer on the host as well. */
  private soltar(rid: number): void {
    this.registradas
      .get(rid)
      ?.lector?.cancel()
      .catch(() => {});
    this.registradas.delete(rid);
  }
}
