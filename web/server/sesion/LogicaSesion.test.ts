// @vitest-environment happy-dom
// The session logic over a fake server that answers by path, with fake timers: every test builds the
// logic afresh (new module graph), so singletons, timers and the "session started" mark start clean.
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import type { KeloDesktop } from '../../kelo/desktop/KeloDesktopCore';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { FetchGrabado, respuesta, type PeticionGrabada } from '../../pruebas/FetchGrabado';
import { ResultadoRest } from '../rest/ResultadoRest';
import { TipoRespuestaRest } from '../rest/TipoRespuestaRest';
import { cargarEntornoSesion, RecordarmeEnMemoria, type EntornoSesion } from '../../pruebas/entornoSesion';

const BASE = 'https://app.quorvia.example';
const ROOT = `${BASE}/QuorviaWeb/restkelo/core`;
const USUARIO = { idPersonal: 1, email: 'admin@demo.test', rol: 'SADMIN' };
const registroError = (codigo: number) => respuesta(401, { codigo, mensaje: `error ${codigo}` });

type Manejador = (peticion: PeticionGrabada) => Response | Promise<Response>;

/**
 * The server's session as the fake knows it: active, closed or locked; down makes every request fail
 * as a lost connection. `/datos` stands for any REST call of a screen.
 */
class ServidorFalso {
  estado: 'ACTIVA' | 'CERRADA' | 'BLOQUEADA' = 'ACTIVA';
  /** Down: connections refused, or a gateway's error page in place of every answer. */
  caido: false | 'conexion' | 'pagina' = false;
  version = '1.0.0';
  readonly rutas = new Map<string, Manejador>([
    ['/mantenerSesion', () => (this.estado === 'ACTIVA' ? respuesta(200, '"ACTIVA"') : this.errorSesion())],
    [
      '/activarSesion',
      () => respuesta(200, this.estado === 'ACTIVA' ? USUARIO : { redirectTo: `${BASE}/login/x/` }),
    ],
    ['/datos', () => (this.estado === 'ACTIVA' ? respuesta(200, { ok: true }) : this.errorSesion())],
    ['/version', () => respuesta(200, this.version)],
    ['/desbloquearSesion', () => this.desbloquear()],
    ['/cerrarSesion', () => respuesta(200, 'true')],
  ]);
  readonly red = new FetchGrabado((peticion) => this.atender(peticion));

  errorSesion(): Response {
    return registroError(this.estado === 'CERRADA' ? 202 : 213);
  }

  desbloquear(): Response {
    this.estado = 'ACTIVA';
    return respuesta(200, 'true');
  }

  atender(peticion: PeticionGrabada): Response | Promise<Response> {
    if (this.caido === 'conexion') throw new Error('connection refused');
    if (this.caido === 'pagina') return respuesta(503, '<html><body>Service Unavailable</body></html>');
    const ruta = new URL(peticion.url).pathname.replace('/QuorviaWeb/restkelo/core', '');
    return this.rutas.get(ruta)?.(peticion) ?? respuesta(404);
  }

  /** How many requests reached the path. */
  llamadas(ruta: string): number {
    return this.red.peticiones.filter((peticion) => peticion.url === `${ROOT}${ruta}`).length;
  }
}

let servidor: ServidorFalso;
let e: EntornoSesion;
let escritorio: { blocked: boolean };

async function cargar(opciones: Parameters<typeof cargarEntornoSesion>[1] = {}) {
  e = await cargarEntornoSesion(servidor.red, {
    recordarme: new RecordarmeEnMemoria({ uri: BASE, yqid: 'yq-1', rmt: 'rmt-1' }),
    ...opciones,
  });
  // The WebSocket has its own tests; here only whether it is told that the session is back.
  vi.spyOn(e.ConexionWebSocket.prototype, 'notifySesionReanudada').mockImplementation(() => {});
  // The socket of the session, as the main element creates it once a session has started.
  e.ConexionWebSocket.get();
  const { KeloCurrentDesktop } = await import('../../kelo/desktop/KeloCurrentDesktop');
  escritorio = { blocked: false };
  KeloCurrentDesktop.current = escritorio as unknown as KeloDesktop;
}

/** A screen's REST call, without owner: a failure is thrown. */
const llamar = () =>
  e.ResponseInterceptor.callRest(`${ROOT}/datos`, { method: 'GET', headers: {} }, TipoRespuestaRest.JSON);

/** Lets pending promises and the timers due now run. */
const asentar = () => vi.advanceTimersByTimeAsync(0);

/** Whether the promise has settled after the pending work ran. */
async function asentada(promesa: Promise<unknown>): Promise<boolean> {
  let hecho = false;
  promesa.then(
    () => (hecho = true),
    () => (hecho = true),
  );
  await asentar();
  return hecho;
}

/** The keep-alive of the 30-second timer, which marks the session as started in this page. */
async function primerMantenimiento() {
  await e.LogicaSesion.get().renovarSesion();
  expect(e.LogicaSesion.sesionIniciada).toBe(true);
}

/** The framework's wait screens shown. */
const pantallasEspera = () => document.getElementsByTagName('kelo-gateway_wait').length;

function visibilidad(estado: DocumentVisibilityState) {
  Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => estado });
  document.dispatchEvent(new Event('visibilitychange'));
}

beforeEach(async () => {
  vi.resetModules();
  vi.useFakeTimers();
  visibilidad('visible');
  servidor = new ServidorFalso();
  await cargar();
});
afterEach(() => {
  vi.clearAllTimers();
  vi.useRealTimers();
  vi.restoreAllMocks();
  document.body.innerHTML = '';
});

describe('interpretarEstado', () => {
  test.each([
    ['"ACTIVA" as a JSON text', '"ACTIVA"', 'ACTIVA'],
    ['lower case between blanks', '  cerrada ', 'CERRADA'],
    ['BLOQUEADA', 'BLOQUEADA', 'BLOQUEADA'],
    ['an unknown word', 'CADUCADA', 'DESCONOCIDO'],
    ['an empty text (failed request)', '', 'DESCONOCIDO'],
    ['code 100', { codigo: 100 }, 'ACTIVA'],
    ['code 202', { codigo: 202, mensaje: 'x' }, 'CERRADA'],
    ['code 212', { codigo: 212 }, 'BLOQUEADA'],
    ['code 213', { codigo: 213 }, 'BLOQUEADA'],
    ['code 206', { codigo: 206 }, 'ACTIVA'],
    ['a REST error record', new ResultadoRest({ codigo: 202, mensaje: 'x' }), 'CERRADA'],
    ['a record without a numeric code', { codigo: '202' }, 'DESCONOCIDO'],
    ['nothing', undefined, 'DESCONOCIDO'],
  ])('%s', (_caso, valor, estado) => {
    expect(e.LogicaSesion.get().interpretarEstado(valor)).toBe(estado);
  });
});

describe('keep-alive answers', () => {
  test.each([
    ['"ACTIVA" goes on', respuesta(200, '"ACTIVA"'), true],
    ['an error record with code 206 counts as active', respuesta(400, { codigo: 206, mensaje: 'x' }), true],
    ['a network failure changes nothing', new Error('down'), false],
  ])('%s', async (_caso, contestacion, continuar) => {
    servidor.red.responder(contestacion);
    expect(await e.LogicaSesion.get().renovarSesion()).toBe(continuar);
    expect(e.LogicaSesion.sesionIniciada).toBe(continuar);
    expect(e.registro).toEqual([]);
  });
});

describe('one shared state handling', () => {
  test('two calls failing with a closed session at once restore once and are both repeated', async () => {
    await primerMantenimiento();
    servidor.estado = 'CERRADA';
    e.registrarEnlacesSesion({
      restaurarSesion: async (yqid, _rmt, locale) => {
        e.registro.push(`restaurarSesion:${yqid}:${locale}`);
        servidor.estado = 'ACTIVA';
        return { uri: BASE, yqid, rmt: 'rmt-2' };
      },
    });
    expect(await Promise.all([llamar(), llamar()])).toEqual([{ ok: true }, { ok: true }]);
    expect(e.registro.filter((linea) => linea.startsWith('restaurarSesion'))).toEqual([
      'restaurarSesion:yq-1:es_ES',
    ]);
    expect(servidor.llamadas('/datos')).toBe(4);
    expect(e.recordarme.datos).toMatchObject({ yqid: 'yq-1', rmt: 'rmt-2' });
    expect(e.registro).toEqual(
      expect.arrayContaining(['actualizarSalidaCierreSesion', 'actualizarEstadoFichaje', 'mostrarEspera']),
    );
    expect(e.ConexionWebSocket.prototype.notifySesionReanudada).toHaveBeenCalledTimes(1);
    expect(e.LogicaSesion.SesionInterrumpida).toBe(false);
    expect(e.caja.resumen).toEqual([]);
  });

  test('the result is reused for the same state during 5 s, then the state is handled afresh', async () => {
    const logica = e.LogicaSesion.get();
    expect(await logica.gestionarEstadoSesion('ACTIVA')).toBe(true);
    // Without a session user a fresh handling goes to the login and answers false.
    e.store.dispatch({ type: 'sesion/setUsuario', payload: null });
    await vi.advanceTimersByTimeAsync(4999);
    expect(await logica.gestionarEstadoSesion('ACTIVA')).toBe(true);
    await vi.advanceTimersByTimeAsync(1);
    expect(await logica.gestionarEstadoSesion('ACTIVA')).toBe(false);
    expect(await logica.gestionarEstadoSesion('ACTIVA')).toBe(false);
    // Only the last handling is kept, and only for its own state.
    expect(await logica.gestionarEstadoSesion('CERRADA')).toBe(false);
    expect(e.registro).toEqual(['inicializarAplicacion', 'inicializarAplicacion']);
  });

  test('an interrupted session answers false without handling anything', async () => {
    e.LogicaSesion.sesionInterrumpida(true);
    expect(await e.LogicaSesion.get().gestionarEstadoSesion('ACTIVA')).toBe(false);
  });
});

describe('closed session', () => {
  test('before the first keep-alive went through, a closed session goes straight to the login', async () => {
    servidor.estado = 'CERRADA';
    const llamada = llamar();
    expect(await asentada(llamada)).toBe(false);
    expect(e.registro).toEqual(['inicializarAplicacion']);
    expect(e.recordarme.guardados).toEqual([]);
  });

  test('a slow restore shows the wait frame after 500 ms and hides it at the end', async () => {
    await primerMantenimiento();
    servidor.estado = 'CERRADA';
    let terminar!: () => void;
    e.registrarEnlacesSesion({
      restaurarSesion: async (yqid) => {
        await new Promise<void>((resolver) => (terminar = resolver));
        servidor.estado = 'ACTIVA';
        return { uri: BASE, yqid };
      },
    });
    const llamada = llamar();
    await vi.advanceTimersByTimeAsync(499);
    expect(e.registro).toEqual([]);
    await vi.advanceTimersByTimeAsync(1);
    expect(e.registro).toEqual(['mostrarEspera:Restaurando sesión']);
    terminar();
    expect(await llamada).toEqual({ ok: true });
    expect(e.registro).toEqual([
      'mostrarEspera:Restaurando sesión',
      'mostrarEspera',
      'actualizarEstadoFichaje',
    ]);
    // An answer without a new token keeps the remembered one.
    expect(e.recordarme.guardados).toEqual([]);
  });

  test('the restore waits for a visible page', async () => {
    await primerMantenimiento();
    servidor.estado = 'CERRADA';
    visibilidad('hidden');
    const llamada = llamar();
    await vi.advanceTimersByTimeAsync(60_000);
    expect(e.registro.some((linea) => linea.startsWith('restaurarSesion'))).toBe(false);
    e.registrarEnlacesSesion({
      restaurarSesion: async (yqid) => {
        servidor.estado = 'ACTIVA';
        return { uri: BASE, yqid };
      },
    });
    visibilidad('visible');
    expect(await llamada).toEqual({ ok: true });
  });

  test('the restore runs under the exclusive lock "yq-restaurar-sesion", after whoever holds it', async () => {
    const tomados: string[] = [];
    let cola = Promise.resolve();
    const locks = {
      request: (nombre: string, opciones: { mode: string }, fn: () => Promise<unknown>) => {
        const turno = cola.then(() => {
          tomados.push(`${nombre}:${opciones.mode}`);
          return fn();
        });
        cola = turno.then(
          () => undefined,
          () => undefined,
        );
        return turno;
      },
    };
    Object.defineProperty(navigator, 'locks', { configurable: true, value: locks });
    try {
      // Another window is restoring: it holds the lock and restores the server's session meanwhile.
      let soltar!: () => void;
      void locks.request(
        'yq-restaurar-sesion',
        { mode: 'exclusive' },
        () => new Promise<void>((r) => (soltar = r)),
      );
      await primerMantenimiento();
      servidor.estado = 'CERRADA';
      const llamada = llamar();
      await vi.advanceTimersByTimeAsync(1000);
      expect(servidor.llamadas('/activarSesion')).toBe(0);
      servidor.estado = 'ACTIVA';
      soltar();
      expect(await llamada).toEqual({ ok: true });
      expect(tomados).toEqual(['yq-restaurar-sesion:exclusive', 'yq-restaurar-sesion:exclusive']);
      // The other window had already restored it: the token is not spent again.
      expect(e.registro.some((linea) => linea.startsWith('restaurarSesion'))).toBe(false);
    } finally {
      Object.defineProperty(navigator, 'locks', { configurable: true, value: null });
    }
  });

  test.each(['conexion', 'pagina'] as const)(
    'a server lost during the restore (%s) is waited for on the wait screen, then the restore starts again',
    async (caida) => {
      await primerMantenimiento();
      servidor.estado = 'CERRADA';
      let intentos = 0;
      e.registrarEnlacesSesion({
        restaurarSesion: async (yqid, rmt) => {
          intentos++;
          if (intentos === 1) servidor.caido = caida;
          else servidor.estado = 'ACTIVA';
          return { uri: BASE, yqid, rmt: `${rmt}+` };
        },
      });
      const llamada = llamar();
      await asentar();
      expect(pantallasEspera()).toBe(1);
      servidor.caido = false;
      await vi.advanceTimersByTimeAsync(5000);
      expect(await llamada).toEqual({ ok: true });
      expect(intentos).toBe(2);
      expect(pantallasEspera()).toBe(0);
      expect(e.recordarme.datos?.rmt).toBe('rmt-1++');
      expect(e.caja.resumen).toEqual([]);
    },
  );

  test('a refused restore warns and shows the login; the call goes on after the new login of the same user', async () => {
    await primerMantenimiento();
    servidor.estado = 'CERRADA';
    e.registrarEnlacesSesion({
      restaurarSesion: () => Promise.reject(new ResultadoRest({ codigo: 202, mensaje: 'x' })),
    });
    const llamada = llamar();
    expect(await asentada(llamada)).toBe(false);
    expect(e.caja.resumen).toEqual([
      'aviso: Sesión cerrada.\nVuelva a iniciar la sesión.\nDisculpe las molestias.',
    ]);
    expect(e.registro).toContain('inicializarAplicacion');
    servidor.estado = 'ACTIVA';
    e.LogicaSesion.sesionInterrumpida(false);
    e.LogicaSesion.reanudarLlamadasPendientes();
    expect(await llamada).toEqual({ ok: true });
  });

  test('after a new login of another user the waiting call never settles', async () => {
    await primerMantenimiento();
    servidor.estado = 'CERRADA';
    e.registrarEnlacesSesion({ restaurarSesion: () => Promise.reject(new Error('refused')) });
    const llamada = llamar();
    await asentar();
    e.store.dispatch({ type: 'sesion/setUsuario', payload: { idPersonal: 2, email: 'ana@demo.test' } });
    e.LogicaSesion.reanudarLlamadasPendientes();
    expect(await asentada(llamada)).toBe(false);
    expect(servidor.llamadas('/datos')).toBe(1);
  });
});

describe('locked session', () => {
  const PREGUNTA =
    'pregunta: Sesión bloqueada.\nSe ha iniciado otra sesión con su cuenta y la actual se ha bloqueado.\n¿Desea recuperar la sesión?';
  const NO_RECUPERADA =
    'aviso: Sesión bloqueada.\nNo se ha podido recuperar la sesión.\nEs necesario iniciar una nueva sesión.';

  test('Yes unlocks the session, unblocks the desktop and repeats the call', async () => {
    servidor.estado = 'BLOQUEADA';
    e.caja.respuestaPregunta = KeloMessageResult.YES;
    const bloqueadoAlDesbloquear: boolean[] = [];
    servidor.rutas.set('/desbloquearSesion', (peticion) => {
      bloqueadoAlDesbloquear.push(escritorio.blocked);
      expect(peticion.body).toBe('email=admin%40demo.test');
      return servidor.desbloquear();
    });
    expect(await llamar()).toEqual({ ok: true });
    expect(e.caja.resumen).toEqual([PREGUNTA]);
    expect(bloqueadoAlDesbloquear).toEqual([true]);
    expect(escritorio.blocked).toBe(false);
    expect(e.LogicaSesion.SesionInterrumpida).toBe(false);
    expect(e.registro).toEqual(['actualizarEstadoFichaje']);
    expect(e.ConexionWebSocket.prototype.notifySesionReanudada).toHaveBeenCalledTimes(1);
  });

  test('No drops the remembered token and shows the login', async () => {
    servidor.estado = 'BLOQUEADA';
    expect(await asentada(llamar())).toBe(false);
    expect(e.caja.resumen).toEqual([PREGUNTA]);
    expect(servidor.llamadas('/desbloquearSesion')).toBe(0);
    expect(e.recordarme.datos).toEqual({ uri: BASE, yqid: 'yq-1', rmt: '' });
    expect(e.registro).toEqual(['inicializarAplicacion']);
  });

  test.each([
    ['refused', () => respuesta(200, 'false')],
    // The unlock's own session error must not wait for the handling that is waiting for the unlock.
    ['answered with a closed session', () => registroError(202)],
    ['answered with a locked session', () => registroError(213)],
    ['lost', () => Promise.reject(new Error('down'))],
  ])('an unlock %s warns, drops the token and shows the login', async (_caso, contestacion) => {
    servidor.estado = 'BLOQUEADA';
    e.caja.respuestaPregunta = KeloMessageResult.YES;
    servidor.rutas.set('/desbloquearSesion', contestacion);
    expect(await asentada(llamar())).toBe(false);
    expect(e.caja.resumen).toEqual([PREGUNTA, NO_RECUPERADA]);
    expect(e.recordarme.datos?.rmt).toBe('');
    expect(e.registro).toEqual(['inicializarAplicacion']);
    expect(escritorio.blocked).toBe(false);
  });
});

describe('errors of REST calls', () => {
  test.each([
    [206, 'propagates'],
    [207, 'propagates'],
    [200, 'propagates'],
    [202, 'goes to the login'],
    [212, 'goes to the login'],
    [213, 'goes to the login'],
  ])('without a session user (first load) code %i %s', async (codigo, resultado) => {
    e.store.dispatch({ type: 'sesion/setUsuario', payload: null });
    servidor.rutas.set('/datos', () => respuesta(codigo === 200 ? 500 : 400, { codigo, mensaje: 'x' }));
    const llamada = llamar();
    if (resultado === 'propagates') {
      await expect(llamada).rejects.toMatchObject({ codigo });
      expect(e.registro).toEqual([]);
    } else {
      expect(await asentada(llamada)).toBe(false);
      expect(e.registro).toEqual(['inicializarAplicacion']);
    }
  });

  test('a user without an e-mail counts as no session user', async () => {
    e.store.dispatch({ type: 'sesion/setUsuario', payload: { idPersonal: 1 } });
    servidor.estado = 'CERRADA';
    expect(await asentada(llamar())).toBe(false);
    expect(e.registro).toEqual(['inicializarAplicacion']);
  });

  test('other errors are not the session logic business', async () => {
    servidor.rutas.set('/datos', () => respuesta(409, { codigo: 207, mensaje: 'No permitido' }));
    await expect(llamar()).rejects.toMatchObject({ codigo: 207, mensaje: 'No permitido' });
  });
});

describe('timers', () => {
  test('a keep-alive every 30 s while the session is not interrupted', async () => {
    e.LogicaSesion.get();
    await vi.advanceTimersByTimeAsync(90_000);
    expect(servidor.llamadas('/mantenerSesion')).toBe(3);
    e.LogicaSesion.sesionInterrumpida(true);
    await vi.advanceTimersByTimeAsync(90_000);
    expect(servidor.llamadas('/mantenerSesion')).toBe(3);
  });

  test('never two keep-alives at once', async () => {
    let contestar!: () => void;
    servidor.rutas.set(
      '/mantenerSesion',
      () => new Promise((r) => (contestar = () => r(respuesta(200, '"ACTIVA"')))),
    );
    e.LogicaSesion.get();
    await vi.advanceTimersByTimeAsync(90_000);
    expect(servidor.llamadas('/mantenerSesion')).toBe(1);
    contestar();
    await vi.advanceTimersByTimeAsync(30_000);
    expect(servidor.llamadas('/mantenerSesion')).toBe(2);
  });

  test('a keep-alive when the page becomes visible', async () => {
    e.LogicaSesion.get();
    visibilidad('hidden');
    await asentar();
    expect(servidor.llamadas('/mantenerSesion')).toBe(0);
    visibilidad('visible');
    await asentar();
    expect(servidor.llamadas('/mantenerSesion')).toBe(1);
    e.LogicaSesion.sesionInterrumpida(true);
    visibilidad('visible');
    await asentar();
    expect(servidor.llamadas('/mantenerSesion')).toBe(1);
  });

  test('the server version every 300 s: a new version shows its notice once and reloads', async () => {
    e.LogicaSesion.get();
    await vi.advanceTimersByTimeAsync(600_000);
    expect(servidor.llamadas('/version')).toBe(2);
    expect(e.caja.resumen).toEqual([]);
    servidor.version = '1.1.0';
    await vi.advanceTimersByTimeAsync(900_000);
    expect(servidor.llamadas('/version')).toBe(5);
    expect(e.caja.resumen).toEqual([
      'aviso: Se ha actualizado el servidor.\nEs necesario recargar la aplicación.\nDisculpe las molestias',
    ]);
    expect(e.caja.cajas[0].titulo).toBe('Servidor actualizado');
    expect(e.registro).toEqual(['recargarPagina']);
    expect(e.LogicaSesion.SesionInterrumpida).toBe(true);
  });

  test('a failed version check is ignored', async () => {
    servidor.rutas.set('/version', () => respuesta(503));
    await e.LogicaSesion.get().comprobarVersion();
    servidor.rutas.set('/version', () => respuesta(200, '2.0.0'));
    await e.LogicaSesion.get().comprobarVersion();
    expect(e.caja.resumen).toEqual([]);
  });

  test('the store is resynchronised every 30 min while the session is not interrupted; a failure is logged', async () => {
    const consola = vi.spyOn(console, 'log').mockImplementation(() => {});
    e.registrarEnlacesSesion({ sincronizarStore: () => Promise.reject(new Error('sin red')) });
    e.LogicaSesion.get();
    await vi.advanceTimersByTimeAsync(1_800_000);
    expect(consola.mock.calls.map((llamada) => llamada[1])).toContain(
      'No se ha podido sincronizar el store de forma periodica.',
    );
    const sincronizaciones: number[] = [];
    e.registrarEnlacesSesion({ sincronizarStore: async () => sincronizaciones.push(Date.now()) });
    await vi.advanceTimersByTimeAsync(1_800_000);
    e.LogicaSesion.sesionInterrumpida(true);
    await vi.advanceTimersByTimeAsync(1_800_000);
    expect(sincronizaciones).toHaveLength(1);
  });
});

describe('logout', () => {
  test.each([
    ['No keeps everything', KeloMessageResult.NO, 'true', [], 0],
    ['a refusal of the server keeps everything', KeloMessageResult.YES, 'false', [], 1],
    [
      'Yes logs out',
      KeloMessageResult.YES,
      'true',
      ['removeCache', 'cerrarVentanasPanel', 'recargarPagina'],
      1,
    ],
  ])('%s', async (_caso, contestacion, cerrada, registro, peticiones) => {
    e.caja.respuestaPregunta = contestacion;
    servidor.rutas.set('/cerrarSesion', () => respuesta(200, cerrada));
    e.LogicaSesion.get();
    await e.LogicaSesion.cerrarSesion();
    expect(e.caja.resumen).toEqual(['pregunta: Se va a cerrar la sesión.\n¿Desea continuar?']);
    expect(e.caja.cajas[0].titulo).toBe('Cerrar sesión');
    expect(servidor.llamadas('/cerrarSesion')).toBe(peticiones);
    expect(e.registro).toEqual(registro);
    expect(e.recordarme.datos === null).toBe(registro.length > 0);
    expect(e.LogicaSesion.SesionInterrumpida).toBe(registro.length > 0);
  });
});

describe('the session user and the locale', () => {
  test.each([
    ['es_ES', ['es', 'ES']],
    ['pt-BR', ['pt', 'BR']],
    ['en', ['en', 'ES']],
    ['', ['es', 'ES']],
  ])('getFullLocale of %j', (locale, partes) => {
    expect(e.LogicaSesion.getFullLocale({ sesion: { locale } })).toEqual(partes);
  });

  test('supervisors and people in charge of a department', () => {
    const estado = (departamentos: object[], personal: object[]) => ({
      sesion: { usuario: { idPersonal: 7, email: 'j@demo.test' } },
      organizacion: { departamentos },
      core: { personal: personal as { idPersonal: number }[] },
    });
    expect(e.LogicaSesion.esSupervisorResponable(estado([{ responsable: 7 }], []))).toBe(true);
    expect(e.LogicaSesion.esSupervisorResponable(estado([], [{ idPersonal: 3, supervisor: 7 }]))).toBe(true);
    expect(
      e.LogicaSesion.esSupervisorResponable(estado([{ responsable: 3 }], [{ idPersonal: 7, supervisor: 3 }])),
    ).toBe(false);
    expect(e.LogicaSesion.esSupervisorResponable({})).toBe(false);
  });

  test('getMiUsuario builds the person record of the session user', () => {
    expect(e.LogicaSesion.getMiUsuario()).toMatchObject(USUARIO);
    expect(e.LogicaSesion.getMiUsuario({ sesion: {} })).toBeUndefined();
  });
});
