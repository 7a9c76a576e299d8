// @vitest-environment happy-dom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { Entorno, InfoServidor } from '../../boot/InfoServidor';
import { MapasGoogle } from './MapasGoogle';

const PROVEEDOR = 'https://mapas.proveedor.example';
const WEB = 'https://web.proveedor.example';

/** Against a deployed server, the deployment's maps; against the local development service, its stand-in. */
function enEntorno(entorno: Entorno, urlBase = 'https://app.quorvia.example') {
  vi.spyOn(InfoServidor, 'getEntorno').mockReturnValue(entorno);
  vi.spyOn(InfoServidor, 'getUrlBase').mockReturnValue(urlBase);
}

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllEnvs();
  vi.useRealTimers();
  delete (globalThis as { google?: unknown }).google;
});

describe('zoom, route length and web links', () => {
  test.each([
    [0, 20],
    [-3, 20],
    [1, 20],
    [50, 16.29],
    [1_000_000, 6.38],
    [1e15, 1],
  ])('a radius of %s m gives zoom %s', (radio, zoom) => {
    expect(MapasGoogle.getZoom(radio)).toBeCloseTo(zoom, 2);
  });

  test.each([
    ['one leg', { routes: [{ legs: [{ distance: { value: 12_345 } }] }] }, 12.345],
    [
      'legs added',
      { routes: [{ legs: [{ distance: { value: 1000 } }, { distance: { value: 500 } }] }] },
      1.5,
    ],
    [
      'only the first route',
      { routes: [{ legs: [{ distance: { value: 1 } }] }, { legs: [{ distance: { value: 9 } }] }] },
      0.001,
    ],
    ['no route', { routes: [] }, 0],
    ['no answer', null, 0],
  ])('%s', (_caso, resultado, km) => {
    expect(MapasGoogle.getDistanciaKmRuta(resultado as google.maps.DirectionsResult | null)).toBe(km);
  });

  test("the web links go to the deployment's pages, or to the local service in development", () => {
    vi.stubEnv('QUORVIA_URL_WEB_MAPAS', WEB);
    enEntorno(Entorno.PRODUCCION);
    expect(MapasGoogle.generarUrlWebGoogleMaps(40.4237, -3.6751)).toBe(
      `${WEB}/maps/search/?api=1&query=40.42370000,-3.67510000`,
    );
    expect(MapasGoogle.generarUrlWebRuta('Calle Mayor 1, Madrid', 'Plaza 2/B')).toBe(
      `${WEB}/maps/dir/Calle%20Mayor%201%2C%20Madrid/Plaza%202%2FB?force=lite`,
    );
    expect(MapasGoogle.generarUrlWebRuta('Madrid', '')).toBe(`${WEB}/maps/dir/?force=lite`);
    enEntorno(Entorno.DESARROLLO, 'http://localhost:8020');
    expect(MapasGoogle.generarUrlWebGoogleMaps(1, 2)).toMatch(/^http:\/\/localhost:8020\/maps\/search\//);
  });
});

describe('the maps script', () => {
  /** Each script the page would add, held instead of loaded. */
  function scriptsAnadidos(): HTMLScriptElement[] {
    const anadidos: HTMLScriptElement[] = [];
    vi.spyOn(document.head, 'append').mockImplementation((...nodos) => {
      anadidos.push(...(nodos as HTMLScriptElement[]));
    });
    return anadidos;
  }

  test('is asked once, with the key and the marker library, and loads when the maps object appears', async () => {
    vi.useFakeTimers();
    vi.stubEnv('QUORVIA_URL_MAPAS', PROVEEDOR);
    vi.stubEnv('QUORVIA_CLAVE_MAPAS', 'k-1');
    enEntorno(Entorno.PRODUCCION);
    const scripts = scriptsAnadidos();
    const mapas = new MapasGoogle();
    const carga = mapas.cargarLibreria();
    expect(mapas.cargarLibreria()).toBe(carga);
    expect(scripts).toHaveLength(1);
    const url = new URL(scripts[0].src);
    expect([url.origin + url.pathname, ...url.searchParams]).toEqual([
      `${PROVEEDOR}/maps/api/js`,
      ['key', 'k-1'],
      ['loading', 'async'],
      ['libraries', 'marker'],
    ]);
    expect([scripts[0].async, scripts[0].defer]).toEqual([true, true]);
    (globalThis as { google?: unknown }).google = { maps: {} };
    scripts[0].dispatchEvent(new Event('load'));
    await vi.advanceTimersByTimeAsync(200);
    await expect(carga).resolves.toBeUndefined();
    expect(mapas.cargada).toBe(true);
  });

  test.each([
    ['a script that fails to load', 'error', 'Error al cargar el script de Google Maps'],
    ['a script that defines nothing', 'load', 'Google Maps no está disponible tras la carga del script.'],
  ])('%s fails the maps with its message, and the next map tries again', async (_caso, evento, mensaje) => {
    vi.useFakeTimers();
    enEntorno(Entorno.PRODUCCION);
    const scripts = scriptsAnadidos();
    const mapas = new MapasGoogle();
    const carga = mapas.cargarLibreria();
    const fallo = expect(carga).rejects.toThrow(mensaje);
    scripts[0].dispatchEvent(new Event(evento));
    await vi.advanceTimersByTimeAsync(200);
    await fallo;
    expect(mapas.cargada).toBe(false);
    void mapas.cargarLibreria().catch(() => undefined);
    expect(scripts).toHaveLength(2);
  });
});
