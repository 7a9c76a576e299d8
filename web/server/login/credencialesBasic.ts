/** Raised when a credential holds a character that one byte per character cannot carry. */
export class ErrorCodificacionCredencial extends Error {
  constructor() {
    // The character itself is left out: it is part of a password.
    super('La clave o el usuario tienen caracteres que no se pueden codificar en ISO-8859-1');
    this.name = 'ErrorCodificacionCredencial';
  }
}

/**
 * The value of a Basic "Authorization" header: the user part, ":" and the password, one byte per
 * character (ISO-8859-1, as the server decodes it), in Base64.
 */
export function autorizacionBasic(usuario: string, clave: string): string {
  const texto = `${usuario}:${clave}`;
  for (let i = 0; i < texto.length; i++) {
    if (texto.charCodeAt(i) > 0xff) throw new ErrorCodificacionCredencial();
  }
  return `Basic ${btoa(texto)}`;
}
