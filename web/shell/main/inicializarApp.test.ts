import { afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeloGateway } from '../../kelo/gateway/KeloGateway';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { ResponseInterceptor } from '../../server/rest/ResponseInterceptor';
import { cargarTextosEs } from '../../pruebas/textos';
import { ResultadoRest } from '../../server/rest/ResultadoRest';
import { registrarEnlacesSesion } from '../../server/sesion/EnlacesSesion';
import { GestorAvisos } from '../../server/store/GestorAvisos';
import { SincronizacionStore } from '../../server/store/SincronizacionStore';
import { LogicaPreferencias } from '../../server/preferencias/LogicaPreferencias';
import { inicializarApp, MAX_REINTENTOS_CARGA } from './inicializarApp';

const caido = new ResultadoRest().set(200, 'El servidor no responde', 503);

let caja: CajaMensajesGrabada;
let recargas: number;
let esperas: unknown[];

beforeAll(() => cargarTextosEs());
beforeEach(() => {
  caja = CajaMensajesGrabada.instalar();
  recargas = 0;
  esperas = [];
  registrarEnlacesSesion({ recargarPagina: () => void recargas++ });
  vi.spyOn(LogicaPreferencias, 'configurarApp').mockResolvedValue();
  vi.spyOn(GestorAvisos, 'getInstance').mockReturnValue({} as GestorAvisos);
  vi.spyOn(console, 'error').mockImplementation(() => {});
  vi.spyOn(KeloGateway, 'waitForServer').mockImplementation(async (opciones) => {
    esperas.push(opciones.status);
  });
});
afterEach(() => vi.restoreAllMocks());

/** Loads that fail `fallos` times and then succeed (never, with Infinity). */
function cargas(fallos: number) {
  let n = 0;
  return vi.spyOn(SincronizacionStore, 'loadStore').mockImplementation(async () => {
    if (n++ < fallos) throw caido;
    return true;
  });
}

describe('the first load of the store', () => {
  test('a load that fails while the server is down waits for it and loads again', async () => {
    const carga = cargas(1);
    vi.spyOn(ResponseInterceptor, 'servidorDisponible').mockResolvedValue(false);
    expect(await inicializarApp(true)).toBe(true);
    expect(carga.mock.calls).toEqual([[true], [true]]);
    expect(esperas).toEqual([503]);
    expect([caja.resumen, recargas]).toEqual([[], 0]);
  });

  test('a load that keeps failing stops after the bounded retries with its warning, without reloading', async () => {
    const carga = cargas(Infinity);
    vi.spyOn(ResponseInterceptor, 'servidorDisponible').mockResolvedValue(false);
    expect(await inicializarApp(true)).toBe(false);
    expect(carga).toHaveBeenCalledTimes(MAX_REINTENTOS_CARGA + 1);
    expect(esperas).toHaveLength(MAX_REINTENTOS_CARGA);
    expect(caja.cajas.map((c) => [c.titulo, c.texto])).toEqual([
      ['Error en carga', `Ha surgido algún problema.\n${caido.toString()}`],
    ]);
    expect(recargas).toBe(0);
  });

  test('a load refused by a server that answers warns and reloads the page', async () => {
    cargas(Infinity);
    vi.spyOn(ResponseInterceptor, 'servidorDisponible').mockResolvedValue(true);
    expect(await inicializarApp(false)).toBe(false);
    expect(esperas).toEqual([]);
    expect(caja.cajas).toHaveLength(1);
    expect(recargas).toBe(1);
  });
});
