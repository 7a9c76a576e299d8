import { describe, expect, test } from 'vitest';
import { crearPuenteFalso } from '../puenteFalso';
import { TransportePuente } from './TransportePuente';

function puente(respuestas: Record<string, unknown>) {
  const falso = crearPuenteFalso(respuestas);
  return { transporte: new TransportePuente(falso.puente), llamadas: falso.llamadas };
}

const CABECERA = { status: 200, statusText: 'OK', url: 'https://a.example/', headers: [['x', '1']] };
const PETICION = { url: 'u', method: 'GET', headers: [] as [string, string][], body: null };

describe('TransportePuente', () => {
  test('speaks the five fetch commands, with Base64 bodies and header pairs', async () => {
    const bytes = Uint8Array.from({ length: 70000 }, (_, i) => (i * 7) % 256);
    const { transporte, llamadas } = puente({
      'http|fetch': 3,
      'http|fetch_send': CABECERA,
      'http|fetch_read_body': { chunk: 'AAEC/w==', done: true },
      'http|fetch_cancel': null,
      'http|fetch_cancel_body': null,
    });
    expect(
      await transporte.registrar({
        url: 'https://a.example/',
        method: 'PUT',
        headers: [['a', 'b']],
        body: bytes,
      }),
    ).toBe(3);
    expect(await transporte.enviar(3)).toEqual(CABECERA);
    expect(await transporte.leerCuerpo(3)).toEqual({ chunk: Uint8Array.of(0, 1, 2, 255), done: true });
    await transporte.cancelar(3);
    await transporte.cancelarCuerpo(3);

    const [[, registro], ...resto] = llamadas;
    expect(registro).toMatchObject({ url: 'https://a.example/', method: 'PUT', headers: [['a', 'b']] });
    expect(Buffer.from((registro as { body: string }).body, 'base64').equals(Buffer.from(bytes))).toBe(true);
    expect(resto).toEqual([
      ['http|fetch_send', { rid: 3 }],
      ['http|fetch_read_body', { rid: 3 }],
      ['http|fetch_cancel', { rid: 3 }],
      ['http|fetch_cancel_body', { rid: 3 }],
    ]);
  });

  test('a request without a body sends null', async () => {
    const { transporte, llamadas } = puente({ 'http|fetch': 1 });
    await transporte.registrar(PETICION);
    expect(llamadas[0][1]).toMatchObject({ body: null });
  });

  test.each([
    ['http|fetch', '3', (t: TransportePuente) => t.registrar(PETICION)],
    ['http|fetch', 1.5, (t: TransportePuente) => t.registrar(PETICION)],
    ['http|fetch_send', null, (t: TransportePuente) => t.enviar(3)],
    ['http|fetch_send', { ...CABECERA, status: '200' }, (t: TransportePuente) => t.enviar(3)],
    ['http|fetch_send', { ...CABECERA, headers: [['x']] }, (t: TransportePuente) => t.enviar(3)],
    ['http|fetch_read_body', { chunk: [1, 2], done: false }, (t: TransportePuente) => t.leerCuerpo(3)],
  ])('an answer to %s of another form (%j) is an error', async (comando, respuesta, llamar) => {
    const { transporte } = puente({ [comando]: respuesta });
    await expect(llamar(transporte)).rejects.toThrow(`The host answered ${comando} in an unexpected form.`);
  });

  test('the host error text rejects as an Error', async () => {
    const { transporte } = puente({});
    await expect(transporte.enviar(1)).rejects.toThrow(new Error('Command http|fetch_send not found'));
  });
});
