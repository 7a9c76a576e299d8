interface StoreObservable<S> {
  getState(): S;
  subscribe(escucha: () => void): () => void;
}

/**
 * Calls back at once with the selected value and the state, and again after every dispatch that changes the
 * selected value (compared by identity). Answers the unsubscribe function.
 */
export function observarStore<S, V>(
  store: StoreObservable<S>,
  selector: (estado: S) => V,
  callback: (valor: V, estado: S) => void,
  omitirPrimera = false,
): () => void {
  let actual = selector(store.getState());
  const cancelar = store.subscribe(() => {
    const estado = store.getState();
    const valor = selector(estado);
    if (valor === actual) return;
    actual = valor;
    callback(valor, estado);
  });
  if (!omitirPrimera) callback(actual, store.getState());
  return cancelar;
}
