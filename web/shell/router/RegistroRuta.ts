import type { KeloWindow } from '../../kelo/window/KeloWindow';

/** One route of the router. */
export interface RegistroRuta {
  /** The route code. */
  readonly ruta: string;
  /** The custom-element name of the panel. */
  readonly tipo: string;
  /** Builds the window that holds a new panel. */
  readonly getWindow?: () => KeloWindow;
  /** Builds the window for the record whose id the route state gives. */
  readonly getWindowWithId?: (id: number) => KeloWindow;
  /** The principal panels fill the desktop; they have no window builder here. */
  readonly principal?: boolean;
  /** Fetches the panel's code before its window is built (the first time only). */
  cargar?(): Promise<void>;
}
