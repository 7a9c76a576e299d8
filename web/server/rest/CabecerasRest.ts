/** A request's header map, as the services build it. */
export type Cabeceras = Readonly<Record<string, string>>;

export const noCacheHeaders: Cabeceras = Object.freeze({ pragma: 'no-cache', 'cache-control': 'no-cache' });

export const jsonHeaders: Cabeceras = Object.freeze({
  Accept: 'application/json',
  'Content-type': 'application/json; charset=UTF-8',
});

export const textHeaders: Cabeceras = Object.freeze({
  Accept: 'text/plain',
  'Content-type': 'text/plain; charset=UTF-8',
});

export const formHeaders: Cabeceras = Object.freeze({
  'Content-Type': 'application/x-www-form-urlencoded; charset=UTF-8',
});

/**
 * The maps merged in order, a later header replacing an earlier one of the same name whatever its case.
 * A plain spread would keep "Content-type" and "Content-Type" side by side, and the request would go out
 * with both types joined into one unusable header.
 */
export function combinarCabeceras(...mapas: Cabeceras[]): Record<string, string> {
  const resultado: Record<string, string> = {};
  const nombres = new Map<string, string>();
  for (const mapa of mapas) {
    for (const [nombre, valor] of Object.entries(mapa)) {
      const clave = nombre.toLowerCase();
      const anterior = nombres.get(clave);
      if (anterior !== undefined) delete resultado[anterior];
      nombres.set(clave, nombre);
      resultado[nombre] = valor;
    }
  }
  return resultado;
}

/**
 * The headers of a REST request: `noCacheHeaders`, then at most one of the other sets (one parameter, so
 * two content types can never meet), then the request's own headers.
 */
export function cabecerasRest(conjunto?: Cabeceras, propias: Cabeceras = {}): Record<string, string> {
  return combinarCabeceras(noCacheHeaders, conjunto ?? {}, propias);
}
