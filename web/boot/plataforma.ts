import { KeloAppMode, type KeloAppModeType } from '../kelo/device/KeloAppMode';
import { KeloFile } from '../kelo/file/KeloFile';
import { KeloLogger, KeloLogLevel } from '../kelo/logger/KeloLogger';
import { createDesktopPlatform } from './createDesktopPlatform';
import type { Platform, PlatformInfo, PlatformOptions } from './Platform';
import type { PuenteAnfitrion } from './puente';

const NO_INICIADA = 'Platform not initialized. Call initPlatform() first.';

let plataforma: Platform | undefined;

const MODOS: Partial<Record<PlatformInfo['type'], KeloAppModeType>> = {
  desktop: 'desktop',
  mobile: 'mobile',
};

/** Builds the platform once; later calls keep the first object. */
export async function initPlatform(options: PlatformOptions, puente?: PuenteAnfitrion): Promise<void> {
  if (plataforma) return;
  KeloLogger.init(KeloLogLevel.INFO);
  const creada = createDesktopPlatform(options, puente);
  plataforma = creada;
  KeloFile.setFetch((url, init) => creada.http.fetch(url, init));
  KeloAppMode.init({ appId: options.appId, fixed: MODOS[creada.info.type] });
}

export function getPlatform(): Platform {
  if (!plataforma) {
    console.error(NO_INICIADA);
    throw new Error(NO_INICIADA);
  }
  return plataforma;
}
