/** The server's data without the fields it sent as null, so that a record keeps its defaults for them. */
export function sinNulos<T extends object>(datos: T): Partial<T> {
  return Object.fromEntries(Object.entries(datos).filter(([, valor]) => valor != null)) as Partial<T>;
}
