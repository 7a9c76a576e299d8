// A private desktop for one test: its own X display (Xvfb), D-Bus session and system buses and XDG
// folders, so that tests run side by side without seeing each other's program instance, tray, session
// managers or files (nor the machine's own logind).
import { spawn } from 'node:child_process';
import { mkdtempSync, mkdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { once } from 'node:events';

function leerLinea(proceso, patron) {
  return new Promise((resolve, reject) => {
    let texto = '';
    const alDato = (d) => {
      texto += d;
      const m = texto.match(patron);
      if (m) {
        proceso.stdout.off('data', alDato);
        resolve(m);
      }
    };
    proceso.stdout.on('data', alDato);
    proceso.once('exit', (c) => reject(new Error(`${proceso.spawnfile} ended (${c}) before it was ready`)));
  });
}

export async function crearEscritorio() {
  const raiz = mkdtempSync(join(tmpdir(), 'quorvia-e2e-'));
  const carpetas = {
    XDG_RUNTIME_DIR: join(raiz, 'run'),
    XDG_DATA_HOME: join(raiz, 'data'),
    XDG_CONFIG_HOME: join(raiz, 'config'),
    XDG_CACHE_HOME: join(raiz, 'cache'),
    HOME: join(raiz, 'home'),
  };
  for (const c of Object.values(carpetas)) mkdirSync(c, { recursive: true, mode: 0o700 });

  const procesos = [];
  const xvfb = spawn('Xvfb', ['-displayfd', '1', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'], {
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  procesos.push(xvfb);
  const [, pantalla] = await leerLinea(xvfb, /(\d+)\n/);

  const iniciarBus = async (nombre) => {
    const bus = spawn(
      'dbus-daemon',
      [
        '--session',
        '--nofork',
        '--nopidfile',
        `--address=unix:path=${join(raiz, nombre)}`,
        '--print-address=1',
      ],
      { stdio: ['ignore', 'pipe', 'ignore'] },
    );
    procesos.push(bus);
    const [, direccion] = await leerLinea(bus, /(unix:[^\n]+)\n/);
    return direccion;
  };
  const direccionBus = await iniciarBus('bus');
  const direccionBusSistema = await iniciarBus('bus-sistema');

  const env = {
    PATH: process.env.PATH,
    LANG: 'C.UTF-8',
    DISPLAY: `:${pantalla}`,
    DBUS_SESSION_BUS_ADDRESS: direccionBus,
    DBUS_SYSTEM_BUS_ADDRESS: direccionBusSistema,
    NO_AT_BRIDGE: '1',
    GDK_BACKEND: 'x11',
    WEBKIT_DISABLE_COMPOSITING_MODE: '1',
    ...carpetas,
  };

  return {
    raiz,
    env,
    direccionBus,
    direccionBusSistema,
    async cerrar() {
      for (const p of procesos.reverse()) {
        if (p.exitCode === null) {
          p.kill('SIGTERM');
          await once(p, 'exit').catch(() => {});
        }
      }
      rmSync(raiz, { recursive: true, force: true });
    },
  };
}
