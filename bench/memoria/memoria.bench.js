// Memory after sign-in, idle 10 s: the proportional set size (smaps_rollup) of the program and every
// process below it (the web engine's), against the floor program showing its static page. The
// program is the test binary under the WebDriver, which types the demo user's sign-in into the login
// against the simulator; its own automation session is counted with it. Prints a table and writes its
// section of bench/results/latest.md.
import { setTimeout as esperar } from 'node:timers/promises';
import { crearEscritorio } from '../../tests/e2e/soporte/escritorio.js';
import { iniciarObservadorBandeja } from '../../tests/e2e/soporte/bandeja.js';
import { hasta, iniciarPrograma } from '../../tests/e2e/soporte/programa.js';
import { iniciarSimulador } from '../../simulador/servidor.js';
import {
  arbolProcesos,
  arrancar,
  construirSuelo,
  cumplido,
  elegirServidorDesarrollo,
  escribirSeccion,
  maximo,
  mediana,
  minimo,
  memoriaArbol,
  tabla,
  vivo,
  maquina,
} from '../soporte/medicion.js';

const VUELTAS = 5;
const REPOSO_MS = 10_000;
const OBJETIVO_MB = 40;
const USUARIO = ['ana@demo.test', 'demo'];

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

const MB = (kb) => kb / 1024;

/** Kilobytes by kind of process (the program itself, the web engine's processes by name), and all. */
function porTipo(procesos, principal) {
  const grupos = { todo: { pss: 0, sucia: 0 } };
  for (const p of procesos) {
    const tipo = p.pid === principal ? 'program' : p.nombre;
    grupos[tipo] ??= { pss: 0, sucia: 0 };
    for (const g of [grupos[tipo], grupos.todo]) {
      g.pss += p.pss;
      g.sucia += p.sucia;
    }
  }
  return grupos;
}

// Without the page's timestamp script: it would make the floor's static page run script, starting
// script engines in its web and UI processes (some 14 MB) that such a page does not need.
async function vueltaSuelo(suelo, env) {
  const p = arrancar(suelo, { env, conGuion: false });
  try {
    await p.hasta('ventana-mapeada-main');
    await esperar(REPOSO_MS);
    return porTipo(memoriaArbol(p.proceso.pid), p.proceso.pid);
  } finally {
    await p.cerrar();
  }
}

async function vueltaHost(escritorio, vuelta) {
  const programa = await iniciarPrograma(escritorio, { nombre: `memoria-${vuelta}` });
  const arbol = arbolProcesos(programa.pid);
  try {
    const r = await programa.ejecutar(ENTRAR, ...USUARIO);
    if ('err' in r) throw new Error(r.err);
    await esperar(REPOSO_MS);
    return { estado: r.ok, grupos: porTipo(memoriaArbol(programa.pid), programa.pid) };
  } finally {
    await programa.cerrar();
    // a start that found this one still running would hand over to it and end
    await hasta(() => arbol.every((pid) => !vivo(pid)), { que: 'the program to end' });
  }
}

// Each round in a desktop of its own: a sign-in leaves a session and a remembered login behind.
async function medir() {
  const suelo = construirSuelo();
  const sim = await iniciarSimulador({ port: 8020 });
  const host = [];
  const floor = [];
  try {
    for (let i = 0; i < VUELTAS; i++) {
      const escritorio = await crearEscritorio();
      const bandeja = await iniciarObservadorBandeja(escritorio.direccionBus);
      try {
        await elegirServidorDesarrollo(escritorio);
        floor.push(await vueltaSuelo(suelo, escritorio.env));
        host.push(await vueltaHost(escritorio, i));
      } finally {
        bandeja.cerrar();
        await escritorio.cerrar();
      }
      process.stderr.write(`round ${i + 1} of ${VUELTAS}\r`);
    }
  } finally {
    await sim.close();
  }
  return { host, floor };
}

function informe({ host, floor }) {
  const gruposHost = host.map((h) => h.grupos);
  const tipos = [...new Set([...gruposHost, ...floor].flatMap((g) => Object.keys(g)))]
    .filter((t) => t !== 'todo')
    .sort()
    .concat('todo');
  const celda = (vs) =>
    vs.length
      ? `${MB(mediana(vs)).toFixed(1)} (${MB(minimo(vs)).toFixed(1)}–${MB(maximo(vs)).toFixed(1)})`
      : '—';
  const de = (lista, tipo, campo) => lista.filter((g) => tipo in g).map((g) => g[tipo][campo]);
  const filas = tipos.map((t) => [
    t === 'todo' ? '**all**' : t,
    ...['pss', 'sucia'].flatMap((c) => [celda(de(gruposHost, t, c)), celda(de(floor, t, c))]),
  ]);
  // round by round: the two starts of a round ran within seconds of each other
  const encima = (campo) => MB(mediana(gruposHost.map((g, i) => g.todo[campo] - floor[i].todo[campo])));
  const estados = [...new Set(host.map((h) => h.estado))];
  const firmado = estados.length === 1 && estados[0] === 'signed-in';
  return [
    '## Memory',
    '',
    `${new Date().toISOString()} (${maquina()}), ${VUELTAS} rounds, each in a private Xvfb desktop of its own: the floor, then ` +
      `the host; MB (MiB) after ${REPOSO_MS / 1000} s idle, median (min–max), over the process and everything ` +
      'below it. "Host": the test binary under the WebDriver, signed in as the demo user against the simulator ' +
      '(the automation session counts with it); "floor": bench/soporte/suelo.c showing its static page, ' +
      'without the timestamp script of the start-up benchmark. The ' +
      "proportional set size (PSS) shares each page among the processes that map it, so a library's pages " +
      'weigh more when no other program on the machine maps them; the private dirty pages (heap, stacks, ' +
      "written data) are the process's own and do not move so.",
    ...(firmado
      ? []
      : [`The sign-in did not happen (${estados.join(', ')}): the host's figure is of the page it showed.`]),
    '',
    tabla(['Process', 'PSS host', 'PSS floor', 'Private dirty host', 'Private dirty floor'], filas),
    '',
    `- PSS above the floor (median of the rounds): ${encima('pss').toFixed(1)} MB (goal: at most ${OBJETIVO_MB} MB) — ` +
      cumplido(firmado && encima('pss') <= OBJETIVO_MB),
    `- Private dirty pages above the floor (median of the rounds): ${encima('sucia').toFixed(1)} MB`,
    '',
  ].join('\n');
}

const seccion = informe(await medir());
console.log(seccion);
console.log(`written to ${escribirSeccion('Memory', seccion)}`);
