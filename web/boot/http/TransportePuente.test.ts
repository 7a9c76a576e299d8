import { describe, expect, test } from 'vitest';
import type { PuenteAnfitrion } from '../puente';
import { TransportePuente } from './TransportePuente';

/** A bridge that answers each command from a table and records the calls. */
function puente(respuestas: Record<string, unknown>) {
  const llamadas: [string, unknown][] = [];
  const falso: PuenteAnfitrion = {
    invoke: async (cmd, args) => {
      llamadas.push([cmd, args]);
      if (!(cmd in respuestas)) throw `Command ${cmd} not found`;
      return respuestas[cmd];
    },
    listen: () => () => {},
  };
  return { transporte: new TransportePuente(falso), llamadas };
}

const CABECERA = { rid: 3, status: 200, statusText: 'OK', url: 'https://a.example/', headers: [['x', '1']] };

describe('TransportePuente', () => {
  test('speaks the fetch commands with Base64 bodies and header pairs', async () => {
    const bytes = Uint8Array.from({ length: 70000 }, (_, i) => (i * 7) % 256);
    const { transporte, llamadas } = puente({
      'http|fetch': CABECERA,
      'http|read_body': { chunk: 'AAEC/w==', done: true },
      'http|cancel': null,
    });
    expect(
      await transporte.enviar({
        url: 'https://a.example/',
        method: 'PUT',
        headers: [['a', 'b']],
        body: bytes,
      }),
    ).toEqual(CABECERA);
    expect(await transporte.leerCuerpo(3)).toEqual({ chunk: Uint8Array.of(0, 1, 2, 255), done: true });
    await transporte.cancelar(3);

    const [[, envio], lectura, cancelacion] = llamadas;
    expect(envio).toMatchObject({ url: 'https://a.example/', method: 'PUT', headers: [['a', 'b']] });
    expect(Buffer.from((envio as { body: string }).body, 'base64').equals(Buffer.from(bytes))).toBe(true);
    expect(lectura).toEqual(['http|read_body', { rid: 3 }]);
    expect(cancelacion).toEqual(['http|cancel', { rid: 3 }]);
  });

  test('a request without a body sends null', async () => {
    const { transporte, llamadas } = puente({ 'http|fetch': CABECERA });
    await transporte.enviar({ url: 'https://a.example/', method: 'GET', headers: [], body: null });
    expect(llamadas[0][1]).toMatchObject({ body: null });
  });

  test.each([
    [
      'http|fetch',
      null,
      (t: TransportePuente) => t.enviar({ url: 'u', method: 'GET', headers: [], body: null }),
    ],
    [
      'http|fetch',
      { ...CABECERA, rid: '3' },
      (t: TransportePuente) => t.enviar({ url: 'u', method: 'GET', headers: [], body: null }),
    ],
    [
      'http|fetch',
      { ...CABECERA, headers: [['x']] },
      (t: TransportePuente) => t.enviar({ url: 'u', method: 'GET', headers: [], body: null }),
    ],
    ['http|read_body', { chunk: [1, 2], done: false }, (t: TransportePuente) => t.leerCuerpo(3)],
  ])('an answer to %s of another form is an error', async (comando, respuesta, llamar) => {
    const { transporte } = puente({ [comando]: respuesta });
    await expect(llamar(transporte)).rejects.toThrow(`The host answered ${comando} in an unexpected form.`);
  });

  test('the host error text rejects as an Error', async () => {
    const { transporte } = puente({});
    await expect(transporte.leerCuerpo(1)).rejects.toThrow(new Error('Command http|read_body not found'));
  });
});
