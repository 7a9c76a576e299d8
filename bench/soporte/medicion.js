// What the start-up, memory and bundle benchmarks share: building their helper programs, the floor
// program and its pages, starting a program with its timestamps, fresh profiles, memory, figures and
// the results file.
import { spawn, execFileSync } from 'node:child_process';
import {
  closeSync,
  existsSync,
  mkdirSync,
  mkdtempSync,
  openSync,
  readFileSync,
  readSync,
  readdirSync,
  statSync,
  writeFileSync,
} from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join, resolve } from 'node:path';
import { once } from 'node:events';
import { performance } from 'node:perf_hooks';
import { hasta as hastaQue, iniciarPrograma } from '../../tests/e2e/soporte/programa.js';

export const ahora = () => performance.timeOrigin + performance.now();
export const raizProyecto = resolve(import.meta.dirname, '../..');
export const carpetaBuild = resolve(raizProyecto, process.env.QUORVIA_BUILD ?? 'build');
export const carpetaWeb = join(raizProyecto, 'dist/desktop');
export const binarioPruebas = join(carpetaBuild, 'quorvia-pruebas');
export const guionMarcas = join(import.meta.dirname, 'marcas.js');
/** The floor's static page, which the peer shows as well. */
export const paginaEstatica = join(import.meta.dirname, 'estatica/index.html');
/** The floor program's arguments: its static page from a custom scheme. */
export const argumentosSuelo = [join(import.meta.dirname, 'estatica'), 'suelo://local/'];
/**
 * The same-page floor: the built web application from the program's own scheme and host, with a bridge
 * that answers at once (bench/soporte/puente_inmediato.js).
 */
export const argumentosMismaPagina = [
  carpetaWeb,
  'quorvia-app://quorvia.localhost/index.html',
  join(import.meta.dirname, 'puente_inmediato.js'),
];

const ordenados = (v) => [...v].sort((a, b) => a - b);
export const mediana = (v) => {
  const o = ordenados(v);
  const m = Math.floor(o.length / 2);
  return o.length % 2 ? o[m] : (o[m - 1] + o[m]) / 2;
};
export const minimo = (v) => Math.min(...v);
export const maximo = (v) => Math.max(...v);

/**
 * Builds a benchmark's helper program `nombre` from `fuente` (with `compilador` and the flags of the
 * pkg-config `paquetes`) into the build's bench folder, when the binary is missing or older than its
 * source or than any of `otros` (libraries it links).
 */
export function compilar({ fuente, nombre, compilador = 'cc', banderas = [], paquetes, otros = [] }) {
  const binario = join(carpetaBuild, 'bench', nombre);
  const fecha = (f) => statSync(f).mtimeMs;
  if (existsSync(binario) && [fuente, ...otros].every((f) => fecha(binario) >= fecha(f))) return binario;
  mkdirSync(join(carpetaBuild, 'bench'), { recursive: true });
  const dePaquetes = execFileSync('pkg-config', ['--cflags', '--libs', ...paquetes], { encoding: 'utf8' })
    .trim()
    .split(/\s+/);
  execFileSync(
    compilador,
    ['-O2', '-Wall', '-Wextra', '-Werror', ...banderas, '-o', binario, fuente, ...otros, ...dePaquetes],
    { stdio: 'inherit' },
  );
  return binario;
}

/** The floor program (bench/soporte/suelo.c). */
export const construirSuelo = () =>
  compilar({
    fuente: join(import.meta.dirname, 'suelo.c'),
    nombre: 'suelo',
    paquetes: ['webkit2gtk-4.1', 'gtk+-3.0'],
  });

/**
 * A desktop's display and session bus with folders of its own (XDG folders and home), as a new user
 * account would have: a start there finds no settings, session or vault of the starts before it.
 */
export function perfilNuevo(escritorio, nombre) {
  const raiz = mkdtempSync(join(escritorio.raiz, `${nombre}-`));
  const env = { ...escritorio.env };
  for (const clave of ['XDG_RUNTIME_DIR', 'XDG_DATA_HOME', 'XDG_CONFIG_HOME', 'XDG_CACHE_HOME', 'HOME']) {
    env[clave] = join(raiz, clave.toLowerCase());
    mkdirSync(env[clave], { mode: 0o700 });
  }
  return { ...escritorio, raiz, env };
}

/** The bytes of a file of the built web application, by its path on the page's origin. */
export const bytesWeb = (ruta) => statSync(join(carpetaWeb, ruta)).size;

/**
 * Starts `binario` with the timestamps on. `inicio` is the wall-clock ms just before the spawn;
 * `marcas` maps each mark's name to its first time; `hasta(nombre, {plazo, desde})` waits for the
 * first mark of that name at or after `desde` (a window mapped again, say) and answers its time.
 * `conGuion: false` leaves the page's timestamp script out: only the floor's own marks then come.
 */
export function arrancar(binario, { args = [], env, plazo = 30000, conGuion = true } = {}) {
  const marcas = new Map();
  const todas = [];
  const esperas = [];
  let salida = '';
  const inicio = ahora();
  const proceso = spawn(binario, args, {
    env: { ...env, ...(conGuion && { QUORVIA_MARCAS: guionMarcas }) },
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  let resto = '';
  proceso.stderr.on('data', (d) => {
    resto += d;
    const lineas = resto.split('\n');
    resto = lineas.pop();
    for (const linea of lineas) {
      const m = linea.match(/^quorvia-marca (\S+) ([\d.]+)$/);
      if (!m) {
        salida += linea + '\n';
        continue;
      }
      if (!marcas.has(m[1])) marcas.set(m[1], Number(m[2]));
      todas.push({ nombre: m[1], ms: Number(m[2]) });
      avisar();
    }
  });
  const avisar = () => esperas.splice(0).forEach((r) => r());
  const terminado = once(proceso, 'exit').then(avisar);
  const hasta = (nombre, { plazo: plazoMarca = plazo, desde = -Infinity } = {}) =>
    new Promise((res, rej) => {
      const limite = setTimeout(
        () =>
          rej(
            new Error(
              `no "${nombre}" from ${binario} within ${plazoMarca} ms (marks: ${[...marcas.keys()].join(', ')}):\n${salida}`,
            ),
          ),
        plazoMarca,
      );
      const mirar = () => {
        const marca = todas.find((m) => m.nombre === nombre && m.ms >= desde);
        if (marca) {
          clearTimeout(limite);
          res(marca.ms);
        } else if (proceso.exitCode !== null || proceso.signalCode !== null) {
          clearTimeout(limite);
          rej(new Error(`${binario} ended before "${nombre}":\n${salida}`));
        } else esperas.push(mirar);
      };
      mirar();
    });
  return {
    proceso,
    inicio,
    marcas,
    hasta,
    salida: () => salida,
    async cerrar() {
      if (proceso.exitCode === null) {
        proceso.kill('SIGTERM');
        await terminado;
      }
    },
  };
}

export function vivo(pid) {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

/**
 * Points the program of this desktop at the development server (the simulator on 127.0.0.1:8020) as
 * the login's server selector would, once, through the WebDriver; the setting stays in the program's
 * data folder for the starts that follow.
 */
export async function elegirServidorDesarrollo(escritorio) {
  const programa = await iniciarPrograma(escritorio, { nombre: 'elegir-servidor' });
  const arbol = arbolProcesos(programa.pid);
  try {
    const r = await programa.ejecutar(
      `localStorage.setItem('infoServidor', JSON.stringify({ entorno: 'DESARROLLO', urlBase: 'http://localhost:8020', debug: false }));
       // after this answer has gone: the driver loses the answer of a page that is ending
       setTimeout(() => window.__quorvia.invoke('exit_app'), 200);
       return null;`,
    );
    if ('err' in r) throw new Error(r.err);
    await programa.esperarSalida();
  } finally {
    await programa.cerrar();
    await hastaQue(() => arbol.every((pid) => !vivo(pid)), { que: 'the program to end' });
  }
}

/** The process and every descendant of it (the web engine's processes run below the host). */
export function arbolProcesos(pid) {
  const hijos = new Map();
  for (const e of readdirSync('/proc')) {
    if (!/^\d+$/.test(e)) continue;
    try {
      const stat = readFileSync(`/proc/${e}/stat`, 'utf8');
      // the command may hold spaces and brackets: the fields after the last ")"
      const padre = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!hijos.has(padre)) hijos.set(padre, []);
      hijos.get(padre).push(Number(e));
    } catch {
      // ended meanwhile
    }
  }
  const todos = [];
  const pendientes = [pid];
  while (pendientes.length) {
    const p = pendientes.pop();
    todos.push(p);
    pendientes.push(...(hijos.get(p) ?? []));
  }
  return todos;
}

/**
 * Memory in kB of each process of `pids`, named by `nombrar(pid)` (by default its program's name): the
 * proportional set size (its share of every page it maps) and its private dirty pages (heap, stacks,
 * written data). A library's pages count as shared or private by how many processes on the machine map
 * them, so both the PSS and the clean private pages move with what else runs; the dirty pages are the
 * process's own.
 */
export function memoriaProcesos(pids, nombrar = nombrePrograma) {
  return pids.flatMap((p) => {
    try {
      const rollup = readFileSync(`/proc/${p}/smaps_rollup`, 'utf8');
      const campo = (nombre) => Number(new RegExp(`^${nombre}:\\s+(\\d+) kB`, 'm').exec(rollup)[1]);
      return [{ pid: p, nombre: nombrar(p), pss: campo('Pss'), sucia: campo('Private_Dirty') }];
    } catch {
      return [];
    }
  });
}

function nombrePrograma(pid) {
  const orden = readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0];
  return orden.slice(orden.lastIndexOf('/') + 1);
}

/**
 * The kB of memory the processes `pids` hold between them, each physical page counted once however many
 * of them map it, and wholly even when a process outside them maps it too: their summed PSS as it would
 * be with nothing else on the machine sharing their pages (another run's browser or web engine, say),
 * which their summed PSS is not. From each resident mapping's page frames (/proc/<pid>/pagemap), which
 * only root can read: NaN otherwise.
 */
export function memoriaPropia(pids) {
  if (process.getuid?.() !== 0) return NaN;
  const marcos = new Set();
  const entradas = Buffer.alloc(8 * 4096);
  for (const pid of pids) {
    let smaps, fd;
    try {
      smaps = readFileSync(`/proc/${pid}/smaps`, 'utf8');
      fd = openSync(`/proc/${pid}/pagemap`, 'r');
    } catch (e) {
      if (e.code) continue; // ended meanwhile
      throw e;
    }
    try {
      let desde = 0;
      let hasta = 0;
      for (const linea of smaps.split('\n')) {
        const rango = /^([0-9a-f]+)-([0-9a-f]+) /.exec(linea);
        if (rango) {
          [desde, hasta] = [parseInt(rango[1], 16) / 4096, parseInt(rango[2], 16) / 4096];
          continue;
        }
        if (!/^Rss:\s+[1-9]/.test(linea)) continue;
        for (let pagina = desde; pagina < hasta; pagina += 4096) {
          const n = readSync(fd, entradas, 0, Math.min(4096, hasta - pagina) * 8, pagina * 8) / 8;
          for (let i = 0; i < n; i++) {
            const e = entradas.readBigUInt64LE(i * 8);
            if (e >> 63n) marcos.add(Number(e & 0x7fffffffffffffn)); // present: its page frame number
          }
        }
      }
    } finally {
      closeSync(fd);
    }
  }
  return marcos.size * 4;
}

/** The memory of `pids`: each process's (memoriaProcesos) and what they hold together (memoriaPropia). */
export const memoria = (pids, nombrar) => ({
  procesos: memoriaProcesos(pids, nombrar),
  propia: memoriaPropia(pids),
});

/** The memory of a process and of everything below it (the web engine's processes run below the host). */
export const memoriaArbol = (pid) => memoria(arbolProcesos(pid));

/** Replaces the section titled `titulo` of bench/results/latest.md, keeping the others. */
export function escribirSeccion(titulo, seccion) {
  const archivo = resolve(raizProyecto, 'bench/results/latest.md');
  mkdirSync(join(archivo, '..'), { recursive: true });
  const previo = existsSync(archivo) ? readFileSync(archivo, 'utf8') : '# Benchmark results\n\n';
  const cabecera = `## ${titulo}\n`;
  const inicio = previo.indexOf(cabecera);
  let resto = previo;
  if (inicio >= 0) {
    const siguiente = previo.indexOf('\n## ', inicio + 1);
    resto = previo.slice(0, inicio) + (siguiente >= 0 ? previo.slice(siguiente + 1) : '');
  }
  writeFileSync(archivo, resto.trimEnd() + '\n\n' + seccion);
  return archivo;
}

/** A Markdown table. */
export const tabla = (cabeceras, filas) =>
  [
    `| ${cabeceras.join(' | ')} |`,
    `|${cabeceras.map(() => '---').join('|')}|`,
    ...filas.map((f) => `| ${f.join(' | ')} |`),
  ].join('\n');

/** The machine and how busy it was, for the section's first line: figures move with the load. */
export const maquina = () =>
  `${cpus()[0]?.model.trim() ?? 'unknown CPU'}, ${cpus().length} cores, load average ${loadavg()[0].toFixed(1)}`;

export const cumplido = (si) => (si ? 'met' : 'NOT met');
