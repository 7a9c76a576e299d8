// The AI assistant's conversation with the Spanish texts (window.prueba), over a scripted stand-in of the
// AI service: each stream answers the pieces the test gives for it, and a piece `null` makes the reading
// fail there, as a connection dropped midway. Links go to a recording bridge.
import { initPlatform } from '../../../web/boot/plataforma';
import { crearPuenteFalso } from '../../../web/boot/puenteFalso';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { keloMessagesEs } from '../../../web/kelo/i18n/keloMessagesEs';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { ContextoIA } from '../../../web/ia/entidades/ContextoIA';
import { markdownSeguro } from '../../../web/ia/markdownSeguro';
import '../../../web/ia/paneles/VarnokiaChatFlow';
import type { ServicioChatIA } from '../../../web/ia/paneles/VarnokiaChatFlow';
import { textosEs } from '../../../web/pruebas/textos';

KeloTheme.initDefaultThemes();
KeloTheme.applyTheme('DEFAULT');
KeloI18n.loadTranslation({ language: 'es', messages: { ...keloMessagesEs, ...textosEs } }, true);
const bridge = crearPuenteFalso({
  'notification|permission_state': 'default',
  'path|resolve_directory': '/tmp',
  'fs|exists': false,
  'opener|open_url': null,
});
await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true }, bridge.puente);

type Pieza = string | null;
/** The scripts of the streams still to be asked for, in order, and what each call sent. */
const guiones: Pieza[][] = [];
const llamadas: { operacion: string; args: unknown[] }[] = [];

async function emitir(guion: Pieza[] | undefined, alTrozo: (t: string) => unknown, alFin: () => unknown) {
  for (const pieza of guion ?? []) {
    await new Promise((r) => setTimeout(r, 5));
    if (pieza === null) throw new TypeError('conexión cortada');
    await alTrozo(pieza);
  }
  await alFin();
}

const servicio: ServicioChatIA = {
  abrirSesion: async () => (llamadas.push({ operacion: 'abrirSesion', args: [] }), true),
  getContexto: async (codigo) => {
    llamadas.push({ operacion: 'getContexto', args: [codigo] });
    return new ContextoIA({ codigo, archivos: 'VARIOS', extensiones: '.pdf,image/*' });
  },
  setSesionContextoStream: (codigo, _p, alTrozo, alFin) => {
    llamadas.push({ operacion: 'setSesionContextoStream', args: [codigo] });
    return emitir(guiones.shift(), alTrozo, alFin);
  },
  preguntarStream: (mensaje, alTrozo, alFin, archivos = []) => {
    llamadas.push({
      operacion: 'preguntarStream',
      args: [mensaje, archivos.map((a) => [a.name, a.size, a.type])],
    });
    return emitir(guiones.shift(), alTrozo, alFin);
  },
};

declare global {
  interface Window {
    prueba: unknown;
  }
}

window.prueba = {
  markdownSeguro,
  guiones,
  llamadas,
  enlaces: () => bridge.llamadas.filter(([c]) => c === 'opener|open_url').map(([, a]) => a),
  async crearChat(guionApertura: Pieza[], defaultContext = 'QUORVIA_MCP', opciones: [string, string][] = []) {
    guiones.push(guionApertura);
    const chat = document.createElement('varnokia-chat_flow');
    chat.servicio = servicio;
    chat.defaultContext = defaultContext;
    chat.id = 'chat';
    chat.style.cssText = 'display: flex; height: 600px; width: 900px';
    for (const [context, name] of opciones) {
      const opcion = document.createElement('varnokia-context_option');
      opcion.setAttribute('context', context);
      opcion.setAttribute('name', name);
      chat.append(opcion);
    }
    document.body.append(chat);
    await chat.updateComplete;
    return chat;
  },
};
document.body.dataset.listo = 'true';
