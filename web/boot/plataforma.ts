import { KeloAppMode, type KeloAppModeType } from '../kelo/device/KeloAppMode';
import { KeloFile } from '../kelo/file/KeloFile';
import { KeloLogger, KeloLogLevel } from '../kelo/logger/KeloLogger';
import { createDesktopPlatform } from './createDesktopPlatform';
import type { PlatformInfo, PlatformOptions } from './Platform';
import { getPlatform, plataformaIniciada, setPlatform } from './plataformaActual';
import type { PuenteAnfitrion } from './puente';

export { getPlatform } from './plataformaActual';

const MODOS: Partial<Record<PlatformInfo['type'], KeloAppModeType>> = {
  desktop: 'desktop',
  mobile: 'mobile',
};

/** Builds the platform once; later calls keep the first object. */
export async function initPlatform(options: PlatformOptions, puente?: PuenteAnfitrion): Promise<void> {
  if (plataformaIniciada()) return;
  KeloLogger.init(KeloLogLevel.INFO);
  const creada = createDesktopPlatform(options, puente);
  setPlatform(creada);
  KeloFile.setFetch((url, init) => creada.http.fetch(url, init));
  KeloAppMode.init({ appId: options.appId, fixed: MODOS[creada.info.type] });
}

/** Temporary files of earlier runs are a day old before they go, so their cleanup need not hurry. */
const RETRASO_LIMPIEZA_MS = 30000;

/** Leftover downloads of earlier runs go in the background once the start is over; nothing waits for them. */
export function programarLimpiezaDescargas(): void {
  setTimeout(() => {
    getPlatform()
      .fileDownloader.cleanupTempDownloads()
      .catch(() => console.warn('No se pudieron limpiar los temporales de descarga.'));
  }, RETRASO_LIMPIEZA_MS);
}
