import type { RegistrosModulo } from './modulos/ModuloAplicacion';
import { SincronizacionStore } from './store/SincronizacionStore';

/** What the session logic and the WebSocket ask of the store's synchronisation, once a session starts. */
export const registrosSesionServidor: RegistrosModulo = {
  enlacesSesion: {
    sincronizarStore: () => SincronizacionStore.sincronizarStore(),
    aplicarAccionSincronizacion: (accion, idAccion) =>
      SincronizacionStore.aplicarAccionSincronizacion(accion, idAccion),
    aplicarAviso: (tipo) => SincronizacionStore.aplicarAviso(tipo),
    aplicarAvisosTrasReconectar: () => SincronizacionStore.aplicarAvisosTrasReconectar(),
  },
};
