import type { RegistroTiempos } from '../server/store/slices/tiemposSlice';

const indices = new WeakMap<readonly RegistroTiempos[], Map<unknown, RegistroTiempos>>();

/**
 * A list of the store by the value of its id field. The store replaces a list whenever it changes, so the
 * index of a list is built once and lives as long as that list.
 */
export function porId(lista: readonly RegistroTiempos[], campo: string): Map<unknown, RegistroTiempos> {
  let indice = indices.get(lista);
  if (!indice) {
    indice = new Map(lista.map((registro) => [registro[campo], registro]));
    indices.set(lista, indice);
  }
  return indice;
}
