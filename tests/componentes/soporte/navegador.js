// Component tests in a real browser: Debian's Chromium driven by playwright-core, with pages served
// by Vite's dev server straight from the sources (test pages never reach the shipped bundle).
import { chromium } from 'playwright-core';
import { createServer } from 'vite';
import { execFileSync } from 'node:child_process';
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

export async function cerrarEntorno() {
  await navegador?.close();
  await servidor?.close();
  navegador = servidor = undefined;
}
