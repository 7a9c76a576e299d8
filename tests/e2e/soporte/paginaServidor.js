// The page's server layer, bundled from the sources (as `paginaServidor`) for tests that run it in a
// document of the program's origin: the platform, the core service over the REST layer, and the server
// information.
import { getPlatform, initPlatform } from '../../../web/boot/plataforma';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { programaClienteEscritorio } from '../../../web/server/acceso/ProgramaCliente';
import { ServicioCore } from '../../../web/server/core/ServicioCore';
import { cargarTextosEs } from '../../../web/server/pruebas/textos';
import { storeRegistry } from '../../../web/server/registros/registros';
import { extensionesStore } from '../../../web/server/store/extensionesStore';
import {
  lectorFichaje,
  lectorGastos,
  lectorTiempos,
} from '../../../web/server/store/pruebas/LectoresModulosPrueba';

export { getPlatform, InfoServidorApp, programaClienteEscritorio, ServicioCore };

export async function iniciar({ conStore = false } = {}) {
  cargarTextosEs();
  if (!conStore) storeRegistry.register({ getState: () => ({ sesion: {} }), dispatch: () => undefined });
  await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true });
}

export { store } from '../../../web/server/store/store';
export { SincronizacionStore } from '../../../web/server/store/SincronizacionStore';

// The feature services are not built yet: their reads come from the store's test readers.
export function prepararStore() {
  Object.assign(extensionesStore, {
    aplicarPreferencias: () => undefined,
    servicioTiempos: lectorTiempos,
    servicioFichaje: lectorFichaje,
    servicioGastos: lectorGastos,
  });
}
