import { AppVersion } from './AppVersion';
import { DesktopAutostart } from './DesktopAutostart';
import { descargadorDiferido } from './descargas/descargadorDiferido';
import { DesktopNotifications } from './DesktopNotifications';
import { DesktopOAuthCallbackListener } from './DesktopOAuthCallbackListener';
import { DesktopUrlOpener } from './DesktopUrlOpener';
import { DesktopWindowManager } from './DesktopWindowManager';
import { DesktopHttp } from './http/DesktopHttp';
import { ServicioFetch } from './http/ServicioFetch';
import { TransportePuente } from './http/TransportePuente';
import { LocalStorageStore } from './LocalStorageStore';
import type { Platform, PlatformOptions } from './Platform';
import { InfoServidorApp } from './InfoServidor';
import { crearPlatformInfo } from './PlatformInfo';
import { invocar, puenteAnfitrion, type PuenteAnfitrion } from './puente';
import { ServicioActualizador } from './ServicioActualizador';
import { ServicioDeepLinks } from './ServicioDeepLinks';
import { VaultRememberMeStore } from './VaultRememberMeStore';

/** The update flow and its boxes load only when the check runs, once per start of the main window. */
async function comprobarActualizaciones(puente: PuenteAnfitrion): Promise<boolean> {
  let flujo: typeof import('./comprobarActualizaciones');
  try {
    flujo = await import('./comprobarActualizaciones');
  } catch (error) {
    console.warn('No se pudo comprobar actualizaciones:', error);
    return false;
  }
  return flujo.comprobarActualizaciones({
    servicio: new ServicioActualizador(puente),
    reiniciar: () => invocar(puente, 'process|restart'),
  });
}

/** The platform object of the desktop program, over the host's bridge. */
export function createDesktopPlatform(
  options: PlatformOptions,
  puente: PuenteAnfitrion = puenteAnfitrion(),
): Platform {
  const servicioFetch = new ServicioFetch(new TransportePuente(puente));
  const http = new DesktopHttp(servicioFetch);
  const fileDownloader = descargadorDiferido(() =>
    import('./descargas/DesktopFileDownloader').then(
      ({ DesktopFileDownloader }) =>
        new DesktopFileDownloader(options.appId, {
          puente,
          fetchServidor: (url, init) => http.fetch(url, init),
          fetchDirecto: (url, init) => servicioFetch.fetch(url, init),
          urlBase: () => InfoServidorApp.getUrlBase(),
        }),
    ),
  );
  const plataforma: Platform = {
    info: crearPlatformInfo(),
    fileDownloader,
    storage: new LocalStorageStore(),
    urlOpener: new DesktopUrlOpener(puente),
    http,
    notifications: new DesktopNotifications(puente),
    rememberMeStore: new VaultRememberMeStore(puente, options.appId),
    oauthCallbackListener: new DesktopOAuthCallbackListener(
      options.deepLinkProtocol,
      new ServicioDeepLinks(puente),
    ),
    checkUpdates: () => comprobarActualizaciones(puente),
    appVersion: new AppVersion(puente),
    windowManager: new DesktopWindowManager(puente),
    ...(options.autostart && { autostart: new DesktopAutostart(puente) }),
  };
  return plataforma;
}
