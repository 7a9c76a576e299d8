// The server rules of the schedule-hours sets: who may write them, a set shared by all calendars or
// kept by one for good, at most four lines of minutes of the day with each exit after its entry, the
// lines replaced whole and given back as stored, a set in use kept, and the push of every write.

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
const linea = (/** @type {number} */ lunes, /** @type {number} */ martes = -1) => ({
  lunes,
  martes,
  miercoles: -1,
  jueves: -1,
  viernes: -1,
  sabado: -1,
  domingo: -1,
});
const nombres = async (/** @type {number} */ idCalendario) =>
  (await org(admin, 'GET', `/horaHorarios?idCalendario=${idCalendario}`)).json.map(
    (/** @type {any} */ h) => h.nombre,
  );

describe('schedule-hours sets', () => {
  test("one of Madrid's own is listed with Madrid and the shared ones, not with Barcelona; its lines come back stored", async () => {
    const creado = await org(admin, 'POST', '/horaHorarios', { nombre: ' Taller ', idCalendario: MADRID });
    expect(creado.status).toBe(200);
    const id = creado.json.idHoraHorario;
    expect(creado.json).toMatchObject({ nombre: 'Taller', habilitado: true, idCalendario: MADRID });
    expect(acciones().at(-1)).toBe('core/refreshCalendarios');
    expect(await nombres(MADRID)).toContain('Taller');
    expect(await nombres(MADRID)).toContain('Jornada partida');
    expect(await nombres(BARCELONA)).not.toContain('Taller');
    const lineas = [linea(540), linea(840), linea(900), linea(1080)];
    const escritas = await org(admin, 'PUT', `/horaHorariosDetalle/${id}`, lineas);
    expect(escritas.json.map((/** @type {any} */ l) => [l.esEntrada, l.lunes, l.idHoraHorario])).toEqual([
      [true, 540, id],
      [false, 840, id],
      [true, 900, id],
      [false, 1080, id],
    ]);
    expect(new Set(escritas.json.map((/** @type {any} */ l) => l.idDetalle)).size).toBe(4);
    // Written again with one pair: the old lines go.
    await org(admin, 'PUT', `/horaHorariosDetalle/${id}`, [linea(480), linea(900)]);
    const leidas = (await org(admin, 'GET', `/horaHorariosDetalle/${id}`)).json;
    expect(leidas.map((/** @type {any} */ l) => l.lunes)).toEqual([480, 900]);
  });

  test.each([
    ['POST', '/horaHorarios', { nombre: '' }, 400],
    ['POST', '/horaHorarios', { nombre: 'x'.repeat(51) }, 400],
    ['POST', '/horaHorarios', { nombre: 'Otro', idCalendario: 99 }, 400],
    ['POST', '/horaHorarios', { nombre: 'Con id', idHoraHorario: 1 }, 400],
    ['PUT', '/horaHorarios', { idHoraHorario: 1, nombre: 'Partida', idCalendario: MADRID }, 400],
    ['PUT', '/horaHorarios', { idHoraHorario: 99, nombre: 'Ninguno' }, 409],
    ['PUT', '/horaHorariosDetalle/1', [linea(540), linea(480)], 400],
    ['PUT', '/horaHorariosDetalle/1', [linea(540), linea(540)], 400],
    ['PUT', '/horaHorariosDetalle/1', [linea(1440), linea(-1)], 400],
    ['PUT', '/horaHorariosDetalle/1', [linea(0.5), linea(-1)], 400],
    ['PUT', '/horaHorariosDetalle/1', [1, 2, 3, 4, 5].map((i) => linea(i * 60)), 400],
    ['DELETE', '/horaHorarios/1', undefined, 409],
  ])('refused: %s %s %j', async (metodo, ruta, cuerpo, status) => {
    const antes = JSON.stringify(sim.simulador.estado.horaHorarios);
    const r = await org(admin, metodo, ruta, cuerpo);
    expect(r.status).toBe(status);
    expect(r.json.mensaje).toBeTruthy();
    expect(JSON.stringify(sim.simulador.estado.horaHorarios)).toBe(antes);
  });

  test('renamed and disabled, then deleted once no schedule uses it; without the right, refused', async () => {
    const { idHoraHorario } = (await org(admin, 'POST', '/horaHorarios', { nombre: 'Temporal' })).json;
    const cambio = { idHoraHorario, nombre: 'Temporal 2', habilitado: false, idCalendario: 0 };
    expect((await org(ana, 'PUT', '/horaHorarios', cambio)).status).toBe(403);
    expect((await org(admin, 'PUT', '/horaHorarios', cambio)).texto).toBe('true');
    const guardado = (await org(admin, 'GET', '/horaHorarios')).json.find(
      (/** @type {any} */ h) => h.idHoraHorario === idHoraHorario,
    );
    expect(guardado).toEqual(cambio);
    expect((await org(ana, 'DELETE', `/horaHorarios/${idHoraHorario}`)).status).toBe(403);
    expect((await org(admin, 'DELETE', `/horaHorarios/${idHoraHorario}`)).texto).toBe('true');
    expect(await nombres(0)).not.toContain('Temporal 2');
  });
});
