// The expense service's server rules beyond the approval chain (which the client's flow test runs
// against the client's buttons): what each user reads, the checks of notes and lines, totals in cents,
// stale copies, deletion against archiving, reference numbers per expense year, the expenses of a
// budget, who configures, and the receipts' servlet. The clock is Monday 2 March 2026, 09:00 in Madrid; ana's notes are the
// demo's (her draft 1, sent note 2, validated note 4 and so on), validated by javier, authorised by
// the administrator and settled by lucia.

import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { iniciarSimulador } from '../servidor.js';
import { ClienteHttp, FECHA_PRUEBAS } from './ClienteHttp.js';

const G = '/QuorviaWeb/restkelo/gastos';
const SERVLET = '/QuorviaWeb/servicioRestJustificanteGasto';
const JPEG = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 1, 2, 3]);

/** @type {Awaited<ReturnType<typeof iniciarSimulador>>} */
let sim;
/** @type {Record<string, ClienteHttp>} */
const c = {};

beforeAll(async () => {
  sim = await iniciarSimulador({ port: 0, reloj: FECHA_PRUEBAS });
});
afterAll(() => sim.close());
beforeEach(async () => {
  const control = new ClienteHttp(sim.url);
  await control.control('/reiniciar', {});
  await control.control('/reloj', { instante: FECHA_PRUEBAS });
  for (const email of [
    'ana@demo.test',
    'javier.ruiz@demo.test',
    'admin@demo.test',
    'lucia.fernandez@demo.test',
    'sergio.moreno@demo.test',
  ]) {
    const cliente = new ClienteHttp(sim.url);
    expect((await cliente.identificarse(email)).status).toBe(200);
    c[email.split(/[.@]/)[0]] = cliente;
  }
});

/** @param {ClienteHttp} cliente @param {string} metodo @param {string} ruta @param {unknown} [json] */
const g = (cliente, metodo, ruta, json) =>
  cliente.pedir(metodo, G + ruta, json === undefined ? {} : { json });
/** @param {ClienteHttp} cliente @param {string} consulta */
const notas = async (cliente, consulta = '') =>
  (await g(cliente, 'GET', `/notas?idPersonal=0&idCentroTrabajo=0&soloSiAccionRequerida=false${consulta}`))
    .json;
/** @param {ClienteHttp} cliente @param {number} id */
const nota = async (cliente, id) =>
  (await notas(cliente)).find((/** @type {any} */ n) => n.idNotaGastos === id);
/** @param {ClienteHttp} cliente @param {number} id @param {string} estado @param {string} [motivo] */
const estado = (cliente, id, estado, motivo) =>
  g(
    cliente,
    'PUT',
    `/notas/${id}/estado/${estado}${motivo === undefined ? '' : `?motivo=${encodeURIComponent(motivo)}`}`,
  );
/** A line of ana's draft 1. @param {object} campos */
const linea = (campos = {}) => ({
  idNotaGastos: 1,
  tipo: 'DIETAS',
  descripcion: 'Comida',
  fecha: '2026-02-26',
  importe: 12,
  ...campos,
});

describe('what each user reads', () => {
  test.each([
    ['ana', [1, 2, 4, 5, 6, 7, 8, 9, 10]],
    // the validator of her department, the chain's authoriser and settler and the holder of NG_GESTIONAR see them
    ['javier', [1, 2, 3, 4, 5, 6, 7, 8, 9, 10]],
    ['sergio', []],
  ])('%s: %j', async (quien, ids) => {
    expect(
      (await notas(c[quien])).map((/** @type {any} */ n) => n.idNotaGastos).sort((a, b) => a - b),
    ).toEqual(ids);
  });

  test.each([
    ['the states asked for', 'ana', '&estados=LIQUIDADO,RECIBIDO', [6, 7]],
    [
      'the active ones: neither received nor archived',
      'ana',
      '&estados=SOLO_MODIFICABLES',
      [1, 2, 4, 5, 6, 8, 9],
    ],
    [
      'by dates and description',
      'ana',
      '&fechaInicio=2026-01-19&fechaFin=2026-01-31&descripcion=huesca',
      [5],
    ],
    ['only what waits for the user: the validator', 'javier', '&estados=SOLO_MODIFICABLES', null],
  ])('%s', async (_caso, quien, consulta, ids) => {
    if (ids === null) {
      const accion = await g(
        c.javier,
        'GET',
        '/notas?idPersonal=0&idCentroTrabajo=0&soloSiAccionRequerida=true',
      );
      expect(accion.json.map((/** @type {any} */ n) => n.idNotaGastos)).toEqual([2]);
      return;
    }
    const leidas = (await notas(c[quien], consulta)).map((/** @type {any} */ n) => n.idNotaGastos);
    expect(leidas.sort((/** @type {number} */ a, /** @type {number} */ b) => a - b)).toEqual(ids);
  });

  test('the people of each step of a note, and the pending counts', async () => {
    expect((await g(c.ana, 'GET', '/notas/2/responsables')).json).toEqual({
      idNotaGastos: 2,
      idValidador: 4,
      idAutorizador: 1,
      idLiquidador: 5,
    });
    expect((await g(c.sergio, 'GET', '/notas/2/responsables')).status).toBe(403);
    expect((await g(c.lucia, 'GET', '/tareasGastosPendientes')).json).toEqual({
      notasPendientesUsuario: 0,
      notasPendientesResponsable: 1,
    });
  });
});

describe('notes and lines', () => {
  test('a line changes the note’s totals in cents; a mileage line keeps its distance and no amount', async () => {
    const km = await g(
      c.ana,
      'POST',
      '/detalles',
      linea({ tipo: 'KILOMETRAJE', importe: 99, distancia: 12.5, costeUd: 0.19 }),
    );
    expect(km.status).toBe(200);
    expect(km.json).toMatchObject({ importe: 0, distancia: 12.5, idDetalle: 17 });
    await g(c.ana, 'POST', '/detalles', linea({ importe: 25.5, medioPago: 'TARJETA_EMPRESA' }));
    expect(await nota(c.ana, 1)).toMatchObject({ total: 76.38, tarjeta: 25.5, liquidar: 50.88 });
    expect((await g(c.ana, 'DELETE', '/detalles', km.json)).status).toBe(200);
    expect(await nota(c.ana, 1)).toMatchObject({ total: 74, liquidar: 48.5 });
  });

  test.each([
    ['a negative amount', { importe: -5 }, 400],
    ['a huge amount', { importe: 1e12 }, 400],
    ['an amount that is not a number', { importe: '12' }, 400],
    ['a negative distance', { tipo: 'KILOMETRAJE', distancia: -3, costeUd: 0.26 }, 400],
    ['a date after today', { fecha: '2026-03-03' }, 400],
    ['a date that does not exist', { fecha: '2026-02-30' }, 400],
    ['an unknown type', { tipo: 'GASOLINA' }, 400],
    ['an unknown cost centre', { idCentroCoste: 999 }, 400],
    ['a closed cost centre', { idCentroCoste: 33 }, 409],
    ['a description over 255 characters', { descripcion: 'x'.repeat(256) }, 400],
    ['a note that is no longer a draft', { idNotaGastos: 2 }, 409],
  ])('refused: %s, and nothing changes', async (_caso, campos, status) => {
    const antes = await nota(c.ana, 1);
    const r = await g(c.ana, 'POST', '/detalles', linea(campos));
    expect([r.status, typeof r.json?.mensaje]).toEqual([status, 'string']);
    expect(await nota(c.ana, 1)).toEqual(antes);
  });

  test('nobody but the employee changes a draft’s lines', async () => {
    expect((await g(c.javier, 'POST', '/detalles', linea())).status).toBe(403);
  });

  test('a new note is the user’s own draft, dated today; a bad advance or a blank description is refused', async () => {
    const nueva = await g(c.ana, 'POST', '/notas', { descripcion: 'Viaje a Teruel', anticipo: 20 });
    expect(nueva.json).toMatchObject({
      idNotaGastos: 11,
      idPersonal: 2,
      fecha: '2026-03-02',
      estado: 'BORRADOR',
      numeroSerie: '',
      liquidar: -20,
    });
    for (const cuerpo of [
      { descripcion: ' ' },
      { descripcion: 'x', anticipo: -1 },
      { descripcion: 'x', idPersonal: 6 },
    ]) {
      expect((await g(c.ana, 'POST', '/notas', cuerpo)).status).toBeGreaterThanOrEqual(400);
    }
  });

  test('a copy read before another change of state is refused as stale, and nothing is written', async () => {
    const copia = await nota(c.ana, 8);
    expect((await estado(c.ana, 8, 'BORRADOR')).status).toBe(200);
    const leida = await nota(c.ana, 8);
    expect((await g(c.ana, 'PUT', '/notas', { ...copia, descripcion: 'Cambiada' })).status).toBe(409);
    expect((await g(c.ana, 'PUT', '/notas', { ...leida, descripcion: 'Cambiada' })).status).toBe(200);
    expect((await nota(c.ana, 8)).descripcion).toBe('Cambiada');
  });

  test('an unnumbered draft is deleted with its lines; a numbered one is archived, not deleted', async () => {
    expect((await estado(c.ana, 1, 'BORRADO')).status).toBe(409);
    expect((await g(c.ana, 'DELETE', '/notas', await nota(c.ana, 1))).status).toBe(200);
    expect(await nota(c.ana, 1)).toBeUndefined();
    expect((await g(c.ana, 'GET', '/notas/1/detalles')).status).toBe(400);
    await estado(c.ana, 8, 'BORRADOR');
    expect((await g(c.ana, 'DELETE', '/notas', await nota(c.ana, 8))).status).toBe(409);
    expect((await estado(c.ana, 8, 'BORRADO')).json).toMatchObject({
      estado: 'BORRADO',
      numeroSerie: '2026/0034',
    });
  });

  test('sending needs a line; the first send numbers the note, the next send keeps its number', async () => {
    const vacia = (await g(c.ana, 'POST', '/notas', { descripcion: 'Sin gastos' })).json;
    expect((await estado(c.ana, vacia.idNotaGastos, 'ENVIADO')).status).toBe(409);
    expect((await estado(c.ana, 1, 'ENVIADO')).json).toMatchObject({
      estado: 'ENVIADO',
      numeroSerie: '2026/0038',
    });
    await estado(c.javier, 1, 'RECHAZADA_VALIDACION', 'Falta un ticket');
    expect(await nota(c.ana, 1)).toMatchObject({ motivo: 'Falta un ticket', idPersonalValidacion: 4 });
    await estado(c.ana, 1, 'BORRADOR');
    expect((await estado(c.ana, 1, 'ENVIADO')).json).toMatchObject({ numeroSerie: '2026/0038', motivo: '' });
  });

  test('a rejection without a reason is taken; an unknown state is refused', async () => {
    expect((await estado(c.javier, 2, 'RECHAZADA_VALIDACION')).json).toMatchObject({ motivo: '' });
    expect((await estado(c.ana, 1, 'ARCHIVADO')).status).toBe(400);
  });
});

describe('reference numbers per expense year', () => {
  test.each([
    ['a calendar year, same year: the counter goes on', { formatoNS: '{añoL4}/{numSerieL4}' }, '2026/0038'],
    [
      'a calendar year, counted last year: it restarts',
      { ultimoReinicio: 2025, formatoNS: '{añoL2}-{numSerieL6}' },
      '26-000001',
    ],
    [
      'a year from 1 April: March still belongs to the one that began last April',
      {
        mesReinicio: 4,
        diaReinicio: 1,
        ultimoReinicio: 2025,
        contadorNS: 40,
        formatoNS: '{añoPQ1L2}_{añoPQ2L2}/{numSerieL4}',
      },
      '25_26/0041',
    ],
    [
      'a year from 2 March: today starts a new one',
      {
        mesReinicio: 3,
        diaReinicio: 2,
        ultimoReinicio: 2025,
        formatoNS: '{añoPQ1L4}-{añoPQ2L4}/{numSerieL8}',
      },
      '2026-2027/00000001',
    ],
  ])('%s', async (_caso, configuracion, numero) => {
    const actual = (await g(c.admin, 'GET', '/configuracion')).json;
    expect((await g(c.admin, 'PUT', '/configuracion', { ...actual, ...configuracion })).status).toBe(200);
    expect((await estado(c.ana, 1, 'ENVIADO')).json.numeroSerie).toBe(numero);
  });

  test('only who may configure changes the configuration', async () => {
    const actual = (await g(c.ana, 'GET', '/configuracion')).json;
    expect((await g(c.ana, 'PUT', '/configuracion', { ...actual, contadorNS: 0 })).status).toBe(403);
    expect((await g(c.lucia, 'PUT', '/configuracion', { ...actual, contadorNS: 0 })).status).toBe(200);
  });
});

test('the expenses of a budget: the approved lines of its cost centre within its dates, passed on or not', async () => {
  // Budget 3 of "Cubierta del pabellón multiusos": ana's validated note 4 has 2.38 of mileage and 14.50 passed on.
  expect((await g(c.admin, 'GET', '/getGastosPresupuesto/3/true')).json).toBe(16.88);
  expect((await g(c.admin, 'GET', '/getGastosPresupuesto/3/false')).json).toBe(0);
  await estado(c.admin, 4, 'RECHAZADA_AUTORIZACION', 'No');
  expect((await g(c.admin, 'GET', '/getGastosPresupuesto/3/true')).json).toBe(0);
  expect((await g(c.admin, 'GET', '/getGastosPresupuesto/99/true')).status).toBe(400);
});

/** The servlet's form, as the client posts it; `archivo` is [name, bytes]. @param {ClienteHttp} cliente */
async function servlet(cliente, idd, a, archivo) {
  const form = new FormData();
  form.append('idd', String(idd));
  form.append('a', a);
  if (archivo) form.append('archivo', new Blob([archivo[1]]), archivo[0]);
  const cookie = [...cliente.jar].map(([k, v]) => `${k}=${v}`).join('; ');
  const r = await fetch(sim.url + SERVLET, { method: 'POST', body: form, headers: { cookie } });
  const tipo = r.headers.get('content-type') ?? '';
  return {
    status: r.status,
    tipo,
    cuerpo: tipo.startsWith('application/json') ? await r.json() : Buffer.from(await r.arrayBuffer()),
  };
}

const lineas = async (cliente, nota) =>
  (await cliente.pedir('GET', `/QuorviaWeb/restkelo/gastos/notas/${nota}/detalles`)).json;

describe('receipts', () => {
  test('ana attaches a photo to a draft line; it is read back, downloaded by query and deleted', async () => {
    expect((await servlet(c.ana, 1, 'SUBIR', ['ticket comida.jpg', JPEG])).cuerpo).toEqual({
      codigo: 100,
      mensaje: '',
    });
    expect((await lineas(c.ana, 1)).map((/** @type {any} */ d) => d.tieneJustificante)).toEqual([
      true,
      false,
    ]);
    expect((await servlet(c.javier, 1, 'INFO')).cuerpo).toEqual({
      nombre: 'ticket comida.jpg',
      mime: 'image/jpeg',
    });
    const cookie = [...c.javier.jar].map(([k, v]) => `${k}=${v}`).join('; ');
    const bajada = await fetch(`${sim.url}${SERVLET}?idd=1&a=BAJAR`, { headers: { cookie } });
    expect([
      bajada.headers.get('content-type'),
      Buffer.from(await bajada.arrayBuffer()).equals(JPEG),
    ]).toEqual(['image/jpeg', true]);
    expect((await servlet(c.ana, 1, 'ELIMINAR')).status).toBe(200);
    expect([(await lineas(c.ana, 1))[0].tieneJustificante, (await servlet(c.ana, 1, 'INFO')).cuerpo]).toEqual(
      [false, {}],
    );
  });

  test.each([
    [
      'a signed PDF is kept, but cannot join the printed summary',
      'ana',
      1,
      ['firmado.pdf', Buffer.from('%PDF-1.7 /ByteRange [0 1 2 3]')],
      200,
      101,
    ],
    ['a text file is refused', 'ana', 1, ['nota.txt', Buffer.from('hola')], 400, 206],
    [
      'a file over 800 KB is refused',
      'ana',
      1,
      ['grande.jpg', Buffer.concat([JPEG, Buffer.alloc(819200)])],
      400,
      206,
    ],
    ['a line of a sent note takes no receipt', 'ana', 3, ['t.jpg', JPEG], 409, 207],
    ['nobody but the employee uploads', 'javier', 1, ['t.jpg', JPEG], 403, 201],
    ['who may not read the note learns nothing of it', 'sergio', 1, ['t.jpg', JPEG], 403, 201],
  ])('%s', async (_caso, quien, idd, archivo, status, codigo) => {
    const r = await servlet(c[quien], idd, 'SUBIR', archivo);
    expect([r.status, r.cuerpo.codigo]).toEqual([status, codigo]);
  });
});
