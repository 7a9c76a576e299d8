import { observarStore } from './observarStore';
import { store, type EstadoStore } from './store';

/** Calls back after every dispatch that changes the selected value of the application store; not at once. */
export function observarCambiosStore<V>(
  selector: (estado: EstadoStore) => V,
  callback: (valor: V, estado: EstadoStore) => void,
): () => void {
  return observarStore(store, selector, callback, true);
}
