// The program's shipped page as a user meets it, for tests that drive the real binary: the main element
// and the login inside it reached through their shadow roots, the server environment as the login's
// selector stores it, the native window's title, and a sign-in typed into the login's boxes.
import assert from 'node:assert/strict';
import { estadoVentana, hasta } from './programa.js';
import { control } from './simulador.js';

export const ORIGEN = 'quorvia-app://quorvia.localhost';

// In the page: the main element's parts and the login's boxes, typing and pressing as the user does.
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
  const hastaPaso = (paso) => esperar(() => login()?.querySelector('[data-paso="' + paso + '"]'), 'the step ' + paso);
  const caja = (id) => login().querySelector('#' + id);
  const escribir = (id, texto) => {
    caja(id).value = texto;
    caja(id).dispatchEvent(new Event('input', { bubbles: true, composed: true }));
  };
  const enter = (id) =>
    caja(id).dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, composed: true }));
  /** Every element matching the selector on the page, through every open shadow root. */
  const buscarTodos = (selector, raiz = document) => {
    const vistos = [...raiz.querySelectorAll(selector)];
    for (const e of raiz.querySelectorAll('*')) if (e.shadowRoot) vistos.push(...buscarTodos(selector, e.shadowRoot));
    return vistos;
  };
  const ventanas = () =>
    [...(main()?.querySelector('quorvia-desktop')?.desktop?.openedWindows ?? [])].map((v) => {
      const panel = v.getPanel();
      return { tipo: panel?.tipoRuta ?? panel?.localName, estado: panel?.getEstadoRuta?.(), activa: v.active };
    });
`;

/** The main window's title with a user signed in to the simulator's development server. */
export function tituloConUsuario(persona) {
  const nombre = [persona.nombre, persona.apellido1, persona.apellido2].filter(Boolean).join(' ');
  return `Quorvia (LOCAL!) - ${nombre} - ${persona.email}`;
}

/**
 * The page of whichever start of the program `programa()` answers (it changes on a restart), on the
 * desktop `escritorio()`.
 */
export function paginaApp(programa, escritorio) {
  const en = (cuerpo, ...args) =>
    programa()
      .ejecutar(`${AYUDA}\n${cuerpo}`, ...args)
      .then((r) => ('err' in r ? assert.fail(r.err) : r.ok));

  /** What the page shows: the login's step, the shell, the wait screen, and the message boxes' texts. */
  const vista = () =>
    en(`return {
      arrancado: document.documentElement.dataset.arrancado ?? null,
      login: !!main()?.querySelector('quorvia-login'),
      paso: login()?.querySelector('[data-paso]')?.dataset.paso ?? null,
      shell: !!main()?.querySelector('quorvia-desktop'),
      espera: !!document.querySelector('kelo-gateway_wait'),
      avisos: [...document.querySelectorAll('kelo-messagebox_panel')].map((p) => p.shadowRoot?.textContent ?? ''),
    };`);

  /** Waits until the view meets the condition, and answers that view. */
  const hastaVista = (condicion, que) =>
    hasta(
      async () => {
        const v = await vista().catch(() => ({}));
        return condicion(v) && v;
      },
      { plazo: 30000, que },
    );

  const hastaTitulo = (titulo) =>
    hasta(async () => (await estadoVentana(escritorio(), titulo)) === 'viewable', {
      plazo: 30000,
      que: `the window titled "${titulo}"`,
    });

  /** Loads the page at a path of the program's own origin and waits for the start to end. */
  async function cargar(ruta = '/') {
    await programa().navegar(`${ORIGEN}${ruta}`);
    await hastaVista((v) => v.arrancado === 'si', 'the start');
  }

  /**
   * The server environment the page talks to, as the login's selector stores it, then a new start. With
   * `fallo`, the simulator fails the start's first requests with that status: set while no page of the
   * program runs, so that no keep-alive of the last one takes them.
   */
  async function conEntorno(entorno, ruta = '/', fallo) {
    await en(
      `localStorage.setItem('infoServidor', JSON.stringify({ entorno: args[0], urlBase: 'http://localhost:8020', debug: false }));
       return null;`,
      entorno,
    );
    if (fallo) {
      await programa().navegar('about:blank');
      await control('fallo', fallo);
    }
    await cargar(ruta);
  }

  /**
   * A sign-in as the user types it into the login on its e-mail step: the e-mail and Enter, the
   * remember-me switch set as asked, the password and its button.
   */
  async function entrar(email, clave, { recordar = true } = {}) {
    await en(
      `await hastaPaso('login_0');
       // The start-of-day checks (automatic clock-in, missing-exit question) count as done today for
       // every demo person: they have tests of their own, and would clock in or ask over these screens.
       const hoy = new Date().toLocaleDateString('sv');
       for (let id = 1; id <= 30; id++)
         localStorage.setItem('configuracion_fichaje_' + id, JSON.stringify({ ultimoDiaFichajeAutomatico: hoy, ultimoDiaCorregirJornada: hoy }));
       if (caja('recordar').checked !== args[2]) caja('recordar').click();
       escribir('email', args[0]);
       enter('email');
       await hastaPaso('login_1');
       escribir('clave', args[1]);
       caja('iniciar').click();
       return null;`,
      email,
      clave,
      recordar,
    );
  }

  /**
   * The system browser, stood in for at the page's bridge until the next load: the host's opener takes
   * http(s) addresses on their standard ports only, and the simulator's provider pages are on its own
   * port. The bridge object is frozen, so the stand-in sits on the message handler beneath it, which
   * the bridge reads at each call: "opener|open_url" is noted (window.__abiertas) and answered as
   * opened; every other command goes to the host as before.
   */
  const sustituirNavegador = () =>
    en(`const manejador = window.webkit.messageHandlers.quorvia;
        const alAnfitrion = manejador.postMessage.bind(manejador);
        window.__abiertas = [];
        manejador.postMessage = (texto) => {
          const { c, a } = JSON.parse(texto);
          if (c !== 'opener|open_url') return alAnfitrion(texto);
          window.__abiertas.push(a.url);
          return Promise.resolve(JSON.stringify({ ok: null }));
        };
        return null;`);

  /** The addresses the page asked the system browser to open since `sustituirNavegador`. */
  const abiertas = () => en('return window.__abiertas ?? null;');

  return { en, vista, hastaVista, hastaTitulo, cargar, conEntorno, entrar, sustituirNavegador, abiertas };
}
