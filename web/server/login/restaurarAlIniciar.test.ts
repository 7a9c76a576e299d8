// @vitest-environment happy-dom
import { beforeEach, describe, expect, test, vi } from 'vitest';
import { InfoServidorApp } from '../../boot/InfoServidor';
import { getPlatform } from '../../boot/plataforma';
import { FetchGrabado, instalarFetch, respuesta, type Respuesta } from '../../pruebas/FetchGrabado';
import { AlmacenRecordarmeMemoria } from '../../pruebas/AlmacenRecordarmeMemoria';
import { RestauracionAlIniciar } from './restaurarAlIniciar';

const URI = 'https://eu.quorvia.example';
const RECORD = { uri: URI, yqid: 'yq-7', rmt: 'rmt-viejo' };

let fetch: FetchGrabado;
let almacen: AlmacenRecordarmeMemoria;
let consola: string[];

beforeEach(async () => {
  fetch = await instalarFetch(new FetchGrabado());
  InfoServidorApp.setEntorno('PRODUCCION');
  almacen = new AlmacenRecordarmeMemoria({ ...RECORD });
  getPlatform().rememberMeStore = almacen;
  consola = [];
  for (const nivel of ['log', 'info', 'warn', 'error'] as const) {
    vi.spyOn(console, nivel).mockImplementation(
      (...valores) => void consola.push(valores.map(String).join(' ')),
    );
  }
});

describe('the remembered session at the start of the login page', () => {
  const casos: [string, Respuesta, boolean, Partial<typeof RECORD>][] = [
    [
      'a new token: restored, the new record kept',
      respuesta(200, { uri: URI, yqid: 'yq-7', rmt: 'rmt-nuevo' }),
      true,
      { ...RECORD, rmt: 'rmt-nuevo' },
    ],
    [
      'no new token: not restored, the token dropped',
      respuesta(200, { uri: URI, yqid: 'yq-7' }),
      false,
      { uri: URI, yqid: 'yq-7' },
    ],
    [
      'a refused token: the token dropped',
      respuesta(401, { codigo: 202, mensaje: 'Token usado' }),
      false,
      { uri: URI, yqid: 'yq-7' },
    ],
    [
      'a server failure: the token dropped',
      respuesta(500, '<html>fallo</html>'),
      false,
      { uri: URI, yqid: 'yq-7' },
    ],
    ['a gateway status: the token kept', respuesta(503, '<html>'), false, RECORD],
    ['no connection: the token kept', new TypeError('Failed to fetch'), false, RECORD],
  ];

  test.each(casos)('%s', async (_, r, restaurada, registro) => {
    fetch.responder(r);
    expect(await new RestauracionAlIniciar().intentar('eu_ES')).toBe(restaurada);
    expect(fetch.peticiones.map((p) => [p.url, p.headers.Locale, p.body])).toEqual([
      [`${URI}/auth/rest/auth/restaurar`, 'eu_ES', '{"yqid":"yq-7","rmt":"rmt-viejo"}'],
    ]);
    expect(InfoServidorApp.getUrlBase()).toBe(URI);
    expect(almacen.registro).toMatchObject(registro);
    if (!('rmt' in registro)) expect(almacen.registro).not.toHaveProperty('rmt');
    expect(consola.join('\n')).not.toMatch(/rmt-|yq-7/);
  });

  test.each([
    ['no record', undefined],
    ['a record without token', { uri: URI, yqid: 'yq-7' }],
  ])('%s: nothing is sent', async (_, registro) => {
    almacen.registro = registro;
    expect(await new RestauracionAlIniciar().intentar('es_ES')).toBe(false);
    expect(fetch.peticiones).toEqual([]);
  });

  test('an unreadable vault: nothing is sent and the login shows', async () => {
    almacen.fallar = 'getRMData';
    expect(await new RestauracionAlIniciar().intentar('es_ES')).toBe(false);
    expect(fetch.peticiones).toEqual([]);
  });

  test('a page tries once: a second start of the login spends no further token', async () => {
    fetch.responder(respuesta(200, { uri: URI, yqid: 'yq-7', rmt: 'rmt-nuevo' }));
    const restauracion = new RestauracionAlIniciar();
    expect(await restauracion.intentar('es_ES')).toBe(true);
    expect(await restauracion.intentar('es_ES')).toBe(false);
    expect(fetch.peticiones).toHaveLength(1);
  });

  test('a failed save of the new token is logged and the start goes on', async () => {
    fetch.responder(respuesta(200, { uri: URI, yqid: 'yq-7', rmt: 'rmt-nuevo' }));
    almacen.fallar = 'saveRMData';
    expect(await new RestauracionAlIniciar().intentar('es_ES')).toBe(true);
    expect(consola.some((l) => l.startsWith('No se pudo guardar el token de «recordarme»:'))).toBe(true);
    expect(consola.join('\n')).not.toContain('rmt-nuevo');
  });
});
