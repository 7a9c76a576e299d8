/** A request as the host's fetch service takes it: the body already read into bytes. */
export interface PeticionNativa {
  url: string;
  method: string;
  headers: [string, string][];
  /** Null for a request without a body (an empty body is sent as none). */
  body: Uint8Array | null;
}

/** The head of a response; `rid` names the native request whose body is read or cancelled. */
export interface CabeceraNativa {
  rid: number;
  status: number;
  statusText: string;
  /** The final URL, after redirects. */
  url: string;
  headers: [string, string][];
}

export interface TrozoCuerpo {
  chunk: Uint8Array;
  done: boolean;
}

/** The native steps of a fetch: send a request, read its body piece by piece, cancel it. */
export interface TransporteHttp {
  enviar(peticion: PeticionNativa): Promise<CabeceraNativa>;
  leerCuerpo(rid: number): Promise<TrozoCuerpo>;
  cancelar(rid: number): Promise<void>;
}
