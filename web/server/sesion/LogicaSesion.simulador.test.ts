// The session logic and the WebSocket against the service simulator in this process: requests through a
// test platform over Node's fetch with a cookie jar, the socket through the `ws` client. The simulator keeps
// the server's session rules (expiry, locks, single-use tokens and tickets), so a wrong repair shows here.
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, test, vi } from 'vitest';
import { programaClienteEscritorio } from '../acceso/ProgramaCliente';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { jsonHeaders, noCacheHeaders } from '../rest/CabecerasRest';
import { TipoRespuestaRest } from '../rest/TipoRespuestaRest';
import { AmbitoMensajeWs } from './MensajeWs';
import { cargarEntornoSesion, RecordarmeEnMemoria, type EntornoSesion } from '../../pruebas/entornoSesion';
import {
  BASE,
  control,
  FetchSimulador,
  iniciarSimulador,
  webSocketHaciaSimulador,
  type Simulador,
} from '../../pruebas/simulador';

const EMAIL = 'admin@demo.test';

interface Entrada {
  metodo: string;
  ruta: string;
  status?: number;
}

let sim: Simulador;
let red: FetchSimulador;
let e: EntornoSesion;
/** The addresses of the sockets opened. */
let abiertas: string[];

beforeAll(async () => {
  sim = await iniciarSimulador();
});
afterAll(() => sim?.close());

/** The program's sign-in with "keep me signed in": the session cookie and a remember-me token. */
async function iniciarSesion() {
  const entrada = await red.fetch(`${BASE}/auth/rest/auth/identificarse`, {
    method: 'POST',
    headers: {
      ...jsonHeaders,
      Authorization: `Basic ${btoa(`${EMAIL}:demo`)}`,
      RM: 'true',
      Locale: 'es_ES',
      programaCliente: programaClienteEscritorio({ os: 'linux' }),
    },
  });
  expect(entrada.status).toBe(200);
  return (await entrada.json()) as { uri: string; yqid: string; rmt: string };
}

beforeEach(async () => {
  vi.resetModules();
  // Timers run with real time, and a test can jump ahead (the WebSocket's 15 s).
  vi.useFakeTimers({
    shouldAdvanceTime: true,
    toFake: ['setTimeout', 'clearTimeout', 'setInterval', 'clearInterval'],
  });
  await control(sim, '/reiniciar', {});
  red = new FetchSimulador((url) => url.replace(BASE, sim.url));
  const login = await iniciarSesion();
  e = await cargarEntornoSesion(red, { recordarme: new RecordarmeEnMemoria({ ...login }) });
  const activacion = await e.ServicioCore.activarSesion();
  e.store.dispatch({ type: 'sesion/setUsuario', payload: activacion?.personal });
  // The login service's restore, as the login page calls it: errors thrown, never offered to the session logic.
  e.registrarEnlacesSesion({
    restaurarSesion: (yqid, rmt, locale) =>
      e.ResponseInterceptor.callRest(
        `${BASE}/auth/rest/auth/restaurar`,
        {
          method: 'POST',
          headers: {
            ...noCacheHeaders,
            ...jsonHeaders,
            Locale: locale,
            programaCliente: programaClienteEscritorio({ os: 'linux' }),
          },
          body: JSON.stringify({ yqid, rmt }),
        },
        TipoRespuestaRest.JSON,
        undefined,
        true,
        true,
      ),
  });
  await globalThis.fetch(`${sim.url}/__sim/peticiones`, { method: 'DELETE' });
  abiertas = [];
  vi.stubGlobal('WebSocket', webSocketHaciaSimulador(sim, abiertas));
  e.LogicaSesion.sesionInterrumpida(false);
});
afterEach(() => {
  e.ConexionWebSocket.get().desconectar();
  vi.clearAllTimers();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

/** The REST requests that reached the simulator, as "METHOD path status"; the WebSocket's are left out. */
async function peticiones(): Promise<string[]> {
  const { peticiones: lista } = (await control(sim, '/peticiones')) as { peticiones: Entrada[] };
  return lista
    .filter((p) => !p.ruta.endsWith('/wsTicket') && !p.ruta.endsWith('/quorviaEndpoint'))
    .map((p) => `${p.metodo} ${p.ruta.replace('/QuorviaWeb/restkelo/core', '')} ${p.status}`);
}

const restauraciones = async () => (await peticiones()).filter((p) => p.includes('/restaurar')).length;

describe('session repair against the simulator', () => {
  test('after the first keep-alive, an expired session makes the next call restore once and repeat', async () => {
    expect(await e.LogicaSesion.get().renovarSesion()).toBe(true);
    const tokenAntes = e.recordarme.datos?.rmt;
    await control(sim, '/sesiones/caducar', { email: EMAIL });
    expect(await e.ServicioCore.getUsuario(undefined, true)).toMatchObject({ email: EMAIL });
    expect(await peticiones()).toEqual([
      'POST /mantenerSesion 200',
      'GET /usuario 401',
      'POST /mantenerSesion 401',
      'POST /auth/rest/auth/restaurar 200',
      'GET /activarSesion 200',
      'GET /usuario 200',
    ]);
    // Tokens are single use: the restore's new one replaced the spent one.
    expect(e.recordarme.datos?.rmt).toMatch(/\S/);
    expect(e.recordarme.datos?.rmt).not.toBe(tokenAntes);
    expect(e.caja.resumen).toEqual([]);
  });

  test('two calls failing together restore once', async () => {
    await e.LogicaSesion.get().renovarSesion();
    await control(sim, '/sesiones/caducar', { email: EMAIL });
    const [usuario, empresa] = await Promise.all([
      e.ServicioCore.getUsuario(undefined, true),
      e.ServicioCore.getEmpresa<{ idEmpresa: number }>(undefined, true),
    ]);
    expect(usuario).toMatchObject({ email: EMAIL });
    expect(empresa).toMatchObject({ idEmpresa: 1 });
    expect(await restauraciones()).toBe(1);
  });

  test('an expired session whose token was revoked warns and goes to the login', async () => {
    await e.LogicaSesion.get().renovarSesion();
    await control(sim, '/tokens/revocar', { email: EMAIL });
    await control(sim, '/sesiones/caducar', { email: EMAIL });
    void e.ServicioCore.getUsuario(undefined, true);
    await vi.waitFor(() => expect(e.registro).toContain('inicializarAplicacion'));
    expect(e.caja.resumen).toEqual([
      'aviso: Sesión cerrada.\nVuelva a iniciar la sesión.\nDisculpe las molestias.',
    ]);
  });

  test.each([213, 212])('a session locked with %i asks, unlocks and repeats the call', async (codigo) => {
    e.caja.respuestaPregunta = KeloMessageResult.YES;
    await control(sim, '/sesiones/bloquear', { email: EMAIL, codigo });
    expect(await e.ServicioCore.getEmpresa(undefined, true)).toMatchObject({ idEmpresa: 1 });
    expect(e.caja.resumen).toEqual([expect.stringContaining('¿Desea recuperar la sesión?')]);
    expect((await peticiones()).filter((p) => !p.includes('mantenerSesion'))).toEqual([
      `GET /empresa 401`,
      'POST /desbloquearSesion 200',
      'GET /empresa 200',
    ]);
    expect(await e.LogicaSesion.get().renovarSesion()).toBe(true);
  });

  test('a changed server version shows its notice once', async () => {
    const logica = e.LogicaSesion.get();
    await logica.comprobarVersion();
    await logica.comprobarVersion();
    expect(e.caja.resumen).toEqual([]);
    await control(sim, '/version', { version: '99.0.0' });
    await logica.comprobarVersion();
    await logica.comprobarVersion();
    expect(e.caja.resumen).toEqual([
      'aviso: Se ha actualizado el servidor.\nEs necesario recargar la aplicación.\nDisculpe las molestias',
    ]);
    expect(e.registro).toEqual(['recargarPagina']);
  });
});

describe('the WebSocket against the simulator', () => {
  test('a closed socket reconnects with a new ticket, resynchronises, and pushed actions change the store', async () => {
    const conexion = e.ConexionWebSocket.get();
    conexion.iniciar();
    await vi.waitFor(() => expect(conexion.getConectado()).toBe(true));
    expect(e.store.getState().sesion.conexion).toBe('CONECTADO');

    await control(sim, '/ws/cerrar', { email: EMAIL });
    await vi.waitFor(() => expect(conexion.getConectado()).toBe(false));
    expect(e.store.getState().sesion.conexion).toBe('DESCONECTADO');
    vi.advanceTimersByTime(15_000);
    await vi.waitFor(() => expect(conexion.getConectado()).toBe(true));
    const tickets = abiertas.map((url) => new URL(url).searchParams.get('ticket'));
    expect(tickets).toHaveLength(2);
    expect(tickets[0]).not.toBe(tickets[1]);
    expect(e.registro).toEqual(['sincronizarStore', 'aplicarAvisosTrasReconectar']);

    const etiqueta = { idEtiqueta: 900, nombre: 'Urgente' };
    await control(sim, '/acciones', { accion: 'tiempos/addEtiqueta', payload: etiqueta });
    await vi.waitFor(() => expect(e.store.getState().tiempos.etiquetas).toEqual([etiqueta]));
    await control(sim, '/ws/mensaje', { email: EMAIL, mensaje: { accion: 'tiempos/refreshPartesTiempo' } });
    await vi.waitFor(() => expect(e.store.getState().tiempos.versionPartesTiempo).toBe(1));

    // A request answered by its id: the server records the action and answers it to be applied here too.
    const otra = { idEtiqueta: 901, nombre: 'Revisar' };
    expect(await conexion.enviar('tiempos/addEtiqueta', otra, AmbitoMensajeWs.EMPRESA, true)).toEqual(otra);
    expect(e.store.getState().tiempos.etiquetas).toEqual([etiqueta, otra]);

    vi.advanceTimersByTime(30_000);
    await vi.waitFor(async () => {
      const [socket] = (await control(sim, '/ws')) as { pings: number }[];
      expect(socket.pings).toBe(1);
    });
  });

  test('a socket lost with its session comes back once the session is restored', async () => {
    await e.LogicaSesion.get().renovarSesion();
    const conexion = e.ConexionWebSocket.get();
    conexion.iniciar();
    await vi.waitFor(() => expect(conexion.getConectado()).toBe(true));
    await control(sim, '/sesiones/caducar', { email: EMAIL });
    await vi.waitFor(() => expect(conexion.getConectado()).toBe(false));
    // The next attempt's ticket request meets the closed session, which is restored first.
    vi.advanceTimersByTime(15_000);
    await vi.waitFor(() => expect(conexion.getConectado()).toBe(true));
    expect(abiertas).toHaveLength(2);
    expect(await restauraciones()).toBe(1);
  });
});
