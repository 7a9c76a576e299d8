// Cold start to the login painted: the test binary (timestamps on, tray host and simulator present,
// the development server chosen) against the floor program, alternating, each start in the same
// private desktop. The start counts
// from the spawn; the page reports its paints and the first frame after `quorvia-login` has rendered,
// the program when it entered its start-up and loaded its host library, the host when it mapped its
// window. Prints a table and writes its section of bench/results/latest.md.
import { crearEscritorio } from '../../tests/e2e/soporte/escritorio.js';
import { iniciarObservadorBandeja } from '../../tests/e2e/soporte/bandeja.js';
import { iniciarSimulador } from '../../simulador/servidor.js';
import {
  arbolProcesos,
  arrancar,
  binarioPruebas,
  construirSuelo,
  cumplido,
  elegirServidorDesarrollo,
  escribirSeccion,
  maximo,
  mediana,
  minimo,
  tabla,
  vivo,
  maquina,
} from '../soporte/medicion.js';
import { hasta } from '../../tests/e2e/soporte/programa.js';

const VUELTAS = 11; // per program, after one start of each that does not count
const OBJETIVO = 1.2;
// Before the main element shows the login, the start page's first paint stands in for it.
const PLAZO_LOGIN = 15000;

// Marks of the host, the page, and two taken from the assets the host served (the main element's
// part, the last entry served before the paint), in order.
const MOMENTOS = [
  ['inicio', 'start-up entered'],
  ['anfitrion', 'host library loaded'],
  ['ventana-mapeada-main', 'window mapped'],
  ['navegacion', 'page navigation started'],
  ['first-contentful-paint', 'first contentful paint'],
  ['parte-main', "main element's part served"],
  ['ultimo-recurso', 'last asset served before the paint'],
  ['quorvia-login', '`quorvia-login` rendered'],
  ['pintado', 'painted (login, or floor page)'],
  ['quorvia-login-cajas', "the login's boxes shown, after it tried the remembered login"],
];

const servido = (marcas, patron, hasta) =>
  Math.max(...[...marcas].filter(([n, ms]) => patron.test(n) && ms <= hasta).map(([, ms]) => ms));

// `login`: wait for the login's frame (the host); a start that misses it throws.
async function unaVuelta(binario, env, login, plazoLogin) {
  const p = arrancar(binario, { env });
  try {
    const fcp = await p.hasta('first-contentful-paint');
    const pintado = login
      ? Math.max(fcp, await p.hasta('quorvia-login-pintado', { plazo: plazoLogin }))
      : fcp;
    // the boxes wait for the vault's opening; they are reported beside the paint, not in the ratio
    if (login) await p.hasta('quorvia-login-cajas', { plazo: plazoLogin }).catch(() => undefined);
    const marcas = new Map([
      ...p.marcas,
      ['pintado', pintado],
      ['parte-main', servido(p.marcas, /^recurso:\/assets\/QuorviaMain-/, pintado)],
      ['ultimo-recurso', servido(p.marcas, /^recurso:/, pintado)],
    ]);
    return Object.fromEntries(MOMENTOS.map(([m]) => [m, (marcas.get(m) ?? NaN) - p.inicio]));
  } finally {
    const arbol = arbolProcesos(p.proceso.pid);
    await p.cerrar();
    // the engine's processes end after their host: wait, so the next start finds a quiet machine
    await hasta(() => arbol.every((pid) => !vivo(pid)), { que: 'the web processes to end' });
  }
}

async function medir() {
  const suelo = construirSuelo();
  const escritorio = await crearEscritorio();
  const bandeja = await iniciarObservadorBandeja(escritorio.direccionBus);
  const sim = await iniciarSimulador({ port: 8020 });
  await elegirServidorDesarrollo(escritorio);
  const resultados = { host: [], suelo: [] };
  let login = true;
  try {
    // The first start of each does not count; the host's tells whether the login shows at all.
    await unaVuelta(suelo, escritorio.env, false);
    await unaVuelta(binarioPruebas, escritorio.env, true, PLAZO_LOGIN).catch(() => (login = false));
    for (let i = 0; i < VUELTAS; i++) {
      resultados.suelo.push(await unaVuelta(suelo, escritorio.env, false));
      resultados.host.push(await unaVuelta(binarioPruebas, escritorio.env, login));
      process.stderr.write(`start ${i + 1} of ${VUELTAS}\r`);
    }
  } finally {
    await sim.close();
    bandeja.cerrar?.();
    await escritorio.cerrar();
  }
  return { resultados, login };
}

function informe({ resultados, login }) {
  const figura = (quien, m) => resultados[quien].map((t) => t[m]).filter(Number.isFinite);
  const celda = (v) =>
    v.length ? `${mediana(v).toFixed(0)} (${minimo(v).toFixed(0)}–${maximo(v).toFixed(0)})` : '—';
  const filas = MOMENTOS.map(([m, texto]) => [texto, celda(figura('host', m)), celda(figura('suelo', m))]);
  const proporcion = mediana(figura('host', 'pintado')) / mediana(figura('suelo', 'pintado'));
  return [
    '## Cold start',
    '',
    `${new Date().toISOString()} (${maquina()}), ${VUELTAS} alternating starts of each program in one private Xvfb desktop ` +
      '(after one start of each that does not count), ms from the spawn, median (min–max). "Host" is the test ' +
      'binary with its timestamps on, a stand-in tray host and the simulator on 127.0.0.1:8020 as its chosen ' +
      'server, no session; "floor" is a ' +
      'minimal WebKitGTK program (bench/soporte/suelo.c) showing a static page from a custom scheme.',
    login
      ? '"Painted" for the host is the later of its first contentful paint and the first frame after ' +
        '`quorvia-login` rendered. The last row is outside the ratio: the login shows its card at once and ' +
        'its boxes once it has tried the remembered login, which needs the vault opened (the scrypt of its ' +
        "snapshot, work factor 19, which the host starts ahead of the page); the program's data folder keeps " +
        "the snapshot from the first start on, as a user's does."
      : '`quorvia-login` did not appear: "painted" for the host is the start page\'s first contentful paint.',
    '',
    tabla(['Moment', 'Host', 'Floor'], filas),
    '',
    `- Painted, host over floor (medians): ${proporcion.toFixed(2)} (goal: at most ${OBJETIVO}) — ` +
      cumplido(proporcion <= OBJETIVO),
    '',
  ].join('\n');
}

const seccion = informe(await medir());
console.log(seccion);
console.log(`written to ${escribirSeccion('Cold start', seccion)}`);
