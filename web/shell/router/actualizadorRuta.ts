type ActualizarRuta = (tipo: string, estado?: string) => void;

let actualizar: ActualizarRuta | undefined;

/**
 * The hook through which a panel has the URL rewritten after a change of its own state, without
 * importing the router (the router puts its `setRutaDePanel` here when it is created).
 */
export const actualizadorRuta = {
  setActualizarRuta(fn: ActualizarRuta | undefined): void {
    actualizar = fn;
  },
  actualizarRuta(tipo: string, estado?: string): void {
    actualizar?.(tipo, estado);
  },
  /** Whether `fn` is the hook in place. */
  esActual(fn: ActualizarRuta): boolean {
    return actualizar === fn;
  },
};
