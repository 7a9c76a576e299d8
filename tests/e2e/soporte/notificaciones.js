// Stand-in for the desktop's notification server: org.freedesktop.Notifications on the private
// session bus, recording the summary and body of every notification it is sent.
import dbus from 'dbus-next';

const { Message } = dbus;
const NOMBRE = 'org.freedesktop.Notifications';
const RUTA = '/org/freedesktop/Notifications';

export async function iniciarServidorNotificaciones(direccionBus) {
  const bus = dbus.sessionBus({ busAddress: direccionBus });
  const recibidas = [];
  let siguiente = 1;
  const responder = (msg, firma, cuerpo) => bus.send(Message.newMethodReturn(msg, firma, cuerpo));

  bus.addMethodHandler((msg) => {
    if (msg.path !== RUTA || msg.interface !== NOMBRE) return false;
    switch (msg.member) {
      case 'GetCapabilities':
        responder(msg, 'as', [['body']]);
        return true;
      case 'GetServerInformation':
        responder(msg, 'ssss', ['servidor-de-prueba', 'quorvia-e2e', '1.0', '1.2']);
        return true;
      case 'Notify': {
        // (app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
        const [aplicacion, , , resumen, cuerpo] = msg.body;
        recibidas.push({ aplicacion, resumen, cuerpo });
        responder(msg, 'u', [siguiente++]);
        return true;
      }
      case 'CloseNotification':
        responder(msg, '', []);
        return true;
      default:
        return false;
    }
  });
  await bus.requestName(NOMBRE, 0);

  return { recibidas, cerrar: () => bus.disconnect() };
}
