// The shipped page through the real binary against the service simulator: the login without a session,
// the shell and the native window's title after a sign-in, a reload at a deep route, a server that does
// not answer the activation in production and in development, and a closed session that stays closed.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { iniciarSimulador } from '../../../simulador/servidor.js';
import { crearEscritorio } from '../soporte/escritorio.js';
import { ejecutarBinario, estadoVentana, hasta, iniciarPrograma } from '../soporte/programa.js';

const RELOJ = '2026-03-02T08:00:00Z';
const ORIGEN = 'quorvia-app://quorvia.localhost';

// In the page: the main element's parts and the login's boxes, typing as the user does.
const AYUDA = `
  const main = () => document.querySelector('quorvia-main')?.shadowRoot;
  const login = () => main()?.querySelector('quorvia-login')?.shadowRoot;
  const esperar = async (condicion, que) => {
    for (let i = 0; i < 200; i++) {
      const v = condicion();
      if (v) return v;
      await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error('timed out waiting for ' + que);
  };
  const caja = (id) => login().querySelector('#' + id);
  const escribir = (id, texto) => {
    caja(id).value = texto;
    caja(id).dispatchEvent(new Event('input', { bubbles: true, composed: true }));
  };
  const enter = (id) =>
    caja(id).dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, composed: true }));
  const ventanas = () =>
    [...(main()?.querySelector('quorvia-desktop')?.desktop?.openedWindows ?? [])].map((v) => {
      const panel = v.getPanel();
      return { tipo: panel?.tipoRuta ?? panel?.localName, estado: panel?.getEstadoRuta?.(), activa: v.active };
    });
`;

let sim, escritorio, programa;

const en = (cuerpo, ...args) =>
  programa.ejecutar(`${AYUDA}\n${cuerpo}`, ...args).then((r) => ('err' in r ? assert.fail(r.err) : r.ok));

/** What the page shows: the login's step, the shell, the wait screen, and the boxes' texts. */
const vista = () =>
  en(`return {
    arrancado: document.documentElement.dataset.arrancado ?? null,
    login: !!main()?.querySelector('quorvia-login'),
    paso: login()?.querySelector('[data-paso]')?.dataset.paso ?? null,
    shell: !!main()?.querySelector('quorvia-desktop'),
    espera: !!document.querySelector('kelo-gateway_wait'),
    avisos: [...document.querySelectorAll('kelo-messagebox_panel')].map((p) => p.shadowRoot?.textContent ?? ''),
  };`);

const hastaVista = (condicion, que) =>
  hasta(async () => condicion(await vista().catch(() => ({}))), { plazo: 30000, que });

const hastaTitulo = (titulo) =>
  hasta(async () => (await estadoVentana(escritorio, titulo)) === 'viewable', {
    plazo: 30000,
    que: `the window titled "${titulo}"`,
  });

/** Loads the page at a path of the program's own origin and waits for the start to end. */
async function cargar(ruta = '/') {
  await programa.navegar(`${ORIGEN}${ruta}`);
  await hastaVista((v) => v.arrancado === 'si', 'the start');
}

/**
 * The server environment the page talks to, as the login's selector stores it, then a new start. With
 * `fallo`, the simulator fails the start's first requests with that status: set while no page of the
 * program runs, so that no keep-alive of the last one takes them.
 */
async function conEntorno(entorno, ruta, fallo) {
  await en(
    `localStorage.setItem('infoServidor', JSON.stringify({ entorno: args[0], urlBase: 'http://localhost:8020', debug: false }));
     return null;`,
    entorno,
  );
  if (fallo) {
    await programa.navegar('about:blank');
    await control('fallo', fallo);
  }
  await cargar(ruta);
}

const control = (ruta, cuerpo = {}) =>
  fetch(`http://127.0.0.1:8020/__sim/${ruta}`, {
    method: 'POST',
    headers: { 'Content-Type': 'application/json' },
    body: JSON.stringify(cuerpo),
  }).then((r) => r.json());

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
  const ana = () => sim.simulador.estado.personaPorEmail('ana@demo.test');
  const tituloAna = () => {
    const p = ana();
    const nombre = [p.nombre, p.apellido1, p.apellido2].filter(Boolean).join(' ');
    return `Quorvia (LOCAL!) - ${nombre} - ana@demo.test`;
  };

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
    await en(
      `// Not remembered: a session closed later must not come back by itself.
       const recordar = caja('recordar');
       if (recordar.checked) recordar.click();
       escribir('email', 'ana@demo.test');
       enter('email');
       await esperar(() => login().querySelector('[data-paso="login_1"]'), 'the password step');
       escribir('clave', 'demo');
       enter('clave');
       return null;`,
    );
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
