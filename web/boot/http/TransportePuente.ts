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
 * The fetch service's steps over the host's commands "http|fetch" (register), "http|send",
 * "http|read_body", "http|cancel" and "http|cancel_body".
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
    const respuesta = (await invocar(this.puente, 'http|send', { rid })) as Partial<
      Record<keyof CabeceraNativa, unknown>
    > | null;
    if (
      !Number.isInteger(respuesta?.status) ||
      typeof respuesta?.statusText !== 'string' ||
      typeof respuesta.url !== 'string' ||
      !esPares(respuesta.headers)
    ) {
      throw malformada('http|send');
    }
    return respuesta as CabeceraNativa;
  }

  async leerCuerpo(rid: number): Promise<TrozoCuerpo> {
    const respuesta = (await invocar(this.puente, 'http|read_body', { rid })) as {
      chunk?: unknown;
      done?: unknown;
    } | null;
    if (typeof respuesta?.chunk !== 'string' || typeof respuesta.done !== 'boolean') {
      throw malformada('http|read_body');
    }
    return { chunk: base64ABytes(respuesta.chunk), done: respuesta.done };
  }

  async cancelar(rid: number): Promise<void> {
    await invocar(this.puente, 'http|cancel', { rid });
  }

  async cancelarCuerpo(rid: number): Promise<void> {
    await invocar(this.puente, 'http|cancel_body', { rid });
  }
}
