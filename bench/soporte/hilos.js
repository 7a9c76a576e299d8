// Where a program spends its CPU while it starts, seen from outside: every couple of milliseconds the
// run time of each of its threads (/proc/<pid>/task/<tid>/schedstat, in ns) and the moment each of its
// child processes first appears. Reading /proc takes nothing from the program; the sampling costs this
// process a share of one core.
import { readFileSync, readdirSync } from 'node:fs';
import { ahora } from './medicion.js';

const CADA_MS = 2;

const leer = (ruta) => {
  try {
    return readFileSync(ruta, 'utf8');
  } catch {
    return null;
  }
};

/** Starts sampling `pid`; `parar()` ends it and answers the samples and the children's first times. */
export function vigilarHilos(pid) {
  const muestras = [];
  const hijos = new Map(); // program name → first ms seen
  const nombres = new Map(); // tid → thread name
  const tomar = () => {
    const t = ahora();
    const hilos = new Map();
    let tareas;
    try {
      tareas = readdirSync(`/proc/${pid}/task`);
    } catch {
      return;
    }
    for (const tid of tareas) {
      const schedstat = leer(`/proc/${pid}/task/${tid}/schedstat`);
      if (schedstat) hilos.set(Number(tid), Number(schedstat.split(' ')[0]));
      if (!nombres.has(Number(tid))) nombres.set(Number(tid), leer(`/proc/${pid}/task/${tid}/comm`)?.trim());
      for (const hijo of (leer(`/proc/${pid}/task/${tid}/children`) ?? '').split(' ').filter(Boolean)) {
        const nombre = leer(`/proc/${hijo}/comm`)?.trim();
        if (nombre && !hijos.has(nombre)) hijos.set(nombre, t);
      }
    }
    muestras.push({ t, hilos });
  };
  tomar();
  const reloj = setInterval(tomar, CADA_MS);
  return {
    parar() {
      clearInterval(reloj);
      tomar();
      return { pid, muestras, hijos, nombres };
    },
  };
}

/**
 * The longest stretch in which one thread kept a core busy (at least half of each sampling interval,
 * with pauses of up to `pausaMs`): a key derivation, say. Answers its thread, its first and last ms and
 * the CPU ms it took, or null.
 */
export function rafagaMasLarga({ pid, muestras, nombres }, { pausaMs = 20 } = {}) {
  let mejor = null;
  const tids = new Set(muestras.flatMap((m) => [...m.hilos.keys()]));
  for (const tid of tids) {
    let actual = null;
    for (let i = 1; i < muestras.length; i++) {
      const [a, b] = [muestras[i - 1], muestras[i]];
      if (!a.hilos.has(tid) || !b.hilos.has(tid)) continue;
      const cpu = (b.hilos.get(tid) - a.hilos.get(tid)) / 1e6;
      if (cpu < (b.t - a.t) / 2) continue;
      if (actual && a.t - actual.fin <= pausaMs) {
        actual.fin = b.t;
        actual.cpu += cpu;
      } else {
        actual = { tid, inicio: a.t, fin: b.t, cpu };
      }
      if (!mejor || actual.fin - actual.inicio > mejor.fin - mejor.inicio) mejor = { ...actual };
    }
  }
  return mejor && { ...mejor, nombre: nombres.get(mejor.tid), hiloUi: mejor.tid === pid };
}
