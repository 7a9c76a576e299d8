// The page's server layer, bundled from the sources (as `paginaServidor`) for tests that run it in a
// document of the program's origin: the platform, the core service over the REST layer, and the server
// information.
import { getPlatform, initPlatform } from '../../../web/boot/plataforma';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { programaClienteEscritorio } from '../../../web/server/acceso/ProgramaCliente';
import { ServicioCore } from '../../../web/server/core/ServicioCore';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { registrosOrganizacion } from '../../../web/organizacion/registrosOrganizacion';
import { registrarModulos } from '../../../web/server/modulos/registrarModulos';
import { servicioCoreRegistry, storeRegistry } from '../../../web/server/registros/registros';
import { store } from '../../../web/server/store/store';
import { extensionesStore } from '../../../web/server/store/extensionesStore';
import { lectorGastos, lectorTiempos, servicioFichaje } from '../../../web/pruebas/LectoresModulosPrueba';

export { getPlatform, InfoServidorApp, programaClienteEscritorio, ServicioCore };

export async function iniciar({ conStore = false } = {}) {
  cargarTextosEs();
  // The core service, the store and the organisation, as the start registers them; no session logic, so
  // a session error reaches the caller as the server sent it.
  registrarModulos([{ nombre: 'organizacion', ...registrosOrganizacion }]);
  servicioCoreRegistry.register(ServicioCore);
  storeRegistry.register(store);
  if (!conStore) storeRegistry.register({ getState: () => ({ sesion: {} }), dispatch: () => undefined });
  await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true });
}

export { store };
export { SincronizacionStore } from '../../../web/server/store/SincronizacionStore';

// The feature services are not built yet: their reads come from the store's test readers.
export function prepararStore() {
  Object.assign(extensionesStore, {
    aplicarPreferencias: () => undefined,
    servicioTiempos: lectorTiempos,
    servicioFichaje,
    servicioGastos: lectorGastos,
  });
}
