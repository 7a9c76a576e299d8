// The server rules of the public API's client programs (who reads and changes them, the checks of
// their fields, the client id and secret the server issues and keeps), the API's resources and the
// spreadsheet dashboards.

import ExcelJS from 'exceljs';
import { beforeEach, describe, expect, test } from 'vitest';
import { ClienteHttp } from './ClienteHttp.js';
import { simuladorDeArchivo } from './simuladorDeArchivo.js';

const RUTA = '/programasDetallados';

const sim = simuladorDeArchivo();
/** @type {ClienteHttp} */ let admin;

beforeEach(async () => {
  admin = await sim.sesion('admin@demo.test');
});

const nuevo = (/** @type {object} */ campos) =>
  admin.core(RUTA, 'POST', { json: { idPrograma: 0, nombre: 'Integración', ...campos } });

/** A manager who has the API module, with or without the permission to configure it. */
async function gestor(/** @type {string[]} */ permisos) {
  const javier = sim.simulador.estado.personaPorEmail('javier.ruiz@demo.test');
  javier.cuenta.modulos.push('API');
  javier.cuenta.permisos = permisos;
  const cliente = new ClienteHttp(sim.url);
  expect((await cliente.identificarse('javier.ruiz@demo.test')).status).toBe(200);
  return cliente;
}

describe('client programs', () => {
  test('a new program gets its client id and secret; a change keeps them whatever it sends', async () => {
    const creado = await nuevo({
      privado: true,
      redirecciones: [{ idRedireccion: 0, url: 'https://a.test/cb' }],
    });
    expect(creado.status).toBe(200);
    const { idPrograma, client_id, client_secret } = creado.json;
    expect(client_id).toMatch(/^[0-9a-f-]{36}$/);
    expect(client_secret.length).toBeGreaterThanOrEqual(40);
    const cambio = await admin.core(RUTA, 'PUT', {
      json: {
        ...creado.json,
        client_id: 'otro',
        client_secret: 'otro',
        redirecciones: [...creado.json.redirecciones, { idRedireccion: 0, url: 'quorvia://auth/callback' }],
      },
    });
    expect(cambio.json).toMatchObject({ idPrograma, client_id, client_secret });
    expect(cambio.json.redirecciones).toEqual([
      { idRedireccion: 1, url: 'https://a.test/cb' },
      { idRedireccion: 2, url: 'quorvia://auth/callback' },
    ]);
    const lista = (await admin.core(RUTA)).json;
    expect(lista.map((/** @type {any} */ p) => p.nombre)).toEqual(['Cuadro de mando de obra', 'Integración']);
    expect((await admin.core(`${RUTA}/${idPrograma}`, 'DELETE')).texto).toBe('true');
    expect((await admin.core(RUTA)).json).toHaveLength(1);
  });

  test.each([
    ['a blank name', { nombre: '  ' }],
    ['a name of 46 characters', { nombre: 'x'.repeat(46) }],
    ['a redirect without scheme', { redirecciones: [{ idRedireccion: 0, url: 'a.test/cb' }] }],
    ['a redirect with a space', { redirecciones: [{ idRedireccion: 0, url: 'https://a.test/c b' }] }],
    ['an IPv4 part above 255', { ipPermitidas: [{ idIp: 0, ip: '10.0.0.256' }] }],
    ['an IPv6 with two "::"', { ipPermitidas: [{ idIp: 0, ip: '1::2::3' }] }],
  ])('%s is refused and nothing is stored', async (_caso, campos) => {
    expect((await nuevo(campos)).json.codigo).toBe(206);
    expect((await admin.core(RUTA)).json).toHaveLength(1);
  });

  test('IPv4, compressed and full IPv6 source addresses are taken', async () => {
    const ips = ['192.168.1.10', '::1', '2001:0db8:0000:0000:0000:ff00:0042:8329'];
    const creado = await nuevo({ ipPermitidas: ips.map((ip) => ({ idIp: 0, ip })) });
    expect(creado.json.ipPermitidas.map((/** @type {any} */ i) => i.ip)).toEqual(ips);
  });

  test('a manager without API_CONFIGURAR reads but does not change; a user without the module reads nothing', async () => {
    const lector = await gestor([]);
    expect((await lector.core(RUTA)).json).toHaveLength(1);
    expect((await lector.core(RUTA, 'POST', { json: { nombre: 'x' } })).json.codigo).toBe(201);
    expect((await lector.core(`${RUTA}/1`, 'DELETE')).json.codigo).toBe(201);
    const ana = new ClienteHttp(sim.url);
    await ana.identificarse('ana@demo.test');
    expect((await ana.core(RUTA)).json.codigo).toBe(201);
    const configurador = await gestor(['API_CONFIGURAR']);
    expect((await configurador.core(RUTA, 'POST', { json: { nombre: 'x' } })).status).toBe(200);
  });

  test('the secret never reaches the request log', async () => {
    const creado = await nuevo({});
    await admin.core(RUTA, 'PUT', { json: creado.json });
    const log = JSON.stringify((await admin.control('/peticiones')).json);
    expect(log).toContain(creado.json.client_id);
    expect(log).not.toContain(creado.json.client_secret);
  });
});

describe('API resources', () => {
  const recurso = (/** @type {string} */ clave) =>
    admin.pedir('GET', `/QuorviaWeb/gen/downloadResource?res=${clave}`);

  test('the dates document, the connector with its name, and a name a test sets', async () => {
    const info = await recurso('QUORVIA_INFO_API');
    expect(info.texto).toContain('<conector_power_bi><fecha>2026-11-18</fecha></conector_power_bi>');
    const pedirConector = () =>
      fetch(`${sim.url}/QuorviaWeb/gen/downloadResource?res=QUORVIA_CONNECTOR`, {
        headers: { cookie: [...admin.jar].map(([k, v]) => `${k}=${v}`).join('; ') },
      });
    expect((await pedirConector()).headers.get('content-disposition')).toBe(
      'attachment; filename="Quorvia.mez"',
    );
    await admin.control('/api/conector', { disposicion: 'attachment; filename=../../.bashrc' });
    expect((await pedirConector()).headers.get('content-disposition')).toBe(
      'attachment; filename=../../.bashrc',
    );
    await admin.control('/api/conector', { disposicion: null });
    expect((await pedirConector()).headers.get('content-disposition')).toBeNull();
    expect((await recurso('NO_EXISTE')).status).toBe(404);
  });

  test.each([
    ['CUADRO_DE_MANDO_QUORVIA', 'cuadro-de-mando-Quorvia.xlsb', 'Cuadro de mando de partes de tiempo'],
    [
      'CUADRO_DE_MANDO_QUORVIA_ICAC',
      'cuadro-de-mando-Quorvia-ICAC.xlsb',
      'Cuadro de mando de partes de tiempo ICAC',
    ],
    ['CUADRO_DE_MANDO_REGISTRO', 'cuadro-de-mando-Registro.xlsb', 'Cuadro de mando del registro de jornada'],
  ])('the dashboard %s is a workbook named %s, the same bytes every time', async (clave, nombre, titulo) => {
    const pedir = () =>
      fetch(`${sim.url}/QuorviaWeb/gen/downloadResource?res=${clave}`, {
        headers: { cookie: [...admin.jar].map(([k, v]) => `${k}=${v}`).join('; ') },
      });
    const respuesta = await pedir();
    expect(respuesta.status).toBe(200);
    expect(respuesta.headers.get('content-disposition')).toBe(`attachment; filename="${nombre}"`);
    const bytes = Buffer.from(await respuesta.arrayBuffer());
    const libro = new ExcelJS.Workbook();
    await libro.xlsx.load(bytes);
    expect(libro.getWorksheet('Cuadro de mando')?.getCell('A1').value).toBe(titulo);
    expect(Buffer.from(await (await pedir()).arrayBuffer()).equals(bytes)).toBe(true);
    expect(
      (await new ClienteHttp(sim.url).pedir('GET', `/QuorviaWeb/gen/downloadResource?res=${clave}`)).status,
    ).not.toBe(200);
  });

  test('the OpenAPI documents are public', async () => {
    const anonimo = new ClienteHttp(sim.url);
    expect((await anonimo.pedir('GET', '/QuorviaWeb/api/openapi.json')).json.openapi).toBe('3.0.3');
    expect((await anonimo.pedir('GET', '/QuorviaWeb/api/openapi.yaml')).texto).toMatch(/^openapi: 3/);
  });
});
