// @vitest-environment happy-dom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { crearPuenteFalso } from '../puenteFalso';
import { TransportePuente, type CanalCuerpos } from './TransportePuente';

const CABECERA = { status: 200, statusText: 'OK', url: 'https://a.example/', headers: [['x', '1']] };

function puente(respuestas: Record<string, unknown>) {
  const falso = crearPuenteFalso({ 'http|fetch': CABECERA, ...respuestas });
  return { transporte: new TransportePuente(falso.puente), llamadas: falso.llamadas };
}
const PETICION = { url: 'u', method: 'GET', headers: [] as [string, string][], body: null };
type Entregar = Parameters<CanalCuerpos['abrir']>[1];

/** The web process's channel as the page sees it: the test hands out pieces and watches the answers. */
function canalFalso() {
  const abiertos: { nombre: string; entregar: Entregar }[] = [];
  const llamadas: [string, number][] = [];
  const canal: CanalCuerpos = {
    abrir: (nombre, entregar) => abiertos.push({ nombre, entregar }),
    seguir: (id) => void llamadas.push(['seguir', id]),
    cancelar: (id) => void llamadas.push(['cancelar', id]),
  };
  vi.stubGlobal('__quorviaCuerpos', canal);
  const trozo = (...bytes: number[]) => Uint8Array.from(bytes).buffer;
  return { abiertos, llamadas, trozo };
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

  test('a streamed body is opened by its name at the first read, and read in bytes to its end', async () => {
    const { abiertos, trozo } = canalFalso();
    const { transporte, llamadas } = puente({ 'http|fetch': { ...CABECERA, bodyName: 'fetch/f1' } });
    const rid = await transporte.registrar(PETICION);
    expect(await transporte.enviar(rid)).toEqual(CABECERA);
    expect(abiertos).toEqual([]);
    const primero = transporte.leerCuerpo(rid);
    await vi.waitFor(() => expect(abiertos.map((a) => a.nombre)).toEqual(['fetch/f1']));
    abiertos[0].entregar(trozo(1, 2), false, null);
    abiertos[0].entregar(trozo(3), true, null);
    const leidos = [...(await primero).chunk];
    for (let t = await transporte.leerCuerpo(rid); ; t = await transporte.leerCuerpo(rid)) {
      leidos.push(...t.chunk);
      if (t.done) break;
    }
    expect(leidos).toEqual([1, 2, 3]);
    expect(llamadas.map(([c]) => c)).toEqual(['http|fetch']);
  });

  test('the page holds two pieces unread at most: past them the host waits until it reads', async () => {
    const { abiertos, llamadas, trozo } = canalFalso();
    const { transporte } = puente({ 'http|fetch': { ...CABECERA, bodyName: 'fetch/f2' } });
    const rid = await transporte.registrar(PETICION);
    await transporte.enviar(rid);
    const primero = transporte.leerCuerpo(rid);
    await vi.waitFor(() => expect(abiertos).toHaveLength(1));
    const { entregar } = abiertos[0];
    // the waiting read takes the first piece at once
    expect([
      entregar(trozo(1), false, null),
      entregar(trozo(2), false, null),
      entregar(trozo(3), false, null),
    ]).toEqual([true, true, false]);
    expect((await primero).chunk).toEqual(Uint8Array.of(1));
    await transporte.leerCuerpo(rid);
    expect(llamadas.filter(([c]) => c === 'seguir').length).toBeGreaterThan(0);
  });

  test('cancelling a streamed body cancels it in the channel and tells the host', async () => {
    const { abiertos, llamadas, trozo } = canalFalso();
    const { transporte, llamadas: comandos } = puente({
      'http|fetch': { ...CABECERA, bodyName: 'fetch/f3' },
      'http|fetch_cancel_body': null,
    });
    const rid = await transporte.registrar(PETICION);
    await transporte.enviar(rid);
    const leido = transporte.leerCuerpo(rid);
    await vi.waitFor(() => expect(abiertos).toHaveLength(1));
    abiertos[0].entregar(trozo(1), false, null);
    await leido;
    await transporte.cancelarCuerpo(rid);
    expect(llamadas.at(-1)).toEqual(['cancelar', 1]);
    expect(comandos.at(-1)).toEqual(['http|fetch_cancel_body', { rid }]);
  });

  test('a body the host does not serve, or no channel at all, fails the read', async () => {
    const { abiertos } = canalFalso();
    const { transporte } = puente({ 'http|fetch': { ...CABECERA, bodyName: 'fetch/gastada' } });
    const rid = await transporte.registrar(PETICION);
    await transporte.enviar(rid);
    const leido = transporte.leerCuerpo(rid);
    await vi.waitFor(() => expect(abiertos).toHaveLength(1));
    expect(abiertos[0].entregar(null, false, 'unknown body')).toBe(false);
    await expect(leido).rejects.toThrow('The host did not serve the response body: unknown body.');

    vi.stubGlobal('__quorviaCuerpos', undefined);
    const otro = await transporte.registrar(PETICION);
    await transporte.enviar(otro);
    await expect(transporte.leerCuerpo(otro)).rejects.toThrow('The host did not serve the response body.');
  });

  const enviada = (t: TransportePuente) => t.registrar(PETICION).then((rid) => t.enviar(rid));
  test.each([
    ['http|fetch', null, enviada],
    ['http|fetch', 3, enviada],
    ['http|fetch', { ...CABECERA, status: '200' }, enviada],
    ['http|fetch', { ...CABECERA, headers: [['x']] }, enviada],
    ['http|fetch', { ...CABECERA, body: [1] }, enviada],
    ['http|fetch', { ...CABECERA, bodyName: 7 }, enviada],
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
