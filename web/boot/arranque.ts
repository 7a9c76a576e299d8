import type { PlatformOptions } from './Platform';
import { initPlatform } from './plataforma';

export const OPCIONES_PLATAFORMA: PlatformOptions = {
  appId: 'quorvia',
  deepLinkProtocol: 'quorvia:',
  autostart: true,
};

/** One step of the start; the entry runs them in order and stops at the first that fails. */
export interface PasoArranque {
  readonly nombre: string;
  ejecutar(): Promise<void>;
}

/**
 * The start of the web application. Each later step loads its module on demand and is added here, in
 * this order, when that module exists: the desktop router (`initRouterDesktop`), the deep-link listener
 * (`escucharDeepLinks`, awaited) and the application's element definitions (the page already holds the
 * root element `quorvia-main`).
 */
export const PASOS_ARRANQUE: readonly PasoArranque[] = [
  { nombre: 'plataforma', ejecutar: () => initPlatform(OPCIONES_PLATAFORMA) },
];

export async function arrancar(pasos: readonly PasoArranque[] = PASOS_ARRANQUE): Promise<void> {
  for (const paso of pasos) await paso.ejecutar();
}
