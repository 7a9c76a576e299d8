/**
 * The named methods of an object that is loaded on first use: each call waits for the loader (a dynamic
 * import, fetched once) and forwards its arguments, so that a module description can offer a part's
 * operations without putting its code on the start path.
 */
export function metodosDiferidos<T extends object, K extends keyof T>(
  cargar: () => Promise<T>,
  nombres: readonly K[],
): Pick<T, K> {
  return Object.fromEntries(
    nombres.map((nombre) => [
      nombre,
      async (...argumentos: unknown[]) => {
        const objeto = await cargar();
        return (objeto[nombre] as (...a: unknown[]) => unknown).apply(objeto, argumentos);
      },
    ]),
  ) as Pick<T, K>;
}
