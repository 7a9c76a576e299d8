// Starts the real test binary under a WebDriver (WebKitWebDriver) inside a private desktop, and runs
// scripts in its main window's page.
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, openSync, rmSync } from 'node:fs';
import { createServer } from 'node:net';
import { join, resolve } from 'node:path';
import { setTimeout as esperar } from 'node:timers/promises';

const raizProyecto = resolve(import.meta.dirname, '../../..');
const carpetaBuild = resolve(raizProyecto, process.env.QUORVIA_BUILD ?? 'build');
export const binarioPruebas = join(carpetaBuild, 'quorvia-pruebas');
export const binarioPublicado = join(carpetaBuild, 'quorvia');
// A stand-in for the shipped program's host library (tests/e2e/herramientas/anfitrion_plantado.c).
export const anfitrionPlantado = join(carpetaBuild, 'plantado', 'libquorvia-anfitrion.so');
export const ventanaX11 = join(carpetaBuild, 'ventana-x11');
// Stand-ins for an X session manager and for logind (tests/e2e/herramientas).
export const gestorXsmp = join(carpetaBuild, 'gestor-xsmp');
export const logindSimulado = join(carpetaBuild, 'logind-simulado');
const lanzador = join(raizProyecto, 'tests/e2e/herramientas/lanzar.sh');

function puertoLibre() {
  return new Promise((res, rej) => {
    const s = createServer();
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => res(port));
    });
    s.on('error', rej);
  });
}

export async function hasta(condicion, { plazo = 15000, cada = 100, que = 'condition' } = {}) {
  const limite = Date.now() + plazo;
  for (;;) {
    const v = await condicion();
    if (v) return v;
    if (Date.now() > limite) throw new Error(`timed out waiting for ${que}`);
    await esperar(cada);
  }
}

// Runs the binary directly (a second start, say) and resolves with its exit code and output.
// `crudo` is a shell word list for arguments Node cannot pass as text (bytes that are not UTF-8);
// `binario` another front than the test binary's, `cwd` its current folder.
export function ejecutarBinario(
  escritorio,
  args,
  { plazo = 20000, crudo, binario = binarioPruebas, cwd } = {},
) {
  return new Promise((res, rej) => {
    const p = crudo
      ? spawn('bash', ['-c', `exec "$0" ${crudo}`, binario], {
          env: escritorio.env,
          cwd,
          stdio: ['ignore', 'pipe', 'pipe'],
        })
      : spawn(binario, args, { env: escritorio.env, cwd, stdio: ['ignore', 'pipe', 'pipe'] });
    let stdout = '',
      stderr = '';
    p.stdout.on('data', (d) => (stdout += d));
    p.stderr.on('data', (d) => (stderr += d));
    const t = setTimeout(() => {
      p.kill('SIGKILL');
      rej(new Error(`${args.join(' ')} did not end`));
    }, plazo);
    p.on('exit', (code, signal) => {
      clearTimeout(t);
      res({ code, signal, stdout, stderr });
    });
  });
}

/** WebDriver's codes of the keys that are no characters. */
export const TECLAS = { ENTER: '\uE007', TAB: '\uE004', END: '\uE010', HOME: '\uE011' };

// The session the driver opens answers within this; on a loaded machine the driver sometimes asks the
// program for its automation session twice, the second request is refused ("already has an active
// automation session") and the first is never answered: the start is then abandoned and made again.
const PLAZO_SESION = 90_000;

export function iniciarPrograma(escritorio, opciones = {}) {
  return iniciarUnaVez(escritorio, opciones, 2);
}

async function iniciarUnaVez(escritorio, { args = [], nombre = 'programa' }, intentosSesion) {
  const puerto = await puertoLibre();
  const archivoPid = join(escritorio.raiz, `${nombre}.pid`);
  const archivoSalida = join(escritorio.raiz, `${nombre}.salida`);
  const registro = join(escritorio.raiz, `${nombre}.log`);
  const fd = openSync(registro, 'a');
  const driver = spawn('WebKitWebDriver', [`--port=${puerto}`], {
    env: {
      ...escritorio.env,
      QUORVIA_BINARIO: binarioPruebas,
      QUORVIA_PID: archivoPid,
      QUORVIA_SALIDA: archivoSalida,
    },
    stdio: ['ignore', fd, fd],
  });
  const base = `http://127.0.0.1:${puerto}`;
  const pedir = async (metodo, ruta, cuerpo, intentos = 3, signal = undefined) => {
    const r = await fetch(base + ruta, {
      method: metodo,
      headers: { 'content-type': 'application/json' },
      body: cuerpo === undefined ? undefined : JSON.stringify(cuerpo),
      signal,
    });
    const j = await r.json();
    // The driver loses a script's answer when the page it ran in was still being replaced; run it again.
    if (intentos > 1 && /Could not parse script result/.test(j.value?.message ?? '')) {
      await esperar(200);
      return pedir(metodo, ruta, cuerpo, intentos - 1);
    }
    if (j.value?.error) throw new Error(`${j.value.error}: ${j.value.message}`);
    return j.value;
  };
  await hasta(
    () =>
      fetch(`${base}/status`).then(
        (r) => r.ok,
        () => false,
      ),
    { que: 'the WebDriver' },
  );
  let sessionId;
  try {
    ({ sessionId } = await pedir(
      'POST',
      '/session',
      { capabilities: { alwaysMatch: { 'webkitgtk:browserOptions': { binary: lanzador, args } } } },
      3,
      globalThis.AbortSignal.timeout(PLAZO_SESION),
    ));
  } catch (error) {
    if (error?.name !== 'TimeoutError') throw error;
    // neither is left behind: they would keep the test file's process from ending
    driver.kill('SIGKILL');
    const pid = existsSync(archivoPid) && Number(readFileSync(archivoPid, 'utf8').trim());
    if (pid) {
      try {
        process.kill(pid, 'SIGKILL');
      } catch {
        // already gone
      }
      await hasta(() => existsSync(archivoSalida), { que: 'the abandoned program to end' });
    }
    rmSync(archivoPid, { force: true });
    rmSync(archivoSalida, { force: true });
    if (intentosSesion <= 1) throw error;
    console.warn(`the driver opened no session within ${PLAZO_SESION / 1000} s: the program starts again`);
    return iniciarUnaVez(escritorio, { args, nombre }, intentosSesion - 1);
  }
  const sesion = `/session/${sessionId}`;
  const pid = Number(
    await hasta(() => existsSync(archivoPid) && readFileSync(archivoPid, 'utf8').trim(), { que: 'the pid' }),
  );

  const programa = {
    pid,
    registro: () => readFileSync(registro, 'utf8'),
    // Runs `cuerpo` (the text of an async function body receiving `args`) in the page.
    ejecutar: (cuerpo, ...argumentos) =>
      pedir('POST', `${sesion}/execute/async`, {
        script: `const hecho = arguments[arguments.length - 1];
          (async (...args) => { ${cuerpo} })(...Array.from(arguments).slice(0, -1))
            .then((v) => hecho({ ok: v === undefined ? null : v }), (e) => hecho({ err: String(e?.message ?? e) }));`,
        args: argumentos,
      }),
    navegar: (url) => pedir('POST', `${sesion}/url`, { url }),
    /** Types on the keyboard, key by key (WebDriver key actions): characters, or keys of `TECLAS`. */
    teclear: async (...textos) => {
      const pulsaciones = textos.flatMap((texto) =>
        [...texto].flatMap((tecla) => [
          { type: 'keyDown', value: tecla },
          { type: 'keyUp', value: tecla },
        ]),
      );
      await pedir('POST', `${sesion}/actions`, {
        actions: [{ type: 'key', id: 'teclado', actions: pulsaciones }],
      });
      await pedir('DELETE', `${sesion}/actions`);
    },
    ventanas: () => pedir('GET', `${sesion}/window/handles`),
    /** Waits until the driver sees `n` windows and answers their handles. */
    esperarVentanas: (n, que = `${n} windows`) =>
      hasta(
        async () => {
          const v = await pedir('GET', `${sesion}/window/handles`);
          return v.length === n && v;
        },
        { que },
      ),
    ventanaActual: () => pedir('GET', `${sesion}/window`),
    cambiarA: (handle) => pedir('POST', `${sesion}/window`, { handle }),
    captura: () => pedir('GET', `${sesion}/screenshot`),
    codigoSalida: () =>
      existsSync(archivoSalida) ? Number(readFileSync(archivoSalida, 'utf8').trim()) : null,
    /** Quits through the host ("exit_app") and answers the exit code; the page goes with the process, so the script's own answer may be lost. */
    salirPorAnfitrion: async () => {
      await programa.ejecutar('window.__quorvia.invoke("exit_app"); return null;').catch(() => null);
      return programa.esperarSalida();
    },
    esperarSalida: (plazo = 15000) =>
      hasta(() => programa.codigoSalida() !== null && { codigo: programa.codigoSalida() }, {
        plazo,
        que: 'the program to end',
      }).then((r) => r.codigo),
    sigueVivo: () => {
      try {
        process.kill(pid, 0);
        return true;
      } catch {
        return false;
      }
    },
    async cerrar() {
      if (programa.sigueVivo()) process.kill(pid, 'SIGTERM');
      await fetch(base + sesion, { method: 'DELETE' }).catch(() => {});
      driver.kill('SIGTERM');
      // Gone before anything starts again in the same desktop, which would otherwise hand over to it.
      await hasta(() => !programa.sigueVivo(), { que: 'the program to end' });
    },
  };
  // The page must be ours and its bridge in place before a test talks to it.
  await hasta(
    () =>
      programa.ejecutar('return typeof window.__quorvia;').then(
        (r) => r.ok === 'object',
        () => false,
      ),
    { que: 'the page bridge' },
  );
  return programa;
}

export function estadoVentana(escritorio, titulo) {
  return new Promise((res) => {
    const p = spawn(ventanaX11, ['state', titulo], { env: escritorio.env });
    let out = '';
    p.stdout.on('data', (d) => (out += d));
    p.on('exit', () => res(out.trim()));
  });
}

export function cerrarVentana(escritorio, titulo) {
  return new Promise((res, rej) => {
    const p = spawn(ventanaX11, ['close', titulo], { env: escritorio.env, stdio: 'inherit' });
    p.on('exit', (c) => (c === 0 ? res() : rej(new Error(`ventana-x11 close ${titulo} failed`))));
  });
}
