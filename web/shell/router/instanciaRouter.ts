import { InfoServidorApp } from '../../boot/InfoServidor';
import type { RouterDesktop } from './RouterDesktop';

let base: string | undefined;
let router: RouterDesktop | undefined;
let carga: Promise<RouterDesktop> | undefined;

const BARRAS_EXTREMOS = /^\/+|\/+$/g;

/**
 * Fixes the single desktop router's base path over the server information. The router itself (its
 * engine and the route table) is only needed once a session shows the desktop: `cargarRouter` builds it.
 */
export function initRouterDesktop(): void {
  base ??= InfoServidorApp.getUrlBaseRouter();
}

/** The desktop router, built the first time; later calls answer the same one. */
export function cargarRouter(): Promise<RouterDesktop> {
  carga ??= import('./RouterDesktop').then(({ RouterDesktop }) => {
    router = new RouterDesktop(base ?? InfoServidorApp.getUrlBaseRouter());
    return router;
  });
  return carga;
}

export function getRouterDesktop(): RouterDesktop {
  if (!router) throw new Error('RouterDesktop no inicializado. Llama primero a cargarRouter()');
  return router;
}

export function destroyRouterDesktop(): void {
  router?.destruir();
  router = undefined;
  carga = undefined;
}

/** The router of the current app mode, which this edition fixes to the desktop. */
export function actualizarRouter(): Promise<RouterDesktop> {
  return cargarRouter();
}

/** Writes a path into the URL, keeping the page's query, without opening anything, as the router does before it listens. */
function escribirCamino(camino: string): void {
  const limpio = camino.replace(BARRAS_EXTREMOS, '');
  const raiz = (base ?? InfoServidorApp.getUrlBaseRouter()).replace(/\/+$/, '');
  globalThis.history?.replaceState(
    globalThis.history.state,
    '',
    `${raiz}/${limpio}${globalThis.location?.search ?? ''}`,
  );
}

/**
 * A path given by a deep link: the router opens it, or, before the router exists, it is only written into
 * the URL, which the router resolves once the routes are listened to.
 */
export function abrirCamino(camino: string): void {
  if (router) router.abrirCamino(camino);
  else escribirCamino(camino);
}

/**
 * Puts the URL back on the bare base path without opening anything (nothing before the start has fixed
 * the base path). Logout and the login screen call it, so that the next user's session does not start
 * on the screens of the previous one.
 */
export function reiniciarRutaRouter(): void {
  if (router) router.volverABase();
  else if (base !== undefined) escribirCamino('');
}
