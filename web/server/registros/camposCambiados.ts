import { KeloObject } from '../../kelo/util/KeloObject';

/**
 * A copy of `base` with every field of `nuevo` whose value differs (deep comparison) from the same field
 * of `anterior`: what an editor sends so that only the changes travel.
 */
export function camposCambiados<T extends object>(
  nuevo: T,
  anterior: Partial<T> | null | undefined,
  base: Partial<T> = {},
): Partial<T> {
  const resultado: Partial<T> = { ...base };
  for (const [campo, valor] of Object.entries(nuevo) as [keyof T, T[keyof T]][]) {
    if (!KeloObject.deepEqual(valor, anterior?.[campo])) resultado[campo] = valor;
  }
  return resultado;
}
