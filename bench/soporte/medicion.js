// What the start-up, memory and bundle benchmarks share: the floor program, starting a program with
// its timestamps, proportional set sizes, figures and the results file.
import { spawn, execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, readdirSync, statSync, writeFileSync } from 'node:fs';
import { cpus, loadavg } from 'node:os';
import { join, resolve } from 'node:path';
import { once } from 'node:events';
import { performance } from 'node:perf_hooks';
import { hasta as hastaQue, iniciarPrograma } from '../../tests/e2e/soporte/programa.js';

export const ahora = () => performance.timeOrigin + performance.now();
export const raizProyecto = resolve(import.meta.dirname, '../..');
export const carpetaBuild = resolve(raizProyecto, process.env.QUORVIA_BUILD ?? 'build');
export const binarioPruebas = join(carpetaBuild, 'quorvia-pruebas');
export const guionMarcas = join(import.meta.dirname, 'marcas.js');

const ordenados = (v) => [...v].sort((a, b) => a - b);
export const mediana = (v) => {
  const o = ordenados(v);
  const m = Math.floor(o.length / 2);
  return o.length % 2 ? o[m] : (o[m - 1] + o[m]) / 2;
};
export const minimo = (v) => Math.min(...v);
export const maximo = (v) => Math.max(...v);

/** Builds the floor program from its source when the binary is missing or older. */
export function construirSuelo() {
  const fuente = join(import.meta.dirname, 'suelo.c');
  const binario = join(carpetaBuild, 'bench', 'suelo');
  if (existsSync(binario) && statSync(binario).mtimeMs >= statSync(fuente).mtimeMs) return binario;
  mkdirSync(join(carpetaBuild, 'bench'), { recursive: true });
  const banderas = execFileSync('pkg-config', ['--cflags', '--libs', 'webkit2gtk-4.1', 'gtk+-3.0'], {
    encoding: 'utf8',
  })
    .trim()
    .split(/\s+/);
  execFileSync('cc', ['-O2', '-Wall', '-Wextra', '-Werror', '-o', binario, fuente, ...banderas], {
    stdio: 'inherit',
  });
  return binario;
}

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
 * Memory in kB of each process of the tree, with its program's name: the proportional set size (its
 * share of every page it maps) and its private dirty pages (heap, stacks, written data). A library's
 * pages count as shared or private by how many processes on the machine map them, so both the PSS and
 * the clean private pages move with what else runs; the dirty pages are the process's own.
 */
export function memoriaArbol(pid) {
  return arbolProcesos(pid).flatMap((p) => {
    try {
      const rollup = readFileSync(`/proc/${p}/smaps_rollup`, 'utf8');
      const campo = (nombre) => Number(new RegExp(`^${nombre}:\\s+(\\d+) kB`, 'm').exec(rollup)[1]);
      const orden = readFileSync(`/proc/${p}/cmdline`, 'utf8').split('\0')[0];
      return [
        {
          pid: p,
          nombre: orden.slice(orden.lastIndexOf('/') + 1),
          pss: campo('Pss'),
          sucia: campo('Private_Dirty'),
        },
      ];
    } catch {
      return [];
    }
  });
}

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
