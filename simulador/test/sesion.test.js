// Sign-in, remember-me restore with token rotation, session expiry, locking and logout.

import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { iniciarSimulador } from '../servidor.js';
import { codigoTotp } from '../lib/totp.js';
import { ClienteHttp, FECHA_PRUEBAS, PROGRAMA, basic } from './ClienteHttp.js';

const SECRETO = 'JBSWY3DPEHPK3PXP';
const MINUTO = 60_000;

/** @type {Awaited<ReturnType<typeof iniciarSimulador>>} */
let sim;
/** @type {ClienteHttp} */
let control;

beforeAll(async () => {
  sim = await iniciarSimulador({ port: 0, reloj: FECHA_PRUEBAS });
  control = new ClienteHttp(sim.url);
});
afterAll(() => sim.close());
beforeEach(async () => {
  await control.control('/reiniciar', {});
  await control.control('/reloj', { instante: FECHA_PRUEBAS });
});

const nuevo = () => new ClienteHttp(sim.url);
const avanzar = (/** @type {number} */ ms) => control.control('/reloj', { avanzarMs: ms });
const codigoActual = async () =>
  codigoTotp(SECRETO, Date.parse((await control.control('/reloj')).json.instante));

/** Password sign-in request headers, each case changing some. @param {Record<string, string | undefined>} cambios */
function cabecerasLogin(cambios) {
  /** @type {Record<string, string>} */
  const c = {
    Accept: 'application/json',
    Authorization: basic('ana@demo.test', 'demo'),
    RM: 'false',
    Locale: 'es_ES',
    programaCliente: PROGRAMA,
  };
  for (const [k, v] of Object.entries(cambios)) {
    if (v === undefined) delete c[k];
    else c[k] = v;
  }
  return c;
}

describe('password sign-in', () => {
  test.each([
    ['the usual request', {}, 200, undefined],
    ['Locale joined by a hyphen', { Locale: 'es-ES' }, 200, undefined],
    ['Locale as the language alone', { Locale: 'ca' }, 200, undefined],
    ['a wrong password', { Authorization: basic('ana@demo.test', 'Demo') }, 401, 200],
    ['an unknown e-mail', { Authorization: basic('nadie@demo.test', 'demo') }, 401, 200],
    ['a disabled person', { Authorization: basic('carmen.romero@demo.test', 'demo') }, 401, 200],
    ['no credentials', { Authorization: undefined }, 401, 200],
    ['credentials of another scheme', { Authorization: 'Bearer x' }, 401, 200],
    ['a Locale that is no locale', { Locale: 'español' }, 400, 206],
    ['no Locale', { Locale: undefined }, 400, 206],
    ['RM other than true or false', { RM: 'yes' }, 400, 206],
    ['no client program', { programaCliente: undefined }, 400, 206],
    ['the unset client program', { programaCliente: 'SIN_DEFINIR' }, 400, 206],
  ])('%s', async (_nombre, cambios, status, codigo) => {
    const r = await nuevo().pedir('POST', '/auth/rest/auth/identificarse', {
      cabeceras: cabecerasLogin(cambios),
    });
    expect(r.status).toBe(status);
    if (codigo === undefined) {
      expect(r.json).toEqual({ uri: sim.url, yqid: expect.any(String) });
    } else {
      expect(r.json).toEqual({ codigo, mensaje: expect.any(String) });
      expect(r.cookies).toEqual([]);
    }
  });

  test('the session cookie has no expiry, the language cookie is persistent, and remember-me adds rmt', async () => {
    const cliente = nuevo();
    const r = await cliente.identificarse('ana@demo.test', { recordar: true, locale: 'es-ES' });
    expect(r.json).toEqual({ uri: sim.url, yqid: expect.any(String), rmt: expect.any(String) });
    const sesion = r.cookies.find((c) => c.startsWith('QVSESION='));
    expect(sesion).toMatch(/; Path=\/; HttpOnly/);
    expect(sesion).not.toMatch(/expires|max-age/i);
    expect(r.cookies.find((c) => c.startsWith('language='))).toMatch(
      /^language=es_ES; Path=\/; Max-Age=7776000; Expires=/,
    );
    expect((await cliente.core('/usuario')).json).toMatchObject({ email: 'ana@demo.test' });
  });

  test('the password is read one byte per character, as the client encodes it', async () => {
    const cliente = nuevo();
    await cliente.identificarse('ana@demo.test');
    const cambio = await cliente.core('/claveVerificada', 'POST', {
      form: { idPersonal: '2', claveActual: 'demo', clave: 'Añoranza2026' },
    });
    expect(cambio.texto).toBe('true');
    const latin1 = `Basic ${Buffer.from('ana@demo.test:Añoranza2026', 'latin1').toString('base64')}`;
    const utf8 = `Basic ${Buffer.from('ana@demo.test:Añoranza2026', 'utf8').toString('base64')}`;
    const login = (/** @type {string} */ a) =>
      nuevo().pedir('POST', '/auth/rest/auth/identificarse', {
        cabeceras: cabecerasLogin({ Authorization: a }),
      });
    expect((await login(latin1)).status).toBe(200);
    expect((await login(utf8)).status).toBe(401);
  });

  test('a new password must have eight characters with letters and digits', async () => {
    const cliente = nuevo();
    await cliente.identificarse('ana@demo.test');
    const r = await cliente.core('/claveVerificada', 'POST', {
      form: { idPersonal: '2', claveActual: 'demo', clave: 'corta1' },
    });
    expect(r.json).toEqual({ codigo: 207, mensaje: expect.stringContaining('8') });
    const ajena = await cliente.core('/claveVerificada', 'POST', {
      form: { idPersonal: '1', claveActual: 'demo', clave: 'Larga2026x' },
    });
    expect(ajena.json.codigo).toBe(201);
  });

  test('two-step sign-in: 220 without or with a wrong code, then a current code once', async () => {
    const otp = (/** @type {string | undefined} */ codigo) =>
      nuevo().identificarse('otp@demo.test', { otp: codigo });
    expect((await otp(undefined)).json).toEqual({ codigo: 220, mensaje: expect.any(String) });
    expect((await otp('000000')).json.codigo).toBe(220);
    const codigo = await codigoActual();
    expect((await otp(`${codigo.slice(0, 3)} ${codigo.slice(3)}`)).json.codigo).toBe(220);
    expect((await otp(codigo)).status).toBe(200);
    expect((await otp(codigo)).json.codigo).toBe(220);
    await avanzar(30_000);
    expect((await otp(await codigoActual())).status).toBe(200);
  });

  test('a recovery code signs in once', async () => {
    const entrar = () => nuevo().identificarse('otp@demo.test', { otp: 'm4tr-2pla' });
    expect((await entrar()).status).toBe(200);
    expect((await entrar()).json.codigo).toBe(220);
  });

  test('support mode: a staff member enters a customer account, without remember-me', async () => {
    const soporte = (/** @type {string} */ credencial, rm = 'false') =>
      nuevo().pedir('POST', '/auth/rest/auth/identificarse', {
        cabeceras: cabecerasLogin({
          Authorization: `Basic ${Buffer.from(credencial, 'latin1').toString('base64')}`,
          RM: rm,
        }),
      });
    const cliente = nuevo();
    const r = await cliente.pedir('POST', '/auth/rest/auth/identificarse', {
      cabeceras: cabecerasLogin({
        Authorization: `Basic ${Buffer.from(':soporte@quorvia.test;ana@demo.test:demo').toString('base64')}`,
      }),
    });
    expect(r.json).toEqual({ uri: sim.url, yqid: expect.any(String) });
    expect((await cliente.core('/usuario')).json.email).toBe('ana@demo.test');
    expect((await cliente.core('/modoSoporte')).texto).toBe('true');
    expect((await soporte(':soporte@quorvia.test;ana@demo.test:demo', 'true')).json.codigo).toBe(206);
    expect((await soporte(':soporte@quorvia.test;ana@demo.test:mala')).json.codigo).toBe(200);
    expect((await soporte(':soporte@quorvia.test;nadie@demo.test:demo')).json.codigo).toBe(200);
  });

  test('the user server: the company base URL for a known e-mail, empty otherwise', async () => {
    const servidor = (/** @type {string} */ email) =>
      nuevo().pedir('POST', '/auth/rest/auth/getMiServidor', { cabeceras: { Email: email } });
    expect((await servidor('ANA@demo.test')).texto).toBe(sim.url);
    expect((await servidor('nadie@demo.test')).texto).toBe('');
  });

  test('password reset answers true for any well-formed e-mail and mails only known accounts', async () => {
    const reiniciar = (/** @type {string} */ email) =>
      nuevo().pedir('POST', '/auth/rest/auth/reiniciarClaveGlobal', {
        cabeceras: { Accept: 'application/json', Email: email, Locale: 'es_ES', programaCliente: PROGRAMA },
      });
    expect((await reiniciar('ana@demo.test')).json).toBe(true);
    expect((await reiniciar('nadie@demo.test')).json).toBe(true);
    expect((await reiniciar('no-es-un-email')).json.codigo).toBe(206);
    expect((await control.control('/correos')).json).toEqual([
      expect.objectContaining({ para: 'ana@demo.test' }),
    ]);
  });
});

describe('remember-me restore', () => {
  test('each restore spends the token and hands a new one; a spent token answers 202', async () => {
    const { yqid, rmt } = (await nuevo().identificarse('ana@demo.test', { recordar: true })).json;
    const primero = nuevo();
    const r1 = await primero.restaurar(yqid, rmt);
    expect(r1.status).toBe(200);
    expect(r1.json).toEqual({ uri: sim.url, yqid, rmt: expect.any(String) });
    expect(r1.json.rmt).not.toBe(rmt);
    expect((await primero.core('/usuario')).json.email).toBe('ana@demo.test');

    const reutilizado = await nuevo().restaurar(yqid, rmt);
    expect(reutilizado.status).toBe(401);
    expect(reutilizado.json).toEqual({ codigo: 202, mensaje: expect.any(String) });
    expect((await nuevo().restaurar(yqid, r1.json.rmt)).status).toBe(200);
  });

  test.each([
    [
      'another user',
      async (/** @type {any} */ d) => ({
        ...d,
        yqid: (await nuevo().identificarse('admin@demo.test')).json.yqid,
      }),
    ],
    ['an unknown token', async (/** @type {any} */ d) => ({ ...d, rmt: 'x'.repeat(43) })],
    ['a token past its 30 days', async (/** @type {any} */ d) => (await avanzar(31 * 24 * 60 * MINUTO), d)],
    [
      'a revoked token',
      async (/** @type {any} */ d) => (
        await control.control('/tokens/revocar', { email: 'ana@demo.test' }),
        d
      ),
    ],
  ])('a restore with %s answers 202', async (_nombre, alterar) => {
    const { yqid, rmt } = await alterar(
      (await nuevo().identificarse('ana@demo.test', { recordar: true })).json,
    );
    const r = await nuevo().restaurar(yqid, rmt);
    expect(r.status).toBe(401);
    expect(r.json.codigo).toBe(202);
  });

  test('a restore body that is not {yqid, rmt} is a data error', async () => {
    const r = await nuevo().pedir('POST', '/auth/rest/auth/restaurar', {
      cabeceras: { Locale: 'es', programaCliente: PROGRAMA },
      json: ['yqid', 'rmt'],
    });
    expect(r.json.codigo).toBe(206);
  });

  test('logout clears the session cookie and revokes the session token', async () => {
    const cliente = nuevo();
    const { yqid, rmt } = (await cliente.identificarse('ana@demo.test', { recordar: true })).json;
    const salida = await cliente.core('/cerrarSesion', 'POST', { cabeceras: { Accept: 'application/json' } });
    expect(salida.texto).toBe('true');
    expect(salida.cookies).toEqual([
      expect.stringMatching(/^QVSESION=; Path=\/; Max-Age=0; Expires=Thu, 01 Jan 1970/),
    ]);
    expect((await cliente.core('/usuario')).json.codigo).toBe(202);
    expect((await nuevo().restaurar(yqid, rmt)).json.codigo).toBe(202);
  });
});

describe('session state', () => {
  test('idle for more than 30 minutes the session is closed; keep-alives hold it', async () => {
    const cliente = nuevo();
    await cliente.identificarse('ana@demo.test');
    await avanzar(25 * MINUTO);
    expect((await cliente.core('/mantenerSesion', 'POST')).json).toBe('ACTIVA');
    await avanzar(25 * MINUTO);
    expect((await cliente.core('/usuario')).status).toBe(200);
    await avanzar(31 * MINUTO);
    const r = await cliente.core('/mantenerSesion', 'POST');
    expect(r.status).toBe(401);
    expect(r.json).toEqual({ codigo: 202, mensaje: 'La sesión ha caducado' });
    expect((await cliente.core('/activarSesion')).json).toEqual({
      redirectTo: expect.stringContaining('/login/'),
    });
  });

  test('an expired session by control answers 202 everywhere until a new sign-in', async () => {
    const cliente = nuevo();
    await cliente.identificarse('ana@demo.test');
    expect((await control.control('/sesiones/caducar', { email: 'ana@demo.test' })).json).toEqual({
      afectadas: 1,
    });
    expect((await cliente.core('/modulosSesion')).json.codigo).toBe(202);
    expect((await cliente.pedir('GET', '/QuorviaWeb/restkelo/org/departamento')).json.codigo).toBe(202);
    await cliente.identificarse('ana@demo.test');
    expect((await cliente.core('/modulosSesion')).status).toBe(200);
  });

  test('a locked session answers 213 until the user unlocks it with their e-mail', async () => {
    const cliente = nuevo();
    await cliente.identificarse('ana@demo.test');
    await control.control('/sesiones/bloquear', { email: 'ana@demo.test' });
    expect((await cliente.core('/mantenerSesion', 'POST')).json.codigo).toBe(213);
    expect((await cliente.core('/usuario')).json.codigo).toBe(213);
    const desbloquear = (/** @type {string} */ email) =>
      cliente.core('/desbloquearSesion', 'POST', { form: { email } });
    expect((await desbloquear('admin@demo.test')).texto).toBe('false');
    expect((await cliente.core('/usuario')).json.codigo).toBe(213);
    expect((await desbloquear('Ana@demo.test')).texto).toBe('true');
    expect((await cliente.core('/usuario')).status).toBe(200);
  });

  test('a second sign-in of the account displaces the first (212); unlocking takes the session back', async () => {
    const primero = nuevo();
    const segundo = nuevo();
    await primero.identificarse('ana@demo.test');
    await segundo.identificarse('ana@demo.test');
    expect((await primero.core('/mantenerSesion', 'POST')).json).toEqual({
      codigo: 212,
      mensaje: expect.any(String),
    });
    expect(
      (await primero.core('/desbloquearSesion', 'POST', { form: { email: 'ana@demo.test' } })).texto,
    ).toBe('true');
    expect((await primero.core('/usuario')).status).toBe(200);
    expect((await segundo.core('/usuario')).json.codigo).toBe(212);
  });

  test('a support session displaces nobody', async () => {
    const usuaria = nuevo();
    await usuaria.identificarse('ana@demo.test');
    await nuevo().pedir('POST', '/auth/rest/auth/identificarse', {
      cabeceras: cabecerasLogin({ Authorization: basic(':soporte@quorvia.test;ana@demo.test', 'demo') }),
    });
    expect((await usuaria.core('/usuario')).status).toBe(200);
  });

  test('a test can make the activation redirect to another server, a number of times', async () => {
    const cliente = nuevo();
    await cliente.identificarse('ana@demo.test');
    await control.control('/activacion', { redirectTo: 'http://127.0.0.1:9/QuorviaWeb/app/', veces: 1 });
    expect((await cliente.core('/activarSesion')).json).toEqual({
      redirectTo: 'http://127.0.0.1:9/QuorviaWeb/app/',
    });
    expect((await cliente.core('/activarSesion')).json).toMatchObject({ email: 'ana@demo.test' });
  });
});

describe('two-step enrolment', () => {
  test('enrol with the fixed secret, get recovery codes, then sign-in asks for the code', async () => {
    const cliente = nuevo();
    await cliente.identificarse('ana@demo.test');
    const alta = await cliente.core('/segundoFactor/alta', 'POST');
    expect(alta.json).toEqual({ secreto: SECRETO, qr: expect.stringMatching(/^<svg /) });
    expect(
      (await cliente.core('/segundoFactor/confirmacion', 'POST', { form: { codigo: '000000' } })).json.codigo,
    ).toBe(220);
    const codigos = await cliente.core('/segundoFactor/confirmacion', 'POST', {
      form: { codigo: await codigoActual() },
    });
    expect(codigos.json).toHaveLength(10);
    expect((await cliente.core('/segundoFactor')).json).toEqual({
      activo: true,
      politica: 'OPCIONAL',
      codigosRecuperacion: 10,
      altaPendiente: false,
    });
    expect((await cliente.identificarse('ana@demo.test')).json.codigo).toBe(220);
    expect((await cliente.identificarse('ana@demo.test', { otp: codigos.json[3] })).status).toBe(200);

    const desactivar = (/** @type {string} */ clave) =>
      cliente.core('/segundoFactor/desactivacion', 'POST', { form: { clave } });
    expect((await desactivar('mala')).json.codigo).toBe(206);
    expect((await desactivar('demo')).texto).toBe('true');
    expect((await nuevo().identificarse('ana@demo.test')).status).toBe(200);
  });

  test('resetting another person’s second factor needs ORG_PERSONAL over that person', async () => {
    const ana = nuevo();
    await ana.identificarse('ana@demo.test');
    expect((await ana.core('/segundoFactor/3', 'DELETE')).json.codigo).toBe(201);
    const admin = nuevo();
    await admin.identificarse('admin@demo.test');
    expect((await admin.core('/segundoFactor/3', 'DELETE')).texto).toBe('true');
    expect((await nuevo().identificarse('otp@demo.test')).status).toBe(200);
  });
});
