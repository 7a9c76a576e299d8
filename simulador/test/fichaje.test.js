// The clock-in service's server rules: workdays per date with their schedule, marks in order and
// stamped in the client's zone, the validation chain of the office group, presence, the session-end
// clock-out, and the demo history. The clock is Monday 2 March 2026, 09:00 in Madrid.

import { afterAll, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { iniciarSimulador } from '../servidor.js';
import { ClienteHttp, FECHA_PRUEBAS } from './ClienteHttp.js';

const FICH = '/QuorviaWeb/restkelo/fich';
const HOY = '2026-03-02';
/** The client's local time, as it travels in "horaCliente": here Madrid's. */
const HORA_CLIENTE = { horaCliente: '2026-03-02T09:00:00' };
const JSON_ = { Accept: 'application/json', 'Content-type': 'application/json; charset=UTF-8' };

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
    'raul.navarro@demo.test',
    'admin@demo.test',
  ]) {
    const cliente = new ClienteHttp(sim.url);
    expect((await cliente.identificarse(email)).status).toBe(200);
    c[email.split(/[.@]/)[0]] = cliente;
  }
});

/** @param {ClienteHttp} cliente @param {string} metodo @param {string} ruta @param {object} [opciones] */
const fich = (cliente, metodo, ruta, opciones = {}) => cliente.pedir(metodo, FICH + ruta, opciones);
/** ana's new workday of today with an entry stamped now. */
const entrarHoy = (cabeceras = HORA_CLIENTE) =>
  fich(c.ana, 'POST', `/jornada_detallada/${encodeURIComponent(cabeceras.horaCliente)}`, {
    json: { idJornada: 0, fecha: HOY, idPersonal: 2, estado: 0, fichas: [{ hora: -1, esEntrada: true }] },
  });
/** @param {string} email @param {object} jornada */
const poner = (email, jornada) => new ClienteHttp(sim.url).control('/fichaje/jornada', { email, ...jornada });
const moverReloj = (/** @type {string} */ instante) =>
  new ClienteHttp(sim.url).control('/reloj', { instante });

describe('workdays per person and date', () => {
  test('one entry per date of the range; a date without workday comes with id 0 and its schedule', async () => {
    const r = await fich(c.ana, 'GET', `/jornada_detallada/2/2026-02-28/${HOY}`);
    expect(r.status).toBe(200);
    expect(
      r.json.map((/** @type {any} */ j) => [
        j.fecha,
        j.horasCalendario,
        j.horarioPrevisto.map((/** @type {any} */ f) => f.hora),
      ]),
    ).toEqual([
      ['2026-02-28', 0, []],
      ['2026-03-01', 0, []],
      [HOY, 510, [540, 840, 900, 1110]],
    ]);
    expect(r.json[2]).toMatchObject({
      idJornada: 0,
      idPersonal: 2,
      estado: 0,
      fichas: [],
      esFiesta: false,
      ausencia: null,
    });
  });

  test.each([
    ['a holiday', 2, '2026-01-06', { esFiesta: true, horasCalendario: 0 }],
    [
      'a night shift: entry at 22:00, exit at 06:00 of the next day',
      9,
      '2026-03-01',
      { horasCalendario: 480 },
    ],
    ['a summer day', 2, '2026-07-08', { horasCalendario: 420 }],
    [
      'a granted partial absence',
      2,
      '2026-03-17',
      { ausencia: expect.objectContaining({ idAusencia: 3, minutos: 120 }) },
    ],
  ])('%s', async (_caso, idPersonal, fecha, esperado) => {
    const r = await fich(c.admin, 'GET', `/jornada_detallada/${idPersonal}/${fecha}/${fecha}`);
    expect(r.json[0]).toMatchObject(esperado);
    if (idPersonal === 9)
      expect(r.json[0].horarioPrevisto.map((/** @type {any} */ f) => f.hora)).toEqual([1320, 1800]);
  });

  test.each([
    ['ana reads javier’s workdays', 'ana', `/jornada_detallada/4/${HOY}/${HOY}`, 403],
    ['javier reads ana’s: he validates her group', 'javier', `/jornada_detallada/2/${HOY}/${HOY}`, 200],
    ['an inverted range', 'ana', `/jornada_detallada/2/${HOY}/2026-03-01`, 400],
    ['more than a year', 'ana', '/jornada_detallada/2/2025-01-01/2026-03-02', 400],
  ])('%s', async (_caso, usuario, ruta, status) => {
    expect((await fich(c[usuario], 'GET', ruta)).status).toBe(status);
  });

  test("the demo history: ana's last working days, mostly validated by javier, one rejected, one without exit", async () => {
    const r = await fich(c.ana, 'GET', '/jornada_detallada/2/2026-02-01/2026-03-01');
    const guardadas = r.json.filter((/** @type {any} */ j) => j.idJornada > 0);
    expect(guardadas).toHaveLength(15);
    const estados = guardadas.map((/** @type {any} */ j) => j.estado);
    expect(estados.filter((/** @type {number} */ e) => e === 10)).toHaveLength(12);
    const rechazada = guardadas.find((/** @type {any} */ j) => j.estado === -1);
    expect(rechazada).toMatchObject({
      idPersonalUltimoEstado: 4,
      motivoRechazo: expect.stringContaining('salida'),
    });
    const sinSalida = guardadas.filter((/** @type {any} */ j) => j.fichas.length % 2 === 1);
    expect(sinSalida.map((/** @type {any} */ j) => j.fichas.length)).toEqual([1]);
    // Yesterday's working day (Friday) is complete and still to be validated by ana.
    expect(guardadas.at(-1)).toMatchObject({
      fecha: '2026-02-27',
      estado: 0,
      fichas: [expect.anything(), expect.anything()],
    });
    const raul = await fich(c.raul, 'GET', '/jornada_detallada/9/2026-02-01/2026-03-01');
    const noches = raul.json.filter((/** @type {any} */ j) => j.idJornada > 0);
    expect(noches.length).toBeGreaterThan(5);
    expect(noches.every((/** @type {any} */ j) => j.fichas[1].hora > 1440)).toBe(true);
  });
});

describe('marks', () => {
  test('a new workday with its entry: stamped with the server’s time in the client’s zone', async () => {
    const r = await entrarHoy();
    expect(r.status).toBe(200);
    expect(r.json).toMatchObject({ idJornada: expect.any(Number), estado: 0, horasCalendario: 510 });
    expect(r.json.fichas).toEqual([
      expect.objectContaining({
        hora: 540,
        esEntrada: true,
        instante: '2026-03-02T08:00:00',
        zonaHoraria: 1,
        idUbicacion: 1,
        metodoDeteccion: 'IP_ESTATICA',
      }),
    ]);
  });

  test('a client four hours behind UTC gets its own zone and minute', async () => {
    const r = await entrarHoy({ horaCliente: '2026-03-02T04:00:10' });
    expect(r.json.fichas[0]).toMatchObject({ hora: 240, zonaHoraria: -4, instante: '2026-03-02T08:00:00' });
  });

  test.each([
    ['a second workday of the same date', async () => entrarHoy(), 409, 218],
    [
      'a second entry',
      () =>
        fich(c.ana, 'POST', `/ficha/${HOY}`, {
          json: { hora: -1, esEntrada: true },
          cabeceras: HORA_CLIENTE,
        }),
      409,
      207,
    ],
    [
      'an exit in the same minute: minutes must increase',
      () =>
        fich(c.ana, 'POST', `/ficha/${HOY}`, {
          json: { hora: -1, esEntrada: false },
          cabeceras: HORA_CLIENTE,
        }),
      409,
      207,
    ],
    [
      'a mark on a date without workday',
      () =>
        fich(c.ana, 'POST', '/ficha/2026-03-03', {
          json: { hora: -1, esEntrada: true },
          cabeceras: HORA_CLIENTE,
        }),
      400,
      206,
    ],
    [
      'a client clock a day away',
      () =>
        fich(c.ana, 'POST', `/ficha/${HOY}`, {
          json: { hora: -1, esEntrada: false },
          cabeceras: { horaCliente: '2026-03-04T09:00:00' },
        }),
      400,
      206,
    ],
    [
      'a mark of raúl changed by ana',
      async () => {
        const noche = (await fich(c.raul, 'GET', '/jornada_detallada/9/2026-02-25/2026-02-25')).json[0];
        return fich(c.ana, 'PUT', '/ficha', {
          json: { ...noche.fichas[0], hora: 1300 },
          cabeceras: { comentario: '' },
        });
      },
      403,
      201,
    ],
  ])('%s is refused', async (_caso, enviar, status, codigo) => {
    expect((await entrarHoy()).status).toBe(200);
    const r = await enviar();
    expect([r.status, r.json?.codigo]).toEqual([status, codigo]);
  });

  test('an exit after a minute, the last mark undone, and a mark in the middle kept', async () => {
    const { idJornada } = (await entrarHoy()).json;
    await moverReloj('2026-03-02T08:20:00Z');
    const salida = await fich(c.ana, 'POST', `/ficha/${HOY}`, {
      json: { idJornada, hora: -1, esEntrada: false },
      cabeceras: { horaCliente: '2026-03-02T09:20:00', comentarioJornada: 'Tarde libre' },
    });
    expect(salida.json).toMatchObject({ hora: 560, esEntrada: false });
    const r = await fich(c.ana, 'GET', `/jornada_detallada/2/${HOY}/${HOY}`);
    expect([r.json[0].comentario, r.json[0].fichas.map((/** @type {any} */ f) => f.hora)]).toEqual([
      'Tarde libre',
      [540, 560],
    ]);
    const primera = r.json[0].fichas[0].idFicha;
    expect((await fich(c.ana, 'DELETE', `/ficha/${primera}`)).status).toBe(409);
    expect((await fich(c.ana, 'DELETE', `/ficha/${salida.json.idFicha}`)).texto).toBe('true');
  });
});

describe('the validation chain of the office group (validated by javier)', () => {
  /** ana's workday of today, entry and exit, as the test controls place it. */
  const completa = async () =>
    (
      await poner('ana@demo.test', {
        fecha: HOY,
        fichas: [
          [540, true],
          [840, false],
        ],
      })
    ).json.idJornada;
  /** @param {string} usuario @param {string} accion @param {number} id */
  const estado = async (usuario, accion, id) => {
    const r = await fich(
      c[usuario],
      'POST',
      `/${accion}/1/${id}`,
      accion === 'rechazar' ? { texto: 'Falta la tarde' } : {},
    );
    return r.status === 200 ? r.texto : `${r.status}:${r.json.codigo}`;
  };

  test('ana validates, javier validates, then each takes back only their own step', async () => {
    const id = await completa();
    expect(await estado('ana', 'validar', id)).toBe('1');
    expect(await estado('javier', 'validar', id)).toBe('10');
    expect(await estado('ana', 'invalidar', id)).toBe('409:207');
    expect(await estado('javier', 'invalidar', id)).toBe('1');
    expect(await estado('ana', 'invalidar', id)).toBe('0');
    expect(await estado('javier', 'validar', id)).toBe('409:207');
  });

  test('an open workday (ending with an entry) cannot be validated', async () => {
    const { idJornada } = (await poner('ana@demo.test', { fecha: HOY, fichas: [[540, true]] })).json;
    expect(await estado('ana', 'validar', idJornada)).toBe('409:207');
  });

  test('a rejection needs a reason and sends the workday back; the next change reopens it', async () => {
    const id = await completa();
    await estado('ana', 'validar', id);
    const sinMotivo = await fich(c.javier, 'POST', `/rechazar/1/${id}`, { texto: ' ' });
    expect(sinMotivo.status).toBe(400);
    expect(await estado('javier', 'rechazar', id)).toBe('true');
    let [jornada] = (await fich(c.ana, 'GET', `/jornada_detallada/2/${HOY}/${HOY}`)).json;
    expect([jornada.estado, jornada.motivoRechazo, jornada.idPersonalUltimoEstado]).toEqual([
      -1,
      'Falta la tarde',
      4,
    ]);
    await fich(c.ana, 'POST', `/ficha/${HOY}`, {
      json: { hora: 900, esEntrada: true },
      cabeceras: HORA_CLIENTE,
    });
    [jornada] = (await fich(c.ana, 'GET', `/jornada_detallada/2/${HOY}/${HOY}`)).json;
    expect([jornada.estado, jornada.motivoRechazo]).toEqual([0, '']);
  });

  test.each([
    ['a group that is not the workday’s', 'ana', '/validar/2/ID', 400],
    ['raúl validating ana’s workday: he validates no group', 'raul', '/validar/1/ID', 403],
    ['a claim of ana’s workday by raúl', 'raul', `/reclamar/2/${HOY}`, 403],
  ])('%s', async (_caso, usuario, ruta, status) => {
    const id = await completa();
    expect((await fich(c[usuario], 'POST', ruta.replace('ID', String(id)))).status).toBe(status);
  });

  test('a block validation is all or none', async () => {
    const hoy = await completa();
    const abierta = (await poner('ana@demo.test', { fecha: '2026-03-03', fichas: [[540, true]] })).json
      .idJornada;
    const r = await fich(c.ana, 'POST', `/validar/1?idJornadasAValidar=${hoy},${abierta}`);
    expect(r.status).toBe(409);
    const [jornada] = (await fich(c.ana, 'GET', `/jornada_detallada/2/${HOY}/${HOY}`)).json;
    expect(jornada.estado).toBe(0);
    expect((await fich(c.ana, 'POST', `/validar/1?idJornadasAValidar=${hoy}`)).json).toEqual([1, 0]);
    expect((await fich(c.javier, 'POST', `/validar/1?idJornadasAValidar=${hoy}`)).json).toEqual([10, 1]);
  });

  test('javier claims a workday ana has not validated: the server mails her', async () => {
    expect((await fich(c.javier, 'POST', `/reclamar/2/${HOY}`)).texto).toBe('true');
    const correos = (await new ClienteHttp(sim.url).control('/correos')).json;
    expect(correos.at(-1)).toMatchObject({ para: 'ana@demo.test', asunto: `Valide su jornada del ${HOY}` });
  });
});

describe('presence, and the clock-out at the end of the desktop session', () => {
  test('who is in: ana after clocking in, as her group sees it', async () => {
    await entrarHoy();
    const r = await fich(c.javier, 'GET', '/estadoUsuarios');
    const ana = r.json.find((/** @type {any} */ e) => e.idPersonal === 2);
    expect(ana).toEqual({
      idPersonal: 2,
      presente: true,
      horaFicha: 540,
      idUbicacion: 1,
      idCentroCoste: 0,
      idTipoAusencia: 0,
    });
  });

  test('the remembered session clocks ana out and validates her workday, without spending the token', async () => {
    const sesion = new ClienteHttp(sim.url);
    const { yqid, rmt } = (await sesion.identificarse('ana@demo.test', { recordar: true })).json;
    await poner('ana@demo.test', { fecha: HOY, fichas: [[480, true]] });
    const salida = (cabeceras = {}) =>
      new ClienteHttp(sim.url).pedir('POST', `${FICH}/salidaCierreSesion`, {
        cabeceras: {
          ...JSON_,
          yqid,
          rmt,
          programaCliente: 'QUORVIA_KELO_DESKTOP_NATIVO_LINUX',
          ...cabeceras,
        },
      });
    expect((await salida({ rmt: 'otro' })).status).toBe(401);
    expect((await salida()).json).toEqual({ fichada: true });
    // That sign-in displaced ana's other session: her workday is read through the new one.
    const [jornada] = (await fich(sesion, 'GET', `/jornada_detallada/2/${HOY}/${HOY}`)).json;
    expect([jornada.fichas.map((/** @type {any} */ f) => f.hora), jornada.estado]).toEqual([[480, 540], 1]);
    expect((await salida()).json).toEqual({ fichada: false });
    expect((await new ClienteHttp(sim.url).restaurar(yqid, rmt)).status).toBe(200);
  });
});

describe('settings, groups and locations', () => {
  test('a user changes their own switches, not their group', async () => {
    const propia = {
      idPersonal: 2,
      idGrupo: 1,
      notificaciones: false,
      fichajeConInicio: true,
      fichajeCierreWindows: false,
    };
    expect((await fich(c.ana, 'PUT', '/configuracionPersonalFichaje', { json: propia })).json).toEqual(
      propia,
    );
    expect(
      (await fich(c.ana, 'PUT', '/configuracionPersonalFichaje', { json: { ...propia, idGrupo: 2 } })).status,
    ).toBe(403);
    expect(
      (await fich(c.admin, 'PUT', '/configuracionPersonalFichaje', { json: { ...propia, idGrupo: 2 } })).json
        .idGrupo,
    ).toBe(2);
  });

  test('locations come with their presence checks; the address is the loopback', async () => {
    const detalladas = (await fich(c.ana, 'GET', '/ubicacionDetallada')).json;
    expect(detalladas[0].pruebasPresencia.map((/** @type {any} */ p) => p.tipoPruebaPresencia)).toEqual([
      'IP_ESTATICA',
      'GPS',
    ]);
    expect((await fich(c.ana, 'GET', '/direccionRed')).texto).toBe('127.0.0.1');
    expect(
      (await fich(c.ana, 'GET', `/validarUrl/${encodeURIComponent('https://mapas.example/a b')}`)).texto,
    ).toBe('true');
    expect((await fich(c.ana, 'POST', '/ubicacion', { json: { nombre: 'Casa' } })).status).toBe(403);
    expect((await fich(c.javier, 'GET', '/grupo/0')).json).toContainEqual({ idPersonal: 9, idGrupo: 1 });
  });
});
