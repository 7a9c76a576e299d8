// The time-sheet service's server rules: who sees and changes whose sheets, blocked periods and
// grace periods, closed and blocked cost centres, budgets that refuse entries outside their dates,
// the day's limit, conflicts, receipts, the configuration and the mass changes, over the demo's
// history. The clock is Monday 2 March 2026, 09:00 in Madrid: Ana's entries run from Monday
// 5 January to Friday 27 February, the global blocking date is Sunday 25 January and January's
// entries are closed by the month-end blocking (5 days after the month).

import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { iniciarSimulador } from '../servidor.js';
import { ClienteHttp, FECHA_PRUEBAS } from './ClienteHttp.js';

const PTS = '/QuorviaWeb/restkelo/pts';
const HOY = '2026-03-02';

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
    'pablo.sanchez@demo.test',
    'admin@demo.test',
  ]) {
    const cliente = new ClienteHttp(sim.url);
    expect((await cliente.identificarse(email)).status).toBe(200);
    c[email.split(/[.@]/)[0]] = cliente;
  }
});

/** @param {ClienteHttp} cliente @param {string} metodo @param {string} ruta @param {unknown} [json] */
const pts = (cliente, metodo, ruta, json) =>
  cliente.pedir(metodo, PTS + ruta, json === undefined ? {} : { json });
/** An entry of Ana's. @param {object} campos */
const parte = (campos = {}) => ({
  idParteTiempo: 0,
  fecha: HOY,
  idPersonal: 2,
  idCentroCoste: 1,
  idActividad: 3,
  idEtiqueta: 1,
  duracion: 120,
  duracionExtra: 0,
  ...campos,
});
/** @param {any} r */
const error = (r) => [r.status, r.json?.codigo];

describe("the demo's history", () => {
  test("Ana's last week: her working days filled, Friday shorter", async () => {
    const r = await pts(c.ana, 'GET', '/partes/2/2026-02-23/2026-03-01');
    expect(r.status).toBe(200);
    /** @type {Record<string, number>} */
    const porDia = {};
    for (const p of r.json) porDia[p.fecha] = (porDia[p.fecha] ?? 0) + p.duracion + p.duracionExtra;
    expect(porDia).toEqual({
      '2026-02-23': 480,
      '2026-02-24': 480,
      '2026-02-25': 480,
      '2026-02-26': 480,
      '2026-02-27': 360,
    });
    const primeros = await pts(c.ana, 'GET', '/partes/2/2025-12-01/2026-01-11');
    expect(new Set(primeros.json.map((/** @type {any} */ p) => p.fecha)).size).toBe(5);
    expect((await pts(c.ana, 'GET', '/configuracionTiempos')).json.fechaBloqueoGlobal).toBe('2026-01-25');
  });
});

describe('who sees and changes whose sheet', () => {
  test.each([
    ['ana', 2, 200],
    ['javier', 2, 200], // administers her
    ['pablo', 2, 403],
    ['ana', 4, 403],
  ])('%s reads the sheet of person %i: %i', async (quien, idPersonal, status) => {
    expect((await pts(c[quien], 'GET', `/partes/${idPersonal}/2026-02-23/2026-02-27`)).status).toBe(status);
  });

  test('the person and who administers them with the right to correct; nobody else', async () => {
    expect((await pts(c.ana, 'POST', '/partes', parte())).status).toBe(200);
    expect(error(await pts(c.pablo, 'POST', '/partes', parte({ fecha: '2026-02-28' })))).toEqual([403, 201]);
    const corregido = await pts(c.javier, 'POST', '/partes', parte({ fecha: '2026-02-28' }));
    expect([corregido.status, corregido.json.idAutor, corregido.json.idPersonal]).toEqual([200, 4, 2]);
  });
});

describe('new and changed entries', () => {
  test('a new entry is stamped by the server: id, author, rate and timestamps', async () => {
    const r = await pts(
      c.ana,
      'POST',
      '/partes',
      parte({ idAutor: 99, fechaEntrada: '2020-01-01 00:00:00' }),
    );
    expect(r.status).toBe(200);
    expect(r.json).toMatchObject({
      idParteTiempo: expect.any(Number),
      idAutor: 2,
      horaInicio: -1,
      fechaEntrada: '2026-03-02 09:00:00',
      fechaModificacion: '2026-03-02 09:00:00',
      tarifaPresupuesto: 48,
    });
    expect(error(await pts(c.ana, 'POST', '/partes', { ...parte(), idParteTiempo: 5 }))).toEqual([400, 206]);
  });

  test.each([
    ['an unknown cost centre', { idCentroCoste: 999 }, [400, 206]],
    ['an unknown activity', { idActividad: 999 }, [400, 206]],
    ['negative minutes', { duracion: -30 }, [400, 206]],
    ['a closed cost centre', { idCentroCoste: 6 }, [409, 207]],
    ['a blocked cost centre', { idCentroCoste: 32 }, [409, 207]],
    ['a disabled activity', { idActividad: 9 }, [409, 207]],
    ['a day past the global blocking date', { fecha: '2026-01-20' }, [409, 207]],
    ['a day of a month already closed', { fecha: '2026-01-28' }, [409, 207]],
    [
      "a day outside the cost centre's budgets, which refuses them",
      { idCentroCoste: 19, idActividad: 2, fecha: '2026-12-21' },
      [409, 207],
    ],
    ['more minutes than a day has', { duracion: 1441 }, [409, 207]],
  ])('%s is refused', async (_caso, campos, esperado) => {
    expect(error(await pts(c.ana, 'POST', '/partes', parte(campos)))).toEqual(esperado);
  });

  test("a day's minutes over all its entries stop at 1440, and nothing of a refused list is stored", async () => {
    const r = await pts(c.ana, 'POST', '/partes', parte({ duracion: 1000 }));
    expect(r.status).toBe(200);
    const segunda = parte({ idCentroCoste: 4, idActividad: 6, idEtiqueta: 2, duracion: 440 });
    const otra = parte({
      idCentroCoste: 4,
      idActividad: 6,
      idEtiqueta: 2,
      fecha: '2026-02-28',
      duracion: 60,
    });
    expect(error(await pts(c.ana, 'PUT', '/partes', [otra, { ...segunda, duracion: 441 }]))).toEqual([
      409, 207,
    ]);
    expect((await pts(c.ana, 'GET', '/partes/2/2026-02-28/2026-02-28')).json).toEqual([]);
    expect((await pts(c.ana, 'PUT', '/partes', [otra, segunda])).texto).toBe('true');
  });

  test('a change over a stale copy, a vanished entry or a repeated line is a conflict', async () => {
    const { json: guardado } = await pts(c.ana, 'POST', '/partes', parte());
    const ahora = { ...guardado, duracion: 150 };
    expect((await pts(c.ana, 'PUT', '/partes', [ahora])).status).toBe(200);
    expect(
      error(
        await pts(c.ana, 'PUT', '/partes', [
          { ...guardado, duracion: 90, fechaModificacion: '2026-03-01 10:00:00' },
        ]),
      ),
    ).toEqual([409, 218]);
    expect(error(await pts(c.ana, 'PUT', '/partes', [{ ...guardado, idParteTiempo: 99999 }]))).toEqual([
      409, 218,
    ]);
    expect(error(await pts(c.ana, 'POST', '/partes', parte()))).toEqual([409, 218]);
  });

  test('a grace period reopens the closed month from its first day, never the global blocking', async () => {
    expect((await pts(c.admin, 'PUT', '/setPeriodoDeGracia/2/20/false/2026-01-26')).texto).toBe('true');
    expect(
      (await pts(c.ana, 'POST', '/partes', parte({ idCentroCoste: 36, fecha: '2026-01-28' }))).status,
    ).toBe(200);
    expect(
      error(await pts(c.ana, 'POST', '/partes', parte({ idCentroCoste: 36, fecha: '2026-01-20' }))),
    ).toEqual([409, 207]);
    const gracia = await pts(c.admin, 'GET', '/getPersonalConPeriodoDeGracia');
    expect(gracia.json).toEqual([
      {
        idPersonal: 2,
        periodoGracia: '2026-03-02 09:20:00',
        periodoGraciaIlimitado: false,
        fechaDesbloqueo: '2026-01-26',
      },
    ]);
    await new ClienteHttp(sim.url).control('/reloj', { avanzarMs: 21 * 60_000 });
    expect(
      error(await pts(c.ana, 'POST', '/partes', parte({ idCentroCoste: 36, fecha: '2026-01-29' }))),
    ).toEqual([409, 207]);
  });

  test('an entry of a blocked day is not deleted; an open one is', async () => {
    const [enero] = (await pts(c.ana, 'GET', '/partes/2/2026-01-28/2026-01-28')).json;
    expect(error(await pts(c.ana, 'DELETE', `/partes/${enero.idParteTiempo}`))).toEqual([409, 207]);
    const [febrero] = (await pts(c.ana, 'GET', '/partes/2/2026-02-27/2026-02-27')).json;
    expect((await pts(c.ana, 'DELETE', `/partes/${febrero.idParteTiempo}`)).texto).toBe('true');
  });
});

describe('receipts', () => {
  test('go up as a multipart form and come down with their name; others may not add them', async () => {
    const { json: guardado } = await pts(c.ana, 'POST', '/partes', parte());
    const subir = (/** @type {ClienteHttp} */ cliente) => {
      const formulario = new FormData();
      formulario.append('taxi.pdf', new Blob(['%PDF-1.4 recibo']), 'taxi.pdf');
      return fetch(`${sim.url}${PTS}/partes/${guardado.idParteTiempo}/justificantes`, {
        method: 'POST',
        body: formulario,
        headers: { cookie: [...cliente.jar].map(([k, v]) => `${k}=${v}`).join('; ') },
      });
    };
    expect(await (await subir(c.ana)).text()).toBe('true');
    expect((await subir(c.pablo)).status).toBe(403);
    const lista = await pts(c.ana, 'GET', `/partes/${guardado.idParteTiempo}/justificantes`);
    expect(lista.json).toEqual([
      {
        idJustificante: 1,
        idParteTiempo: guardado.idParteTiempo,
        nombre: 'taxi.pdf',
        fechaSubida: '2026-03-02 09:00:00',
        idPersonal: 2,
        tamanio: 15,
      },
    ]);
    const bajada = await fetch(`${sim.url}${PTS}/partes/${guardado.idParteTiempo}/justificantes/1/archivo`, {
      headers: { cookie: [...c.javier.jar].map(([k, v]) => `${k}=${v}`).join('; ') },
    });
    expect([await bajada.text(), bajada.headers.get('content-disposition')]).toEqual([
      '%PDF-1.4 recibo',
      'attachment; filename="taxi.pdf"',
    ]);
  });
});

describe('budgets and the configuration', () => {
  test("a budget over another's dates is refused; a locked one does not change", async () => {
    const nuevo = {
      idPresupuesto: 0,
      idCentroCoste: 1,
      fechaInicio: '2026-06-01',
      fechaFin: '2027-05-31',
      limiteAviso: 80,
    };
    expect(error(await pts(c.admin, 'POST', '/nuevoPresupuesto', nuevo))).toEqual([409, 218]);
    expect(
      error(
        await pts(c.admin, 'POST', '/nuevoPresupuesto', {
          ...nuevo,
          fechaInicio: '2027-01-01',
          fechaFin: '2026-01-01',
        }),
      ),
    ).toEqual([400, 206]);
    const [bloqueado] = (await pts(c.admin, 'GET', '/getPresupuestos/1/2025-01-01/2025-12-31')).json;
    expect(error(await pts(c.admin, 'PUT', '/setPresupuesto', { ...bloqueado, minutos: 1 }))).toEqual([
      409, 207,
    ]);
    expect(
      error(await pts(c.ana, 'POST', '/nuevoPresupuesto', { ...nuevo, fechaInicio: '2027-01-01' })),
    ).toEqual([403, 201]);
    const minutos = await pts(c.admin, 'GET', '/getTotalMinutosImputadosPresupuesto/2');
    expect(minutos.json).toBe(40 * 120);
  });

  test.each([
    ['a negative budget minutes', '/setPresupuesto', { minutos: -60 }],
    ['a budget amount past the limit', '/setPresupuesto', { presupuestoAcordado: 1e12 }],
    ['a rate that is not a number', '/setPresupuesto', { tarifa: 'x' }],
    ['a line with negative minutes', '/setDetallesPresupuestoFinales', [{ idActividad: 1, minutos: -1 }]],
    [
      'a line with a huge rate',
      '/setDetallesPresupuestoFinales',
      [{ idActividad: 1, minutos: 60, tarifa: 1e300 }],
    ],
    ['a line with part of a minute', '/setDetallesPresupuestoFinales', [{ idActividad: 1, minutos: 1.5 }]],
  ])('%s is refused and the stored budget and lines stay', async (_caso, ruta, cambio) => {
    const antes = (await pts(c.admin, 'GET', '/getPresupuesto/2')).json;
    const lineas = (await pts(c.admin, 'GET', '/getDetallesPresupuesto/2')).json;
    const cuerpo = Array.isArray(cambio)
      ? [...lineas, ...cambio.map((d) => ({ idDetalle: 0, idPresupuesto: 2, ...d }))]
      : { ...antes, ...cambio };
    const metodo = Array.isArray(cambio) ? 'POST' : 'PUT';
    expect(error(await pts(c.admin, metodo, ruta, cuerpo))).toEqual([400, 206]);
    expect((await pts(c.admin, 'GET', '/getPresupuesto/2')).json).toEqual(antes);
    expect((await pts(c.admin, 'GET', '/getDetallesPresupuesto/2')).json).toEqual(lineas);
  });

  test('the configuration changes whole: one with fields missing is refused and nothing changes', async () => {
    const { json: configuracion } = await pts(c.admin, 'GET', '/configuracionTiempos');
    const incompleta = { ...configuracion };
    delete incompleta.redondeo;
    const r = await pts(c.admin, 'PUT', '/configuracionTiempos', { ...incompleta, usarHoraInicio: true });
    expect([r.status, r.json.mensaje]).toEqual([400, 'Faltan campos de la configuración: redondeo']);
    expect((await pts(c.admin, 'GET', '/configuracionTiempos')).json.usarHoraInicio).toBe(false);
    expect(
      (await pts(c.admin, 'PUT', '/configuracionTiempos', { ...configuracion, usarHoraInicio: true })).texto,
    ).toBe('true');
    expect(error(await pts(c.ana, 'PUT', '/configuracionTiempos', configuracion))).toEqual([403, 201]);
  });

  test.each(['fechaBloqueoGlobal', 'fechaPrebloqueo'])('a %s after today is refused', async (campo) => {
    const { json: configuracion } = await pts(c.admin, 'GET', '/configuracionTiempos');
    const r = await pts(c.admin, 'PUT', '/configuracionTiempos', { ...configuracion, [campo]: '2026-03-03' });
    expect([r.status, r.json.mensaje]).toEqual([400, 'No se puede bloquear una fecha posterior a hoy']);
    expect((await pts(c.admin, 'GET', '/configuracionTiempos')).json).toEqual(configuracion);
    const hoy = await pts(c.admin, 'PUT', '/configuracionTiempos', { ...configuracion, [campo]: HOY });
    expect(hoy.texto).toBe('true');
  });
});

describe('cost centres', () => {
  test('the ids asked for, closed ones too, unknown ones left out', async () => {
    const r = await pts(c.ana, 'POST', '/centrocoste/ids', [6, 2, 999]);
    expect(r.json.map((/** @type {any} */ x) => x.idCentroCoste).sort()).toEqual([2, 6]);
  });

  test('a new one needs a department, work type and work centre, and a code of its own', async () => {
    const centro = {
      idCentroCoste: 0,
      nombre: 'Nueva nave',
      codigo: 'P-200',
      idDepartamento: 4,
      idTipoTrabajo: 4,
      idCentroTrabajo: 1,
    };
    expect(error(await pts(c.javier, 'POST', '/centrocoste', { ...centro, idDepartamento: 0 }))).toEqual([
      400, 206,
    ]);
    expect(error(await pts(c.javier, 'POST', '/centrocoste', { ...centro, codigo: 'P-101' }))).toEqual([
      409, 218,
    ]);
    const r = await pts(c.javier, 'POST', '/centrocoste', centro);
    expect([r.status, r.json.idCentroCoste]).toEqual([200, 37]);
    expect(error(await pts(c.admin, 'DELETE', '/centrocoste/1'))).toEqual([409, 207]);
    expect((await pts(c.admin, 'DELETE', '/centrocoste/37')).texto).toBe('true');
  });

  test('a manager who manages cost centres changes them, but creates and deletes only with the right to create', async () => {
    const sergio = new ClienteHttp(sim.url);
    await c.admin.pedir('PUT', '/QuorviaWeb/restkelo/core/permisos/8', { json: ['PT_CENTRO_COSTE'] });
    await sergio.identificarse('sergio.moreno@demo.test');
    const actual = (await pts(c.admin, 'GET', '/centrocoste/id/2')).json;
    expect((await pts(sergio, 'PUT', '/centrocoste', { ...actual, descripcion: 'Revisada' })).texto).toBe(
      'true',
    );
    expect(
      error(await pts(sergio, 'POST', '/centrocoste', { ...actual, idCentroCoste: 0, codigo: 'X-1' })),
    ).toEqual([403, 201]);
    expect(error(await pts(sergio, 'DELETE', '/centrocoste/2'))).toEqual([403, 201]);
  });

  test('a mass move leaves the entries of blocked periods and says so', async () => {
    const datos = {
      idCCOrigen: 1,
      idCCDestino: 36,
      fechaInicio: '2026-01-19',
      fechaFin: '2026-02-06',
      idsUsuario: [2],
      eliminarCC: false,
    };
    const prueba = await pts(c.javier, 'POST', '/partes/movimientoCentroCoste/comprobacion', datos);
    expect(prueba.json).toEqual({
      codigo: 101,
      mensaje: '5 partes se modificarán; 10 partes en periodo bloqueado no cambian',
    });
    expect((await pts(c.javier, 'POST', '/partes/movimientoCentroCoste', datos)).json.codigo).toBe(101);
    const movidos = (await pts(c.ana, 'GET', '/partes/2/2026-02-02/2026-02-06')).json.filter(
      (/** @type {any} */ p) => p.idCentroCoste === 36,
    );
    expect(movidos).toHaveLength(5);
    const cerrado = await pts(c.javier, 'POST', '/partes/movimientoCentroCoste/comprobacion', {
      ...datos,
      idCCDestino: 6,
    });
    expect(cerrado.json.codigo).toBe(207);
  });
});

describe('extra values and the change log of clients, activities and cost centres', () => {
  const soporte = async () => {
    const cliente = new ClienteHttp(sim.url);
    expect((await cliente.identificarse(':soporte@quorvia.test;admin@demo.test')).status).toBe(200);
    return cliente;
  };

  test.each([
    ['CENTRO_DE_COSTE', '/centrocoste', 'idCentroCoste', 4],
    ['ACTIVIDAD', '/actividad', 'idActividad', 1],
    ['CLIENTE', '/cliente', 'idCliente', 1],
  ])(
    '%s: defined values stored and logged field by field, undefined ones refused',
    async (tipo, ruta, clave, id) => {
      const staff = await soporte();
      const definicion = { tipoEntidad: tipo, nombre: 'Fase', constante: 'FASE', tipoDato: 'INTEGER' };
      expect((await staff.core('/campoExtra', 'POST', { json: definicion })).status).toBe(200);
      const lista = { CENTRO_DE_COSTE: 'centrosCoste', ACTIVIDAD: 'actividades', CLIENTE: 'clientes' }[tipo];
      const registro = () =>
        sim.simulador.estado.tiempos[lista].find((/** @type {any} */ r) => r[clave] === id);
      const antes = { ...registro() };

      const mal = { ...antes, propiedadesExtra: '{"Obra":"X"}' };
      expect(error(await pts(c.admin, 'PUT', ruta, mal))).toEqual([400, 206]);
      expect(registro().propiedadesExtra ?? null).toBe(antes.propiedadesExtra ?? null);

      expect((await pts(c.admin, 'PUT', ruta, { ...antes, propiedadesExtra: '{"Fase":3}' })).status).toBe(
        200,
      );
      const log = (await staff.core(`/log/${tipo}/${id}`)).json;
      expect(log).toHaveLength(1);
      expect(log[0].operacion).toBe('UPDATE');
      expect(JSON.parse(log[0].datosJson)['propiedadesExtra.Fase']).toEqual({ antes: null, despues: 3 });
    },
  );
});

describe('teams', () => {
  const avisos = () =>
    sim.simulador.estado.acciones.filter((/** @type {any} */ a) => a.accion === 'tiempos/refreshEquipos')
      .length;

  test('each change of memberships tells open screens; a refused one does not', async () => {
    const antes = avisos();
    const equipo = [{ idPersonal: 2, idCentroCoste: 1, rol: 'MANAGER' }];
    expect((await pts(c.admin, 'POST', '/equipo/1/false', equipo)).texto).toBe('true');
    expect((await pts(c.admin, 'POST', '/equipo/1/rol/2/SOCIO')).texto).toBe('true');
    const nuevos = [{ idPersonal: 6, idCentroCoste: 5, rol: 'USUARIO' }];
    expect((await pts(c.admin, 'POST', '/actualizarEquiposAsignados/6/false/null', nuevos)).texto).toBe(
      'true',
    );
    expect(avisos()).toBe(antes + 3);
    expect(error(await pts(c.admin, 'POST', '/equipo/1/rol/2/JEFE'))).toEqual([400, 206]);
    expect(error(await pts(c.pablo, 'POST', '/equipo/1/false', equipo))[0]).toBe(403);
    expect(avisos()).toBe(antes + 3);
  });
});
