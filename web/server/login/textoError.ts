import { ResultadoRest } from '../rest/ResultadoRest';

/** A failure as the login and its panels show it: the server's message, else the whole error. */
export function textoError(error: unknown): string {
  if (error instanceof ResultadoRest) return error.mensaje || error.toString();
  if (error instanceof Error) return error.message || String(error);
  return String(error);
}
