import { registrarModulosServidor } from '../../pruebas/modulosServidor';
import { beforeEach, describe, expect, test } from 'vitest';
import { CajaMensajesGrabada } from '../../pruebas/CajaMensajesGrabada';
import { FetchGrabado, instalarFetch, respuesta, type PeticionGrabada } from '../../pruebas/FetchGrabado';
import { gestorErroresSesionRegistry } from '../registros/registros';
import { ResultadoRest } from '../rest/ResultadoRest';
import { enlacesSesion } from '../sesion/EnlacesSesion';
import { ServicioAuth } from './ServicioAuth';

// The application's start registers these parts; the code under test reaches them through the registries.
registrarModulosServidor();

const ROOT = 'https://app.quorvia.example/auth/rest/auth';
const SIN_CACHE = { pragma: 'no-cache', 'cache-control': 'no-cache' };
const JSON_H = {
  ...SIN_CACHE,
  Accept: 'application/json',
  'Content-type': 'application/json; charset=UTF-8',
};
const FORM_H = { ...SIN_CACHE, 'Content-Type': 'application/x-www-form-urlencoded; charset=UTF-8' };
const PROGRAMA = 'QUORVIA_KELO_DESKTOP_NATIVO_LINUX';

/** The user part and password of a Basic header, read back one byte per character. */
function credencial(peticion: PeticionGrabada): string {
  const valor = peticion.headers.Authorization ?? '';
  expect(valor).toMatch(/^Basic [A-Za-z0-9+/]+=*$/);
  return Buffer.from(valor.slice('Basic '.length), 'base64').toString('latin1');
}

let fetch: FetchGrabado;
let cajas: CajaMensajesGrabada;
let ofrecidos: ResultadoRest[];

beforeEach(async () => {
  fetch = await instalarFetch(new FetchGrabado());
  cajas = CajaMensajesGrabada.instalar();
  ofrecidos = [];
  gestorErroresSesionRegistry.register({
    gestionarError: async (r) => {
      ofrecidos.push(r);
      return true;
    },
  });
});

describe('requests of the login service', () => {
  const S = ServicioAuth;
  // [operation, call, answer, path, headers, body]
  const casos: [string, () => Promise<unknown>, Response, string, Record<string, string>, string?][] = [
    [
      'getServidorDeUsuario',
      () => S.getServidorDeUsuario('  cliente@empresa.test '),
      respuesta(200, 'https://eu.quorvia.example'),
      '/getMiServidor',
      { ...FORM_H, Email: 'cliente@empresa.test' },
    ],
    [
      'restaurarSesion',
      () => S.restaurarSesion('yq-1', 'rmt-1', 'es_ES'),
      respuesta(200, { uri: 'u', yqid: 'y' }),
      '/restaurar',
      { ...JSON_H, Locale: 'es_ES', programaCliente: PROGRAMA },
      '{"yqid":"yq-1","rmt":"rmt-1"}',
    ],
    [
      'identificarseSSO',
      () => S.identificarseSSO('OAUTH2', 'AZURE', ' ana@demo.test ', 'ca_ES', false),
      respuesta(200, 'https://idp.example/x'),
      '/identificarseSSO/OAUTH2/AZURE',
      {
        ...JSON_H,
        email: 'ana@demo.test',
        RM: 'false',
        Locale: 'ca_ES',
        programaCliente: PROGRAMA,
        alta: 'false',
      },
      '{"search":""}',
    ],
    [
      'reiniciarClave',
      () => S.reiniciarClave(' ana@demo.test', 'en_US'),
      respuesta(200, true),
      '/reiniciarClaveGlobal',
      {
        ...FORM_H,
        Accept: 'application/json',
        Email: 'ana@demo.test',
        Locale: 'en_US',
        programaCliente: PROGRAMA,
      },
    ],
  ];

  test.each(casos)('%s: POST, its path, headers and body', async (_, llamar, r, ruta, cabeceras, cuerpo) => {
    fetch.responder(r);
    await llamar();
    expect(fetch.peticiones).toEqual([
      { url: ROOT + ruta, method: 'POST', headers: cabeceras, ...(cuerpo ? { body: cuerpo } : {}) },
    ]);
  });

  test('identificarse: trimmed credentials one byte per character, the code without blanks', async () => {
    fetch.responder(respuesta(200, { uri: 'https://eu.quorvia.example', yqid: 'y', rmt: 'r' }));
    const r = await S.identificarse(' ana@demo.test ', ' clavé1 ', 'es_ES', true, undefined, ' 123 456 ');
    expect(r).toEqual({ uri: 'https://eu.quorvia.example', yqid: 'y', rmt: 'r' });
    const [peticion] = fetch.peticiones;
    expect(peticion.url).toBe(`${ROOT}/identificarse`);
    expect(peticion.body).toBeUndefined();
    expect(credencial(peticion)).toBe('ana@demo.test:clavé1');
    expect(peticion.headers).toMatchObject({
      ...JSON_H,
      RM: 'true',
      Locale: 'es_ES',
      OTP: '123456',
      programaCliente: PROGRAMA,
    });
  });

  test.each([
    ['no code', undefined],
    ['a blank code', '   '],
  ])('identificarse with %s sends no OTP header', async (_, otp) => {
    fetch.responder(respuesta(200, { uri: 'u', yqid: 'y' }));
    await S.identificarse('ana@demo.test', 'demo', 'es_ES', false, undefined, otp);
    expect(fetch.peticiones[0].headers).not.toHaveProperty('OTP');
    expect(fetch.peticiones[0].headers.RM).toBe('false');
  });

  test('support mode: the staff member and the customer in the user part, never remembered', async () => {
    fetch.responder(respuesta(200, { uri: 'u', yqid: 'y' }));
    await S.identificarse('soporte@quorvia.test', 'demo', 'es_ES', true, ' cliente@empresa.test ');
    expect(credencial(fetch.peticiones[0])).toBe(':soporte@quorvia.test;cliente@empresa.test:demo');
    expect(fetch.peticiones[0].headers.RM).toBe('false');
  });

  test('a password outside ISO-8859-1 is refused before anything is sent, without quoting it', async () => {
    const error = await S.identificarse('ana@demo.test', 'clave€', 'es_ES', false).catch((e: Error) => e);
    expect(error).toBeInstanceOf(Error);
    expect(String(error)).not.toContain('€');
    expect(fetch.peticiones).toEqual([]);
  });
});

describe('failures reach the caller, never the session logic or a message box', () => {
  test.each([
    [
      'a server error record',
      respuesta(401, { codigo: 220, mensaje: 'Código' }),
      { codigo: 220, mensaje: 'Código' },
    ],
    ['a session error record', respuesta(401, { codigo: 202, mensaje: 'Sesión' }), { codigo: 202 }],
    ['a short plain-text refusal', respuesta(404, 'No existe'), { codigo: 200, mensaje: 'No existe' }],
    ['a gateway status', respuesta(503, '<html>'), { codigo: 200, status: 503 }],
    ['a lost connection', new TypeError('Failed to fetch'), { codigo: 200, status: 0 }],
  ])('%s', async (_, r, esperado) => {
    fetch.responder(r);
    const error = await ServicioAuth.identificarse('ana@demo.test', 'demo', 'es_ES', false).catch((e) => e);
    expect(error).toBeInstanceOf(ResultadoRest);
    expect(error).toMatchObject(esperado);
    expect(fetch.peticiones).toHaveLength(1);
    expect(ofrecidos).toEqual([]);
    expect(cajas.cajas).toEqual([]);
  });

  test('reiniciarClave answers its failure', async () => {
    fetch.responder(respuesta(400, { codigo: 206, mensaje: 'Email no válido' }), respuesta(200, false));
    expect(await ServicioAuth.reiniciarClave('x', 'es_ES')).toMatchObject({
      codigo: 206,
      mensaje: 'Email no válido',
    });
    expect((await ServicioAuth.reiniciarClave('x', 'es_ES')).ok()).toBe(false);
  });

  test('getServidorDeUsuario of an unknown e-mail is empty', async () => {
    fetch.responder(respuesta(200, ''));
    expect(await ServicioAuth.getServidorDeUsuario('nadie@x.test')).toBe('');
  });
});

test('the session logic restores a closed session through this service', async () => {
  fetch.responder(respuesta(200, { uri: 'u', yqid: 'y', rmt: 'r2' }));
  expect(await enlacesSesion.restaurarSesion('y', 'r1', 'es')).toEqual({ uri: 'u', yqid: 'y', rmt: 'r2' });
  expect(fetch.peticiones.map((p) => [p.url, p.body])).toEqual([
    [`${ROOT}/restaurar`, '{"yqid":"y","rmt":"r1"}'],
  ]);
});
