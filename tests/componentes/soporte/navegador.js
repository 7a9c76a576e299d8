// Component tests in a real browser: Debian's Chromium driven by playwright-core, with pages served
// by Vite's dev server straight from the sources (test pages never reach the shipped bundle).
import { chromium } from 'playwright-core';
import { createServer } from 'vite';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

const raiz = resolve(import.meta.dirname, '../../..');

function rutaChromium() {
  if (process.env.QUORVIA_CHROMIUM) return process.env.QUORVIA_CHROMIUM;
  for (const nombre of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('which', [nombre], { encoding: 'utf8' }).trim();
    } catch {
      // try the next name
    }
  }
  throw new Error('no chromium on PATH; set QUORVIA_CHROMIUM');
}

let servidor, navegador;

// Starts the dev server and the browser once per test file.
export async function entorno() {
  if (!servidor) {
    servidor = await createServer({
      root: raiz,
      configFile: false,
      logLevel: 'error',
      server: { host: '127.0.0.1', port: 0, strictPort: false, hmr: false },
      appType: 'mpa',
      // test files run side by side: each server pre-bundles into a cache of its own
      cacheDir: join(tmpdir(), `quorvia-vite-${process.pid}`),
    });
    await servidor.listen();
    navegador = await chromium.launch({
      executablePath: rutaChromium(),
      args: [
        '--disable-gpu',
        '--disable-quic',
        '--no-first-run',
        '--disable-background-networking',
        '--disable-component-update',
        '--disable-sync',
      ],
    });
  }
  const { port } = servidor.httpServer.address();
  return { base: `http://127.0.0.1:${port}`, navegador };
}

// A fresh page at `ruta` (relative to the project root), with optional emulation.
export async function abrirPagina(
  ruta,
  { colorScheme = 'light', viewport = { width: 1280, height: 800 } } = {},
) {
  const { base, navegador: n } = await entorno();
  const contexto = await n.newContext({ colorScheme, viewport });
  const pagina = await contexto.newPage();
  const errores = [];
  pagina.on('pageerror', (e) => errores.push(e));
  await pagina.goto(`${base}/${ruta}`);
  return { pagina, errores, cerrar: () => contexto.close() };
}

const CIERRE_MS = 30_000;

/** Whether the promise settled within `ms`. */
const aTiempo = (promesa, ms) =>
  Promise.race([
    Promise.resolve(promesa).then(() => true),
    new Promise((r) => setTimeout(() => r(false), ms).unref()),
  ]);

/** Kills the browser this process started, found in /proc. */
function matarNavegador() {
  for (const pid of readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      // after the command's name in parentheses: the state, then the parent's pid
      const padre = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      const nombre = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      if (padre === process.pid && nombre.startsWith('chrom')) process.kill(Number(pid), 'SIGKILL');
    } catch {
      // gone meanwhile
    }
  }
}

// Closes the browser and the server. A browser that does not close in time (one stuck on a loaded
// machine) would keep the file's process, and the whole run, waiting: it is killed.
export async function cerrarEntorno() {
  if (!(await aTiempo(navegador?.close(), CIERRE_MS))) {
    console.warn('the browser did not close in time: it is killed');
    matarNavegador();
  }
  await servidor?.close();
  navegador = servidor = undefined;
}
