import type { PasoArranque } from '../../app/arranque';
import { escucharDeepLinks } from '../../boot/escucharDeepLinks';
import { enlacesRouter } from './EnlacesRouter';
import { getRouterDesktop, initRouterDesktop } from './instanciaRouter';

/**
 * The entry's steps after the platform: the desktop router, then the listener that turns time-sheet links
 * into routes. A link given at start is only written into the URL, and opens once the routes are listened to.
 */
export const PASOS_ROUTER: readonly PasoArranque[] = [
  { nombre: 'router', ejecutar: async () => void initRouterDesktop() },
  {
    nombre: 'enlaces',
    ejecutar: () =>
      escucharDeepLinks({
        enVentanaPanel: enlacesRouter.enVentanaPanel(),
        abrirCamino: (camino) => getRouterDesktop().abrirCamino(camino),
      }),
  },
];
