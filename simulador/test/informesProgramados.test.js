// The core service's report schedules over HTTP: each person's own list per mode, a schedule saved,
// changed and deleted, and what the server refuses (another person's schedules, the administration
// mode below MANAGER, reports that cannot be scheduled, values out of range).

import { describe, expect, test } from 'vitest';
import { simuladorDeArchivo } from './simuladorDeArchivo.js';

const sim = simuladorDeArchivo();

/** A schedule of the hours by person, every day at 9:00, with the fields a test changes. */
function programa(/** @type {any} */ programado = {}, /** @type {any} */ informe = {}) {
  return {
    mensajeProgramado: {
      idMensajeProgramado: 0,
      tipoMensajeProgramado: 'INFORME',
      frecuenciaMensajeProgramado: 'DIA',
      longitudFrecuencia: 1,
      repeticion: '',
      hora: 540,
      fechaInicio: '2026-03-02',
      descripcion: 'Horas del equipo',
      habilitado: true,
      ...programado,
    },
    mensajeInforme: {
      tipoInforme: 'INFORME_TIEMPOS_HORAS_POR_PERSONA',
      deAdministrador: true,
      formato: 'SIN_DEFINIR',
      filtro: JSON.stringify([{ nombre: 'periodo', valor: 'MES_ANTERIOR' }]),
      ...informe,
    },
  };
}

describe('a person’s schedules', () => {
  test('ana finds the demo one in her own mode only, and nobody reads another person’s list', async () => {
    const ana = await sim.sesion('ana@demo.test');
    const propios = await ana.core('/informeProgramado/2/false');
    expect(propios.json.map((/** @type {any} */ p) => p.mensajeProgramado.descripcion)).toEqual([
      'Mis horas de la semana',
    ]);
    expect((await ana.core('/informeProgramado/2/true')).json).toEqual([]);
    expect((await ana.core('/informeProgramado/1/false')).json.codigo).toBe(201);
    const admin = await sim.sesion('admin@demo.test');
    expect((await admin.core('/informeProgramado/1/false')).json).toEqual([]);
  });

  test('saved, changed and deleted: the server gives the id, keeps the owner and answers true', async () => {
    const admin = await sim.sesion('admin@demo.test');
    const nuevo = await admin.core('/informeProgramado', 'POST', { json: programa({ idPersonal: 1 }) });
    expect(nuevo.status).toBe(200);
    const id = nuevo.json.mensajeProgramado.idMensajeProgramado;
    expect(id).toBeGreaterThan(1);
    expect(nuevo.json.mensajeInforme.idMensajeProgramado).toBe(id);
    expect(nuevo.json.mensajeProgramado.idPersonal).toBe(1);
    const cambio = programa({
      idMensajeProgramado: id,
      descripcion: 'Laborables',
      frecuenciaMensajeProgramado: 'SEMANA',
      repeticion: '1,2,3,4,5',
      hora: 120,
    });
    expect((await admin.core('/informeProgramado', 'PUT', { json: cambio })).texto).toBe('true');
    const lista = (await admin.core('/informeProgramado/1/true')).json;
    expect(lista).toHaveLength(1);
    expect(lista[0].mensajeProgramado).toMatchObject({
      descripcion: 'Laborables',
      frecuenciaMensajeProgramado: 'SEMANA',
      longitudFrecuencia: 1,
      repeticion: '1,2,3,4,5',
      hora: 120,
    });
    // another person cannot delete it
    const ana = await sim.sesion('ana@demo.test');
    expect((await ana.core(`/informeProgramado/${id}`, 'DELETE')).json.codigo).toBe(206);
    expect((await admin.core(`/informeProgramado/${id}`, 'DELETE')).texto).toBe('true');
    expect((await admin.core('/informeProgramado/1/true')).json).toEqual([]);
  });

  test.each([
    ['a blank name', programa({ descripcion: '  ' }), 206],
    ['a name of 257 characters', programa({ descripcion: 'x'.repeat(257) }), 206],
    ['an unknown frequency', programa({ frecuenciaMensajeProgramado: 'HORA' }), 206],
    ['a length of 0', programa({ longitudFrecuencia: 0 }), 206],
    ['week day 8', programa({ repeticion: '1,8' }), 206],
    ['an hour past midnight', programa({ hora: 1440 }), 206],
    ['30 February', programa({ fechaInicio: '2026-02-30' }), 206],
    [
      'a report that cannot be scheduled',
      programa({}, { tipoInforme: 'INFORME_ORGANIZACION_LISTA_DE_PERSONAL' }),
      206,
    ],
    ['a filter that is not a list', programa({}, { filtro: '{"periodo":"HOY"}' }), 206],
    ['another person as owner', programa({ idPersonal: 2 }), 201],
  ])('%s is refused and nothing is stored', async (_caso, cuerpo, codigo) => {
    const admin = await sim.sesion('admin@demo.test');
    expect((await admin.core('/informeProgramado', 'POST', { json: cuerpo })).json.codigo).toBe(codigo);
    expect((await admin.core('/informeProgramado/1/true')).json).toEqual([]);
  });

  test('a USER schedules in her own mode only, and a change cannot move a schedule to the other mode', async () => {
    const ana = await sim.sesion('ana@demo.test');
    expect((await ana.core('/informeProgramado', 'POST', { json: programa() })).json.codigo).toBe(201);
    const propio = await ana.core('/informeProgramado', 'POST', {
      json: programa({}, { deAdministrador: false }),
    });
    expect(propio.status).toBe(200);
    const admin = await sim.sesion('admin@demo.test');
    const suyo = await admin.core('/informeProgramado', 'POST', { json: programa() });
    const movido = programa(
      { idMensajeProgramado: suyo.json.mensajeProgramado.idMensajeProgramado },
      { deAdministrador: false },
    );
    expect((await admin.core('/informeProgramado', 'PUT', { json: movido })).json.codigo).toBe(206);
  });
});
