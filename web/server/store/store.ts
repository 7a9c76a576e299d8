import { combineReducers, configureStore, Tuple, type UnknownAction } from '@reduxjs/toolkit';
import { reducirLote, TIPO_LOTE } from './aplicarLote';
import { extensionesStore } from './extensionesStore';
import { crashMiddleware, loggerMiddleware } from './middlewares';
import { observarStore } from './observarStore';
import { coreSlice } from './slices/coreSlice';
import { crearEstadoFichajeSlice } from './slices/estadoFichajeSlice';
import { fichajeSlice } from './slices/fichajeSlice';
import { gastosSlice } from './slices/gastosSlice';
import { organizacionSlice } from './slices/organizacionSlice';
import { preferenciasSlice } from './slices/preferenciasSlice';
import { sesionSlice } from './slices/sesionSlice';
import { tiemposSlice } from './slices/tiemposSlice';
import { leerStoreGuardado } from './storeGuardado';

export const estadoFichajeSlice = crearEstadoFichajeSlice();

const reductor = combineReducers({
  sesion: sesionSlice.reducer,
  core: coreSlice.reducer,
  organizacion: organizacionSlice.reducer,
  tiempos: tiemposSlice.reducer,
  fichaje: fichajeSlice.reducer,
  estadoFichaje: estadoFichajeSlice.reducer,
  preferencias: preferenciasSlice.reducer,
  gastos: gastosSlice.reducer,
});

export type EstadoStore = ReturnType<typeof reductor>;

/** The slices' reducer, and a batch of actions applied in one state change. */
function reductorRaiz(estado: EstadoStore | undefined, accion: UnknownAction): EstadoStore {
  if (accion.type !== TIPO_LOTE) return reductor(estado, accion);
  return reducirLote(estado ?? reductor(undefined, accion), accion.payload as UnknownAction[], reductor);
}

/**
 * A store with the application's slices, preloaded from a saved state when one is given. Only the crash and
 * logger middlewares run: the toolkit's development checks walk the whole state on every dispatch, which a
 * company of thousands of records cannot afford.
 */
export function crearStore(precargado?: Partial<EstadoStore>) {
  return configureStore({
    reducer: reductorRaiz,
    preloadedState: precargado as EstadoStore | undefined,
    middleware: () => new Tuple(crashMiddleware, loggerMiddleware),
    devTools: false,
  });
}

export type StoreApp = ReturnType<typeof crearStore>;

/**
 * A visible or assigned cost centre that is not cached asks the time-sheet logic to reload them all.
 * Observed after the dispatch, since a reducer must not act.
 */
function pedirCentrosCosteQueFalten(store: StoreApp): void {
  const comprobar = (ids: readonly number[], estado: EstadoStore) => {
    if (!ids.length) return;
    const cacheados = new Set(estado.tiempos.centrosCoste.map((c) => c.idCentroCoste));
    if (ids.some((id) => !cacheados.has(id)))
      extensionesStore.logicaTiempos?.update('update/tiempos/loadCentrosCoste');
  };
  observarStore(store, (e) => e.tiempos.centrosCosteVisibles, comprobar, true);
  observarStore(store, (e) => e.tiempos.centrosCosteAsignados, comprobar, true);
}

/** The application store (the server layer's module registers it for the shared layer). */
export const store = crearStore(leerStoreGuardado() as Partial<EstadoStore> | undefined);
pedirCentrosCosteQueFalten(store);
