// One start of each subject of the start-up benchmark, in a private desktop made by the caller. Each
// answers its moments in ms from its spawn and, where asked, its memory (kB by process) after it has
// sat idle; each waits until every process of it has ended, so that the next start finds a quiet
// machine and shares no pages with it.
import { setTimeout as esperar } from 'node:timers/promises';
import { hasta, iniciarPrograma } from '../../tests/e2e/soporte/programa.js';
import { rafagaMasLarga, vigilarHilos } from '../soporte/hilos.js';
import {
  ahora,
  arbolProcesos,
  argumentosMismaPagina,
  argumentosSuelo,
  arrancar,
  binarioPruebas,
  bytesWeb,
  construirSuelo,
  elegirServidorDesarrollo,
  memoria as medirMemoria,
  memoriaArbol,
  perfilNuevo,
  vivo,
} from '../soporte/medicion.js';
import { arrancarPar, tipoProcesoPar } from '../soporte/par.js';

export const REPOSO_MS = 10_000;
const PLAZO_LOGIN = 15000;
const USUARIO = ['ana@demo.test', 'demo'];

// Marks of the host (or floor), of the page, and three taken from the files served (the main element's
// part, the last file served before the paint) or computed (the paint), in order.
export const MOMENTOS = [
  ['inicio', 'start-up entered'],
  ['anfitrion', 'host library loaded'],
  ['ventana-mapeada-main', 'window mapped'],
  ['navegacion', 'page navigation started'],
  ['first-contentful-paint', 'first contentful paint'],
  ['parte-main', "main element's part served"],
  ['ultimo-recurso', 'last file served before the paint'],
  ['quorvia-login', '`quorvia-login` rendered'],
  ['pintado', 'painted (the login, or the static page)'],
  ['quorvia-login-cajas', "the login's boxes shown, after it tried the remembered login"],
];

const servidos = (marcas, patron, limite) =>
  [...marcas].filter(([n, ms]) => n.startsWith('recurso:') && patron.test(n) && ms <= limite);

/** The script files the page fetched by `limite`, with their bytes as built (the engine parses these). */
const guionAntesDe = (marcas, limite) =>
  servidos(marcas, /\.js$/, limite).map(([n]) => {
    const ruta = n.slice('recurso:'.length);
    return { ruta, bytes: bytesWeb(ruta) };
  });

async function cerrarArbol(p) {
  const arbol = arbolProcesos(p.proceso.pid);
  await p.cerrar();
  await hasta(() => arbol.every((pid) => !vivo(pid)), { que: 'the web processes to end' });
}

/**
 * A start of a WebKitGTK program with the timestamps on. `login`: wait for the login's frame and its
 * boxes (a start that misses the frame throws). `memoria`: its memory 10 s after the paint. `hilos`:
 * its threads' CPU is sampled until the boxes show, and the longest burst of one thread (the vault's
 * opening) is answered in `boveda` with the moment its web process appeared.
 */
async function vueltaWebKit(binario, { args = [], env, login = false, memoria = false, hilos = false }) {
  const p = arrancar(binario, { args, env });
  let vigia = hilos ? vigilarHilos(p.proceso.pid) : null;
  const desdeInicio = (ms) => ms - p.inicio;
  try {
    const fcp = await p.hasta('first-contentful-paint');
    const pintado = login
      ? Math.max(fcp, await p.hasta('quorvia-login-pintado', { plazo: PLAZO_LOGIN }))
      : fcp;
    // the boxes wait for the vault's opening; they are reported beside the paint, not in the ratios
    if (login) await p.hasta('quorvia-login-cajas', { plazo: PLAZO_LOGIN }).catch(() => undefined);
    const cpu = vigia?.parar();
    vigia = null;
    const rafaga = cpu && rafagaMasLarga(cpu);
    const procesoWeb = cpu?.hijos.get('WebKitWebProces');
    const ultimo = (patron) => Math.max(...servidos(p.marcas, patron, pintado).map(([, ms]) => ms));
    const marcas = new Map([
      ...p.marcas,
      ['pintado', pintado],
      ['parte-main', ultimo(/^recurso:\/assets\/QuorviaMain-/)],
      ['ultimo-recurso', ultimo(/./)],
    ]);
    const r = {
      momentos: Object.fromEntries(MOMENTOS.map(([m]) => [m, desdeInicio(marcas.get(m) ?? NaN)])),
      guion: guionAntesDe(p.marcas, pintado),
      sinRespuesta: [...p.marcas.keys()].filter((n) => n.startsWith('puente-sin-respuesta:')),
      boveda: rafaga && {
        ...rafaga,
        inicio: desdeInicio(rafaga.inicio),
        fin: desdeInicio(rafaga.fin),
        procesoWeb: procesoWeb === undefined ? NaN : desdeInicio(procesoWeb),
      },
    };
    if (memoria) {
      await esperar(Math.max(0, pintado + REPOSO_MS - ahora()));
      r.memoria = memoriaArbol(p.proceso.pid);
    }
    return r;
  } finally {
    vigia?.parar();
    await cerrarArbol(p);
  }
}

/** The program in the desktop's profile, which has chosen the simulator and has no session. */
export const vueltaPrograma = (escritorio, { memoria = true } = {}) =>
  vueltaWebKit(binarioPruebas, { env: escritorio.env, login: true, memoria, hilos: true });

export const vueltaSuelo = (escritorio) =>
  vueltaWebKit(construirSuelo(), { args: argumentosSuelo, env: escritorio.env });

export const vueltaMismaPagina = (escritorio, { memoria = true } = {}) =>
  vueltaWebKit(construirSuelo(), { args: argumentosMismaPagina, env: escritorio.env, login: true, memoria });

/** The peer on the static page: its first contentful paint, and its memory 10 s later. */
export async function vueltaPar(escritorio, { memoria = true } = {}) {
  const par = arrancarPar(escritorio);
  try {
    const fcp = await par.primerPintado();
    const r = { momentos: { 'first-contentful-paint': fcp - par.inicio, pintado: fcp - par.inicio } };
    if (memoria) {
      await esperar(Math.max(0, fcp + REPOSO_MS - ahora()));
      r.memoria = medirMemoria(par.procesos(), tipoProcesoPar);
    }
    return r;
  } finally {
    await par.cerrar();
  }
}

// Without the page's timestamp script: it would make the floor's static page run script, starting
// script engines in its web and UI processes (some 14 MB) that such a page does not need.
export async function vueltaSueloSinGuion(escritorio) {
  const p = arrancar(construirSuelo(), { args: argumentosSuelo, env: escritorio.env, conGuion: false });
  try {
    await p.hasta('ventana-mapeada-main');
    await esperar(REPOSO_MS);
    return { memoria: memoriaArbol(p.proceso.pid) };
  } finally {
    await cerrarArbol(p);
  }
}

// In the page: the login and the desktop wherever their shadow roots put them; the sign-in as typed.
const ENTRAR = `
  const buscar = (raiz, nombre) => {
    const el = raiz.querySelector(nombre);
    if (el) return el;
    for (const x of raiz.querySelectorAll('*')) {
      const dentro = x.shadowRoot && buscar(x.shadowRoot, nombre);
      if (dentro) return dentro;
    }
    return null;
  };
  const esperar = async (condicion, plazo) => {
    for (let i = 0; i < plazo / 100; i++) {
      const v = condicion();
      if (v) return v;
      await new Promise((r) => setTimeout(r, 100));
    }
    return null;
  };
  const login = await esperar(() => buscar(document, 'quorvia-login'), 15000);
  if (!login) return 'no-login';
  const paso = (p) => esperar(() => login.shadowRoot?.querySelector('[data-paso="' + p + '"]'), 15000);
  const escribir = (id, texto) => {
    const caja = login.shadowRoot.querySelector('#' + id);
    caja.value = texto;
    caja.dispatchEvent(new Event('input', { bubbles: true, composed: true }));
    caja.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, composed: true }));
  };
  if (!(await paso('login_0'))) return 'no-email-step';
  escribir('email', args[0]);
  if (!(await paso('login_1'))) return 'no-password-step';
  escribir('clave', args[1]);
  const escritorio = await esperar(() => buscar(document, 'quorvia-desktop')?.hasUpdated, 30000);
  return escritorio ? 'signed-in' : 'no-desktop';
`;

/**
 * The program signed in as the demo user against the simulator, through the WebDriver (its automation
 * session counts with it), in a profile of its own: a sign-in leaves a session and a remembered login
 * behind. Its memory after 10 s idle.
 */
export async function vueltaFirmado(escritorio, vuelta) {
  const perfil = perfilNuevo(escritorio, `firmado-${vuelta}`);
  await elegirServidorDesarrollo(perfil);
  const programa = await iniciarPrograma(perfil, { nombre: `firmado-${vuelta}` });
  const arbol = arbolProcesos(programa.pid);
  try {
    const r = await programa.ejecutar(ENTRAR, ...USUARIO);
    if ('err' in r) throw new Error(r.err);
    await esperar(REPOSO_MS);
    return { estado: r.ok, memoria: memoriaArbol(programa.pid) };
  } finally {
    await programa.cerrar();
    // a start that found this one still running would hand over to it and end
    await hasta(() => arbol.every((pid) => !vivo(pid)), { que: 'the program to end' });
  }
}
