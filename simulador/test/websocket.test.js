// The WebSocket: one-time tickets, ping, store actions with answers by idRespuesta, pushes,
// progress messages, and sockets closed by the server.

import { once } from 'node:events';
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test } from 'vitest';
import { WebSocket } from 'ws';
import { iniciarSimulador } from '../servidor.js';
import { ClienteHttp, FECHA_PRUEBAS } from './ClienteHttp.js';

/** @type {Awaited<ReturnType<typeof iniciarSimulador>>} */
let sim;
/** @type {ClienteHttp} */
let control;
/** @type {WebSocket[]} */
let abiertos = [];

beforeAll(async () => {
  sim = await iniciarSimulador({ port: 0, reloj: FECHA_PRUEBAS });
  control = new ClienteHttp(sim.url);
});
afterAll(() => sim.close());
beforeEach(() => control.control('/reiniciar', {}));
afterEach(() => {
  for (const ws of abiertos) ws.terminate();
  abiertos = [];
});

/** A socket whose messages queue up until a test takes them. */
class Socket {
  /** @param {WebSocket} ws */
  constructor(ws) {
    this.ws = ws;
    /** @type {any[]} */
    this.cola = [];
    /** @type {((m: any) => void)[]} */
    this.esperas = [];
    ws.on('message', (datos) => {
      const mensaje = JSON.parse(datos.toString());
      const espera = this.esperas.shift();
      if (espera) espera(mensaje);
      else this.cola.push(mensaje);
    });
  }

  /** @returns {Promise<any>} the next message */
  siguiente() {
    const mensaje = this.cola.shift();
    return mensaje ? Promise.resolve(mensaje) : new Promise((resolve) => this.esperas.push(resolve));
  }

  /** @param {unknown} mensaje */
  enviar(mensaje) {
    this.ws.send(JSON.stringify(mensaje));
  }

  /**
   * Every message received before a marker pushed through the control, which arrives after
   * anything the server sent this socket earlier (one socket keeps its order).
   * @param {string} email the socket's user
   */
  async hastaMarca(email) {
    await control.control('/ws/mensaje', { email, mensaje: { accion: '__marca' } });
    const antes = [];
    for (let m = await this.siguiente(); m.accion !== '__marca'; m = await this.siguiente()) antes.push(m);
    return antes;
  }
}

const urlWs = (/** @type {string} */ ticket) =>
  `${sim.url.replace('http:', 'ws:')}/QuorviaWeb/quorviaEndpoint?ticket=${encodeURIComponent(ticket)}`;

/** @param {string} ticket @returns {Promise<number>} the status the upgrade was refused with */
async function rechazo(ticket) {
  const ws = new WebSocket(urlWs(ticket));
  ws.on('error', () => {});
  const [, respuesta] = await once(ws, 'unexpected-response');
  ws.terminate();
  return respuesta.statusCode;
}

/** Signs in and opens a socket with a fresh ticket. @param {string} email */
async function conectar(email) {
  const cliente = new ClienteHttp(sim.url);
  await cliente.identificarse(email);
  const ticket = (await cliente.core('/wsTicket', 'POST')).texto;
  const ws = new WebSocket(urlWs(ticket));
  abiertos.push(ws);
  const socket = new Socket(ws);
  await once(ws, 'open');
  return { cliente, socket, ticket };
}

describe('tickets', () => {
  test('a ticket opens one socket; the same ticket again, or an unknown one, is refused', async () => {
    const { ticket } = await conectar('ana@demo.test');
    expect(await rechazo(ticket)).toBe(401);
    expect(await rechazo('inventado')).toBe(401);
  });

  test('a ticket older than a minute, or of a session that ended, is refused', async () => {
    const cliente = new ClienteHttp(sim.url);
    await cliente.identificarse('ana@demo.test');
    const viejo = (await cliente.core('/wsTicket', 'POST')).texto;
    await control.control('/reloj', { avanzarMs: 61_000 });
    expect(await rechazo(viejo)).toBe(401);
    const huerfano = (await cliente.core('/wsTicket', 'POST')).texto;
    await cliente.core('/cerrarSesion', 'POST');
    expect(await rechazo(huerfano)).toBe(401);
  });

  test('the ticket never reaches the request log', async () => {
    const { ticket } = await conectar('ana@demo.test');
    const log = JSON.stringify((await control.control('/peticiones')).json);
    expect(log).toContain('/QuorviaWeb/quorviaEndpoint');
    expect(log).not.toContain(ticket);
  });
});

describe('messages', () => {
  test('pings are counted and not answered', async () => {
    const { socket } = await conectar('ana@demo.test');
    socket.enviar({ accion: '_ping' });
    socket.enviar({ accion: '_ping' });
    expect(await socket.hastaMarca('ana@demo.test')).toEqual([]);
    expect((await control.control('/ws')).json).toEqual([
      expect.objectContaining({ email: 'ana@demo.test', pings: 2 }),
    ]);
  });

  test('a company store action is answered by idRespuesta, pushed to the others and logged for the sync', async () => {
    const admin = await conectar('admin@demo.test');
    const ana = await conectar('ana@demo.test');
    const centro = { idCentroTrabajo: 4, nombre: 'Oficina Valencia', habilitado: true };
    admin.socket.enviar({
      accion: 'organizacion/addCentroTrabajo',
      datos: centro,
      scope: 'EMPRESA',
      idRespuesta: 7,
    });
    const empujado = {
      accion: 'organizacion/addCentroTrabajo',
      datos: centro,
      scope: 'EMPRESA',
      aplicar: true,
      idAccion: 1001,
      codigo: 100,
    };
    expect(await admin.socket.siguiente()).toEqual({ ...empujado, idRespuesta: 7 });
    expect(await ana.socket.siguiente()).toEqual(empujado);
    expect((await ana.cliente.core('/acciones/1000')).json).toEqual([
      { accion: 'organizacion/addCentroTrabajo', payload: centro, idAccion: 1001 },
    ]);
    expect((await ana.cliente.core('/idUltimaAccion')).texto).toBe('1001');
    const centros = (await ana.cliente.pedir('GET', '/QuorviaWeb/restkelo/org/centroTrabajo')).json;
    expect(centros.map((/** @type {any} */ c) => c.idCentroTrabajo)).toEqual([1, 2, 3, 4]);
  });

  test('a user may change only their own data: a company action answers 201 and reaches no one', async () => {
    const admin = await conectar('admin@demo.test');
    const ana = await conectar('ana@demo.test');
    ana.socket.enviar({ accion: 'core/refreshLogo', scope: 'EMPRESA', idRespuesta: 1 });
    expect(await ana.socket.siguiente()).toEqual({
      accion: 'core/refreshLogo',
      codigo: 201,
      mensaje: expect.any(String),
      idRespuesta: 1,
    });
    ana.socket.enviar({ accion: 'preferencias/setTema', datos: 'DARK', scope: 'PRIVADO', idRespuesta: 2 });
    expect(await ana.socket.siguiente()).toMatchObject({
      idRespuesta: 2,
      aplicar: true,
      codigo: 100,
      scope: 'PRIVADO',
    });
    expect(await admin.socket.hastaMarca('admin@demo.test')).toEqual([]);
    expect((await admin.cliente.core('/acciones/1000')).json).toEqual([]);
  });

  test.each([
    [{ accion: 'inventada/cosa', idRespuesta: 3 }, 206],
    [{ accion: 'sinBarra', idRespuesta: 3 }, 206],
    [{ accion: 'core/refreshLogo', scope: 'GLOBAL', idRespuesta: 3 }, 206],
  ])('%j answers code %i', async (mensaje, codigo) => {
    const { socket } = await conectar('admin@demo.test');
    socket.enviar(mensaje);
    expect(await socket.siguiente()).toMatchObject({ idRespuesta: 3, codigo });
  });

  test('a notice is passed on without aplicar and without entering the change log', async () => {
    const admin = await conectar('admin@demo.test');
    const ana = await conectar('ana@demo.test');
    admin.socket.enviar({ accion: 'tiempos/refreshPartesTiempo', scope: 'EMPRESA' });
    expect(await ana.socket.siguiente()).toEqual({
      accion: 'tiempos/refreshPartesTiempo',
      datos: null,
      scope: 'EMPRESA',
      codigo: 100,
    });
    expect((await control.control('/acciones')).json).toEqual([]);
  });
});

describe('server pushes and closes', () => {
  test('a pushed message reaches the named user only; an action control reaches everyone', async () => {
    const admin = await conectar('admin@demo.test');
    const ana = await conectar('ana@demo.test');
    const aviso = { accion: 'fichaje/refreshJornadas' };
    expect((await control.control('/ws/mensaje', { email: 'ana@demo.test', mensaje: aviso })).json).toEqual({
      enviados: 1,
    });
    expect(await ana.socket.siguiente()).toEqual(aviso);
    expect(await admin.socket.hastaMarca('admin@demo.test')).toEqual([]);

    const r = await control.control('/acciones', { accion: 'core/refreshDatosSesion', scope: 'EMPRESA' });
    expect(r.json).toEqual({ idAccion: 1001, enviados: 2 });
    for (const s of [admin.socket, ana.socket]) {
      expect(await s.siguiente()).toEqual({
        accion: 'core/refreshDatosSesion',
        datos: null,
        scope: 'EMPRESA',
        aplicar: true,
        idAccion: 1001,
        codigo: 100,
      });
    }
  });

  test('progress messages count up and the last one finishes with its code', async () => {
    const { socket } = await conectar('ana@demo.test');
    await control.control('/ws/progreso', {
      email: 'ana@demo.test',
      total: 3,
      codigo: 207,
      mensajeFinal: 'Sin datos',
    });
    const valores = [];
    for (let i = 0; i < 3; i++) valores.push((await socket.siguiente()).datos);
    expect(valores).toEqual([
      { message: 'Procesando 1/3', value: 1, total: 3, finish: false, code: 100 },
      { message: 'Procesando 2/3', value: 2, total: 3, finish: false, code: 100 },
      { message: 'Sin datos', value: 3, total: 3, finish: true, code: 207 },
    ]);
  });

  test.each([
    [
      'the close control',
      async () => control.control('/ws/cerrar', { email: 'ana@demo.test', codigo: 4005 }),
      4005,
    ],
    ['a logout', async (/** @type {ClienteHttp} */ c) => c.core('/cerrarSesion', 'POST'), 4001],
    ['a locked session', async () => control.control('/sesiones/bloquear', { email: 'ana@demo.test' }), 4001],
    [
      'an outage that drops connections',
      async () => control.control('/fallo', { peticiones: 1, cerrarWebSocket: true }),
      4002,
    ],
  ])('%s closes the socket', async (_nombre, accion, codigo) => {
    const { cliente, socket } = await conectar('ana@demo.test');
    const cerrado = once(socket.ws, 'close');
    await accion(cliente);
    const [codigoCierre] = await cerrado;
    expect(codigoCierre).toBe(codigo);
  });

  test('during an outage a socket cannot open', async () => {
    const cliente = new ClienteHttp(sim.url);
    await cliente.identificarse('ana@demo.test');
    const ticket = (await cliente.core('/wsTicket', 'POST')).texto;
    await control.control('/fallo', { status: 503, peticiones: 1 });
    expect(await rechazo(ticket)).toBe(503);
  });
});
