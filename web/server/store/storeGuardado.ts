/** The local-storage key of the saved store. */
export const CLAVE_STORE = 'qv_storage';

/** The saved store is only taken back when it has exactly this version. */
export const VERSION_STORE = '0.0.7';

function almacen(): Storage | undefined {
  try {
    return globalThis.localStorage ?? undefined;
  } catch {
    return undefined;
  }
}

/** The saved state without its version, when it has a `sesion` slice and this version; else nothing. */
export function leerStoreGuardado(): Record<string, unknown> | undefined {
  let guardado: unknown;
  try {
    const texto = almacen()?.getItem(CLAVE_STORE);
    if (!texto) return undefined;
    guardado = JSON.parse(texto);
  } catch {
    return undefined;
  }
  if (!guardado || typeof guardado !== 'object' || Array.isArray(guardado)) return undefined;
  const { version, ...estado } = guardado as Record<string, unknown>;
  if (version !== VERSION_STORE || !estado.sesion || typeof estado.sesion !== 'object') return undefined;
  return estado;
}

export function guardarStore(estado: object): void {
  almacen()?.setItem(CLAVE_STORE, JSON.stringify({ ...estado, version: VERSION_STORE }));
}

export function eliminarStoreGuardado(): void {
  almacen()?.removeItem(CLAVE_STORE);
}
