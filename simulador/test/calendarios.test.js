// The server rules of the calendar editor: who may write calendars, the checks of holidays and
// schedules (within the year, ranges in order, at most 24 hours a day, one principal schedule), lists
// kept whole or not at all, the assignments by year and what they change for a person, and the push
// that tells every client to reload its calendars.

import { beforeEach, describe, expect, test } from 'vitest';
import { simuladorDeArchivo } from './simuladorDeArchivo.js';

const ORG = '/QuorviaWeb/restkelo/org';
const MADRID = 12026;
const BARCELONA = 22026;

const sim = simuladorDeArchivo();
/** @type {import('./ClienteHttp.js').ClienteHttp} */ let admin;
/** @type {import('./ClienteHttp.js').ClienteHttp} */ let ana;

beforeEach(async () => {
  admin = await sim.sesion('admin@demo.test');
  ana = await sim.sesion('ana@demo.test');
});

/** @param {import('./ClienteHttp.js').ClienteHttp} c @param {string} metodo @param {string} ruta @param {unknown} [json] */
const org = (c, metodo, ruta, json) => c.pedir(metodo, ORG + ruta, json === undefined ? {} : { json });
const acciones = () => sim.simulador.estado.acciones.map((/** @type {any} */ a) => a.accion);
const semana = (/** @type {number} */ m) => ({ lunes: m, martes: m, miercoles: m, jueves: m, viernes: m });

describe('holidays', () => {
  test('a local holiday added to the Madrid calendar makes the day a holiday without minutes for ana', async () => {
    const antes = await ana.pedir(
      'GET',
      '/QuorviaWeb/restkelo/fich/jornada_detallada/2/2026-06-10/2026-06-10',
    );
    expect(antes.json?.[0]).toMatchObject({ esFiesta: false, horasCalendario: 510 });
    const nueva = await org(admin, 'POST', '/fiestas', [
      { idCalendario: MADRID, fechaInicio: '2026-06-10', descripcion: 'Fiesta local' },
    ]);
    expect(nueva.status).toBe(200);
    expect(nueva.json[0]).toMatchObject({ idFiesta: expect.any(Number), fechaFin: '', esVacacion: false });
    expect(acciones().at(-1)).toBe('core/refreshCalendarios');
    const despues = await ana.pedir(
      'GET',
      '/QuorviaWeb/restkelo/fich/jornada_detallada/2/2026-06-10/2026-06-10',
    );
    expect(despues.json?.[0]).toMatchObject({ esFiesta: true, horasCalendario: 0 });
    const fiestas = (await org(ana, 'GET', `/fiestas/${MADRID}`)).json;
    expect(fiestas.map((/** @type {any} */ f) => f.descripcion)).toContain('Fiesta local');
  });

  test.each([
    ['outside the year', { fechaInicio: '2025-06-10' }],
    ['a range ending before it starts', { fechaInicio: '2026-06-10', fechaFin: '2026-06-08' }],
    ['a range ending on its first day', { fechaInicio: '2026-06-10', fechaFin: '2026-06-10' }],
    ['no date', { fechaInicio: '' }],
    ['an impossible date', { fechaInicio: '2026-02-30' }],
  ])('refused: %s, and the good holiday sent with it is not kept', async (_caso, mala) => {
    const r = await org(admin, 'POST', '/fiestas', [
      { idCalendario: MADRID, fechaInicio: '2026-06-11', descripcion: 'Buena' },
      { idCalendario: MADRID, descripcion: 'Mala', ...mala },
    ]);
    expect(r.status).toBe(400);
    expect(r.json.mensaje).toBeTruthy();
    const fiestas = (await org(admin, 'GET', `/fiestas/${MADRID}`)).json;
    expect(fiestas.some((/** @type {any} */ f) => f.descripcion === 'Buena')).toBe(false);
  });

  test('changed and deleted together by their ids; a user without the right is refused', async () => {
    const [a, b] = (
      await org(admin, 'POST', '/fiestas', [
        { idCalendario: MADRID, fechaInicio: '2026-06-10', descripcion: 'A' },
        { idCalendario: MADRID, fechaInicio: '2026-06-11', descripcion: 'B' },
      ])
    ).json;
    expect((await org(ana, 'DELETE', `/fiestas/${a.idFiesta}`)).status).toBe(403);
    expect((await org(admin, 'PUT', '/fiestas', [{ ...a, fechaFin: '2026-06-12' }])).texto).toBe('true');
    expect((await org(admin, 'DELETE', `/fiestas/${b.idFiesta}`)).texto).toBe('true');
    const fiestas = (await org(admin, 'GET', `/fiestas/${MADRID}`)).json;
    expect(fiestas.find((/** @type {any} */ f) => f.idFiesta === a.idFiesta).fechaFin).toBe('2026-06-12');
    expect(fiestas.some((/** @type {any} */ f) => f.idFiesta === b.idFiesta)).toBe(false);
  });
});

describe('schedules', () => {
  const auxiliar = {
    idCalendario: MADRID,
    nombre: 'Septiembre',
    fechaInicio: '2026-09-01',
    fechaFin: '2026-09-30',
    ...semana(450),
  };
  test.each([
    ['more than 24 hours a day', { ...auxiliar, lunes: 1441 }, 400],
    ['negative minutes', { ...auxiliar, martes: -1 }, 400],
    ['a start after its end', { ...auxiliar, fechaInicio: '2026-10-01' }, 400],
    ['an auxiliary one without an end', { ...auxiliar, fechaFin: '' }, 400],
    ['a date in another year', { ...auxiliar, fechaFin: '2027-01-15' }, 400],
    ['a second principal schedule', { ...auxiliar, principal: true, fechaInicio: '', fechaFin: '' }, 409],
    ['an unknown schedule-hours set', { ...auxiliar, idHoraHorario: 99 }, 400],
  ])('refused: %s', async (_caso, horario, status) => {
    const r = await org(admin, 'POST', '/horarios', [horario]);
    expect(r.status).toBe(status);
    expect((await org(admin, 'GET', `/horarios/${MADRID}`)).json).toHaveLength(2);
  });

  test('an auxiliary schedule is created, and its minutes apply to its days', async () => {
    const r = await org(admin, 'POST', '/horarios', [auxiliar]);
    expect(r.json[0]).toMatchObject({ idHorario: expect.any(Number), principal: false, lunes: 450 });
    const dia = await ana.pedir('GET', '/QuorviaWeb/restkelo/fich/jornada_detallada/2/2026-09-16/2026-09-16');
    expect(dia.json?.[0].horasCalendario).toBe(450);
  });
});

describe('calendars and their assignments', () => {
  test("a new calendar for 2027 assigned to the company becomes ana's for that year only", async () => {
    const creado = await org(admin, 'POST', '/calendario', { nombre: 'Nuevo 2027', periodo: 2027 });
    expect(creado.json).toMatchObject({ idCalendario: expect.any(Number), tipoVacaciones: 'LABORABLES' });
    const id = creado.json.idCalendario;
    const asignar = await admin.pedir('POST', `${ORG}/asignacionesCalendario`, {
      form: { aEmpresa: 'true', idCentroTrabajo: '0', idPersonal: '0', idCalendario: String(id) },
    });
    expect(asignar.status).toBe(200);
    expect((await org(ana, 'GET', '/calendarioPersonal/2/2027')).json.idCalendario).toBe(id);
    expect((await org(ana, 'GET', '/calendarioPersonal/2/2026')).json.idCalendario).toBe(MADRID);
    expect((await org(admin, 'GET', `/asignacionesCalendario/${id}`)).json).toEqual({
      idCalendario: id,
      aEmpresa: true,
      idsCentroTrabajo: [],
      idsPersonal: [],
    });
  });

  test('a person assigned directly, then released, falls back to the work centre and the company', async () => {
    const form = { aEmpresa: 'false', idCentroTrabajo: '0', idPersonal: '2' };
    await admin.pedir('POST', `${ORG}/asignacionesCalendario`, {
      form: { ...form, idCalendario: String(BARCELONA) },
    });
    expect((await org(ana, 'GET', '/calendarioPersonal/2/2026')).json.idCalendario).toBe(BARCELONA);
    const quitar = await admin.pedir('DELETE', `${ORG}/asignacionesCalendario`, {
      form: { ...form, periodo: '2026' },
    });
    expect(quitar.texto).toBe('true');
    expect((await org(ana, 'GET', '/calendarioPersonal/2/2026')).json.idCalendario).toBe(MADRID);
  });

  test('the company left without a calendar for a year; a deleted calendar takes its parts and assignments', async () => {
    await admin.pedir('DELETE', `${ORG}/asignacionesCalendario`, {
      form: { aEmpresa: 'true', idCentroTrabajo: '0', idPersonal: '0', periodo: '2026' },
    });
    expect((await org(admin, 'GET', '/asignacionesCalendario/empresa/2026')).status).toBe(204);
    expect((await org(admin, 'DELETE', `/calendario/${BARCELONA}`)).texto).toBe('true');
    expect((await org(admin, 'GET', '/asignacionesCalendario/centroTrabajo/2/2026')).status).toBe(204);
    expect((await org(admin, 'GET', `/fiestas/${BARCELONA}`)).json).toEqual([]);
  });

  test.each([
    ['no name', { nombre: ' ', periodo: 2027 }],
    ['no year', { nombre: 'X' }],
    ['a name of 51 characters', { nombre: 'x'.repeat(51), periodo: 2027 }],
    ['negative vacation days', { nombre: 'X', periodo: 2027, diasVacaciones: -1 }],
  ])('a calendar with %s is refused', async (_caso, calendario) => {
    expect((await org(admin, 'POST', '/calendario', calendario)).status).toBe(400);
  });
});

describe('holiday export', () => {
  test('an iCalendar file with one all-day event per holiday, a range ending the day after its last', async () => {
    await org(admin, 'POST', '/fiestas', [
      {
        idCalendario: MADRID,
        fechaInicio: '2026-08-03',
        fechaFin: '2026-08-07',
        descripcion: 'Cierre, agosto',
      },
    ]);
    const r = await admin.pedir('GET', `${ORG}/fiestas/${MADRID}/exportar`, {
      cabeceras: { Accept: 'text/calendar' },
    });
    expect(r.status).toBe(200);
    const lineas = r.texto.split('\r\n');
    expect(lineas[0]).toBe('BEGIN:VCALENDAR');
    expect(lineas.filter((l) => l === 'BEGIN:VEVENT')).toHaveLength(16);
    const i = lineas.indexOf('SUMMARY:Cierre\\, agosto');
    expect(lineas.slice(i - 2, i)).toEqual(['DTSTART;VALUE=DATE:20260803', 'DTEND;VALUE=DATE:20260808']);
    expect((await ana.pedir('GET', `${ORG}/fiestas/${MADRID}/exportar`)).status).toBe(403);
  });

  test('mailed to a person', async () => {
    expect((await org(admin, 'POST', `/fiestas/${MADRID}/exportar/email/2`)).texto).toBe('true');
    expect(sim.simulador.estado.correos.at(-1)).toMatchObject({ para: 'ana@demo.test' });
  });
});

test("a country's public holidays of a year offered for import, with the regions of the regional ones", async () => {
  const r = await org(admin, 'GET', '/festivos/importables/2026/ES');
  expect(r.json[0]).toEqual({
    periodo: 2026,
    fecha: '2026-01-01',
    nombre: 'Año Nuevo',
    nacional: true,
    local: false,
    pais: 'ES',
  });
  expect(r.json.find((/** @type {any} */ f) => f.nombre === 'Jueves Santo')).toMatchObject({
    fecha: '2026-04-02',
    nacional: false,
    region: ['ES-MD', 'ES-AR'],
  });
  expect((await org(admin, 'GET', '/festivos/importables/2026/FR')).json).toEqual([]);
});
