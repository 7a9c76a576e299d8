// Stand-in for the desktop's session manager on the private session bus: owns
// org.gnome.SessionManager, registers clients, records inhibitors, and asks a registered client to end
// the session (QueryEndSession, answered with EndSessionResponse) or ends it outright (EndSession).
import dbus from 'dbus-next';

const { Message } = dbus;
const NOMBRE = 'org.gnome.SessionManager';
const RUTA = '/org/gnome/SessionManager';
const CLIENTE = 'org.gnome.SessionManager.ClientPrivate';
const PROPIEDADES = 'org.freedesktop.DBus.Properties';

export async function iniciarGestorSesion(direccionBus) {
  const bus = dbus.sessionBus({ busAddress: direccionBus });
  const clientes = [];
  const inhibidores = [];
  const respuestas = [];
  const esperas = [];
  let siguienteCookie = 1;
  const avisar = () => esperas.splice(0).forEach((r) => r());
  const hasta = async (condicion) => {
    while (!condicion()) await new Promise((r) => esperas.push(r));
  };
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
