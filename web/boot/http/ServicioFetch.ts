import { comoTypeError, errorCancelada } from './errores';
import { formularioMultipart } from './formularioMultipart';
import type { CabeceraNativa, PeticionNativa, TransporteHttp } from './TransporteHttp';

const SIN_CUERPO = new Set([101, 103, 204, 205, 304]);

async function leerPeticion(url: string | URL, init: RequestInit): Promise<PeticionNativa> {
  const cabeceras = new Headers(init.headers);
  if (init.body instanceof FormData) {
    const { cuerpo, tipo } = await formularioMultipart(init.body);
    if (!cabeceras.has('content-type')) cabeceras.set('content-type', tipo);
    init = { ...init, body: cuerpo };
  }
  // The standard request reads any kind of body into bytes; the signal is watched here instead.
  const peticion = new Request(url, { ...init, signal: null });
  const cuerpo = new Uint8Array(await peticion.arrayBuffer());
  // What the standard request adds by itself (a text body's type, a form's boundary) goes out as well,
  // unless the caller set it. The caller's own headers are taken as given: the request object would
  // drop the ones a browser keeps for itself.
  peticion.headers.forEach((valor, nombre) => {
    if (!cabeceras.has(nombre)) cabeceras.set(nombre, valor);
  });
  return {
    url: peticion.url,
    method: peticion.method,
    headers: [...cabeceras],
    body: cuerpo.length ? cuerpo : null,
  };
}

/** Settles with `promesa`, or rejects with the cancel error as soon as the signal aborts, after `alAbortar`. */
function hastaAbortar<T>(
  promesa: Promise<T>,
  signal: AbortSignal | undefined,
  alAbortar: () => void,
): Promise<T> {
  if (!signal) return promesa;
  return new Promise<T>((resolver, rechazar) => {
    const abortar = () => {
      alAbortar();
      rechazar(errorCancelada());
    };
    signal.addEventListener('abort', abortar, { once: true });
    promesa.then(resolver, rechazar).finally(() => signal.removeEventListener('abort', abortar));
  });
}

function crearRespuesta(
  { status, statusText, url, headers }: CabeceraNativa,
  cuerpo: ReadableStream<Uint8Array> | null,
): Response {
  // The constructor takes final statuses only (200 to 599); an informational head keeps its own.
  const representable = status >= 200 && status <= 599;
  const respuesta = new Response(cuerpo, { status: representable ? status : 200, statusText, headers });
  Object.defineProperty(respuesta, 'url', { value: url });
  if (!representable) {
    Object.defineProperties(respuesta, { status: { value: status }, ok: { value: false } });
  }
  return respuesta;
}

/** A body that came whole with the head: nothing is left to read from the host. */
function cuerpoEntero(bytes: Uint8Array, status: number): ReadableStream<Uint8Array> | null {
  if (SIN_CUERPO.has(status)) return null;
  return new ReadableStream<Uint8Array>({
    start: (controlador) => {
      if (bytes.length) controlador.enqueue(bytes);
      controlador.close();
    },
  });
}

/** The page side of the host's fetch service: a standard fetch over the native steps of a transport. */
export class ServicioFetch {
  constructor(private readonly transporte: TransporteHttp) {}

  async fetch(url: string | URL, init: RequestInit = {}): Promise<Response> {
    const signal = init.signal ?? undefined;
    if (signal?.aborted) throw errorCancelada();
    const peticion = await leerPeticion(url, init);
    if (signal?.aborted) throw errorCancelada();
    const rid = await this.transporte.registrar(peticion);
    if (signal?.aborted) {
      this.liberar(rid);
      throw errorCancelada();
    }
    // An abort while the head is awaited cancels the native request at once; its send then fails.
    const cabecera = await hastaAbortar(this.transporte.enviar(rid), signal, () => this.liberar(rid));
    if (signal?.aborted) {
      this.liberarCuerpo(rid);
      throw errorCancelada();
    }
    const cuerpo =
      cabecera.cuerpo === undefined
        ? this.cuerpo(rid, cabecera.status, signal)
        : cuerpoEntero(cabecera.cuerpo, cabecera.status);
    return crearRespuesta(cabecera, cuerpo);
  }

  /** The body, read from the host as the page consumes it. */
  private cuerpo(
    rid: number,
    status: number,
    signal: AbortSignal | undefined,
  ): ReadableStream<Uint8Array> | null {
    if (SIN_CUERPO.has(status)) {
      this.liberarCuerpo(rid);
      return null;
    }
    let terminado = false;
    let alAbortar = () => {};
    const terminar = () => {
      terminado = true;
      signal?.removeEventListener('abort', alAbortar);
    };
    return new ReadableStream<Uint8Array>({
      start: (controlador) => {
        alAbortar = () => {
          if (terminado) return;
          terminar();
          controlador.error(errorCancelada());
          this.liberarCuerpo(rid);
        };
        signal?.addEventListener('abort', alAbortar, { once: true });
      },
      pull: async (controlador) => {
        try {
          // An empty piece that is not the last one is read past: a pull that enqueues nothing would
          // not be called again.
          for (;;) {
            const { chunk, done } = await this.transporte.leerCuerpo(rid);
            if (terminado) return;
            if (chunk.length) controlador.enqueue(chunk);
            if (done) {
              terminar();
              controlador.close();
              return;
            }
            if (chunk.length) return;
          }
        } catch (error) {
          if (terminado) return;
          terminar();
          controlador.error(signal?.aborted ? errorCancelada() : comoTypeError(error));
        }
      },
      cancel: () => {
        if (terminado) return;
        terminar();
        this.liberarCuerpo(rid);
      },
    });
  }

  /** Cancelling a request that already ended is harmless, so its failure is of no interest. */
  private liberar(rid: number): void {
    this.transporte.cancelar(rid).catch(() => {});
  }

  private liberarCuerpo(rid: number): void {
    this.transporte.cancelarCuerpo(rid).catch(() => {});
  }
}
