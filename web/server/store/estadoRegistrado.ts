import { storeRegistry } from '../registros/registros';
import type { EstadoStore } from './store';

/**
 * The state of the store the registry holds: the application's at run time, a test's own when a test
 * registers one. Screens read it through the selectors (selectores.ts); this is the one place that
 * gives the registry's untyped state the application's type.
 */
export function estadoRegistrado(): EstadoStore | undefined {
  return storeRegistry.get()?.getState() as EstadoStore | undefined;
}
