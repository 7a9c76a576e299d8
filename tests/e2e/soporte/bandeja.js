// Stand-in for the desktop's tray host: a StatusNotifierWatcher on the private session bus that
// records the items registering with it, reads their properties, clicks them as a tray host does
// (Activate for a left click, SecondaryActivate for a middle one, ContextMenu where the host draws no
// menu), and reads and clicks their menus through com.canonical.dbusmenu. It may start after the
// program, and go away (`cerrar`) while the program runs, as a desktop's tray does.
import dbus from 'dbus-next';

const { Message, Variant } = dbus;
const WATCHER = 'org.kde.StatusNotifierWatcher';
const RUTA = '/StatusNotifierWatcher';

export async function iniciarObservadorBandeja(direccionBus) {
  const bus = dbus.sessionBus({ busAddress: direccionBus });
  const elementos = [];
  const esperas = [];
  let cerrado = false;
  const propiedades = () => ({
    RegisteredStatusNotifierItems: new Variant(
      'as',
      elementos.map((e) => `${e.servicio}${e.ruta}`),
    ),
    IsStatusNotifierHostRegistered: new Variant('b', true),
    ProtocolVersion: new Variant('i', 0),
  });

  bus.addMethodHandler((msg) => {
    if (msg.path !== RUTA) return false;
    if (msg.interface === WATCHER && msg.member === 'RegisterStatusNotifierItem') {
      const [arg] = msg.body;
      const servicio = arg.startsWith('/') ? msg.sender : arg;
      const ruta = arg.startsWith('/') ? arg : '/StatusNotifierItem';
      elementos.push({ servicio, ruta });
      bus.send(Message.newMethodReturn(msg, '', []));
      esperas.splice(0).forEach((r) => r());
      return true;
    }
    if (msg.interface === 'org.freedesktop.DBus.Properties' && msg.member === 'GetAll') {
      bus.send(Message.newMethodReturn(msg, 'a{sv}', [propiedades()]));
      return true;
    }
    if (msg.interface === 'org.freedesktop.DBus.Properties' && msg.member === 'Get') {
      const valor = propiedades()[msg.body[1]];
      bus.send(
        valor
          ? Message.newMethodReturn(msg, 'v', [valor])
          : Message.newError(msg, 'org.freedesktop.DBus.Error.UnknownProperty', msg.body[1]),
      );
      return true;
    }
    return false;
  });
  // As a real watcher does, an item whose owner left the bus (a program that ended) is forgotten.
  bus.on('message', (msg) => {
    if (msg.interface !== 'org.freedesktop.DBus' || msg.member !== 'NameOwnerChanged') return;
    const [nombre, , nuevo] = msg.body;
    if (nuevo) return;
    for (let i = elementos.length - 1; i >= 0; i--)
      if (elementos[i].servicio === nombre) elementos.splice(i, 1);
  });
  await bus._addMatch("type='signal',interface='org.freedesktop.DBus',member='NameOwnerChanged'");
  await bus.requestName(WATCHER, 0);

  const llamar = (destino, ruta, iface, miembro, firma = '', cuerpo = []) =>
    bus.call(
      new Message({
        destination: destino,
        path: ruta,
        interface: iface,
        member: miembro,
        signature: firma,
        body: cuerpo,
      }),
    );

  async function elemento() {
    if (!elementos.length) await new Promise((r) => esperas.push(r));
    return elementos[0];
  }

  async function menu() {
    const { servicio, ruta } = await elemento();
    const prop = await llamar(servicio, ruta, 'org.freedesktop.DBus.Properties', 'Get', 'ss', [
      'org.kde.StatusNotifierItem',
      'Menu',
    ]);
    const rutaMenu = prop.body[0].value;
    const r = await llamar(servicio, rutaMenu, 'com.canonical.dbusmenu', 'GetLayout', 'iias', [0, -1, []]);
    const [, [, , hijos]] = r.body;
    const entradas = hijos.map((v) => {
      const [id, props] = v.value;
      return { id, etiqueta: props.label?.value, visible: props.visible?.value !== false };
    });
    return { servicio, rutaMenu, entradas };
  }

  const pulsarIcono = async (miembro) => {
    const { servicio, ruta } = await elemento();
    await llamar(servicio, ruta, 'org.kde.StatusNotifierItem', miembro, 'ii', [10, 10]);
  };

  return {
    elementos,
    elemento,
    async propiedadElemento(nombre) {
      const { servicio, ruta } = await elemento();
      const r = await llamar(servicio, ruta, 'org.freedesktop.DBus.Properties', 'Get', 'ss', [
        'org.kde.StatusNotifierItem',
        nombre,
      ]);
      return r.body[0].value;
    },
    /** A left click on the icon. */
    activar: () => pulsarIcono('Activate'),
    /** A middle click on the icon. */
    activarSecundario: () => pulsarIcono('SecondaryActivate'),
    /** A host that draws no menu of its own asks the item to show its menu. */
    menuContextual: () => pulsarIcono('ContextMenu'),
    async etiquetas() {
      return (await menu()).entradas.filter((e) => e.visible && e.etiqueta).map((e) => e.etiqueta);
    },
    async pulsar(etiqueta) {
      const { servicio, rutaMenu, entradas } = await menu();
      const e = entradas.find((x) => x.etiqueta === etiqueta);
      if (!e) throw new Error(`no tray menu item "${etiqueta}" in ${JSON.stringify(entradas)}`);
      await llamar(servicio, rutaMenu, 'com.canonical.dbusmenu', 'Event', 'isvu', [
        e.id,
        'clicked',
        new Variant('i', 0),
        0,
      ]);
    },
    cerrar() {
      if (cerrado) return;
      cerrado = true;
      bus.disconnect();
    },
  };
}
