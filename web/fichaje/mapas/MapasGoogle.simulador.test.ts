import { afterAll, afterEach, beforeAll, describe, expect, test, vi } from 'vitest';
import { Entorno, InfoServidor } from '../../boot/InfoServidor';
import { iniciarSimulador, type Simulador } from '../../pruebas/simulador';
import { MapasGoogle } from './MapasGoogle';

afterEach(() => {
  vi.restoreAllMocks();
  vi.unstubAllEnvs();
});

function enProduccion() {
  vi.spyOn(InfoServidor, 'getEntorno').mockReturnValue(Entorno.PRODUCCION);
}

describe('geocoding against the maps stand-in', () => {
  let sim: Simulador;
  beforeAll(async () => {
    sim = await iniciarSimulador();
  });
  afterAll(() => sim.close());

  test.each([
    ['a known street', 'Calle de Alcalá, 120, 28009, Madrid, España', { lat: 40.4237, lng: -3.6751 }],
    ['an address it does not know', 'Rue de Rivoli, Paris', undefined],
  ])('%s', async (_caso, direccion, lugar) => {
    vi.stubEnv('QUORVIA_URL_MAPAS', sim.url);
    enProduccion();
    expect(await new MapasGoogle().getLocationDireccion(direccion)).toEqual(lugar);
  });

  test('an empty address asks nothing; a service that cannot be reached answers none', async () => {
    const pedir = vi.spyOn(globalThis, 'fetch');
    enProduccion();
    expect(await new MapasGoogle().getLocationDireccion('  ')).toBeUndefined();
    expect(pedir).not.toHaveBeenCalled();
    vi.stubEnv('QUORVIA_URL_MAPAS', 'http://127.0.0.1:9');
    expect(await new MapasGoogle().getLocationDireccion('Madrid')).toBeUndefined();
  });
});
