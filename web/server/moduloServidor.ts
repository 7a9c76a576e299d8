import { ServicioCore } from './core/ServicioCore';
import { ServicioAuth } from './login/ServicioAuth';
import type { ModuloAplicacion } from './modulos/ModuloAplicacion';
import { adaptadorClientesRegistry, gestorErroresSesionRegistry, storeRegistry } from './registros/registros';
import { LogicaSesion } from './sesion/LogicaSesion';
import { adaptadorClientes } from './store/adaptadorClientes';
import { store } from './store/store';
import { eliminarStoreGuardado } from './store/storeGuardado';

/**
 * The server layer: the core service, the store, and what the session logic asks of the login; the
 * store's synchronisation comes with the session.
 */
export const moduloServidor: ModuloAplicacion = {
  nombre: 'servidor',
  servicios: { core: ServicioCore },
  enlacesSesion: {
    sesionInterrumpida: () => LogicaSesion.SesionInterrumpida,
    restaurarSesion: (yqid, rmt, locale) => ServicioAuth.restaurarSesion(yqid, rmt, locale),
    removeCache: () => eliminarStoreGuardado(),
  },
  registrar() {
    storeRegistry.register(store);
    adaptadorClientesRegistry.register(adaptadorClientes);
    gestorErroresSesionRegistry.register({
      gestionarError: (resultado) => LogicaSesion.gestionarError(resultado),
    });
  },
  deSesion: () => import('./registrosSesionServidor').then((m) => m.registrosSesionServidor),
};
