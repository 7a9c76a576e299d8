import { InfoServidorApp } from '../../boot/InfoServidor';
import { RouterDesktop } from './RouterDesktop';

let router: RouterDesktop | undefined;

/** Creates the single desktop router over the base path of the server information; later calls keep it. */
export function initRouterDesktop(): RouterDesktop {
  router ??= new RouterDesktop(InfoServidorApp.getUrlBaseRouter());
  return router;
}

export function getRouterDesktop(): RouterDesktop {
  if (!router) throw new Error('RouterDesktop no inicializado. Llama primero a initRouterDesktop()');
  return router;
}

export function destroyRouterDesktop(): void {
  router?.destruir();
  router = undefined;
}

/** The router of the current app mode, which this edition fixes to the desktop. */
export function actualizarRouter(): RouterDesktop {
  return initRouterDesktop();
}

/**
 * Puts the URL back on the bare base path without opening anything. Logout and the login screen call it,
 * so that the next user's session does not start on the screens of the previous one.
 */
export function reiniciarRutaRouter(): void {
  router?.volverABase();
}
