import { describe, expect, test, vi } from 'vitest';
import { KeloLogger, KeloLogLevel } from '../../kelo/logger/KeloLogger';
import { observarCambiosStore } from './observarCambiosStore';
import { observarStore } from './observarStore';
import { coreSlice } from './slices/coreSlice';
import { sesionSlice } from './slices/sesionSlice';
import { crearStore, store } from './store';

describe('observing the store', () => {
  test('observarStore calls at once, then only when the selected value changes', () => {
    const s = crearStore();
    const llamadas: unknown[] = [];
    const cancelar = observarStore(
      s,
      (e) => e.core.permisos,
      (permisos, estado) => llamadas.push([permisos, estado.core.versionLogo]),
    );
    s.dispatch(coreSlice.actions.refreshLogo());
    s.dispatch(coreSlice.actions.setPermisos(['ORG_PERSONAL']));
    cancelar();
    s.dispatch(coreSlice.actions.setPermisos([]));
    expect(llamadas).toEqual([
      [[], 0],
      [['ORG_PERSONAL'], 1],
    ]);
  });

  test('observarCambiosStore watches the application store and skips the first call', () => {
    const llamadas: unknown[] = [];
    const cancelar = observarCambiosStore(
      (e) => e.sesion.idAccion,
      (id) => llamadas.push(id),
    );
    store.dispatch(sesionSlice.actions.setIdAccion(5));
    store.dispatch(sesionSlice.actions.setIdAccion(5));
    cancelar();
    expect(llamadas).toEqual([5]);
  });
});

describe('middlewares', () => {
  test('a reducer that throws is logged by the crash middleware and reaches the dispatcher', () => {
    const s = crearStore();
    const error = vi.spyOn(KeloLogger.prototype, 'error').mockImplementation(() => {});
    // A set with a payload that is not an object makes the slice's reducer throw.
    expect(() => s.dispatch({ type: 'core/setFiestas', payload: null })).toThrow(TypeError);
    expect(error).toHaveBeenCalledWith('CM> Caught an exception!', expect.any(TypeError));
    error.mockRestore();
  });

  test('the logger middleware traces each action and the next state', () => {
    KeloLogger.setRouteLevel('logic.store.loggerMiddleware', KeloLogLevel.TRACE);
    const traza = vi.spyOn(console, 'log').mockImplementation(() => {});
    const s = crearStore();
    s.dispatch(coreSlice.actions.refreshLogo());
    const mensajes = traza.mock.calls.map((llamada) => [llamada[1], llamada[2]]);
    expect(mensajes).toContainEqual(['LM> Dispatching', 'core/refreshLogo']);
    expect(mensajes).toContainEqual(['LM> Next state', s.getState()]);
    traza.mockRestore();
    KeloLogger.setRouteLevel('logic.store.loggerMiddleware', KeloLogLevel.INFO);
  });
});
