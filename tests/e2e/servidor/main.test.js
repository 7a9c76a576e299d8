// The shipped page through the real binary against the service simulator: the login without a session,
// the shell and the native window's title after a sign-in, a reload at a deep route, a server that does
// not answer the activation in production and in development, and a closed session that stays closed.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { paginaApp, tituloConUsuario } from '../soporte/paginaApp.js';
import { ejecutarBinario, hasta, iniciarPrograma } from '../soporte/programa.js';
import { control } from '../soporte/simulador.js';

const RELOJ = '2026-03-02T08:00:00Z';

let sim, escritorio, programa;
const { en, vista, hastaVista, hastaTitulo, cargar, conEntorno, entrar } = paginaApp(
  () => programa,
  () => escritorio,
);

before(async () => {
  sim = await iniciarSimulador({ port: 8020, reloj: RELOJ });
  escritorio = await crearEscritorio();
  programa = await iniciarPrograma(escritorio);
});
after(async () => {
  await programa?.cerrar();
  await escritorio?.cerrar();
  await sim?.close();
});

describe('the shipped page', () => {
  const tituloAna = () => tituloConUsuario(sim.simulador.estado.personaPorEmail('ana@demo.test'));

  test('without a session the login shows, and the window is titled "Quorvia"', async () => {
    // This build's production server is out of reach here: the start waits for it, without the login.
    await hastaVista((v) => v.arrancado === 'si' && v.espera, 'the wait screen');
    assert.equal((await vista()).login, false);

    await conEntorno('DESARROLLO', '/');
    await hastaVista((v) => v.paso === 'login_0', 'the e-mail step');
    assert.equal((await vista()).shell, false);
    await hastaTitulo('Quorvia');
  });

  test('a sign-in shows the shell with its principal panel, and the title names the server and the user', async () => {
    // Not remembered: a session closed later must not come back by itself.
    await entrar('ana@demo.test', 'demo', { recordar: false });
    await hastaVista((v) => v.shell && !v.login, 'the shell');
    await hastaTitulo(tituloAna());
    const principales = await hasta(
      async () => (await en('return ventanas();')).length > 0 && en('return ventanas();'),
      {
        que: 'the principal panel',
      },
    );
    assert.equal(principales.length, 1);
  });

  test('a reload at a deep route opens the principal panel, then that window with its state', async () => {
    const [principal] = await en('return ventanas();');
    await cargar('/qvkelo-dev/pts_cc/12');
    const abiertas = await hasta(
      async () => {
        const v = await en('return ventanas();');
        return v.length === 2 && v;
      },
      { plazo: 30000, que: 'the two windows' },
    );
    assert.deepEqual(abiertas, [
      { ...principal, activa: false },
      { tipo: 'quorvia-panel_centro_coste', estado: '12', activa: true },
    ]);
    assert.equal(await en('return location.pathname;'), '/qvkelo-dev/pts_cc/12');
  });

  test('a busy server at the activation: production waits for it, development shows the login naming the environment', async () => {
    // Production: the wait screen, then the session goes on once the server answers again.
    await conEntorno('PRODUCCION', '/qvkelo/', { status: 503, peticiones: 2 });
    await hastaVista((v) => v.espera, 'the wait screen');
    assert.equal((await vista()).login, false);
    await hastaVista((v) => v.shell && !v.espera && !v.login, 'the shell after the wait');

    // Development: the login at once, with the warning of the environment.
    await conEntorno('DESARROLLO', '/qvkelo-dev/', { status: 503, peticiones: 1 });
    await hastaVista((x) => x.login && x.avisos.length === 1, 'the login with its warning');
    const v = await vista();
    assert.equal(v.espera, false);
    // The diagnosis depends on whether the web view sees a network at all; the environment is named always.
    assert.match(v.avisos[0], /Entorno: Desarrollo/);
  });

  test('a closed session stays closed on reload, at the base path, and an old sign-on callback is not taken', async () => {
    await control('sesiones/caducar');
    await cargar('/qvkelo-dev/pts_cc/12');
    await hastaVista((v) => v.paso === 'login_0', 'the login');
    assert.equal(await en('return location.pathname;'), '/qvkelo-dev/');
    await hastaTitulo('Quorvia');

    const usados = sim.simulador.registro.entradas.length;
    const callback = `quorvia://auth/callback?uri=${encodeURIComponent('http://localhost:8020')}&yqid=x&rmt=viejo-61`;
    const r = await ejecutarBinario(escritorio, [callback]);
    assert.equal(r.code, 0);
    await hasta(() => programa.registro().includes('[oauth] Callback ignorado'), { que: 'the log line' });
    const v = await vista();
    assert.equal(v.paso, 'login_0');
    assert.equal(v.shell, false);
    assert.deepEqual(
      sim.simulador.registro.entradas.slice(usados).filter((e) => e.ruta.startsWith('/auth/')),
      [],
    );
    assert.ok(!programa.registro().includes('viejo-61'), 'the token reached the log');
  });
});
