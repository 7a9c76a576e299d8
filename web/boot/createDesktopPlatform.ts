import { AppVersion } from './AppVersion';
import { DesktopUrlOpener } from './DesktopUrlOpener';
import { DesktopHttp } from './http/DesktopHttp';
import { ServicioFetch } from './http/ServicioFetch';
import { TransportePuente } from './http/TransportePuente';
import { LocalStorageStore } from './LocalStorageStore';
import type { Platform, PlatformOptions } from './Platform';
import { crearPlatformInfo } from './PlatformInfo';
import { puenteAnfitrion, type PuenteAnfitrion } from './puente';

/** The platform object of the desktop program, over the host's bridge. */
export function createDesktopPlatform(
  _options: PlatformOptions,
  puente: PuenteAnfitrion = puenteAnfitrion(),
): Platform {
  return {
    info: crearPlatformInfo(),
    storage: new LocalStorageStore(),
    urlOpener: new DesktopUrlOpener(puente),
    http: new DesktopHttp(new ServicioFetch(new TransportePuente(puente))),
    appVersion: new AppVersion(puente),
  };
}
