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
 * The fetch service's steps over the host's commands "http|fetch" (register), "http|fetch_send",
 * "http|fetch_read_body", "http|fetch_cancel" and "http|fetch_cancel_body".
 */
export class TransportePuente implements TransporteHttp {
  constructor(private readonly puente: PuenteAnfitrion) {}

  async registrar({ url, method, headers, body }: PeticionNativa): Promise<number> {
    const rid = await invocar(this.puente, 'http|fetch', {
      url,
      method,
      headers,
      body: body ? bytesABase64(body) : null,
    });
    if (!Number.isSafeInteger(rid)) throw malformada('http|fetch');
    return rid as number;
  }

  async enviar(rid: number): Promise<CabeceraNativa> {
    const respuesta = (await invocar(this.puente, 'http|fetch_send', { rid })) as Partial<
      Record<keyof CabeceraNativa, unknown>
    > | null;
    if (
      !Number.isInteger(respuesta?.status) ||
      typeof respuesta?.statusText !== 'string' ||
      typeof respuesta.url !== 'string' ||
      !esPares(respuesta.headers)
    ) {
      throw malformada('http|fetch_send');
    }
    return respuesta as CabeceraNativa;
  }

  async leerCuerpo(rid: number): Promise<TrozoCuerpo> {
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
    await invocar(this.puente, 'http|fetch_cancel', { rid });
  }

  async cancelarCuerpo(rid: number): Promise<void> {
    await invocar(this.puente, 'http|fetch_cancel_body', { rid });
  }
}
