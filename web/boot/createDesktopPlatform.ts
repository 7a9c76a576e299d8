import { AppVersion } from './AppVersion';
import { DesktopFileDownloader } from './descargas/DesktopFileDownloader';
import { DesktopNotifications } from './DesktopNotifications';
import { DesktopOAuthCallbackListener } from './DesktopOAuthCallbackListener';
import { DesktopUrlOpener } from './DesktopUrlOpener';
import { DesktopHttp } from './http/DesktopHttp';
import { ServicioFetch } from './http/ServicioFetch';
import { TransportePuente } from './http/TransportePuente';
import { LocalStorageStore } from './LocalStorageStore';
import type { Platform, PlatformOptions } from './Platform';
import { InfoServidorApp } from './InfoServidor';
import { crearPlatformInfo } from './PlatformInfo';
import { puenteAnfitrion, type PuenteAnfitrion } from './puente';
import { ServicioDeepLinks } from './ServicioDeepLinks';
import { VaultRememberMeStore } from './VaultRememberMeStore';

/** The platform object of the desktop program, over the host's bridge. */
export function createDesktopPlatform(
  options: PlatformOptions,
  puente: PuenteAnfitrion = puenteAnfitrion(),
): Platform {
  const servicioFetch = new ServicioFetch(new TransportePuente(puente));
  const http = new DesktopHttp(servicioFetch);
  const fileDownloader = new DesktopFileDownloader(options.appId, {
    puente,
    fetchServidor: (url, init) => http.fetch(url, init),
    fetchDirecto: (url, init) => servicioFetch.fetch(url, init),
    urlBase: () => InfoServidorApp.getUrlBase(),
  });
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
    appVersion: new AppVersion(puente),
  };
  // Leftovers of earlier runs go in the background; nothing waits for them.
  const avisar = () => console.warn('No se pudieron limpiar los temporales de descarga.');
  try {
    fileDownloader.cleanupTempDownloads().catch(avisar);
  } catch {
    avisar();
  }
  return plataforma;
}
