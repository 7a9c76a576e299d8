import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeloGateway } from '../../kelo/gateway/KeloGateway';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta, type PeticionGrabada } from '../../pruebas/FetchGrabado';
import { cargarTextosEs } from '../../pruebas/textos';
import { AbsResponseInterceptor } from './AbsResponseInterceptor';
import { cabecerasRest, jsonHeaders, noCacheHeaders } from './CabecerasRest';
import { ResponseInterceptor } from './ResponseInterceptor';
import { TipoRespuestaRest } from './TipoRespuestaRest';

const VENTANA = {} as KeloWindow;
const BASE = 'https://app.quorvia.example';
const SONDA = `${BASE}/QuorviaWeb/restkelo/core/version`;
const INIT = { method: 'GET', headers: cabecerasRest(jsonHeaders) };
const [A, B, C] = ['a', 'b', 'c'].map((ruta) => `${BASE}/QuorviaWeb/restkelo/core/${ruta}`);

let fetch: FetchGrabado;
let cajas: CajaMensajesGrabada;
/** How many times each URL other than the probe has been asked for. */
let vistas: Map<string, number>;

const llamar = (url: string, clase: typeof AbsResponseInterceptor = ResponseInterceptor) =>
  clase.callRest(url, INIT, TipoRespuestaRest.JSON, VENTANA);
const urls = () => fetch.peticiones.map((peticion) => peticion.url);

/** The first request to each URL fails as given; every later one answers its URL as JSON. */
function fallarPrimeraVez(fallo: (peticion: PeticionGrabada) => Response | Promise<Response>) {
  return (peticion: PeticionGrabada) => {
    const veces = (vistas.get(peticion.url) ?? 0) + 1;
    vistas.set(peticion.url, veces);
    return veces === 1 ? fallo(peticion) : respuesta(200, { url: peticion.url });
  };
}

beforeEach(async () => {
  cargarTextosEs();
  vi.useFakeTimers();
  vistas = new Map();
  fetch = await instalarFetch(new FetchGrabado());
  cajas = CajaMensajesGrabada.instalar();
  cajas.respuestaPregunta = 'abierta';
});
afterEach(() => {
  vi.useRealTimers();
});

describe('the shared no-connection question', () => {
  test('three 503s at once show one question; a successful probe after 5 s sends all three again', async () => {
    const porUrl = fallarPrimeraVez(() => respuesta(503, '<html>503</html>'));
    fetch.porDefecto = (peticion) => (peticion.url === SONDA ? respuesta(200, '5.3.0') : porUrl(peticion));
    const llamadas = [A, B, C].map((url) => llamar(url));

    await vi.advanceTimersByTimeAsync(4999);
    expect(cajas.cajas.map((caja) => [caja.tipo, caja.abierta])).toEqual([['pregunta', true]]);
    expect(cajas.cajas[0].texto).toContain(KeloGateway.diagnose(503));
    expect(urls()).toEqual([A, B, C]);

    await vi.advanceTimersByTimeAsync(1);
    expect(await Promise.all(llamadas)).toEqual([{ url: A }, { url: B }, { url: C }]);
    expect(urls()).toEqual([A, B, C, SONDA, A, B, C]);
    expect(fetch.peticiones[3]).toEqual({ url: SONDA, method: 'GET', headers: noCacheHeaders });
    expect(cajas.cajas.map((caja) => caja.abierta)).toEqual([false]);
    expect(vi.getTimerCount()).toBe(0);
  });

  test('a failed probe schedules the next 5 s after it ended, so probes never overlap', async () => {
    const inicios: number[] = [];
    let sondas = 0;
    let enCurso = 0;
    let maximo = 0;
    const porUrl = fallarPrimeraVez(() => respuesta(504));
    fetch.porDefecto = async (peticion) => {
      if (peticion.url !== SONDA) return porUrl(peticion);
      inicios.push(Date.now());
      maximo = Math.max(maximo, ++enCurso);
      await new Promise((resolver) => setTimeout(resolver, 3000));
      enCurso--;
      sondas++;
      if (sondas === 1) return respuesta(503);
      if (sondas === 2) throw new Error('connection reset');
      return respuesta(200, '5.3.0');
    };
    const inicio = Date.now();
    const llamada = llamar(A);

    await vi.advanceTimersByTimeAsync(30000);
    expect(await llamada).toEqual({ url: A });
    expect(inicios.map((instante) => instante - inicio)).toEqual([5000, 13000, 21000]);
    expect(maximo).toBe(1);
    expect(cajas.cajas).toHaveLength(1);
  });

  test('a call failing while the question is open joins it, and Yes repeats each request', async () => {
    fetch.porDefecto = fallarPrimeraVez((peticion) => {
      if (peticion.url === B) throw new Error('connection refused');
      return respuesta(502);
    });
    const primera = llamar(A);
    await vi.advanceTimersByTimeAsync(2000);
    const segunda = llamar(B);
    await vi.advanceTimersByTimeAsync(1000);
    expect(cajas.cajas).toHaveLength(1);

    cajas.contestar(KeloMessageResult.YES);
    expect(await Promise.all([primera, segunda])).toEqual([{ url: A }, { url: B }]);
    expect(urls()).toEqual([A, B, A, B]);
    // The pending probe was cancelled with the answer.
    expect(vi.getTimerCount()).toBe(0);
  });

  test('No rejects every waiting call; a probe still under way is ignored; the next failure asks again', async () => {
    let terminarSonda!: (respuesta: Response) => void;
    const porUrl = fallarPrimeraVez(() => respuesta(503));
    fetch.porDefecto = (peticion) =>
      peticion.url === SONDA
        ? new Promise<Response>((resolver) => (terminarSonda = resolver))
        : porUrl(peticion);
    const llamadas = [llamar(A), llamar(B)].map((llamada) => llamada.catch((error: unknown) => error));
    await vi.advanceTimersByTimeAsync(5000);
    expect(urls()).toEqual([A, B, SONDA]);

    cajas.contestar(KeloMessageResult.NO);
    expect(await Promise.all(llamadas)).toMatchObject([
      { codigo: 200, status: 503 },
      { codigo: 200, status: 503 },
    ]);
    terminarSonda(respuesta(503));
    await vi.advanceTimersByTimeAsync(20000);
    expect(urls()).toEqual([A, B, SONDA]);

    vistas.clear();
    const otra = llamar(C);
    await vi.advanceTimersByTimeAsync(0);
    expect(cajas.cajas.map((caja) => caja.abierta)).toEqual([false, true]);
    cajas.contestar(KeloMessageResult.YES);
    expect(await otra).toEqual({ url: C });
  });

  test('without a probe URL the question only waits for the user', async () => {
    fetch.porDefecto = fallarPrimeraVez(() => {
      throw new Error('connection refused');
    });
    const llamada = llamar(A, AbsResponseInterceptor);
    await vi.advanceTimersByTimeAsync(60000);
    expect(urls()).toEqual([A]);
    expect(cajas.cajas[0].texto).toBe(`${KeloGateway.diagnose(0)}\n\n¿Reintentar?`);
    cajas.contestar(KeloMessageResult.YES);
    expect(await llamada).toEqual({ url: A });
  });
});
