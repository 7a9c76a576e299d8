import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { CodigoDeTipo, EntradaRuta, TipoPanelPrincipal, TipoPanelRuta } from './tablaRutas';

/** What the principal-panel switch hands the builder of a principal window. */
export interface OpcionesVentanaPrincipal {
  /** The route state, when the route gave one. */
  estado?: string;
  /** The workday register in validation mode. */
  modoValidacion: boolean;
}

/** A route window for a new panel, or for the record whose id the route state gives. */
type ConstructorVentana =
  | { getWindow(): KeloWindow; getWindowWithId?: never }
  | { getWindowWithId(id: number): KeloWindow; getWindow?: never };

/** A principal window: added to the desktop and made to fill it by the switch. */
interface ConstructorPrincipal {
  getVentanaPrincipal(opciones: OpcionesVentanaPrincipal): KeloWindow;
}

/** The static side of a routable panel class: its route code and how its window is built. */
export type ClasePanelRuta<T extends TipoPanelRuta = TipoPanelRuta> = {
  readonly codigoRuta: CodigoDeTipo<T>;
} & (T extends TipoPanelPrincipal ? ConstructorPrincipal : ConstructorVentana);

const registrados = new Map<string, ClasePanelRuta>();

/**
 * Puts the panel of a route in place of the stand-in that says the screen is not available yet: done
 * with what the route's loader answers, the first time the route opens (tests may register their own).
 */
export function registrarPanelRuta<T extends TipoPanelRuta>(tipo: T, clase: ClasePanelRuta<T>): void {
  registrados.set(tipo, clase as ClasePanelRuta);
}

/** The registered class of a panel element, or nothing while it has none. */
export function panelRutaRegistrado(tipo: string): ClasePanelRuta | undefined {
  return registrados.get(tipo);
}

/**
 * Loads the route's panel the first time it is needed (a failed load rejects, and the next opening tries
 * again); a route without a loader keeps the stand-in.
 */
export async function cargarPanelRuta(entrada: EntradaRuta): Promise<void> {
  if (!entrada.cargar || registrados.has(entrada.tipo)) return;
  registrados.set(entrada.tipo, await entrada.cargar());
}
