import { KeloAppMode, type KeloAppModeType } from '../kelo/device/KeloAppMode';
import { KeloFile } from '../kelo/file/KeloFile';
import { KeloLogger, KeloLogLevel } from '../kelo/logger/KeloLogger';
import { createDesktopPlatform } from './createDesktopPlatform';
import type { PlatformInfo, PlatformOptions } from './Platform';
import { plataformaIniciada, setPlatform } from './plataformaActual';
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
