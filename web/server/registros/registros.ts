import type { AbsServicioCore } from '../core/AbsServicioCore';
import type { RespuestaGestionError } from '../rest/AbsResponseInterceptor';
import type { ResultadoRest } from '../rest/ResultadoRest';
import type { AccionStore, StoreCompartido } from './StoreCompartido';
import type { AbsServicioOrganizacion } from './AbsServicioOrganizacion';

/**
 * The shared layer cannot import the application; the application fills these registries while its
 * modules load, and the shared layer reads them when it runs.
 */
export interface Registro<T, R = T> {
  register(valor: T): void;
  get(): R;
}

function registroOpcional<T>(): Registro<T, T | undefined> {
  let valor: T | undefined;
  return {
    register: (nuevo) => {
      valor = nuevo;
    },
    get: () => valor,
  };
}

function registroObligatorio<T>(sinRegistro: string): Registro<T> {
  let valor: T | undefined;
  return {
    register: (nuevo) => {
      valor = nuevo;
    },
    get: () => {
      if (valor === undefined) throw new Error(sinRegistro);
      return valor;
    },
  };
}

/** The clients and groups of the `tiempos` slice, as the shared editors reach them. */
export interface AdaptadorClientes {
  selectClientes(estado: unknown): readonly unknown[];
  selectClientesVisibles(estado: unknown): readonly number[];
  selectGrupos(estado: unknown): readonly unknown[];
  addCliente(cliente: unknown): AccionStore;
  addClienteVisible(idCliente: number): AccionStore;
  updateCliente(cliente: unknown): AccionStore;
  removeCliente(idCliente: number): AccionStore;
  addGrupo(grupo: unknown): AccionStore;
  updateGrupo(grupo: unknown): AccionStore;
  removeGrupo(idGrupo: number): AccionStore;
}

export const storeRegistry = registroOpcional<StoreCompartido>();

export const servicioCoreRegistry = registroObligatorio<typeof AbsServicioCore>(
  'ServicioCore no registrado. Llama a servicioCoreRegistry.register() al arrancar la app.',
);

export const servicioOrganizacionRegistry = registroObligatorio<typeof AbsServicioOrganizacion>(
  'ServicioOrganizacion no registrado. Llama a servicioOrganizacionRegistry.register() al arrancar la app.',
);

export const adaptadorClientesRegistry = registroObligatorio<AdaptadorClientes>(
  'Adaptador de clientes y grupos no registrado.',
);

/** The session logic's repair of the session errors of REST calls. */
export interface GestorErroresSesion {
  gestionarError(resultado: ResultadoRest): Promise<RespuestaGestionError>;
}

/** Filled by the session logic when its module loads; until then errors are shown or thrown as they are. */
export const gestorErroresSesionRegistry = registroOpcional<GestorErroresSesion>();
