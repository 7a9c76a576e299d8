// The test controls: outages, clock, version, request log, change log and reset.

import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { iniciarSimulador } from '../servidor.js';
import { ClienteHttp, FECHA_PRUEBAS } from './ClienteHttp.js';

/** @type {Awaited<ReturnType<typeof iniciarSimulador>>} */
let sim;
/** @type {ClienteHttp} */
let control;
/** @type {ClienteHttp} */
let admin;

beforeAll(async () => {
  sim = await iniciarSimulador({ port: 0, reloj: FECHA_PRUEBAS });
  control = new ClienteHttp(sim.url);
});
afterAll(() => sim.close());
beforeEach(async () => {
  await control.control('/reiniciar', {});
  await control.control('/reloj', { instante: FECHA_PRUEBAS });
  admin = new ClienteHttp(sim.url);
  await admin.identificarse('admin@demo.test');
});

const version = () => admin.core('/version');

describe('outages', () => {
  test('a number of requests answer 503 with a page, not a record; controls keep working', async () => {
    await control.control('/fallo', { status: 503, peticiones: 2 });
    const caida = await version();
    expect(caida.status).toBe(503);
    expect(caida.tipo).toBe('text/html; charset=UTF-8');
    expect((await control.control('/estado')).status).toBe(200);
    expect((await version()).status).toBe(503);
    expect((await version()).status).toBe(200);
  });

  test('an outage for a while ends when the simulator clock passes it, or when removed', async () => {
    await control.control('/fallo', { status: 502, ms: 60_000 });
    expect((await version()).status).toBe(502);
    await control.control('/reloj', { avanzarMs: 59_000 });
    expect((await version()).status).toBe(502);
    await control.control('/reloj', { avanzarMs: 1_000 });
    expect((await version()).status).toBe(200);
    await control.control('/fallo', { status: 504 });
    expect((await version()).status).toBe(504);
    await control.control('/fallo', undefined, 'DELETE');
    expect((await version()).status).toBe(200);
  });

  test('the dropping mode closes the connection without an answer', async () => {
    await control.control('/fallo', { modo: 'cerrar', peticiones: 1 });
    await expect(version()).rejects.toThrow(TypeError);
    expect((await version()).status).toBe(200);
    const log = (await control.control('/peticiones')).json.peticiones.filter((/** @type {any} */ p) =>
      p.ruta.endsWith('/version'),
    );
    expect(log.map((/** @type {any} */ p) => p.status)).toEqual([0, 200]);
  });

  test.each([[{ status: 200 }], [{ modo: 'lento' }], [{ ms: -5 }]])(
    'an outage %j is refused',
    async (cuerpo) => {
      expect((await control.control('/fallo', cuerpo)).json.codigo).toBe(206);
    },
  );
});

describe('clock and version', () => {
  test('the clock can be frozen, moved, run and read', async () => {
    expect((await control.control('/reloj')).json).toEqual({
      instante: '2026-03-02T08:00:00.000Z',
      corre: false,
    });
    expect((await control.control('/reloj', { avanzarMs: 90_000 })).json.instante).toBe(
      '2026-03-02T08:01:30.000Z',
    );
    expect(
      (await control.control('/reloj', { instante: '2030-01-01T00:00:00Z', corre: true })).json.corre,
    ).toBe(true);
    expect((await control.control('/reloj', { instante: 'mañana' })).json.codigo).toBe(206);
  });

  test('a new server version is what the version read answers', async () => {
    expect((await version()).texto).toBe('5.3.0');
    await control.control('/version', { version: '5.4.0' });
    expect((await version()).texto).toBe('5.4.0');
  });
});

describe('request log', () => {
  test('every client request is logged with its secrets masked; controls are not; clearing empties it', async () => {
    await control.control('/peticiones', undefined, 'DELETE');
    await new ClienteHttp(sim.url).identificarse('otp@demo.test', { otp: '123456', clave: 'demo' });
    await admin.core('/segundoFactor/confirmacion', 'POST', { form: { codigo: '654321' } });
    const { peticiones } = (await control.control('/peticiones')).json;
    expect(peticiones.map((/** @type {any} */ p) => [p.metodo, p.ruta, p.status])).toEqual([
      ['POST', '/auth/rest/auth/identificarse', 401],
      ['POST', '/QuorviaWeb/restkelo/core/segundoFactor/confirmacion', 409],
    ]);
    expect(peticiones[0].cabeceras).toMatchObject({
      authorization: 'Basic *** (usuario: otp@demo.test)',
      otp: '***',
      rm: 'false',
    });
    expect(peticiones[1].cuerpo).toEqual({ codigo: '***' });
    expect(peticiones[1].cabeceras.cookie).toMatch(/^QVSESION=\*\*\*/);
    const texto = JSON.stringify(peticiones);
    expect(texto).not.toMatch(/123456|654321|ZGVtbw/);

    await control.control('/peticiones', undefined, 'DELETE');
    expect((await control.control('/peticiones')).json.peticiones).toEqual([]);
  });
});

describe('change log', () => {
  test('a change made on the server shows in the next incremental sync and in a full load', async () => {
    const departamento = {
      idDepartamento: 8,
      nombre: 'Innovación',
      codigo: 'INN',
      responsable: 1,
      padre: 3,
      habilitado: true,
    };
    const r = await control.control('/acciones', {
      accion: 'organizacion/addDepartamento',
      payload: departamento,
    });
    expect(r.json).toEqual({ idAccion: 1001, enviados: 0 });
    expect((await admin.core('/acciones/1000')).json).toEqual([
      { accion: 'organizacion/addDepartamento', payload: departamento, idAccion: 1001 },
    ]);
    expect((await admin.core('/acciones/1001')).json).toEqual([]);
    const departamentos = (await admin.pedir('GET', '/QuorviaWeb/restkelo/org/departamento')).json;
    expect(departamentos.at(-1)).toEqual(departamento);
  });

  test('updating a person changes the record but keeps the account', async () => {
    await control.control('/acciones', {
      accion: 'core/updatePersonal',
      payload: { idPersonal: 2, apellido2: 'Martínez', cuenta: { clave: 'otra' } },
    });
    const ana = new ClienteHttp(sim.url);
    expect((await ana.identificarse('ana@demo.test')).status).toBe(200);
    expect((await ana.core('/usuario')).json).toMatchObject({ apellido2: 'Martínez' });
    expect((await ana.core('/usuario')).json).not.toHaveProperty('cuenta');
  });

  test('a private action reaches only its user’s sync', async () => {
    expect(
      (await control.control('/acciones', { accion: 'core/refreshDatosSesion', scope: 'PRIVADO' })).json
        .codigo,
    ).toBe(206);
    await control.control('/acciones', {
      accion: 'core/refreshDatosSesion',
      scope: 'PRIVADO',
      email: 'ana@demo.test',
    });
    const ana = new ClienteHttp(sim.url);
    await ana.identificarse('ana@demo.test');
    expect((await ana.core('/acciones/1000')).json).toHaveLength(1);
    expect((await admin.core('/acciones/1000')).json).toEqual([]);
  });

  test('a reset brings the demo company back and ends every session', async () => {
    await control.control('/acciones', { accion: 'organizacion/removeCentroTrabajo', payload: 1 });
    expect((await admin.pedir('GET', '/QuorviaWeb/restkelo/org/centroTrabajo')).json).toHaveLength(2);
    await control.control('/reiniciar', {});
    expect((await admin.core('/usuario')).json.codigo).toBe(202);
    await admin.identificarse('admin@demo.test');
    expect((await admin.pedir('GET', '/QuorviaWeb/restkelo/org/centroTrabajo')).json).toHaveLength(3);
    expect((await admin.core('/idUltimaAccion')).texto).toBe('1000');
  });
});
