import type { PlatformOptions } from '../boot/Platform';
import { escucharDeepLinks } from '../boot/escucharDeepLinks';
import { initPlatform, programarLimpiezaDescargas } from '../boot/plataforma';
import { registrarModulos } from '../server/modulos/registrarModulos';
import { enlacesRouter } from '../shell/router/EnlacesRouter';
import { abrirCamino, initRouterDesktop } from '../shell/router/instanciaRouter';
import { MODULOS } from './modulos';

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
 * The start of the web application: every part registered, the platform, the desktop router, the
 * listener that turns time-sheet links into routes (a link given at start is only written into the URL,
 * and opens once the routes are listened to), then the main element, loaded on its own so that the
 * login shows before any screen's code is fetched.
 */
export const PASOS_ARRANQUE: readonly PasoArranque[] = [
  { nombre: 'modulos', ejecutar: async () => registrarModulos(MODULOS) },
  {
    nombre: 'plataforma',
    ejecutar: async () => {
      await initPlatform(OPCIONES_PLATAFORMA);
      programarLimpiezaDescargas();
    },
  },
  { nombre: 'router', ejecutar: async () => void initRouterDesktop() },
  {
    nombre: 'enlaces',
    ejecutar: () =>
      escucharDeepLinks({
        enVentanaPanel: enlacesRouter.enVentanaPanel(),
        abrirCamino,
      }),
  },
  { nombre: PASO_ELEMENTOS, ejecutar: async () => void (await import('../shell/main/QuorviaMain')) },
];

export async function arrancar(pasos: readonly PasoArranque[] = PASOS_ARRANQUE): Promise<void> {
  for (const paso of pasos) await paso.ejecutar();
}
