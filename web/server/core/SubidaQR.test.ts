import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { FetchGrabado, instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { cargarTextosEs } from '../../pruebas/textos';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { SubidaQR } from './SubidaQR';

const ROOT = 'https://app.quorvia.example/QuorviaWeb/restkelo/core';

let fetch: FetchGrabado;
let cajas: CajaMensajesGrabada;
let mostrados: string[];
/** How many times the state has been asked. */
let consultas: number;

/** A server whose state turns true after `consultasHastaSubida` questions (never, without it). */
function servidor(token: string, consultasHastaSubida = Infinity) {
  consultas = 0;
  fetch.porDefecto = (peticion) => {
    if (peticion.url.endsWith('/qr/preparar-subida')) return respuesta(200, token);
    if (peticion.url.endsWith(`/qr/estado/${token}`))
      return respuesta(200, String(++consultas >= consultasHastaSubida));
    return respuesta(200, 'JPEG', {
      'Content-Type': 'image/jpeg',
      'Content-Disposition': 'attachment; filename="ticket.jpg"',
    });
  };
}

beforeEach(async () => {
  cargarTextosEs();
  vi.useFakeTimers();
  fetch = await instalarFetch(new FetchGrabado());
  cajas = CajaMensajesGrabada.instalar();
  mostrados = [];
});
afterEach(() => {
  vi.useRealTimers();
});

describe('SubidaQR', () => {
  test('shows the upload page, polls every 2 s and gives the uploaded file', async () => {
    servidor('tk1', 3);
    const archivo = new SubidaQR().subir('es', 'ES', (url) => mostrados.push(url));
    await vi.advanceTimersByTimeAsync(4000);
    const file = await archivo;
    expect(mostrados).toEqual([`${ROOT}/qr/upload/tk1/es/ES`]);
    expect(consultas).toBe(3);
    expect([file?.name, file?.type, await file?.text()]).toEqual(['ticket.jpg', 'image/jpeg', 'JPEG']);
  });

  test('gives up after two minutes without an upload', async () => {
    servidor('tk1');
    const archivo = new SubidaQR().subir('es', 'ES', (url) => mostrados.push(url));
    const fallo = expect(archivo).rejects.toThrow('Tiempo máximo de espera superado');
    await vi.advanceTimersByTimeAsync(119000);
    expect(consultas).toBe(60);
    await vi.advanceTimersByTimeAsync(4000);
    await fallo;
    expect(consultas).toBe(61);
    expect(vi.getTimerCount()).toBe(0);
  });

  test('a new attempt ends the older one: its poll stops and its file is ignored', async () => {
    const subida = new SubidaQR();
    servidor('viejo');
    const vieja = subida.subir('es', 'ES', (url) => mostrados.push(url));
    await vi.advanceTimersByTimeAsync(1000);
    servidor('nuevo', 2);
    const nueva = subida.subir('en', 'GB', (url) => mostrados.push(url));
    await vi.advanceTimersByTimeAsync(5000);
    expect(await vieja).toBeUndefined();
    expect((await nueva)?.name).toBe('ticket.jpg');
    expect(mostrados).toEqual([`${ROOT}/qr/upload/viejo/es/ES`, `${ROOT}/qr/upload/nuevo/en/GB`]);
    expect(fetch.peticiones.filter((p) => p.url.endsWith('/qr/estado/viejo'))).toHaveLength(1);
  });

  test('cancelling (the code hidden) stops the poll', async () => {
    servidor('tk1');
    const subida = new SubidaQR();
    const archivo = subida.subir('es', 'ES', () => {});
    await vi.advanceTimersByTimeAsync(3000);
    subida.cancelar();
    await vi.advanceTimersByTimeAsync(10000);
    expect(await archivo).toBeUndefined();
    expect(consultas).toBe(2);
  });

  test('no token ends the flow without showing anything', async () => {
    fetch.responder(respuesta(200, ''));
    expect(await new SubidaQR().subir('es', 'ES', (url) => mostrados.push(url))).toBeUndefined();
    expect([mostrados, fetch.peticiones.length]).toEqual([[], 1]);
  });

  test('failures are thrown to the caller without any message', async () => {
    servidor('tk1');
    fetch.responder(respuesta(200, 'tk1'), respuesta(500));
    await expect(new SubidaQR().subir('es', 'ES', () => {})).rejects.toMatchObject({ status: 500 });
    expect(cajas.cajas).toEqual([]);
  });
});
