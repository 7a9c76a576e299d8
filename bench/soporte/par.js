// The peer of the start-up and memory benchmarks: what a user of the service's web edition has open
// instead of the program, Debian's Chromium showing a page in app mode (its own window, no browser
// frame), from a fresh profile folder each start. The page is a local static file: the floor's page.
//
// Its first paint is read through the DevTools protocol on a pipe (--remote-debugging-pipe), so that the
// page stays the floor's static page with no script of ours: once the page exists, one evaluation waits
// on a buffered paint observer and answers the first contentful paint in the page's own clock
// (`performance.timeOrigin` plus the entry's start). Nothing is asked of the browser before it shows
// the page; the evaluation comes after the paint it reads, and a start with it weighs the same as one
// without it (within 1 MB).
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, readdirSync, readlinkSync } from 'node:fs';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { ahora, paginaEstatica } from './medicion.js';

// Its background networking is off: this machine's network is closed, and a fresh profile would
// otherwise fetch components, sync and field trials while it is measured.
const BANDERAS = [
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
  '--no-first-run',
  '--disable-quic',
  // the program's main window is 1200 × 800
  '--window-size=1200,800',
  '--remote-debugging-pipe',
];

/** Every process of the peer's group, and the crash handlers it leaves outside it (their own sessions). */
function procesosPar(grupo, carpetaConfig) {
  const pids = [];
  for (const e of readdirSync('/proc')) {
    if (!/^\d+$/.test(e)) continue;
    try {
      const stat = readFileSync(`/proc/${e}/stat`, 'utf8');
      const campos = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const orden = readFileSync(`/proc/${e}/cmdline`, 'utf8');
      const manejadorFallos =
        orden.includes('chrome_crashpad_handler') && orden.includes(`--database=${carpetaConfig}/`);
      if (Number(campos[2]) === grupo || manejadorFallos) pids.push(Number(e));
    } catch {
      // ended meanwhile
    }
  }
  return pids;
}

/** The kind of a Chromium process from its command line ("browser" for the one with no --type). */
export function tipoProcesoPar(pid) {
  const orden = readFileSync(`/proc/${pid}/cmdline`, 'utf8');
  if (readlinkSync(`/proc/${pid}/exe`).endsWith('chrome_crashpad_handler')) return 'crashpad-handler';
  const tipo = /--type=(\S+)/.exec(orden)?.[1];
  if (!tipo) return 'browser';
  const servicio = /--utility-sub-type=[\w.]*?\.mojom\.(\w+)/.exec(orden)?.[1];
  return servicio ? `${tipo} (${servicio})` : tipo;
}

/** The DevTools protocol over the pipe: messages are JSON texts ended by a NUL. */
function canalDevTools(entrada, salida) {
  let resto = '';
  let ultimo = 0;
  const pendientes = new Map();
  salida.on('data', (d) => {
    resto += d;
    for (let fin; (fin = resto.indexOf('\0')) >= 0; resto = resto.slice(fin + 1)) {
      const m = JSON.parse(resto.slice(0, fin));
      const p = pendientes.get(m.id);
      if (!p) continue;
      pendientes.delete(m.id);
      if (m.error) p.rechazar(new Error(`${p.metodo}: ${m.error.message}`));
      else p.resolver(m.result);
    }
  });
  return (metodo, params = {}, sessionId) =>
    new Promise((resolver, rechazar) => {
      const id = ++ultimo;
      pendientes.set(id, { metodo, resolver, rechazar });
      entrada.write(JSON.stringify({ id, method: metodo, params, sessionId }) + '\0');
    });
}

const PRIMER_PINTADO = `location.protocol !== 'file:' ? undefined : new Promise((listo) =>
  new PerformanceObserver((lista) => {
    const e = lista.getEntries().find((x) => x.name === 'first-contentful-paint');
    if (e) listo(performance.timeOrigin + e.startTime);
  }).observe({ type: 'paint', buffered: true }))`;

/**
 * Starts the peer in `escritorio` on the static page. `inicio` is the wall-clock ms just before the
 * spawn; `primerPintado()` answers the wall-clock ms of the page's first contentful paint.
 */
export function arrancarPar(escritorio, { plazo = 30000 } = {}) {
  const perfil = mkdtempSync(join(escritorio.raiz, 'perfil-par-'));
  const banderas = [
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    ...BANDERAS,
    `--user-data-dir=${perfil}`,
    `--app=${pathToFileURL(paginaEstatica)}`,
  ];
  const inicio = ahora();
  // a group of its own: its processes are found, and ended, by it
  const proceso = spawn('chromium', banderas, {
    env: escritorio.env,
    detached: true,
    stdio: ['ignore', 'ignore', 'ignore', 'pipe', 'pipe'],
  });
  const enviar = canalDevTools(proceso.stdio[3], proceso.stdio[4]);
  const terminado = new Promise((r) => proceso.once('exit', r));
  const procesos = () => procesosPar(proceso.pid, escritorio.env.XDG_CONFIG_HOME);

  const evaluarPintado = (sessionId) =>
    enviar(
      'Runtime.evaluate',
      { expression: PRIMER_PINTADO, awaitPromise: true, returnByValue: true },
      sessionId,
    ).then(
      ({ result }) => result.value,
      (e) => {
        if (!/context was destroyed/i.test(e.message)) throw e;
      },
    );

  async function primerPintado() {
    const limite = ahora() + plazo;
    let pagina;
    while (!(pagina = (await enviar('Target.getTargets')).targetInfos.find((t) => t.type === 'page'))) {
      if (ahora() > limite) throw new Error('the peer opened no page');
      await new Promise((r) => setTimeout(r, 10));
    }
    const { sessionId } = await enviar('Target.attachToTarget', { targetId: pagina.targetId, flatten: true });
    // The page may still be the blank one it opens with, whose context goes with the navigation.
    let pintado;
    while ((pintado = await evaluarPintado(sessionId)) === undefined) {
      if (ahora() > limite) throw new Error('the peer painted nothing');
      await new Promise((r) => setTimeout(r, 10));
    }
    await enviar('Target.detachFromTarget', { sessionId });
    return pintado;
  }

  return {
    proceso,
    inicio,
    primerPintado,
    procesos,
    /** Ends the peer and waits until every process of it has gone. */
    async cerrar() {
      try {
        process.kill(-proceso.pid, 'SIGTERM');
      } catch {
        // gone already
      }
      await terminado;
      for (let i = 0; procesos().length; i++) {
        if (i === 100) procesos().forEach((pid) => process.kill(pid, 'SIGKILL'));
        await new Promise((r) => setTimeout(r, 50));
      }
    },
  };
}
