// @vitest-environment happy-dom
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import type * as Instancia from './instanciaRouter';

let instancia: typeof Instancia;

/** A fresh page: new modules over an empty local storage. */
beforeEach(async () => {
  vi.resetModules();
  localStorage.clear();
  const { initPlatform } = await import('../../boot/plataforma');
  await initPlatform(
    { appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true },
    { invoke: async () => null, listen: () => () => {} },
  );
  instancia = await import('./instanciaRouter');
});

afterEach(() => instancia.destroyRouterDesktop());

const guardar = (info: object) => localStorage.setItem('infoServidor', JSON.stringify(info));

test('before initRouterDesktop, and after destroyRouterDesktop, getRouterDesktop throws', () => {
  const mensaje = 'RouterDesktop no inicializado. Llama primero a initRouterDesktop()';
  expect(() => instancia.getRouterDesktop()).toThrow(mensaje);
  guardar({ entorno: 'DESARROLLO', urlBase: 'http://localhost:8020', debug: true });
  const router = instancia.initRouterDesktop();
  expect([instancia.initRouterDesktop(), instancia.actualizarRouter(), instancia.getRouterDesktop()]).toEqual(
    [router, router, router],
  );
  instancia.destroyRouterDesktop();
  expect(() => instancia.getRouterDesktop()).toThrow(mensaje);
});

test.each([
  [{ entorno: 'DESARROLLO', urlBase: 'http://localhost:8020', debug: false }, '/qvkelo-dev'],
  [{ entorno: 'PRODUCCION', urlBase: 'https://app.quorvia.example', debug: true }, '/qvkelo-dev'],
  [{ entorno: 'PRODUCCION', urlBase: 'https://app.quorvia.example', debug: false }, '/qvkelo'],
])('the router works under the base path of the server information %j', (info, base) => {
  guardar(info);
  expect(instancia.initRouterDesktop().base).toBe(base);
});

test('the reset to the base path waits for a router: before one exists it changes nothing', () => {
  history.replaceState(null, '', '/qvkelo-dev/pts_cc/12');
  instancia.reiniciarRutaRouter();
  expect(location.pathname).toBe('/qvkelo-dev/pts_cc/12');
  guardar({ entorno: 'DESARROLLO', urlBase: 'http://localhost:8020', debug: true });
  instancia.initRouterDesktop();
  instancia.reiniciarRutaRouter();
  expect(location.pathname).toBe('/qvkelo-dev/');
});
