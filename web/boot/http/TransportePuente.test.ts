// @vitest-environment happy-dom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { crearPuenteFalso } from '../puenteFalso';
import { TransportePuente } from './TransportePuente';

const CABECERA = { status: 200, statusText: 'OK', url: 'https://a.example/', headers: [['x', '1']] };

function puente(respuestas: Record<string, unknown>) {
  const falso = crearPuenteFalso({ 'http|fetch': CABECERA, ...respuestas });
  return { transporte: new TransportePuente(falso.puente), llamadas: falso.llamadas };
}
const PETICION = { url: 'u', method: 'GET', headers: [] as [string, string][], body: null };
const direccion = (ficha: string) => `${location.origin}/__cuerpos/fetch/${ficha}`;

/** The page's own fetch of a body address, answering `partes` as its stream. */
function servirCuerpo(partes: Uint8Array[], status = 200) {
  const pedidas: { url: string; signal: AbortSignal }[] = [];
  vi.stubGlobal('fetch', async (url: string, init: RequestInit) => {
    pedidas.push({ url, signal: init.signal! });
    const cuerpo = new ReadableStream<Uint8Array>({
      start(c) {
        partes.forEach((p) => c.enqueue(p));
        c.close();
      },
    });
    return new Response(status === 200 ? cuerpo : null, { status });
  });
  return pedidas;
}

afterEach(() => vi.unstubAllGlobals());

describe('TransportePuente', () => {
  test('speaks the fetch commands, with Base64 bodies and header pairs', async () => {
    const bytes = Uint8Array.from({ length: 70000 }, (_, i) => (i * 7) % 256);
    const { transporte, llamadas } = puente({
      'http|fetch_read_body': { chunk: 'AAEC/w==', done: true },
      'http|fetch_cancel': null,
      'http|fetch_cancel_body': null,
    });
    const rid = await transporte.registrar({
      url: 'https://a.example/',
      method: 'PUT',
      headers: [['a', 'b']],
      body: bytes,
    });
    expect(await transporte.enviar(rid)).toEqual(CABECERA);
    expect(await transporte.leerCuerpo(rid)).toEqual({ chunk: Uint8Array.of(0, 1, 2, 255), done: true });
    await transporte.cancelar(rid);
    await transporte.cancelarCuerpo(rid);

    const [[comando, envio], ...resto] = llamadas;
    expect(comando).toBe('http|fetch');
    expect(envio).toMatchObject({
      rid,
      url: 'https://a.example/',
      method: 'PUT',
      headers: [['a', 'b']],
      send: true,
      bodyChannel: true,
    });
    expect(Buffer.from((envio as { body: string }).body, 'base64').equals(Buffer.from(bytes))).toBe(true);
    expect(resto).toEqual([
      ['http|fetch_read_body', { rid }],
      ['http|fetch_cancel', { rid }],
      ['http|fetch_cancel_body', { rid }],
    ]);
  });

  test('the page names its requests, and one call registers and sends each when it is sent', async () => {
    const { transporte, llamadas } = puente({ 'http|fetch_cancel': null });
    const [a, b, c] = [
      await transporte.registrar(PETICION),
      await transporte.registrar(PETICION),
      await transporte.registrar(PETICION),
    ];
    expect(new Set([a, b, c]).size).toBe(3);
    expect(llamadas).toEqual([]);
    expect(await transporte.enviar(b)).toEqual(CABECERA);
    expect(llamadas).toEqual([['http|fetch', expect.objectContaining({ rid: b, body: null, send: true })]]);
    // sent once only; a request cancelled before its send never reaches the host
    await expect(transporte.enviar(b)).rejects.toThrow(`unknown fetch request: ${b}`);
    await transporte.cancelar(c);
    await expect(transporte.enviar(c)).rejects.toThrow(`unknown fetch request: ${c}`);
    expect(llamadas.map(([cmd]) => cmd)).toEqual(['http|fetch', 'http|fetch_cancel']);
  });

  test("a body that came with the head is the head's, and nothing more is asked of the host", async () => {
    const { transporte, llamadas } = puente({ 'http|fetch': { ...CABECERA, body: 'AAEC/w==' } });
    const rid = await transporte.registrar(PETICION);
    expect(await transporte.enviar(rid)).toEqual({ ...CABECERA, cuerpo: Uint8Array.of(0, 1, 2, 255) });
    expect(llamadas.map(([c]) => c)).toEqual(['http|fetch']);
  });

  test('a streamed body is read from its address at the first read, in bytes, to its end', async () => {
    const pedidas = servirCuerpo([Uint8Array.of(1, 2), Uint8Array.of(3)]);
    const { transporte, llamadas } = puente({ 'http|fetch': { ...CABECERA, bodyUrl: direccion('f1') } });
    const rid = await transporte.registrar(PETICION);
    expect(await transporte.enviar(rid)).toEqual(CABECERA);
    expect(pedidas).toEqual([]);
    const leidos = [];
    for (;;) {
      const trozo = await transporte.leerCuerpo(rid);
      leidos.push(...trozo.chunk);
      if (trozo.done) break;
    }
    expect(leidos).toEqual([1, 2, 3]);
    expect(pedidas.map((p) => p.url)).toEqual([direccion('f1')]);
    expect(llamadas.map(([c]) => c)).toEqual(['http|fetch']);
  });

  test('cancelling a streamed body aborts its read of the address and tells the host', async () => {
    const pedidas = servirCuerpo([Uint8Array.of(1)]);
    const { transporte, llamadas } = puente({
      'http|fetch': { ...CABECERA, bodyUrl: direccion('f2') },
      'http|fetch_cancel_body': null,
    });
    const rid = await transporte.registrar(PETICION);
    await transporte.enviar(rid);
    await transporte.leerCuerpo(rid);
    await transporte.cancelarCuerpo(rid);
    expect(pedidas[0].signal.aborted).toBe(true);
    expect(llamadas.at(-1)).toEqual(['http|fetch_cancel_body', { rid }]);
  });

  test('an address the host does not serve fails the read', async () => {
    servirCuerpo([], 404);
    const { transporte } = puente({ 'http|fetch': { ...CABECERA, bodyUrl: direccion('gastada') } });
    const rid = await transporte.registrar(PETICION);
    await transporte.enviar(rid);
    await expect(transporte.leerCuerpo(rid)).rejects.toThrow('The host did not serve the response body.');
  });

  const enviada = (t: TransportePuente) => t.registrar(PETICION).then((rid) => t.enviar(rid));
  test.each([
    ['http|fetch', null, enviada],
    ['http|fetch', 3, enviada],
    ['http|fetch', { ...CABECERA, status: '200' }, enviada],
    ['http|fetch', { ...CABECERA, headers: [['x']] }, enviada],
    ['http|fetch', { ...CABECERA, body: [1] }, enviada],
    // a body address is only ever one of the page's own origin
    ['http|fetch', { ...CABECERA, bodyUrl: 'https://otro.example/__cuerpos/fetch/x' }, enviada],
    ['http|fetch_read_body', { chunk: [1, 2], done: false }, (t: TransportePuente) => t.leerCuerpo(3)],
  ])('an answer to %s of another form (%j) is an error', async (comando, respuesta, llamar) => {
    const { transporte } = puente({ [comando]: respuesta });
    await expect(llamar(transporte)).rejects.toThrow(`The host answered ${comando} in an unexpected form.`);
  });

  test("the host's error text rejects the send as an Error", async () => {
    const fuera = 'url not allowed on the configured scope: https://x.example/';
    const { transporte } = puente({
      'http|fetch': () => {
        throw fuera;
      },
    });
    const rid = await transporte.registrar(PETICION);
    await expect(transporte.enviar(rid)).rejects.toThrow(new Error(fuera));
    // and the request is gone with it
    await expect(transporte.leerCuerpo(rid)).rejects.toThrow('Command http|fetch_read_body not found');
  });
});
