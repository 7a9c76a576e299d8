import type { Platform } from './Platform';

const NO_INICIADA = 'Platform not initialized. Call initPlatform() first.';

let plataforma: Platform | undefined;

/** The platform built at start. Kept apart from its construction, which needs the modules that read it. */
export function getPlatform(): Platform {
  if (!plataforma) {
    console.error(NO_INICIADA);
    throw new Error(NO_INICIADA);
  }
  return plataforma;
}

export function plataformaIniciada(): boolean {
  return plataforma !== undefined;
}

export function setPlatform(nueva: Platform): void {
  plataforma = nueva;
}
