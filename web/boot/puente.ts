/**
 * The host's command bridge, injected into the program's own pages before any script runs. Only the
 * platform object reaches it; everything else goes through `getPlatform()`.
 */
export interface PuenteAnfitrion {
  /** Resolves with the command's JSON answer; rejects with the host's error text (a string). */
  invoke(cmd: string, args?: object): Promise<unknown>;
  listen(event: string, handler: (payload: unknown) => void): () => void;
}

declare global {
  interface Window {
    __quorvia?: PuenteAnfitrion;
  }
}

/** The bridge of this page; a page the host did not prepare has none, and nothing can work there. */
export function puenteAnfitrion(): PuenteAnfitrion {
  const puente = globalThis.window?.__quorvia;
  if (!puente) throw new Error('The host bridge is not available in this page.');
  return puente;
}

/** Calls a host command; the host's error text becomes an `Error` so callers get a stack and a message. */
export async function invocar(puente: PuenteAnfitrion, comando: string, args?: object): Promise<unknown> {
  try {
    return await puente.invoke(comando, args);
  } catch (error) {
    throw error instanceof Error ? error : new Error(String(error));
  }
}
