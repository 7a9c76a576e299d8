// The session-end guard through the real binary: a stand-in session manager on the private bus asks
// the program to end the session, and a local HTTP server records the clock-out request that arrives.
import { describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createServer } from 'node:http';
import { once } from 'node:events';
import { crearEscritorio } from './soporte/escritorio.js';
import { iniciarObservadorBandeja } from './soporte/bandeja.js';
import { iniciarGestorSesion, iniciarGestorXsmp, iniciarLogind } from './soporte/sesion.js';
import { estadoVentana, hasta, iniciarPrograma, ventanaX11 } from './soporte/programa.js';

const MOTIVO = 'Quorvia está registrando su salida';
const RUTA = '/QuorviaWeb/restkelo/fich/salidaCierreSesion';
const CABECERAS = {
  Accept: 'application/json',
  'Content-type': 'application/json; charset=UTF-8',
  yqid: '41',
  rmt: 'rmt-de-prueba-9f3a',
  programaCliente: 'QV-DESKTOP',
};
const FALLO = /No se pudo fichar la salida al cerrar la sesión del sistema: /;
const LOGOUT = 1;

// Records every request; `contestar` decides the answer (a status, or a promise that never settles).
async function iniciarServidor(contestar) {
  const recibidas = [];
  const abiertas = new Set();
  const servidor = createServer(async (req, res) => {
    let cuerpo = '';
    for await (const trozo of req) cuerpo += trozo;
    recibidas.push({ metodo: req.method, ruta: req.url, cabeceras: req.headers, cuerpo });
    abiertas.add(res);
    const estado = await contestar();
    res.writeHead(estado).end();
  });
  servidor.listen(0, '127.0.0.1');
  await once(servidor, 'listening');
  return {
    url: `http://127.0.0.1:${servidor.address().port}${RUTA}`,
    recibidas,
    cerrar: () => {
      for (const r of abiertas) r.destroy();
      servidor.close();
    },
  };
}

function pistasVentana(escritorio, titulo) {
  return new Promise((res) => {
    const p = spawn(ventanaX11, ['hints', titulo], { env: escritorio.env });
    let out = '';
    p.stdout.on('data', (d) => (out += d));
    p.on('exit', () => res(out.trim()));
  });
}

const hastaLogin = (programa) =>
  hasta(
    () =>
      programa.ejecutar(
        "return !!document.querySelector('quorvia-main')?.shadowRoot?.querySelector('quorvia-login');",
      ),
    { que: 'the login' },
  );

// `gestores`: which of the desktop's session managers are there (the D-Bus one, XSMP, logind).
async function conSesion({
  contestar = async () => 204,
  args = [],
  gestores = ['dbus'],
  demoraLogindUs,
} = {}) {
  const escritorio = await crearEscritorio();
  // present before the program starts: it registers with the session managers at start-up
  const gestor = gestores.includes('dbus') ? await iniciarGestorSesion(escritorio.direccionBus) : null;
  const xsmp = gestores.includes('xsmp') ? await iniciarGestorXsmp(escritorio) : null;
  const logind = gestores.includes('logind')
    ? await iniciarLogind(escritorio, { demoraMaximaUs: demoraLogindUs })
    : null;
  const observador = await iniciarObservadorBandeja(escritorio.direccionBus);
  const servidor = await iniciarServidor(contestar);
  const programa = await iniciarPrograma(escritorio, { args });
  // an arming by hand waits for the page's start, which ends in the login
  await hastaLogin(programa);
  return {
    escritorio,
    gestor,
    xsmp,
    logind,
    servidor,
    programa,
    armar: (args) =>
      programa.ejecutar('return await window.__quorvia.invoke("set_session_end_guard", args[0]);', args),
    armarCon: (url) =>
      programa.ejecutar('return await window.__quorvia.invoke("set_session_end_guard", args[0]);', {
        motivo: MOTIVO,
        peticion: { url, cabeceras: CABECERAS },
      }),
    async cerrar() {
      await programa.cerrar();
      servidor.cerrar();
      gestor?.cerrar();
      xsmp?.cerrar();
      logind?.cerrar();
      observador.cerrar();
      await escritorio.cerrar();
    },
  };
}

// What reached the server beyond what HTTP itself needs (host, the empty body's length).
const cabecerasPropias = ({ cabeceras }) => {
  const { host, 'content-length': largo, ...resto } = cabeceras;
  assert.ok(host);
  assert.equal(largo, '0');
  return resto;
};
const enMinusculas = (o) => Object.fromEntries(Object.entries(o).map(([k, v]) => [k.toLowerCase(), v]));

describe('session-end guard', () => {
  test('armed and hidden in the tray: shown minimised without focus, the end held with the reason, one POST with the stored headers, then released and exit 0', async () => {
    let soltar;
    const retenida = new Promise((r) => (soltar = r));
    const c = await conSesion({ contestar: () => retenida, args: ['--autostart'] });
    try {
      const cliente = await c.gestor.cliente();
      assert.equal(cliente.appId, 'com.varnok.quorvia');
      assert.notEqual(await estadoVentana(c.escritorio, 'Quorvia'), 'viewable');
      assert.deepEqual(await c.armarCon(c.servidor.url), { ok: null });

      const respuesta = await c.gestor.consultarFin();
      assert.equal(respuesta.correcto, true);
      // the hold is in place by the time the program answers
      assert.equal(c.gestor.inhibidores.length, 1);
      const [inhibidor] = c.gestor.inhibidores;
      assert.equal(inhibidor.motivo, MOTIVO);
      assert.equal(inhibidor.banderas, LOGOUT);
      assert.equal(inhibidor.appId, 'com.varnok.quorvia');
      assert.ok(c.gestor.estaInhibido(LOGOUT));

      await hasta(() => c.servidor.recibidas.length === 1, { que: 'the clock-out request' });
      const [peticion] = c.servidor.recibidas;
      assert.equal(peticion.metodo, 'POST');
      assert.equal(peticion.ruta, RUTA);
      assert.equal(peticion.cuerpo, '');
      assert.deepEqual(cabecerasPropias(peticion), enMinusculas(CABECERAS));
      // under Xvfb no window manager honours the hints, so the window is mapped; the hints ask for
      // a minimised window that takes no focus
      assert.equal(await estadoVentana(c.escritorio, 'Quorvia'), 'viewable');
      assert.equal(await pistasVentana(c.escritorio, 'Quorvia'), 'iconic user-time=0');
      assert.ok(c.programa.sigueVivo(), 'the program waits for the answer');

      soltar(204);
      assert.equal(await c.programa.esperarSalida(), 0);
      await hasta(() => !inhibidor.activo, { que: 'the hold released' });
      assert.equal(c.servidor.recibidas.length, 1);
      assert.doesNotMatch(c.programa.registro(), FALLO);
      assert.ok(!c.programa.registro().includes(CABECERAS.rmt), 'the token reached the log');
    } finally {
      await c.cerrar();
    }
  });

  test('the server answers 500: the failure is written, no second attempt, released and exit 0', async () => {
    const c = await conSesion({ contestar: async () => 500 });
    try {
      assert.deepEqual(await c.armarCon(c.servidor.url), { ok: null });
      await c.gestor.consultarFin();
      assert.equal(await c.programa.esperarSalida(), 0);
      assert.equal(c.servidor.recibidas.length, 1);
      assert.match(
        c.programa.registro(),
        /No se pudo fichar la salida al cerrar la sesión del sistema: .*500/,
      );
      assert.ok(!c.programa.registro().includes(CABECERAS.rmt));
      assert.deepEqual(
        c.gestor.inhibidores.map((i) => i.motivo),
        [MOTIVO],
      );
      await hasta(() => !c.gestor.inhibidores[0].activo, { que: 'the hold released' });
    } finally {
      await c.cerrar();
    }
  });

  test('the server never answers: a second query sends nothing more; the request times out, released and exit 0', async () => {
    const c = await conSesion({ contestar: () => new Promise(() => {}) });
    try {
      assert.deepEqual(await c.armarCon(c.servidor.url), { ok: null });
      await c.gestor.consultarFin();
      await hasta(() => c.servidor.recibidas.length === 1, { que: 'the clock-out request' });
      const segunda = await c.gestor.consultarFin();
      assert.equal(segunda.correcto, true);
      assert.equal(c.gestor.inhibidores.length, 1, 'a second hold');
      assert.equal(await c.programa.esperarSalida(30000), 0);
      assert.equal(c.servidor.recibidas.length, 1);
      assert.match(c.programa.registro(), FALLO);
      await hasta(() => !c.gestor.inhibidores[0].activo, { que: 'the hold released' });
    } finally {
      await c.cerrar();
    }
  });

  test('the session ends anyway while the request runs: the hold is released and the program exits 0', async () => {
    const c = await conSesion({ contestar: () => new Promise(() => {}) });
    try {
      assert.deepEqual(await c.armarCon(c.servidor.url), { ok: null });
      await c.gestor.consultarFin();
      await hasta(() => c.servidor.recibidas.length === 1, { que: 'the clock-out request' });
      await c.gestor.finalizar();
      assert.equal(await c.programa.esperarSalida(), 0);
      await hasta(() => !c.gestor.inhibidores[0].activo, { que: 'the hold released' });
      assert.equal(c.servidor.recibidas.length, 1);
    } finally {
      await c.cerrar();
    }
  });

  for (const [caso, desarmar] of [
    [
      'a call without a request, whatever the reason (a faulty record changes nothing)',
      async (c) => {
        assert.deepEqual(await c.armar({ motivo: MOTIVO, peticion: { url: c.servidor.url } }), {
          err: 'invalid args `peticion` for command `set_session_end_guard`: missing field `cabeceras`',
        });
        assert.deepEqual(await c.armar({ motivo: MOTIVO }), { ok: null });
      },
    ],
    [
      'the page is reloaded: what it armed goes with it',
      async (c) => {
        const { ok: direccion } = await c.programa.ejecutar('return location.href;');
        await c.programa.navegar(direccion);
        await hastaLogin(c.programa);
      },
    ],
  ])
    test(`armed, then disarmed by ${caso}: the end of the session is not held and nothing is sent`, async () => {
      const c = await conSesion();
      try {
        assert.deepEqual(await c.armarCon(c.servidor.url), { ok: null });
        await desarmar(c);

        assert.equal((await c.gestor.consultarFin()).correcto, true);
        assert.deepEqual(c.gestor.inhibidores, []);
        assert.equal(c.gestor.estaInhibido(LOGOUT), false);
        assert.ok(c.programa.sigueVivo());
        await c.gestor.finalizar();
        assert.equal(await c.programa.esperarSalida(), 0);
        assert.deepEqual(c.servidor.recibidas, []);
      } finally {
        await c.cerrar();
      }
    });

  test('a forced end (no query) while armed: nothing held, nothing sent, exit 0', async () => {
    const c = await conSesion();
    try {
      assert.deepEqual(await c.armarCon(c.servidor.url), { ok: null });
      await c.gestor.finalizar();
      assert.equal(await c.programa.esperarSalida(), 0);
      assert.deepEqual(c.gestor.inhibidores, []);
      assert.deepEqual(c.servidor.recibidas, []);
      assert.equal((await c.gestor.cliente()).registrado, false);
    } finally {
      await c.cerrar();
    }
  });
});

// The clock-out request as the server received it: the stored headers and an empty body.
function comprobarPeticion(peticion) {
  assert.equal(peticion.metodo, 'POST');
  assert.equal(peticion.ruta, RUTA);
  assert.equal(peticion.cuerpo, '');
  assert.deepEqual(cabecerasPropias(peticion), enMinusculas(CABECERAS));
}

describe('session end through the X session-management protocol (KDE Plasma, Xfce)', () => {
  test('armed and hidden: a logout is held until the request is answered, then "done" and exit 0', async () => {
    let soltar;
    const retenida = new Promise((r) => (soltar = r));
    const c = await conSesion({ contestar: () => retenida, args: ['--autostart'], gestores: ['xsmp'] });
    try {
      await c.xsmp.registrado();
      // the first, local save of a new client is answered at once and sends nothing
      assert.deepEqual(await c.xsmp.respuestas(1), ['hecho 1']);
      for (const p of ['Program', 'RestartCommand', 'CloneCommand', 'UserID', 'RestartStyleHint'])
        assert.ok(c.xsmp.lineas.includes(`propiedad ${p}`), p);
      assert.deepEqual(await c.armarCon(c.servidor.url), { ok: null });

      c.xsmp.cerrarSesion();
      await hasta(() => c.servidor.recibidas.length === 1, { que: 'the clock-out request' });
      comprobarPeticion(c.servidor.recibidas[0]);
      assert.equal(await pistasVentana(c.escritorio, 'Quorvia'), 'iconic user-time=0');
      // a second logout meanwhile is held too and sends nothing more
      c.xsmp.cerrarSesion();
      assert.equal(c.xsmp.hechos().length, 1, 'the logout was answered before the request');
      assert.ok(c.programa.sigueVivo());

      soltar(204);
      assert.deepEqual(await c.xsmp.respuestas(2), ['hecho 1', 'hecho 1']);
      assert.equal(await c.programa.esperarSalida(), 0);
      assert.equal(c.servidor.recibidas.length, 1);
      assert.doesNotMatch(c.programa.registro(), FALLO);
    } finally {
      await c.cerrar();
    }
  });

  test('disarmed, a checkpoint or a fast save: answered at once, nothing sent; "die" ends with 0', async () => {
    const c = await conSesion({ gestores: ['xsmp'] });
    try {
      await c.xsmp.respuestas(1);
      c.xsmp.cerrarSesion(); // disarmed
      await c.xsmp.respuestas(2);
      assert.deepEqual(await c.armarCon(c.servidor.url), { ok: null });
      c.xsmp.guardar(); // a checkpoint ends nothing
      await c.xsmp.respuestas(3);
      c.xsmp.cerrarSesionRapido(); // forced: never held
      await c.xsmp.respuestas(4);
      assert.ok(c.programa.sigueVivo());
      c.xsmp.morir();
      assert.equal(await c.programa.esperarSalida(), 0);
      assert.deepEqual(c.servidor.recibidas, []);
    } finally {
      await c.cerrar();
    }
  });
});

describe('session end through logind (a shutdown or reboot from any desktop)', () => {
  const inhibidor = { que: 'shutdown', quien: 'Quorvia', motivo: MOTIVO, modo: 'delay' };

  test('armed: a delay inhibitor is held; a shutdown sends the request, then it is let go and exit 0', async () => {
    let soltar;
    const retenida = new Promise((r) => (soltar = r));
    const c = await conSesion({ contestar: () => retenida, gestores: ['logind'] });
    try {
      assert.deepEqual(c.logind.inhibidores(), [], 'nothing held while disarmed');
      assert.deepEqual(await c.armarCon(c.servidor.url), { ok: null });
      await c.logind.hasta(() => c.logind.retenido());
      assert.deepEqual(c.logind.inhibidores(), [inhibidor]);

      c.logind.apagar();
      await hasta(() => c.servidor.recibidas.length === 1, { que: 'the clock-out request' });
      comprobarPeticion(c.servidor.recibidas[0]);
      assert.ok(c.logind.retenido(), 'the shutdown waits for the request');
      soltar(204);
      assert.equal(await c.programa.esperarSalida(), 0);
      await c.logind.hasta(() => !c.logind.retenido());
      assert.equal(c.servidor.recibidas.length, 1);
    } finally {
      await c.cerrar();
    }
  });

  test('disarming lets the inhibitor go, arming takes it again; disarmed, a shutdown sends nothing', async () => {
    const c = await conSesion({ gestores: ['logind'] });
    try {
      assert.deepEqual(await c.armarCon(c.servidor.url), { ok: null });
      await c.logind.hasta(() => c.logind.retenido());
      assert.deepEqual(await c.armar({ motivo: MOTIVO }), { ok: null });
      await c.logind.hasta(() => c.logind.liberados() === 1);
      assert.deepEqual(await c.armarCon(c.servidor.url), { ok: null });
      await c.logind.hasta(() => c.logind.inhibidores().length === 2 && c.logind.retenido());
      assert.deepEqual(await c.armar({}), { ok: null });
      await c.logind.hasta(() => !c.logind.retenido());

      c.logind.apagar();
      assert.deepEqual(await c.armar({}), { ok: null }); // a round trip after the signal
      assert.ok(c.programa.sigueVivo());
      assert.deepEqual(c.servidor.recibidas, []);
    } finally {
      await c.cerrar();
    }
  });

  test("a server that never answers: the request ends within logind's delay, then exit 0", async () => {
    const c = await conSesion({
      contestar: () => new Promise(() => {}),
      gestores: ['logind'],
      demoraLogindUs: 3_000_000,
    });
    try {
      assert.deepEqual(await c.armarCon(c.servidor.url), { ok: null });
      await c.logind.hasta(() => c.logind.retenido());
      c.logind.apagar();
      await hasta(() => c.servidor.recibidas.length === 1, { que: 'the clock-out request' });
      // well before the request's own 15 s
      assert.equal(await c.programa.esperarSalida(10000), 0);
      assert.match(c.programa.registro(), FALLO);
      await c.logind.hasta(() => !c.logind.retenido());
    } finally {
      await c.cerrar();
    }
  });
});
