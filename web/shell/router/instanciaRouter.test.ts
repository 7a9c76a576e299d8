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

test('before the router is built, and after destroyRouterDesktop, getRouterDesktop throws', async () => {
  const mensaje = 'RouterDesktop no inicializado. Llama primero a cargarRouter()';
  expect(() => instancia.getRouterDesktop()).toThrow(mensaje);
  guardar({ entorno: 'DESARROLLO', urlBase: 'http://localhost:8020', debug: true });
  instancia.initRouterDesktop();
  expect(() => instancia.getRouterDesktop()).toThrow(mensaje);
  const router = await instancia.cargarRouter();
  expect([
    await instancia.cargarRouter(),
    await instancia.actualizarRouter(),
    instancia.getRouterDesktop(),
  ]).toEqual([router, router, router]);
  instancia.destroyRouterDesktop();
  expect(() => instancia.getRouterDesktop()).toThrow(mensaje);
});

test.each([
  [{ entorno: 'DESARROLLO', urlBase: 'http://localhost:8020', debug: false }, '/qvkelo-dev'],
  [{ entorno: 'PRODUCCION', urlBase: 'https://app.quorvia.example', debug: true }, '/qvkelo-dev'],
  [{ entorno: 'PRODUCCION', urlBase: 'https://app.quorvia.example', debug: false }, '/qvkelo'],
])('the router works under the base path of the server information %j', async (info, base) => {
  guardar(info);
  instancia.initRouterDesktop();
  expect((await instancia.cargarRouter()).base).toBe(base);
});

test('a path given before the router exists is only written into the URL, keeping the query', async () => {
  guardar({ entorno: 'DESARROLLO', urlBase: 'http://localhost:8020', debug: true });
  history.replaceState(null, '', '/qvkelo-dev?ventana=panel');
  instancia.initRouterDesktop();
  instancia.abrirCamino('/pts_cc/12/');
  expect(location.pathname + location.search).toBe('/qvkelo-dev/pts_cc/12?ventana=panel');
  const router = await instancia.cargarRouter();
  expect(router.ultimoCamino).toBe('');
});

test('the reset to the base path waits for the start to fix it: before that it changes nothing', async () => {
  history.replaceState(null, '', '/qvkelo-dev/pts_cc/12');
  instancia.reiniciarRutaRouter();
  expect(location.pathname).toBe('/qvkelo-dev/pts_cc/12');
  guardar({ entorno: 'DESARROLLO', urlBase: 'http://localhost:8020', debug: true });
  instancia.initRouterDesktop();
  instancia.reiniciarRutaRouter();
  expect(location.pathname).toBe('/qvkelo-dev/');
  history.replaceState(null, '', '/qvkelo-dev/pts_cc/12');
  await instancia.cargarRouter();
  instancia.reiniciarRutaRouter();
  expect(location.pathname).toBe('/qvkelo-dev/');
});
