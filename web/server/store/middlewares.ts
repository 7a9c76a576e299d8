import type { Middleware } from '@reduxjs/toolkit';
import { KeloLogger } from '../../kelo/logger/KeloLogger';

const loggerCrash = new KeloLogger('logic.store.crashMiddleware');
const loggerAcciones = new KeloLogger('logic.store.loggerMiddleware');

/** Logs a reducer's failure before it reaches the one who dispatched. */
export const crashMiddleware: Middleware = () => (next) => (accion) => {
  loggerCrash.trace('CM> CrashMiddleware');
  try {
    return next(accion);
  } catch (error) {
    loggerCrash.error('CM> Caught an exception!', error);
    throw error;
  }
};

/** Traces every action and the state it leads to. */
export const loggerMiddleware: Middleware = (api) => (next) => (accion) => {
  loggerAcciones.trace('LM> Dispatching', (accion as { type?: unknown }).type);
  const resultado = next(accion);
  loggerAcciones.trace('LM> Next state', api.getState());
  return resultado;
};
