// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { InfoServidorApp } from '../../boot/InfoServidor';
import type { OAuthCallback } from '../../boot/Platform';
import { getPlatform } from '../../boot/plataforma';
import { KeloClock } from '../../kelo/util/KeloClock';
import { FetchGrabado, instalarFetch, respuesta } from '../../pruebas/FetchGrabado';
import { InicioSSO, type CallbackCompleto } from './InicioSSO';
import { AlmacenRecordarmeMemoria } from '../../pruebas/AlmacenRecordarmeMemoria';

const TOKEN = 'rmt-sso-31f';
const callback = (campos: Partial<OAuthCallback>): OAuthCallback => ({
  originalUrl: `quorvia://auth/callback?yqid=yq-1&rmt=${TOKEN}`,
  ...campos,
});
const BUENO: CallbackCompleto = {
  originalUrl: `quorvia://auth/callback?yqid=yq-1&rmt=${TOKEN}`,
  uri: 'https://eu.quorvia.example',
  yqid: 'yq-1',
  rmt: TOKEN,
};
const AJENO = callback({ uri: 'https://quorvia.example.atacante.test', yqid: 'yq-1', rmt: TOKEN });
const CANCELADO = callback({ error: 'access_denied', errorDescription: 'Cancelado' });

let ahora: number;
let avisos: string[];

beforeEach(() => {
  ahora = Date.UTC(2026, 2, 2, 8);
  KeloClock.set(() => ahora);
  InicioSSO.cancelar();
  avisos = [];
  vi.spyOn(console, 'warn').mockImplementation((...v) => void avisos.push(v.map(String).join(' ')));
});
afterEach(() => KeloClock.set());

describe('which sign-on callbacks are taken', () => {
  test('none while no sign-on of this program is pending', () => {
    expect(InicioSSO.aceptar(BUENO)).toBe(false);
    expect(InicioSSO.aceptar(CANCELADO)).toBe(false);
  });

  test('one, for a permitted server, while pending: it ends the sign-on', () => {
    InicioSSO.iniciar();
    expect(InicioSSO.aceptar(BUENO)).toBe(true);
    expect(InicioSSO.aceptar(BUENO)).toBe(false);
  });

  test('a callback for another server is ignored and the sign-on stays pending for the real one', () => {
    InicioSSO.iniciar();
    expect(InicioSSO.aceptar(AJENO)).toBe(false);
    expect(InicioSSO.aceptar(BUENO)).toBe(true);
  });

  test('a cancelled sign-on is taken, so the page can say so', () => {
    InicioSSO.iniciar();
    expect(InicioSSO.aceptar(CANCELADO)).toBe(true);
    expect(InicioSSO.pendiente()).toBe(false);
  });

  test.each([
    [InicioSSO.MS_PLAZO, true],
    [InicioSSO.MS_PLAZO + 1, false],
    [-1, false],
  ])('%i ms after the start: taken %s', (ms, aceptado) => {
    InicioSSO.iniciar();
    ahora += ms;
    expect(InicioSSO.aceptar(BUENO)).toBe(aceptado);
  });

  test('an ignored callback is logged without its parameters', () => {
    InicioSSO.aceptar(BUENO);
    InicioSSO.iniciar();
    InicioSSO.aceptar(AJENO);
    expect(avisos).toHaveLength(2);
    expect(avisos.join('\n')).not.toMatch(/rmt|yq-1/);
    expect(avisos[1]).toContain('https://quorvia.example.atacante.test');
  });

  test.each([
    [BUENO, true],
    [callback({ uri: 'https://eu.quorvia.example', yqid: 'yq-1' }), false],
    [callback({ yqid: 'yq-1', rmt: TOKEN }), false],
    [CANCELADO, false],
  ])('completo %#', (c, completo) => {
    expect(InicioSSO.completo(c)).toBe(completo);
  });
});

describe('completing a sign-on', () => {
  let fetch: FetchGrabado;
  let almacen: AlmacenRecordarmeMemoria;

  beforeEach(async () => {
    fetch = await instalarFetch(new FetchGrabado());
    almacen = new AlmacenRecordarmeMemoria();
    getPlatform().rememberMeStore = almacen;
  });

  test('the callback server becomes the program server and its token opens the session', async () => {
    fetch.responder(respuesta(200, { uri: 'https://eu.quorvia.example', yqid: 'yq-1', rmt: 'rmt-recordar' }));
    await InicioSSO.completar(BUENO, 'es-ES');
    expect(InfoServidorApp.getUrlBase()).toBe('https://eu.quorvia.example');
    expect(fetch.peticiones.map((p) => [p.url, p.headers.Locale, p.body])).toEqual([
      ['https://eu.quorvia.example/auth/rest/auth/restaurar', 'es-ES', `{"yqid":"yq-1","rmt":"${TOKEN}"}`],
    ]);
    expect(almacen.registro).toMatchObject({ yqid: 'yq-1', rmt: 'rmt-recordar' });
  });

  test('without a remember-me token in the answer nothing is remembered', async () => {
    fetch.responder(respuesta(200, { uri: 'https://eu.quorvia.example', yqid: 'yq-1' }));
    await InicioSSO.completar(BUENO, 'es-ES');
    expect(almacen.registro).toBeUndefined();
  });

  test('a refused token is thrown to the caller', async () => {
    fetch.responder(respuesta(401, { codigo: 202, mensaje: 'Token caducado' }));
    await expect(InicioSSO.completar(BUENO, 'es-ES')).rejects.toMatchObject({ codigo: 202 });
  });
});
