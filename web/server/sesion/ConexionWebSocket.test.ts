// @vitest-environment happy-dom
// The WebSocket connection over a stand-in socket that the test opens, feeds and closes, with fake timers;
// every test builds the connection afresh.
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { FetchGrabado, respuesta, type PeticionGrabada } from '../../pruebas/FetchGrabado';
import { AmbitoMensajeWs, type MensajeWs } from './MensajeWs';
import { cargarEntornoSesion, type EntornoSesion } from '../../pruebas/entornoSesion';

/** A socket that does what the test tells it. */
class WsFalso {
  static readonly CONNECTING = 0;
  static readonly OPEN = 1;
  static readonly CLOSED = 3;
  static creados: WsFalso[] = [];
  readonly CONNECTING = 0;
  readonly OPEN = 1;
  readyState = 0;
  readonly enviados: unknown[] = [];
  onopen: (() => void) | null = null;
  onerror: (() => void) | null = null;
  onclose: (() => void) | null = null;
  onmessage: ((evento: { data: string }) => void) | null = null;

  constructor(readonly url: string) {
    WsFalso.creados.push(this);
  }

  static get ultimo(): WsFalso {
    return WsFalso.creados[WsFalso.creados.length - 1];
  }

  send(texto: string) {
    this.enviados.push(JSON.parse(texto));
  }

  close() {
    if (this.readyState === 3) return;
    this.readyState = 3;
    this.onclose?.();
  }

  abrir() {
    this.readyState = 1;
    this.onopen?.();
  }

  fallar() {
    this.onerror?.();
    this.close();
  }

  recibir(mensaje: object) {
    this.onmessage?.({ data: JSON.stringify(mensaje) });
  }
}

let tickets = 0;
let ticketsFallidos = 0;
let e: EntornoSesion;
let red: FetchGrabado;

const ticketDe = (url: string) => new URL(url).searchParams.get('ticket');
const pedidosTicket = () => red.peticiones.filter((p) => p.url.endsWith('/wsTicket')).length;
const conexiones = () =>
  e.store.despachadas.filter((a) => a.startsWith('sesion/setEstadoConexion')).map((a) => a.split(':')[1]);

beforeEach(async () => {
  vi.resetModules();
  // The address tests store another server.
  localStorage.clear();
  vi.useFakeTimers();
  vi.stubGlobal('WebSocket', WsFalso);
  WsFalso.creados = [];
  tickets = 0;
  ticketsFallidos = 0;
  red = new FetchGrabado((peticion: PeticionGrabada) => {
    if (!peticion.url.endsWith('/wsTicket')) return respuesta(404);
    if (ticketsFallidos > 0) {
      ticketsFallidos--;
      return respuesta(500, { codigo: 205, mensaje: 'sin tickets' });
    }
    return respuesta(200, `ticket secreto ${++tickets}`);
  });
  e = await cargarEntornoSesion(red);
  e.LogicaSesion.sesionInterrumpida(false);
});
afterEach(() => {
  vi.clearAllTimers();
  vi.useRealTimers();
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

/** Starts the connection and opens the socket it creates. */
async function conectar() {
  const conexion = e.ConexionWebSocket.get();
  conexion.iniciar();
  await vi.advanceTimersByTimeAsync(0);
  WsFalso.ultimo.abrir();
  await vi.advanceTimersByTimeAsync(0);
  return conexion;
}

describe('the address', () => {
  test.each([
    ['https://app.quorvia.example', 'wss://app.quorvia.example/QuorviaWeb/quorviaEndpoint?ticket=a%2Bb%3D'],
    [
      'https://qv.cliente.example:8443',
      'wss://qv.cliente.example:8443/QuorviaWeb/quorviaEndpoint?ticket=a%2Bb%3D',
    ],
    ['http://localhost:8020', 'ws://localhost:8020/QuorviaWeb/quorviaEndpoint?ticket=a%2Bb%3D'],
  ])('from %s', async (base, url) => {
    const { InfoServidorApp } = await import('../../boot/InfoServidor');
    InfoServidorApp.setUrlBase(base);
    expect(e.ConexionWebSocket.buildWsUrl('a+b=')).toBe(url);
  });
});

describe('connecting', () => {
  test('a ticket per attempt, a ping every 30 s, a new attempt 15 s after a loss, a resync only after a reconnection', async () => {
    const conexion = await conectar();
    expect(ticketDe(WsFalso.ultimo.url)).toBe('ticket secreto 1');
    expect(conexion.getConectado()).toBe(true);
    expect(conexiones()).toEqual(['"CONECTANDO"', '"CONECTADO"']);
    await vi.advanceTimersByTimeAsync(60_000);
    expect(WsFalso.ultimo.enviados).toEqual([{ accion: '_ping' }, { accion: '_ping' }]);
    expect(e.registro).toEqual([]);

    WsFalso.ultimo.close();
    expect(conexion.getConectado()).toBe(false);
    expect(conexiones().at(-1)).toBe('"DESCONECTADO"');
    await vi.advanceTimersByTimeAsync(14_999);
    expect(WsFalso.creados).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(1);
    expect(WsFalso.creados).toHaveLength(2);
    expect(ticketDe(WsFalso.ultimo.url)).toBe('ticket secreto 2');
    WsFalso.ultimo.abrir();
    await vi.advanceTimersByTimeAsync(0);
    expect(e.registro).toEqual(['sincronizarStore', 'aplicarAvisosTrasReconectar']);
    // The closed socket's timer went with it: one ping per period, on the new socket.
    await vi.advanceTimersByTimeAsync(30_000);
    expect(WsFalso.creados[0].enviados).toHaveLength(2);
    expect(WsFalso.ultimo.enviados).toEqual([{ accion: '_ping' }]);
  });

  test('a socket that fails before opening and a refused ticket are retried every 15 s', async () => {
    const conexion = e.ConexionWebSocket.get();
    conexion.iniciar();
    await vi.advanceTimersByTimeAsync(0);
    WsFalso.ultimo.fallar();
    expect(conexiones()).toEqual(['"CONECTANDO"', '"ERROR"', '"DESCONECTADO"']);
    ticketsFallidos = 1;
    await vi.advanceTimersByTimeAsync(15_000);
    expect(pedidosTicket()).toBe(2);
    expect(WsFalso.creados).toHaveLength(1);
    await vi.advanceTimersByTimeAsync(15_000);
    expect(pedidosTicket()).toBe(3);
    expect(WsFalso.creados).toHaveLength(2);
    expect(ticketDe(WsFalso.ultimo.url)).toBe('ticket secreto 2');
    // The first socket never opened: its replacement's opening is not a reconnection.
    WsFalso.ultimo.abrir();
    await vi.advanceTimersByTimeAsync(0);
    expect(e.registro).toEqual([]);
  });

  test('no attempt while the session is interrupted; its return connects at once', async () => {
    const conexion = await conectar();
    e.LogicaSesion.sesionInterrumpida(true);
    WsFalso.ultimo.close();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(WsFalso.creados).toHaveLength(1);
    conexion.notifySesionReanudada();
    await vi.advanceTimersByTimeAsync(0);
    expect(WsFalso.creados).toHaveLength(1);
    e.LogicaSesion.sesionInterrumpida(false);
    conexion.notifySesionReanudada();
    await vi.advanceTimersByTimeAsync(0);
    expect(WsFalso.creados).toHaveLength(2);
  });

  test('the device coming back online connects at once', async () => {
    await conectar();
    WsFalso.ultimo.close();
    window.dispatchEvent(new Event('online'));
    await vi.advanceTimersByTimeAsync(0);
    expect(WsFalso.creados).toHaveLength(2);
    // The attempt scheduled by the loss was replaced, not added to.
    WsFalso.ultimo.abrir();
    await vi.advanceTimersByTimeAsync(15_000);
    expect(WsFalso.creados).toHaveLength(2);
  });

  test('one attempt at a time', async () => {
    const conexion = e.ConexionWebSocket.get();
    conexion.iniciar();
    conexion.iniciar();
    await vi.advanceTimersByTimeAsync(0);
    conexion.notifySesionReanudada();
    await vi.advanceTimersByTimeAsync(0);
    expect(pedidosTicket()).toBe(1);
    await expect(conexion.conectar('otro')).rejects.toThrow('Ya conectando');
    expect(WsFalso.creados).toHaveLength(1);
  });

  test('after desconectar the socket stays closed until iniciar', async () => {
    const conexion = await conectar();
    conexion.desconectar();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(WsFalso.creados).toHaveLength(1);
    window.dispatchEvent(new Event('online'));
    await vi.advanceTimersByTimeAsync(0);
    expect(WsFalso.creados).toHaveLength(1);
    conexion.iniciar();
    await vi.advanceTimersByTimeAsync(0);
    expect(WsFalso.creados).toHaveLength(2);
  });

  test('the debugging aid closes the socket', async () => {
    await conectar();
    (globalThis as unknown as { cortarWsQuorvia: () => void }).cortarWsQuorvia();
    expect(WsFalso.ultimo.readyState).toBe(3);
  });

  test('without WebSocket support the user is told once and nothing is retried', async () => {
    vi.stubGlobal('WebSocket', undefined);
    e.ConexionWebSocket.get().iniciar();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(e.caja.resumen).toEqual([
      'aviso: Los WebSocket no están soportados en este navegador.\n' +
        'Los WebSocket son necesarios para poder usar esta aplicación.\nDisculpe las molestias',
    ]);
    expect(pedidosTicket()).toBe(1);
  });

  test('the ticket never reaches a log line', async () => {
    const lineas: string[] = [];
    for (const nivel of ['log', 'info', 'warn', 'error', 'debug'] as const) {
      vi.spyOn(console, nivel).mockImplementation((...args: unknown[]) => {
        lineas.push(
          args.map((arg) => (arg instanceof Error ? `${arg.message} ${arg.stack}` : String(arg))).join(' '),
        );
      });
    }
    vi.stubGlobal(
      'WebSocket',
      class extends WsFalso {
        constructor(url: string) {
          if (WsFalso.creados.length === 1) throw new SyntaxError(`The URL '${url}' is invalid`);
          super(url);
        }
      },
    );
    await conectar();
    WsFalso.ultimo.close();
    await vi.advanceTimersByTimeAsync(30_000);
    expect(pedidosTicket()).toBe(3);
    expect(
      lineas.some((linea) =>
        linea.includes('Conectando WS: wss://app.quorvia.example/QuorviaWeb/quorviaEndpoint'),
      ),
    ).toBe(true);
    expect(lineas.filter((linea) => linea.includes('ticket secreto') || linea.includes('ticket='))).toEqual(
      [],
    );
  });
});

describe('messages', () => {
  test('answers by idRespuesta: data on success, the error record otherwise, and nothing for others', async () => {
    const conexion = await conectar();
    const primera = conexion.enviar('tiempos/addEtiqueta', { id: 1 }, AmbitoMensajeWs.EMPRESA, true, {
      x: 1,
    });
    const segunda = conexion.enviar('core/refreshLogo', null, AmbitoMensajeWs.PRIVADO, true);
    expect(WsFalso.ultimo.enviados).toEqual([
      {
        accion: 'tiempos/addEtiqueta',
        datos: { id: 1 },
        scope: 'EMPRESA',
        parametros: { x: 1 },
        idRespuesta: 1,
      },
      { accion: 'core/refreshLogo', datos: null, scope: 'PRIVADO', idRespuesta: 2 },
    ]);
    WsFalso.ultimo.recibir({
      accion: 'core/refreshLogo',
      codigo: 201,
      mensaje: 'Sin permiso',
      idRespuesta: 2,
    });
    WsFalso.ultimo.recibir({ accion: 'x/y', datos: 'ajeno', codigo: 100, idRespuesta: 9 });
    WsFalso.ultimo.recibir({ accion: 'tiempos/addEtiqueta', datos: { id: 1 }, codigo: 100, idRespuesta: 1 });
    expect(await primera).toEqual({ id: 1 });
    const error = await segunda.catch((razon: unknown) => razon);
    expect(error).toBeInstanceOf((await import('../rest/ResultadoRest')).ResultadoRest);
    expect(error).toMatchObject({ codigo: 201, mensaje: 'Sin permiso' });
  });

  test('a loss rejects the waiting requests and keeps the subscriptions', async () => {
    const conexion = await conectar();
    const pendiente = conexion.enviar('a/b', 1, AmbitoMensajeWs.PRIVADO, true);
    const progreso: unknown[] = [];
    conexion.observeProgess((...args) => progreso.push(args));
    WsFalso.ultimo.close();
    await expect(pendiente).rejects.toThrow('WebSocket cerrado');
    conexion.iniciar();
    await vi.advanceTimersByTimeAsync(0);
    WsFalso.ultimo.abrir();
    WsFalso.ultimo.recibir({ accion: 'progress', datos: { message: 'Paso', value: 1, total: 3 } });
    expect(progreso).toEqual([['Paso', 1, 3]]);
  });

  test('without an open socket the user is warned and nothing is sent', async () => {
    const conexion = e.ConexionWebSocket.get();
    await expect(conexion.enviar('tiempos/addEtiqueta', 1, AmbitoMensajeWs.EMPRESA, true)).rejects.toThrow();
    expect(e.caja.resumen).toEqual(['aviso: Canal de comunicación cerrado\nAcción: tiempos/addEtiqueta']);
  });

  test.each<[string, MensajeWs, string[], object]>([
    [
      'a store action with aplicar is applied with its id',
      { accion: 'tiempos/addEtiqueta', datos: { idEtiqueta: 4 }, aplicar: true, idAccion: 31, codigo: 100 },
      ['aplicarAccionSincronizacion:tiempos/addEtiqueta:31'],
      { versionPartesTiempo: 0, etiquetas: [{ idEtiqueta: 4 }] },
    ],
    [
      'a store action with an error code is ignored',
      { accion: 'tiempos/addEtiqueta', datos: { idEtiqueta: 4 }, aplicar: true, codigo: 207 },
      [],
      { versionPartesTiempo: 0, etiquetas: [] },
    ],
    [
      'a bare notice bumps its counter',
      { accion: 'tiempos/refreshPartesTiempo' },
      ['aplicarAviso:tiempos/refreshPartesTiempo'],
      { versionPartesTiempo: 1, etiquetas: [] },
    ],
    [
      'a notice with an error code is ignored',
      { accion: 'tiempos/refreshPartesTiempo', codigo: 205 },
      [],
      { versionPartesTiempo: 0, etiquetas: [] },
    ],
    [
      'progress is no notice',
      { accion: 'progress', datos: { value: 1 } },
      [],
      { versionPartesTiempo: 0, etiquetas: [] },
    ],
  ])('%s', async (_caso, mensaje, registro, tiempos) => {
    const conexion = await conectar();
    const vistos: unknown[] = [];
    conexion.subscribe(mensaje.accion, (datos) => vistos.push(datos));
    WsFalso.ultimo.recibir(mensaje);
    expect(e.registro).toEqual(registro);
    expect(e.store.getState().tiempos).toEqual(tiempos);
    expect(vistos).toEqual(mensaje.aplicar || mensaje.codigo ? [] : [mensaje.datos]);
  });

  test('a message that is not JSON, or has no action, changes nothing', async () => {
    vi.spyOn(console, 'log').mockImplementation(() => {});
    await conectar();
    WsFalso.ultimo.onmessage?.({ data: '{roto' });
    WsFalso.ultimo.recibir({ datos: 1, aplicar: true });
    expect(e.registro).toEqual([]);
  });

  test('waitFinishProgess resolves at the finishing message with its code and text', async () => {
    const conexion = await conectar();
    const fin = conexion.waitFinishProgess();
    const sinFin = vi.fn();
    void conexion.waitFinishProgess().then(sinFin);
    WsFalso.ultimo.recibir({ accion: 'progress', datos: { message: 'Paso 1', value: 1, total: 2 } });
    WsFalso.ultimo.recibir({
      accion: 'progress',
      datos: { message: 'Hecho', value: 2, total: 2, finish: true, code: 207 },
    });
    expect(await fin).toMatchObject({ codigo: 207, mensaje: 'Hecho' });
    expect(sinFin).toHaveBeenCalledTimes(1);
    expect(conexion.callbacks).toEqual([]);
  });
});
