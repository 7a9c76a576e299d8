// Stand-ins for what ends a desktop session. The desktop's session manager on the private session bus:
// owns org.gnome.SessionManager, registers clients, records inhibitors, and asks a registered client to
// end the session (QueryEndSession, answered with EndSessionResponse) or ends it outright (EndSession).
// An X session manager (XSMP) and logind on the private system bus, as small programs of ours.
import dbus from 'dbus-next';
import { spawn } from 'node:child_process';
import { createInterface } from 'node:readline';
import { gestorXsmp, logindSimulado } from './programa.js';

const { Message } = dbus;
const NOMBRE = 'org.gnome.SessionManager';
const RUTA = '/org/gnome/SessionManager';
const CLIENTE = 'org.gnome.SessionManager.ClientPrivate';
const PROPIEDADES = 'org.freedesktop.DBus.Properties';
const PLAZO_MS = 15000;

// Waits until `condicion` holds, checking it again at each event `siguienteEvento` resolves on; fails
// after a while with what it waited for, so that a program that never does it fails the test instead of
// holding the run.
async function hastaEvento(condicion, siguienteEvento, que) {
  const limite = Date.now() + PLAZO_MS;
  for (;;) {
    const v = condicion();
    if (v) return v;
    const resta = limite - Date.now();
    if (resta <= 0) throw new Error(`timed out waiting for ${que()}: ${condicion}`);
    let plazo;
    await Promise.race([siguienteEvento(), new Promise((r) => (plazo = setTimeout(r, resta)))]).finally(() =>
      clearTimeout(plazo),
    );
  }
}

export async function iniciarGestorSesion(direccionBus) {
  const bus = dbus.sessionBus({ busAddress: direccionBus });
  const clientes = [];
  const inhibidores = [];
  const respuestas = [];
  const esperas = [];
  let siguienteCookie = 1;
  const avisar = () => esperas.splice(0).forEach((r) => r());
  const hasta = (condicion) =>
    hastaEvento(
      condicion,
      () => new Promise((r) => esperas.push(r)),
      () => 'the session manager',
    );
  const responder = (msg, firma = '', cuerpo = []) => bus.send(Message.newMethodReturn(msg, firma, cuerpo));

  bus.addMethodHandler((msg) => {
    if (msg.path === RUTA && msg.interface === NOMBRE) {
      switch (msg.member) {
        case 'RegisterClient': {
          const [appId, idArranque] = msg.body;
          const ruta = `${RUTA}/Client${clientes.length + 1}`;
          clientes.push({ appId, idArranque, ruta, emisor: msg.sender, registrado: true });
          responder(msg, 'o', [ruta]);
          break;
        }
        case 'UnregisterClient': {
          const c = clientes.find((x) => x.ruta === msg.body[0]);
          if (c) c.registrado = false;
          responder(msg);
          break;
        }
        case 'Inhibit': {
          const [appId, ventana, motivo, banderas] = msg.body;
          const cookie = siguienteCookie++;
          inhibidores.push({ appId, ventana, motivo, banderas, cookie, activo: true });
          responder(msg, 'u', [cookie]);
          break;
        }
        case 'Uninhibit': {
          const i = inhibidores.find((x) => x.cookie === msg.body[0]);
          if (i) i.activo = false;
          responder(msg);
          break;
        }
        case 'IsInhibited': {
          const [banderas] = msg.body;
          responder(msg, 'b', [inhibidores.some((i) => i.activo && i.banderas & banderas)]);
          break;
        }
        default:
          return false;
      }
      avisar();
      return true;
    }
    const cliente = clientes.find((c) => c.ruta === msg.path);
    if (!cliente) return false;
    if (msg.interface === CLIENTE && msg.member === 'EndSessionResponse') {
      const [correcto, motivo] = msg.body;
      respuestas.push({ correcto, motivo });
      responder(msg);
      avisar();
      return true;
    }
    if (msg.interface === PROPIEDADES && msg.member === 'GetAll') {
      responder(msg, 'a{sv}', [{}]);
      return true;
    }
    return false;
  });
  await bus.requestName(NOMBRE, 0);

  async function cliente() {
    await hasta(() => clientes.length > 0);
    return clientes[0];
  }
  const senal = async (miembro, firma = '', cuerpo = []) =>
    bus.send(Message.newSignal((await cliente()).ruta, CLIENTE, miembro, firma, cuerpo));

  return {
    clientes,
    inhibidores,
    respuestas,
    cliente,
    // Asks whether the session may end, as a logout or shutdown does, and resolves with the answer.
    async consultarFin() {
      const antes = respuestas.length;
      await senal('QueryEndSession', 'u', [0]);
      await hasta(() => respuestas.length > antes);
      return respuestas[antes];
    },
    // Ends the session without asking first, as a forced logout does.
    finalizar: () => senal('EndSession', 'u', [0]),
    estaInhibido: (banderas) => inhibidores.some((i) => i.activo && i.banderas & banderas),
    cerrar: () => bus.disconnect(),
  };
}

// Runs one of the stand-in programs of tests/e2e/herramientas, which print one line per event and take
// commands on standard input; resolves once it printed its "listo" line.
async function herramienta(binario, args, env) {
  const proceso = spawn(binario, args, { env, stdio: ['pipe', 'pipe', 'inherit'] });
  const lineas = [];
  const esperas = [];
  createInterface({ input: proceso.stdout }).on('line', (l) => {
    lineas.push(l);
    esperas.splice(0).forEach((r) => r());
  });
  const hasta = (condicion) =>
    hastaEvento(
      () => condicion(lineas),
      () =>
        new Promise((r, rej) => {
          esperas.push(r);
          proceso.once('exit', () => rej(new Error(`${binario} ended`)));
        }),
      () => `${binario} (it printed: ${lineas.slice(-5).join(' | ')})`,
    );
  const listo = await hasta((ls) => ls.find((l) => l.startsWith('listo')));
  return {
    listo,
    lineas,
    hasta,
    ordenar: (orden) => proceso.stdin.write(`${orden}\n`),
    cerrar: () => proceso.kill('SIGTERM'),
  };
}

// An X session manager (XSMP) for the program: SESSION_MANAGER in the desktop's environment names it,
// so start it before the program. `cerrarSesion` is a logout's save-yourself; the promise of
// `respuesta` resolves with the program's "save yourself done" after it.
export async function iniciarGestorXsmp(escritorio) {
  const h = await herramienta(gestorXsmp, [], escritorio.env);
  escritorio.env.SESSION_MANAGER = h.listo.slice('listo '.length);
  const hechos = () => h.lineas.filter((l) => l.startsWith('hecho '));
  return {
    lineas: h.lineas,
    registrado: () => h.hasta((ls) => ls.find((l) => l.startsWith('registrado '))),
    hechos,
    // resolves once the program has answered `n` save-yourselfs in all
    respuestas: (n) => h.hasta(() => hechos().length >= n && hechos()),
    cerrarSesion: () => h.ordenar('cerrar-sesion'),
    cerrarSesionRapido: () => h.ordenar('cerrar-sesion-rapido'),
    guardar: () => h.ordenar('guardar'),
    morir: () => h.ordenar('morir'),
    cerrada: () => h.hasta((ls) => ls.includes('cerrado')),
    cerrar: h.cerrar,
  };
}

// logind on the desktop's private system bus: `inhibidores` lists what the program took
// ({que, quien, motivo, modo}), `liberados` what it let go; `apagar` starts a shutdown.
export async function iniciarLogind(escritorio, { demoraMaximaUs = 5_000_000 } = {}) {
  const h = await herramienta(logindSimulado, [String(demoraMaximaUs)], escritorio.env);
  const inhibidores = () =>
    h.lineas
      .filter((l) => l.startsWith('inhibir '))
      .map((l) => {
        const [que, quien, motivo, modo] = l.slice('inhibir '.length).split('|');
        return { que, quien, motivo, modo };
      });
  const liberados = () => h.lineas.filter((l) => l.startsWith('liberado ')).length;
  return {
    inhibidores,
    liberados,
    // held: taken more often than let go
    retenido: () => inhibidores().length > liberados(),
    hasta: (condicion) => h.hasta(() => condicion()),
    apagar: () => h.ordenar('apagar'),
    cancelar: () => h.ordenar('cancelar'),
    cerrar: h.cerrar,
  };
}
