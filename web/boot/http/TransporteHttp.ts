/** A request as the host's fetch service takes it: the body already read into bytes. */
export interface PeticionNativa {
  url: string;
  method: string;
  headers: [string, string][];
  /** Null for a request without a body (an empty body is sent as none). */
  body: Uint8Array | null;
}

/** The head of the final response, after redirects. */
export interface CabeceraNativa {
  status: number;
  statusText: string;
  /** The final URL, after redirects. */
  url: string;
  headers: [string, string][];
  /** The whole body, when it came with the head: the native request is then over. */
  cuerpo?: Uint8Array;
}

export interface TrozoCuerpo {
  chunk: Uint8Array;
  done: boolean;
}

/**
 * The native steps of a fetch: register a request (named by an id that is known at once), send it,
 * read its body piece by piece; cancel the request at any step, or drop a body being read. A body
 * read to its end, or cancelled, releases the native request.
 */
export interface TransporteHttp {
  registrar(peticion: PeticionNativa): Promise<number>;
  enviar(rid: number): Promise<CabeceraNativa>;
  leerCuerpo(rid: number): Promise<TrozoCuerpo>;
  cancelar(rid: number): Promise<void>;
  cancelarCuerpo(rid: number): Promise<void>;
}
