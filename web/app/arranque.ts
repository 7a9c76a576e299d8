import type { PlatformOptions } from '../boot/Platform';
import { PASOS_ROUTER } from '../shell/router/arranqueRouter';
import { initPlatform } from '../boot/plataforma';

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

/** The step that defines the application's elements; the page already holds the root `quorvia-main`. */
export const PASO_ELEMENTOS = 'elementos';

/**
 * The start of the web application: the platform, the desktop router and the deep-link listener, then
 * the main element, loaded on its own so that the login shows before any screen's code is fetched.
 */
export const PASOS_ARRANQUE: readonly PasoArranque[] = [
  { nombre: 'plataforma', ejecutar: () => initPlatform(OPCIONES_PLATAFORMA) },
  ...PASOS_ROUTER,
  { nombre: PASO_ELEMENTOS, ejecutar: async () => void (await import('../shell/main/QuorviaMain')) },
];

export async function arrancar(pasos: readonly PasoArranque[] = PASOS_ARRANQUE): Promise<void> {
  for (const paso of pasos) await paso.ejecutar();
}
