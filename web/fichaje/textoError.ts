/** A failure's text for a message box: the server's message of a rest failure, else the error's own. */
export function textoError(error: unknown): string {
  if (error && typeof error === 'object' && 'mensaje' in error) return String(error.mensaje);
  return error instanceof Error ? error.message : String(error);
}
