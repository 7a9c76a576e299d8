import type { EntradaModulo } from '../acceso/Modulo';
import type { Permiso } from '../acceso/Permiso';

/** An action of the store: the slice name, "/" and the action name, with its payload. */
export interface AccionStore {
  type: string;
  payload?: unknown;
}

/** What the shared layer reads of a person record. */
export interface DatosPersona {
  idPersonal: number;
  nombre?: string | null;
  apellido1?: string | null;
  apellido2?: string | null;
  email?: string | null;
  rol?: string | null;
  habilitado?: boolean | null;
}

/** The part of the application store's state that the shared layer reads; the slices hold more. */
export interface EstadoCompartido {
  sesion?: { usuario?: DatosPersona | null; locale?: string };
  core?: {
    personal?: readonly DatosPersona[];
    idPersonalAdministrar?: readonly number[];
    permisos?: readonly Permiso[];
    modulos?: readonly EntradaModulo[];
  };
  organizacion?: { departamentos?: readonly unknown[] };
}

/** The application store as the shared layer sees it. */
export interface StoreCompartido {
  getState(): EstadoCompartido;
  dispatch(accion: AccionStore): unknown;
}
