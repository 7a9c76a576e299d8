// The session logic and the WebSocket through the real binary against the service simulator on the
// development address: REST calls through the host's fetch service and its cookie jar, the remembered
// login through the vault, and the socket opened by the web engine itself. The page side is bundled from
// its sources, with the main element's part noted instead of run, and runs over the real bridge in a
// document of the program's origin where the shipped entry does not run (in the main window and in a
// panel window), so that the bundle's singletons and elements meet none of the shipped page's. Tokens and
// tickets are taken from the simulator in this process, compared here and looked for in the program's
// files at the end; they are never printed.
import { after, before, beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { iniciarObservadorBandeja } from '../soporte/bandeja.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { empaquetar } from '../soporte/empaquetar.js';
import { cerrarVentana, estadoVentana, hasta, iniciarPrograma } from '../soporte/programa.js';
import { dejarArranque, esperarSinArranque, RUTA_SIN_ARRANQUE, sinArranque } from '../soporte/sinArranque.js';

const RELOJ = '2026-03-02T08:00:00Z';
const EMAIL = 'admin@demo.test';
const CORE = '/QuorviaWeb/restkelo/core';
/** The main window's title while the tray test looks for it: the document without the entry sets none. */
const TITULO = 'Quorvia · sesión';

let sim, escritorio, bandeja, programa, codigo;

const en = (cuerpo, ...args) =>
  programa
    .ejecutar(
      `if (!window.paginaSesion) { ${codigo}; window.paginaSesion = paginaSesion; }
       const P = window.paginaSesion;
       await P.iniciar();
       ${cuerpo}`,
      ...args,
    )
    .then((r) => ('err' in r ? assert.fail(r.err) : r.ok));

/** Every remember-me token and WebSocket ticket the simulator issued, and the tickets sockets opened with. */
const secretos = new Set();
let ticketsCanjeados = [];

/** Notes the secrets of the simulator's current session store (a reset replaces it). */
function espiarSecretos() {
  const sesiones = sim.simulador.sesiones;
  for (const metodo of ['emitirToken', 'emitirTicket']) {
    const original = sesiones[metodo].bind(sesiones);
    sesiones[metodo] = (...args) => {
      const secreto = original(...args);
      secretos.add(secreto);
      return secreto;
    };
  }
  const canjear = sesiones.canjearTicket.bind(sesiones);
  sesiones.canjearTicket = (ticket) => {
    ticketsCanjeados.push(ticket);
    return canjear(ticket);
  };
}

async function control(ruta, cuerpo) {
  const r = await fetch(`${sim.url}/__sim${ruta}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(cuerpo),
  });
  const texto = await r.text();
  assert.equal(r.status, 200, `${ruta}: ${texto}`);
  return JSON.parse(texto);
}

const delSocket = (e) => e.ruta.endsWith('/wsTicket') || e.ruta.endsWith('/quorviaEndpoint');
const comoTexto = (e) => `${e.metodo} ${e.ruta.replace(CORE, '')} ${e.status}`;
/** The REST requests since the log was last cleared, as "METHOD path status"; the socket's are left out. */
const peticiones = () => sim.simulador.registro.entradas.filter((e) => !delSocket(e)).map(comoTexto);
/**
 * The REST requests until the socket asked for a ticket: a socket that comes back resynchronises the
 * store, and those reads would otherwise mix with the ones a test looks at.
 */
function peticionesAntesDelSocket() {
  const entradas = sim.simulador.registro.entradas;
  const corte = entradas.findIndex(delSocket);
  return (corte < 0 ? entradas : entradas.slice(0, corte)).map(comoTexto);
}
const restauraciones = () => peticiones().filter((p) => p.startsWith('POST /auth/rest/auth/restaurar'));

const notas = () => en('return window.__sesion;');
const conexion = () => en('return P.store.getState().sesion.conexion;');
const hastaConexion = (estado) =>
  hasta(async () => (await conexion()) === estado, { que: `the socket ${estado}` });
const hastaCaja = (n) =>
  hasta(async () => (await notas()).cajas.length >= n && (await notas()).cajas, { que: `message box ${n}` });
/** Presses a button of the open message box as the user would. */
const responder = (resultado) =>
  hasta(() => en('return P.responder(args[0]);', resultado), { que: `the ${resultado} button` });
const keepAlive = () => en('return await P.LogicaSesion.get().renovarSesion();');

before(async () => {
  codigo = await empaquetar('tests/e2e/soporte/paginaSesion.js', 'paginaSesion');
  sim = await iniciarSimulador({ port: 8020, reloj: RELOJ });
  escritorio = await crearEscritorio();
  // With a tray, closing the main window hides it there instead of ending the program.
  bandeja = await iniciarObservadorBandeja(escritorio.direccionBus);
  programa = await iniciarPrograma(escritorio);
  // The shipped page starts on its own; once its start has ended it is left for the document without the
  // entry, and whatever it asked of the simulator is cleared with the log before each test.
  await dejarArranque(programa);
});
after(async () => {
  await programa?.cerrar();
  bandeja?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

// Each test on a fresh document (a fresh session logic and socket) of a fresh company, signed in with
// "keep me signed in" and connected; the request log starts after that.
beforeEach(async () => {
  // A test that failed half-way may have left its outage hook on the request log.
  delete sim.simulador.registro.anotar;
  sim.simulador.cargar();
  espiarSecretos();
  ticketsCanjeados = [];
  await sinArranque(programa);
  await en('await P.entrar(args[0], "demo"); return null;', EMAIL);
  await hastaConexion('CONECTADO');
  sim.simulador.registro.vaciar();
});

describe('the session repaired through the program', () => {
  const caducar = {
    'expired by the server': () => control('/sesiones/caducar', { email: EMAIL }),
    'idle for longer than the server keeps it': () => control('/reloj', { avanzarMs: 31 * 60_000 }),
  };
  for (const [como, expirar] of Object.entries(caducar)) {
    test(`after the first keep-alive, a session ${como} makes the next call restore once and repeat`, async () => {
      assert.equal(await keepAlive(), true);
      await expirar();
      const usuario = await en('return (await P.ServicioCore.getUsuario(undefined, true))?.email;');
      assert.equal(usuario, EMAIL);
      assert.deepEqual(peticionesAntesDelSocket(), [
        'POST /mantenerSesion 200',
        'GET /usuario 401',
        'POST /mantenerSesion 401',
        'POST /auth/rest/auth/restaurar 200',
        'GET /activarSesion 200',
        'GET /usuario 200',
      ]);
      assert.deepEqual((await notas()).cajas, []);
      assert.deepEqual(await en('return await P.recordado();'), {
        uri: 'http://localhost:8020',
        conToken: true,
      });
      // The socket the session lost comes back with it.
      await hastaConexion('CONECTADO');

      // The restore's new token was kept: the spent one would be refused now.
      sim.simulador.registro.vaciar();
      await control('/sesiones/caducar', { email: EMAIL });
      assert.equal(await en('return (await P.ServicioCore.getEmpresa(undefined, true))?.idEmpresa;'), 1);
      assert.deepEqual(restauraciones(), ['POST /auth/rest/auth/restaurar 200']);
    });
  }

  test('two calls failing together restore once and are both repeated', async () => {
    await keepAlive();
    await control('/sesiones/caducar', { email: EMAIL });
    const respuestas = await en(`
      const [usuario, empresa] = await Promise.all([
        P.ServicioCore.getUsuario(undefined, true),
        P.ServicioCore.getEmpresa(undefined, true),
      ]);
      return [usuario?.email, empresa?.idEmpresa];`);
    assert.deepEqual(respuestas, [EMAIL, 1]);
    assert.equal(restauraciones().length, 1);
    assert.equal((await notas()).llamadas.filter((l) => l === 'restaurarSesion').length, 1);
  });

  test('a restore the server refuses warns once and goes to the login', async () => {
    await keepAlive();
    await control('/tokens/revocar', { email: EMAIL });
    await control('/sesiones/caducar', { email: EMAIL });
    await en('void P.ServicioCore.getUsuario(undefined, true); return null;');
    assert.deepEqual(await hastaCaja(1), [
      'aviso: Atención | Sesión cerrada.\nVuelva a iniciar la sesión.\nDisculpe las molestias.',
    ]);
    await responder('OK');
    await hasta(async () => (await notas()).llamadas.includes('inicializarAplicacion'), { que: 'the login' });
    assert.deepEqual(restauraciones(), ['POST /auth/rest/auth/restaurar 401']);
  });

  const PREGUNTA =
    'pregunta: Atención | Sesión bloqueada.\nSe ha iniciado otra sesión con su cuenta y la actual se ha bloqueado.\n¿Desea recuperar la sesión?';
  // The server goes away in two ways: connections dropped, or an error page in place of its answers
  // (a proxy while the server restarts). Requests that get no answer at all may be sent again by the
  // host's HTTP client: what matters is which were lost, and what came after.
  const caidas = [
    { como: 'dropping connections', fallo: { status: 503, modo: 'cerrar' }, perdida: 0 },
    { como: 'answering an error page', fallo: { status: 503, modo: 'estado' }, perdida: 503 },
  ];
  for (const { como, fallo, perdida } of caidas) {
    test(`a server lost during the restore (${como}) is waited for on the wait screen, then the restore starts again`, async () => {
      await keepAlive();
      await control('/sesiones/caducar', { email: EMAIL });
      // The outage starts with the restore's request, after the call's refusal got through.
      const registro = sim.simulador.registro;
      registro.anotar = (datos) => {
        if (datos.ruta === '/auth/rest/auth/restaurar') {
          delete registro.anotar;
          sim.simulador.fallo = { ...fallo, hasta: null, restantes: null };
        }
        return Object.getPrototypeOf(registro).anotar.call(registro, datos);
      };
      await en(
        `window.__usuario = 'pendiente';
         P.ServicioCore.getUsuario(undefined, true).then((u) => (window.__usuario = u?.email), (e) => (window.__usuario = String(e)));
         return null;`,
      );
      const pantalla = 'document.querySelector("kelo-gateway_wait")';
      await hasta(async () => (await en(`return !!${pantalla};`)) || (await notas()).cajas.length > 0, {
        que: 'the wait screen',
      });
      assert.deepEqual((await notas()).cajas, []);
      assert.equal(await en('return window.__usuario;'), 'pendiente');
      sim.simulador.fallo = null;
      await en(`${pantalla}.shadowRoot.querySelector('button').click(); return null;`);
      await hasta(async () => (await en('return window.__usuario;')) === EMAIL, { que: 'the repeated call' });
      const todas = peticionesAntesDelSocket();
      const perdidas = todas.filter((p) => p.endsWith(` ${perdida}`));
      assert.deepEqual(
        [...new Set(perdidas)],
        ['POST /auth/rest/auth/restaurar', 'GET /activarSesion', 'GET /version'].map(
          (p) => `${p} ${perdida}`,
        ),
      );
      assert.deepEqual(
        todas.filter((p) => !p.endsWith(` ${perdida}`)),
        [
          'POST /mantenerSesion 200',
          'GET /usuario 401',
          'POST /mantenerSesion 401',
          'GET /version 200',
          'POST /mantenerSesion 401',
          'POST /auth/rest/auth/restaurar 200',
          'GET /activarSesion 200',
          'GET /usuario 200',
        ],
      );
      assert.equal(await en(`return !!${pantalla};`), false);
      assert.deepEqual((await notas()).cajas, []);
    });
  }

  test('a main window and a panel window meeting the expired session together restore once, one after the other', async () => {
    const principal = await programa.ventanaActual();
    await keepAlive();
    await en(
      'await P.getPlatform().windowManager.openPanelWindow("sesion-2", args[0], "Segunda", 600, 400); return null;',
      `${RUTA_SIN_ARRANQUE}?ventana=panel`,
    );
    const vistas = await programa.esperarVentanas(2, 'the panel window');
    const enVentana = async (handle, cuerpo) => {
      await programa.cambiarA(handle);
      await esperarSinArranque(programa);
      return en(cuerpo);
    };
    const panel = vistas.find((h) => h !== principal);
    try {
      await enVentana(panel, 'await P.empezar(); return await P.LogicaSesion.get().renovarSesion();');
      // The restore lock held from outside, so that both windows are seen waiting for it.
      await en(`window.__soltar = await new Promise((tomado) =>
          navigator.locks.request('yq-restaurar-sesion', () => new Promise((soltar) => tomado(soltar))));
        return null;`);
      await control('/sesiones/caducar', { email: EMAIL });
      const llamar = `window.__usuario = 'pendiente';
        P.ServicioCore.getUsuario(undefined, true).then((u) => (window.__usuario = u?.email), (e) => (window.__usuario = String(e)));
        return null;`;
      await en(llamar);
      await enVentana(principal, llamar);
      const enEspera = () =>
        en(`const { pending } = await navigator.locks.query();
            return pending.filter((c) => c.name === 'yq-restaurar-sesion').length;`);
      await hasta(async () => (await enEspera()) === 2, { que: 'both windows waiting for the lock' });
      assert.deepEqual(restauraciones(), []);

      await enVentana(panel, 'window.__soltar(); return null;');
      for (const handle of [panel, principal]) {
        await enVentana(handle, 'return null;');
        await hasta(async () => (await en('return window.__usuario;')) === EMAIL, {
          que: 'the repeated call',
        });
      }
      assert.deepEqual(restauraciones(), ['POST /auth/rest/auth/restaurar 200']);
    } finally {
      await enVentana(panel, 'await P.getPlatform().windowManager.closeCurrentWindow(); return null;').catch(
        () => {},
      );
      await hasta(async () => (await programa.ventanas()).length === 1, { que: 'the panel closed' });
      await programa.cambiarA(principal);
    }
  });

  test('a restore waits while the main window is hidden in the tray and goes on when it is shown', async () => {
    await keepAlive();
    await en('await P.getPlatform().windowManager.setCurrentWindowTitle(args[0]); return null;', TITULO);
    await hasta(async () => (await estadoVentana(escritorio, TITULO)) === 'viewable', {
      que: 'the window under its title',
    });
    await cerrarVentana(escritorio, TITULO);
    await hasta(async () => (await estadoVentana(escritorio, TITULO)) === 'unmapped', {
      que: 'the window hidden',
    });
    await hasta(async () => (await en('return document.visibilityState;')) === 'hidden', {
      que: 'the page hidden',
    });
    await control('/sesiones/caducar', { email: EMAIL });
    await en(
      `window.__usuario = 'pendiente';
       P.ServicioCore.getUsuario(undefined, true).then((u) => (window.__usuario = u?.email), (e) => (window.__usuario = String(e)));
       return null;`,
    );
    try {
      await hasta(() => en('return P.LogicaSesion.SesionInterrumpida;'), {
        que: 'the session interrupted',
      });
      assert.equal(await en('return document.visibilityState;'), 'hidden');
      assert.deepEqual(peticiones(), ['POST /mantenerSesion 200', 'GET /usuario 401']);
    } finally {
      await bandeja.pulsar('Abrir Quorvia');
    }
    await hasta(async () => (await en('return window.__usuario;')) === EMAIL, { que: 'the repeated call' });
    assert.deepEqual(restauraciones(), ['POST /auth/rest/auth/restaurar 200']);
  });

  /** A sign-in of the same account from another computer, which displaces the program's session. */
  async function entrarEnOtroEquipo() {
    const r = await fetch(`${sim.url}/auth/rest/auth/identificarse`, {
      method: 'POST',
      headers: {
        Authorization: `Basic ${Buffer.from(`${EMAIL}:demo`).toString('base64')}`,
        RM: 'false',
        Locale: 'es_ES',
        programaCliente: 'QUORVIA_KELO_WEB_DESKTOP',
      },
    });
    assert.equal(r.status, 200);
  }
  // How the lock comes, and what meets it first: a call (repeated after the unlock) or the keep-alive.
  const bloqueos = [
    {
      como: 'locked by the server (213)',
      bloquear: () => control('/sesiones/bloquear', { email: EMAIL, codigo: 213 }),
      disparo: 'P.ServicioCore.getEmpresa(undefined, true).then((e) => e?.idEmpresa)',
      respuesta: 1,
      peticiones: ['GET /empresa 401', 'POST /desbloquearSesion 200', 'GET /empresa 200'],
    },
    {
      como: 'displaced by a sign-in elsewhere (212)',
      bloquear: entrarEnOtroEquipo,
      disparo: 'P.LogicaSesion.get().renovarSesion()',
      respuesta: true,
      peticiones: ['POST /mantenerSesion 401', 'POST /desbloquearSesion 200'],
    },
  ];
  for (const caso of bloqueos) {
    test(`a session ${caso.como} asks, and on Yes unlocks and goes on`, async () => {
      await caso.bloquear();
      sim.simulador.registro.vaciar();
      await en(
        `window.__respuesta = 'pendiente';
         ${caso.disparo}.then((r) => (window.__respuesta = r), (e) => (window.__respuesta = String(e)));
         return null;`,
      );
      assert.deepEqual(await hastaCaja(1), [PREGUNTA]);
      await responder('YES');
      await hasta(async () => (await en('return window.__respuesta;')) === caso.respuesta, {
        que: 'the answer after the unlock',
      });
      assert.deepEqual(peticionesAntesDelSocket(), caso.peticiones);
      assert.equal(await keepAlive(), true);
      await hastaConexion('CONECTADO');
      assert.deepEqual(await en('return await P.recordado();'), {
        uri: 'http://localhost:8020',
        conToken: true,
      });
    });
  }

  test('a locked session answered No drops the remembered token and goes to the login', async () => {
    await control('/sesiones/bloquear', { email: EMAIL, codigo: 213 });
    await en('void P.ServicioCore.getEmpresa(undefined, true); return null;');
    assert.deepEqual(await hastaCaja(1), [PREGUNTA]);
    await responder('NO');
    await hasta(async () => (await notas()).llamadas.includes('inicializarAplicacion'), { que: 'the login' });
    assert.deepEqual(await en('return await P.recordado();'), {
      uri: 'http://localhost:8020',
      conToken: false,
    });
    assert.ok(!peticiones().some((p) => p.includes('/desbloquearSesion')));
  });

  test('a changed server version shows its notice once and reloads', async () => {
    const comprobar = () => en('await P.LogicaSesion.get().comprobarVersion(); return null;');
    await comprobar();
    await comprobar();
    assert.deepEqual((await notas()).cajas, []);
    await control('/version', { version: '99.0.0' });
    await en('void P.LogicaSesion.get().comprobarVersion(); return null;');
    assert.deepEqual(await hastaCaja(1), [
      'aviso: Servidor actualizado | Se ha actualizado el servidor.\nEs necesario recargar la aplicación.\nDisculpe las molestias',
    ]);
    await responder('OK');
    await hasta(async () => (await notas()).llamadas.includes('recargarPagina'), { que: 'the reload' });
    await comprobar();
    const { cajas, llamadas } = await notas();
    assert.equal(cajas.length, 1);
    assert.equal(llamadas.filter((l) => l === 'recargarPagina').length, 1);
  });
});

describe('the WebSocket of the program', () => {
  test('a closed socket reconnects with a new ticket, resynchronises once, and pushed messages change the store', async () => {
    assert.equal(ticketsCanjeados.length, 1);
    await control('/ws/cerrar', { email: EMAIL });
    await hastaConexion('DESCONECTADO');
    // The device coming back online tries at once instead of after the 15 s pause.
    await en('window.dispatchEvent(new Event("online")); return null;');
    await hastaConexion('CONECTADO');
    assert.equal(ticketsCanjeados.length, 2);
    assert.ok(ticketsCanjeados[0] !== ticketsCanjeados[1], 'the second socket opened with a new ticket');
    await hasta(async () => (await notas()).llamadas.includes('sincronizarStore'), { que: 'the resync' });
    assert.equal((await notas()).llamadas.filter((l) => l === 'sincronizarStore').length, 1);

    const etiqueta = { idEtiqueta: 900, nombre: 'Urgente' };
    await control('/acciones', { accion: 'tiempos/addEtiqueta', payload: etiqueta });
    await hasta(
      async () =>
        (await en('return P.store.getState().tiempos.etiquetas.find((e) => e.idEtiqueta === 900);'))
          ?.nombre === 'Urgente',
      { que: 'the pushed action' },
    );
    const version = await en('return P.store.getState().tiempos.versionPartesTiempo;');
    await control('/ws/mensaje', { email: EMAIL, mensaje: { accion: 'tiempos/refreshPartesTiempo' } });
    await hasta(
      async () => (await en('return P.store.getState().tiempos.versionPartesTiempo;')) === version + 1,
      { que: 'the pushed notice' },
    );
    // A pushed action with an error code changes nothing.
    await control('/ws/mensaje', {
      email: EMAIL,
      mensaje: { accion: 'tiempos/addEtiqueta', datos: { idEtiqueta: 901 }, aplicar: true, codigo: 207 },
    });
    await control('/acciones', {
      accion: 'tiempos/addEtiqueta',
      payload: { idEtiqueta: 902, nombre: 'Luego' },
    });
    await hasta(
      async () => await en('return P.store.getState().tiempos.etiquetas.some((e) => e.idEtiqueta === 902);'),
      { que: 'the action after the refused one' },
    );
    assert.equal(
      await en('return P.store.getState().tiempos.etiquetas.some((e) => e.idEtiqueta === 901);'),
      false,
    );
  });
  test('a socket lost with its session: the next attempt restores the session first, then reconnects', async () => {
    await keepAlive();
    await control('/sesiones/caducar', { email: EMAIL });
    await hastaConexion('DESCONECTADO');
    // The attempt's ticket request meets the closed session, which is restored before it goes on.
    await en('window.dispatchEvent(new Event("online")); return null;');
    await hastaConexion('CONECTADO');
    assert.deepEqual(restauraciones(), ['POST /auth/rest/auth/restaurar 200']);
    const tickets = sim.simulador.registro.entradas
      .filter((e) => e.ruta.endsWith('/wsTicket'))
      .map((e) => e.status);
    assert.deepEqual(tickets, [401, 200]);
    assert.equal(ticketsCanjeados.length, 2);
    assert.deepEqual((await notas()).cajas, []);
  });
});

describe('secrets', () => {
  test('no remember-me token or ticket reached a log or a file other than the vault', () => {
    assert.ok(secretos.size > 0);
    // The page's console reaches the program's log, so the sweep below sees what the page logged.
    const registro = programa.registro();
    assert.ok(registro.includes('Conectando WS: ws://localhost:8020/QuorviaWeb/quorviaEndpoint\n'));
    assert.ok(!registro.includes('ticket='), 'a socket address with its ticket reached the log');
    const vistos = [];
    const recorrer = (carpeta) => {
      for (const nombre of readdirSync(carpeta)) {
        const ruta = join(carpeta, nombre);
        const info = statSync(ruta, { throwIfNoEntry: false });
        if (info?.isDirectory()) recorrer(ruta);
        else if (info?.isFile()) {
          const contenido = readFileSync(ruta);
          for (const s of secretos) if (contenido.includes(s)) vistos.push(`${ruta}: ${s.slice(0, 3)}…`);
        }
      }
    };
    recorrer(escritorio.raiz);
    assert.deepEqual(vistos, []);
  });
});
