import { ServicioCore } from './core/ServicioCore';
import { ServicioAuth } from './login/ServicioAuth';
import type { ModuloAplicacion } from './modulos/ModuloAplicacion';
import { adaptadorClientesRegistry, gestorErroresSesionRegistry, storeRegistry } from './registros/registros';
import { LogicaSesion } from './sesion/LogicaSesion';
import { adaptadorClientes } from './store/adaptadorClientes';
import { SincronizacionStore } from './store/SincronizacionStore';
import { store } from './store/store';

/** The server layer: the core service, the store, and what the session logic asks of the login and the store. */
export const moduloServidor: ModuloAplicacion = {
  nombre: 'servidor',
  servicios: { core: ServicioCore },
  enlacesSesion: {
    sesionInterrumpida: () => LogicaSesion.SesionInterrumpida,
    restaurarSesion: (yqid, rmt, locale) => ServicioAuth.restaurarSesion(yqid, rmt, locale),
    sincronizarStore: () => SincronizacionStore.sincronizarStore(),
    aplicarAccionSincronizacion: (accion, idAccion) =>
      SincronizacionStore.aplicarAccionSincronizacion(accion, idAccion),
    aplicarAviso: (tipo) => SincronizacionStore.aplicarAviso(tipo),
    aplicarAvisosTrasReconectar: () => SincronizacionStore.aplicarAvisosTrasReconectar(),
    removeCache: () => SincronizacionStore.removeCache(),
  },
  registrar() {
    storeRegistry.register(store);
    adaptadorClientesRegistry.register(adaptadorClientes);
    gestorErroresSesionRegistry.register({
      gestionarError: (resultado) => LogicaSesion.gestionarError(resultado),
    });
  },
};
