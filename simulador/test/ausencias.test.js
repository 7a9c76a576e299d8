// The absence rules of the organisation service: requests, decisions, overlaps and the forced save,
// vacation years and balances, and the documents' servlet.

import { afterAll, beforeEach, describe, expect, test } from 'vitest';
import { iniciarSimulador } from '../servidor.js';
import { ClienteHttp, FECHA_PRUEBAS } from './ClienteHttp.js';

/** @type {Awaited<ReturnType<typeof iniciarSimulador>>} */
let sim;
/** @type {Record<string, ClienteHttp>} */
const c = {};

const VACACIONES = 1;
const ENFERMEDAD = 2;
const DOCUMENTOS = 7;

beforeEach(async () => {
  sim ??= await iniciarSimulador({ port: 0, reloj: FECHA_PRUEBAS });
  await new ClienteHttp(sim.url).control('/reiniciar', {});
  for (const email of ['ana@demo.test', 'javier.ruiz@demo.test', 'pablo.sanchez@demo.test']) {
    const cliente = new ClienteHttp(sim.url);
    expect((await cliente.identificarse(email)).status).toBe(200);
    c[email.split(/[.@]/)[0]] = cliente;
  }
});
afterAll(() => sim?.close());

const org = (
  /** @type {ClienteHttp} */ cliente,
  /** @type {string} */ metodo,
  /** @type {string} */ ruta,
  json,
) => cliente.pedir(metodo, `/QuorviaWeb/restkelo/org${ruta}`, json === undefined ? {} : { json });

const ausencia = (/** @type {Record<string, unknown>} */ campos) => ({
  idAusencia: 0,
  idPersonal: 2,
  idTipoAusencia: VACACIONES,
  fechaInicio: '2026-03-09',
  fechaFin: '2026-03-13',
  fechaFinIndefinida: false,
  minutos: -1,
  comentario: '',
  ...campos,
});

const pedir = (/** @type {Record<string, unknown>} */ campos = {}, forzar = false, cliente = c.ana) =>
  org(cliente, 'POST', `/ausencias/${campos.idPersonal ?? 2}/${forzar}`, ausencia(campos));

const deAna = async () =>
  (await org(c.ana, 'GET', '/ausencias/2/2020-01-01/2030-12-31')).json.sort(
    (/** @type {any} */ a, /** @type {any} */ b) => a.idAusencia - b.idAusencia,
  );

describe('requests and decisions', () => {
  test('ana requests, javier grants: the request waits for her supervisor, its days are her working days', async () => {
    const r = await pedir();
    expect(r.status).toBe(200);
    expect(r.json).toMatchObject({ estado: 'SOLICITADO', idResponsable: 4, dias: 5, periodoVacacion: 2026 });
    const antes = (await org(c.ana, 'GET', '/estadoVacaciones/2/2026')).json;
    expect(antes).toMatchObject({ ausenciasSolicitadas: 8, ausenciasConfirmadas: 15 });

    const id = r.json.idAusencia;
    expect((await org(c.ana, 'PUT', `/ausencia/${id}/estado/CONCEDIDO`, null)).status).toBe(403);
    expect((await org(c.pablo, 'PUT', `/ausencia/${id}/estado/CONCEDIDO`, null)).status).toBe(403);
    expect((await org(c.javier, 'PUT', `/ausencia/${id}/estado/CONCEDIDO`, null)).json).toBe(undefined);
    const concedida = (await deAna()).find((a) => a.idAusencia === id);
    expect(concedida).toMatchObject({ estado: 'CONCEDIDO', idResponsable: 4, motivoRechazo: '' });
    expect((await org(c.ana, 'GET', '/estadoVacaciones/2/2026')).json).toMatchObject({
      ausenciasSolicitadas: 3,
      ausenciasConfirmadas: 20,
      pendientesPeriodoActual: antes.pendientesPeriodoActual - 5,
    });
  });

  test('a granted request is closed to its owner; her supervisor changes it and it stays granted', async () => {
    const { idAusencia } = (await pedir()).json;
    await org(c.javier, 'PUT', `/ausencia/${idAusencia}/estado/CONCEDIDO`, null);
    const cambio = ausencia({ idAusencia, fechaFin: '2026-03-12' });
    expect((await org(c.ana, 'PUT', '/ausencias/2/false', cambio)).json.codigo).toBe(207);
    expect((await org(c.ana, 'DELETE', `/ausencias/${idAusencia}`)).json.codigo).toBe(207);
    expect((await org(c.javier, 'PUT', '/ausencias/2/false', cambio)).status).toBe(200);
    expect((await deAna()).find((a) => a.idAusencia === idAusencia)).toMatchObject({
      estado: 'CONCEDIDO',
      fechaFin: '2026-03-12',
      dias: 4,
    });
  });

  test('a rejection keeps its reason; the owner changes the rejected request and it is requested again', async () => {
    const { idAusencia } = (await pedir()).json;
    await org(c.javier, 'PUT', `/ausencia/${idAusencia}/estado/RECHAZADO`, 'Cierre de trimestre');
    expect((await deAna()).find((a) => a.idAusencia === idAusencia)).toMatchObject({
      estado: 'RECHAZADO',
      motivoRechazo: 'Cierre de trimestre',
    });
    await org(c.ana, 'PUT', '/ausencias/2/false', ausencia({ idAusencia, fechaInicio: '2026-03-10' }));
    expect((await deAna()).find((a) => a.idAusencia === idAusencia)).toMatchObject({
      estado: 'SOLICITADO',
      motivoRechazo: '',
      dias: 4,
    });
  });

  test('a type without approval is granted at once and takes no decision', async () => {
    const r = await pedir(
      { idTipoAusencia: ENFERMEDAD, fechaInicio: '2026-12-01', fechaFinIndefinida: true, fechaFin: null },
      true,
    );
    expect(r.json).toMatchObject({ estado: 'CONCEDIDO', fechaFinIndefinida: true, dias: 0 });
    expect(
      (await org(c.javier, 'PUT', `/ausencia/${r.json.idAusencia}/estado/RECHAZADO`, 'no')).json.codigo,
    ).toBe(207);
  });

  test.each([
    ['an end before the start', { fechaFin: '2026-03-08' }, 206],
    ['an open-ended vacation', { fechaFinIndefinida: true, fechaFin: null }, 206],
    ['a fraction of no minutes', { idTipoAusencia: DOCUMENTOS, fechaFin: '2026-03-09', minutos: 0 }, 206],
    ['a fraction of a vacation', { fechaFin: '2026-03-09', minutos: 120 }, 206],
    ['a fraction over two days', { idTipoAusencia: DOCUMENTOS, minutos: 120 }, 206],
    ['a day that does not exist', { fechaInicio: '2026-02-30' }, 206],
    ['an unknown type', { idTipoAusencia: 99 }, 206],
    ['someone else she does not administer', { idPersonal: 6 }, 201],
  ])('refused: %s, and nothing is saved', async (_caso, campos, codigo) => {
    const antes = (await deAna()).length;
    expect((await pedir(campos)).json.codigo).toBe(codigo);
    expect((await deAna()).length).toBe(antes);
  });
});

describe('overlaps', () => {
  test('a vacation over days with time-sheet entries is refused with 218; forced, the entries go', async () => {
    const semana = { fechaInicio: '2026-02-23', fechaFin: '2026-02-27' };
    const partes = async () =>
      (await c.ana.pedir('GET', '/QuorviaWeb/restkelo/pts/partes/2/2026-02-23/2026-02-27')).json?.length ?? 0;
    const tenia = await partes();
    expect(tenia).toBeGreaterThan(0);
    const r = await pedir(semana);
    expect(r.json).toMatchObject({ codigo: 218, mensaje: expect.stringContaining('partes') });
    expect(await partes()).toBe(tenia);
    expect((await pedir(semana, true)).json).toMatchObject({ estado: 'SOLICITADO', dias: 5 });
    expect(await partes()).toBe(0);
  });

  test('forced over other absences: one inside goes, one across is split around the new one', async () => {
    const larga = (
      await pedir({ idTipoAusencia: ENFERMEDAD, fechaInicio: '2026-04-01', fechaFin: '2026-04-30' })
    ).json;
    expect((await pedir({ fechaInicio: '2026-03-16', fechaFin: '2026-03-18' })).json.codigo).toBe(218);
    await pedir({ fechaInicio: '2026-03-16', fechaFin: '2026-03-18' }, true);
    await pedir({ fechaInicio: '2026-04-13', fechaFin: '2026-04-17' }, true);
    const todas = await deAna();
    expect(todas.some((a) => a.comentario === 'Renovación del DNI')).toBe(false);
    expect(
      todas
        .filter((a) => a.idTipoAusencia === ENFERMEDAD)
        .map((a) => [a.idAusencia === larga.idAusencia, a.fechaInicio, a.fechaFin]),
    ).toEqual([
      [true, '2026-04-01', '2026-04-12'],
      [false, '2026-04-18', '2026-04-30'],
    ]);
  });
});

describe('vacation years', () => {
  test('a vacation across the year end is split and charged to each year', async () => {
    await org(c.javier, 'PUT', '/ausencias/2/true', {
      ...(await deAna()).find((a) => a.idAusencia === 2),
      fechaFin: '2026-12-29',
    });
    await pedir({ fechaInicio: '2026-12-30', fechaFin: '2027-01-08' });
    const partes = (await deAna()).filter((a) => a.fechaInicio >= '2026-12-30');
    expect(partes.map((a) => [a.fechaInicio, a.fechaFin, a.periodoVacacion])).toEqual([
      ['2026-12-30', '2026-12-31', 2026],
      ['2027-01-01', '2027-01-08', 2027],
    ]);
  });

  test("the previous year's remainder counts until its calendar's last day for it", async () => {
    const anterior = (await org(c.ana, 'GET', '/estadoVacaciones/2/2025')).json;
    const pendientes =
      anterior.diasVacacionesEfectivos - anterior.organizacion - anterior.ausenciasConfirmadas;
    const actual = (await org(c.ana, 'GET', '/estadoVacaciones/2/2026')).json;
    // The clock's day (2 March) is past 31 January: the remainder no longer counts.
    expect(actual).toMatchObject({
      pendientesPeriodoAnterior: pendientes,
      pendientesPeriodoAnteriorEfectivas: 0,
    });
    const siguiente = (await org(c.ana, 'GET', '/estadoVacaciones/2/2027')).json;
    expect(siguiente.pendientesPeriodoAnteriorEfectivas).toBe(actual.pendientesPeriodoActual);
    expect(siguiente.diasVacaciones).toBe(23);
  });

  test('a January vacation may be charged to the year before, and no further back', async () => {
    const r = await pedir({ fechaInicio: '2026-01-12', fechaFin: '2026-01-13', periodoVacacion: 2025 }, true);
    expect(r.json.periodoVacacion).toBe(2025);
    const lejos = await pedir(
      { fechaInicio: '2026-01-19', fechaFin: '2026-01-19', periodoVacacion: 2020 },
      true,
    );
    expect(lejos.json.periodoVacacion).toBe(2026);
  });
});

describe('documents', () => {
  const SERVLET = '/QuorviaWeb/servicioRestJustificanteAusencia';
  const PDF = Buffer.concat([Buffer.from('%PDF-1.4\n'), Buffer.alloc(2000, 0x20)]);

  /** @param {ClienteHttp} cliente @param {Record<string, string>} campos @param {string} nombre @param {Buffer} datos */
  function subir(cliente, campos, nombre, datos) {
    const form = new FormData();
    for (const [k, v] of Object.entries(campos)) form.append(k, v);
    form.append(nombre, new Blob([datos]), nombre);
    const cookie = [...cliente.jar].map(([k, v]) => `${k}=${v}`).join('; ');
    return fetch(sim.url + SERVLET, { method: 'POST', body: form, headers: { cookie } });
  }

  test('a document goes up, is listed, renamed and comes down as it was sent', async () => {
    const ida = '3';
    const r = await subir(c.ana, { ida, idj: '0', a: 'SUBIR', web: 'true' }, 'cita.pdf', PDF);
    expect(r.status).toBe(200);
    const [j] = (await org(c.ana, 'GET', '/ausencia/justificante/3')).json;
    expect(j).toMatchObject({ idAusencia: 3, nombre: 'cita.pdf', tamanio: PDF.length, idPersonal: 2 });
    expect(j.datos).toBeUndefined();
    await c.ana.pedir('PUT', `/QuorviaWeb/restkelo/org/ausencia/justificante/${j.idJustificante}`, {
      texto: 'DNI.pdf',
    });
    const cookie = [...c.ana.jar].map(([k, v]) => `${k}=${v}`).join('; ');
    const bajada = await fetch(`${sim.url}${SERVLET}?ida=3&idj=${j.idJustificante}&a=BAJAR&web=true`, {
      headers: { cookie },
    });
    expect(Buffer.from(await bajada.arrayBuffer()).equals(PDF)).toBe(true);
    expect(bajada.headers.get('content-disposition')).toContain('DNI.pdf');
    expect((await subir(c.pablo, { ida, idj: '0', a: 'SUBIR', web: 'true' }, 'x.pdf', PDF)).status).toBe(403);
  });

  test.each([
    ['an unknown kind of file', 'nota.pdf', Buffer.from('MZ ejecutable'), 400],
    [
      'a file over the 1 MB the server keeps',
      'grande.pdf',
      Buffer.concat([PDF, Buffer.alloc(2 * 1024 * 1024)]),
      400,
    ],
  ])('refused: %s, and nothing is kept', async (_caso, nombre, datos, status) => {
    const r = await subir(c.ana, { ida: '3', idj: '0', a: 'SUBIR', web: 'true' }, nombre, datos);
    expect(r.status).toBe(status);
    expect((await org(c.ana, 'GET', '/ausencia/justificante/3')).json).toEqual([]);
  });

  test('a type that takes no documents refuses them', async () => {
    const r = await subir(c.ana, { ida: '1', idj: '0', a: 'SUBIR', web: 'true' }, 'x.pdf', PDF);
    expect(r.status).toBe(409);
  });
});
