import type { KeloWindow } from '../../kelo/window/KeloWindow';
import type { CodigoDeTipo, TipoPanelPrincipal, TipoPanelRuta } from './tablaRutas';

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
 * Puts the panel of a route in place of the stand-in that says the screen is not available yet. The
 * panel's module calls it when it loads; a route opened afterwards builds the registered panel.
 */
export function registrarPanelRuta<T extends TipoPanelRuta>(tipo: T, clase: ClasePanelRuta<T>): void {
  registrados.set(tipo, clase as ClasePanelRuta);
}

/** The registered class of a panel element, or nothing while it has none. */
export function panelRutaRegistrado(tipo: string): ClasePanelRuta | undefined {
  return registrados.get(tipo);
}
