import type { PlatformInfo } from './Platform';

/** The operating system from the browser's platform text ("Win32", "MacIntel", "Linux x86_64"). */
export function sistemaOperativo(plataforma: string): PlatformInfo['os'] {
  const texto = plataforma.toLowerCase();
  if (texto.includes('win')) return 'windows';
  if (texto.includes('mac')) return 'macos';
  return 'linux';
}

export function crearPlatformInfo(plataforma: string = globalThis.navigator?.platform ?? ''): PlatformInfo {
  return { type: 'desktop', os: sistemaOperativo(plataforma), isTouch: false, isOfflineCapable: true };
}
