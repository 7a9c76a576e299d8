// @vitest-environment happy-dom
import { beforeEach, describe, expect, test, vi } from 'vitest';
import type * as ModuloInfo from './InfoServidor';

const PRODUCCION = 'https://app.quorvia.example';
const PRUEBAS = 'https://test.quorvia.example';

let InfoServidorApp: typeof ModuloInfo.InfoServidorApp;
let Entorno: typeof ModuloInfo.Entorno;

/** A fresh start of the page: new modules (an empty cache) over what local storage holds now. */
async function iniciarPagina(): Promise<void> {
  vi.resetModules();
  const { initPlatform } = await import('./plataforma');
  await initPlatform(
    { appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true },
    { invoke: async () => null, listen: () => () => {} },
  );
  ({ InfoServidorApp, Entorno } = await import('./InfoServidor'));
}

const irA = (url: string) =>
  (window as unknown as { happyDOM: { setURL(url: string): void } }).happyDOM.setURL(url);

const almacenado = () => JSON.parse(localStorage.getItem('infoServidor') ?? 'null');

beforeEach(async () => {
  vi.stubEnv('QUORVIA_URL_PRODUCCION', PRODUCCION);
  vi.stubEnv('QUORVIA_URL_PRUEBAS', PRUEBAS);
  irA('http://quorvia.localhost/index.html');
  localStorage.clear();
  await iniciarPagina();
});

describe('InfoServidor', () => {
  test.each([
    ['https://eu1.quorvia.example', 'https://eu1.quorvia.example', 'PRODUCCION', '(EU1)'],
    ['https://quorvia.example', 'https://quorvia.example', 'PRODUCCION', '(EU)'],
    ['http://192.168.1.20:8080', 'http://192.168.1.20:8080', 'PRODUCCION', '(TEST!)'],
    ['http://localhost:8020', 'http://localhost:8020', 'DESARROLLO', '(LOCAL!)'],
    ['https://test.quorvia.example/', 'https://test.quorvia.example', 'PRUEBAS', '(TEST)'],
    ['https://app.quorvia.example///', 'https://app.quorvia.example', 'PRODUCCION', '(APP)'],
    ['http://127.0.0.1:3000/QuorviaWeb/', 'http://localhost:8020', 'DESARROLLO', '(LOCAL!)'],
    ['servidor sin esquema', 'servidor sin esquema', 'PRODUCCION', '<ERR>'],
  ])('setUrlBase(%j) stores %j in %s, described as %s', async (url, urlBase, entorno, descripcion) => {
    InfoServidorApp.setUrlBase(url);
    expect(InfoServidorApp.getUrlBase()).toBe(urlBase);
    expect(InfoServidorApp.getEntorno()).toBe(entorno);
    expect(InfoServidorApp.getDescripcionServidor()).toBe(descripcion);
    expect(almacenado()).toMatchObject({ urlBase, entorno });
    await iniciarPagina();
    expect(InfoServidorApp.getInfoServidor()).toMatchObject({ urlBase, entorno });
  });

  test.each([
    ['DESARROLLO', 'http://localhost:8020'],
    ['PRUEBAS', PRUEBAS],
    ['PRODUCCION', PRODUCCION],
  ] as const)('setEntorno(%s) points at %s and stores it', (entorno, urlBase) => {
    InfoServidorApp.setUrlBase('https://eu2.quorvia.example');
    InfoServidorApp.setEntorno(Entorno[entorno]);
    expect(almacenado()).toEqual({ entorno, urlBase, debug: true });
    expect(InfoServidorApp.getInfoServidor()).toEqual({ entorno, urlBase, debug: true });
  });

  test('without stored information the default is production, and it is neither cached nor stored', () => {
    const primera = InfoServidorApp.getInfoServidor();
    expect(primera).toEqual({ entorno: 'PRODUCCION', urlBase: PRODUCCION, debug: true });
    primera.urlBase = 'https://cambiada.example';
    expect(InfoServidorApp.getUrlBase()).toBe(PRODUCCION);
    expect(localStorage.getItem('infoServidor')).toBeNull();
  });

  test.each([
    ['broken JSON', '{"entorno":"PRUEBAS",'],
    ['a blank base URL', JSON.stringify({ entorno: 'PRUEBAS', urlBase: '  ', debug: false })],
    ['an unknown environment', JSON.stringify({ entorno: 'OTRO', urlBase: PRUEBAS, debug: false })],
    ['a list', '[]'],
  ])('stored information with %s is ignored', async (_caso, texto) => {
    localStorage.setItem('infoServidor', texto);
    await iniciarPagina();
    expect(InfoServidorApp.getInfoServidor()).toEqual({
      entorno: 'PRODUCCION',
      urlBase: PRODUCCION,
      debug: true,
    });
  });

  test.each([
    ['setUrlBase with a blank URL', () => InfoServidorApp.setUrlBase('   ')],
    ['setUrlBase with only slashes', () => InfoServidorApp.setUrlBase('///')],
    [
      'guardarInfoServidor with an unknown environment',
      () => InfoServidorApp.guardarInfoServidor({ entorno: 'X' as never, urlBase: PRUEBAS, debug: false }),
    ],
  ])('%s throws and changes neither the stored nor the current information', (_caso, guardar) => {
    InfoServidorApp.setUrlBase('https://eu1.quorvia.example');
    const antes = { entorno: 'PRODUCCION', urlBase: 'https://eu1.quorvia.example', debug: true };
    expect(guardar).toThrow(new Error('El objeto iInfoServidor no es válido.'));
    expect(almacenado()).toEqual(antes);
    expect(InfoServidorApp.getInfoServidor()).toEqual(antes);
  });

  test.each([
    ['http://quorvia.localhost/index.html', true, '/qvkelo-dev'],
    ['http://127.0.0.1:5173/', true, '/qvkelo-dev'],
    ['https://app.quorvia.example/qvkelo-dev/pts', true, '/qvkelo-dev'],
    ['https://app.quorvia.example/qvkelo/pts', false, '/qvkelo'],
  ])('on %s esDebug is %s and the router base %s', async (pagina, debug, base) => {
    irA(pagina);
    await iniciarPagina();
    expect(InfoServidorApp.esDebug()).toBe(debug);
    expect(InfoServidorApp.getUrlBaseRouter()).toBe(base);
  });

  test('the development environment takes the development folder even without debugging', async () => {
    irA('https://app.quorvia.example/qvkelo/');
    await iniciarPagina();
    InfoServidorApp.setEntorno(Entorno.DESARROLLO);
    expect(InfoServidorApp.getUrlBaseRouter()).toBe('/qvkelo-dev');
  });

  test.each([
    ['http://127.0.0.1:8020', 'DESARROLLO'],
    ['https://srv.localhost', 'DESARROLLO'],
    ['https://pretest.example', 'PRUEBAS'],
    ['https://app.quorvia.example', 'PRODUCCION'],
  ])('getEntornoPorUrl(%j) is %s', (url, entorno) => {
    expect(InfoServidorApp.getEntornoPorUrl(url)).toBe(entorno);
  });
});
