// The keyed-list rule of the store's slices. Each operation answers the same list when nothing changes,
// so that observers comparing by identity see no change.

/** The list with the element appended, unless one with the same key value is already there. */
export function agregarPorClave<T extends object>(lista: readonly T[], elemento: T, clave: keyof T): T[] {
  if (lista.some((actual) => actual[clave] === elemento[clave])) return lista as T[];
  return [...lista, elemento];
}

/**
 * The list with the fields merged into the element of the same key value; when there is none the list
 * stays as it is, or gets the element appended with `agregarSiFalta`.
 */
export function actualizarPorClave<T extends object>(
  lista: readonly T[],
  cambios: Partial<T>,
  clave: keyof T,
  agregarSiFalta = false,
): T[] {
  const indice = lista.findIndex((actual) => actual[clave] === cambios[clave]);
  if (indice < 0) return agregarSiFalta ? [...lista, cambios as T] : (lista as T[]);
  const copia = [...lista];
  copia[indice] = { ...copia[indice], ...cambios };
  return copia;
}

/** The elements whose key differs from the given value. */
export function eliminarPorClave<T extends object>(
  lista: readonly T[],
  valor: T[keyof T],
  clave: keyof T,
): T[] {
  const quedan = lista.filter((actual) => actual[clave] !== valor);
  return quedan.length === lista.length ? (lista as T[]) : quedan;
}
