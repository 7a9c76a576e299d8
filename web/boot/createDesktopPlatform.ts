import { AppVersion } from './AppVersion';
import { DesktopNotifications } from './DesktopNotifications';
import { DesktopOAuthCallbackListener } from './DesktopOAuthCallbackListener';
import { DesktopUrlOpener } from './DesktopUrlOpener';
import { DesktopHttp } from './http/DesktopHttp';
import { ServicioFetch } from './http/ServicioFetch';
import { TransportePuente } from './http/TransportePuente';
import { LocalStorageStore } from './LocalStorageStore';
import type { Platform, PlatformOptions } from './Platform';
import { crearPlatformInfo } from './PlatformInfo';
import { puenteAnfitrion, type PuenteAnfitrion } from './puente';
import { ServicioDeepLinks } from './ServicioDeepLinks';

/** The platform object of the desktop program, over the host's bridge. */
export function createDesktopPlatform(
  options: PlatformOptions,
  puente: PuenteAnfitrion = puenteAnfitrion(),
): Platform {
  return {
    info: crearPlatformInfo(),
    storage: new LocalStorageStore(),
    urlOpener: new DesktopUrlOpener(puente),
    http: new DesktopHttp(new ServicioFetch(new TransportePuente(puente))),
    notifications: new DesktopNotifications(puente),
    oauthCallbackListener: new DesktopOAuthCallbackListener(
      options.deepLinkProtocol,
      new ServicioDeepLinks(puente),
    ),
    appVersion: new AppVersion(puente),
  };
}
