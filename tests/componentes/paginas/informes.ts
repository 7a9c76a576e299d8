// The reports screen in a real browser over the store loaded from the service simulator
// (`__fetchSimulador`, run in Node with a cookie jar): the screen in a window filling the page. The
// host's bridge is a stand-in that answers the save dialog with a path, has an empty temporary folder
// under "/tmp" and records the files written and opened.
import { MODULOS } from '../../../web/app/modulos';
import { initPlatform } from '../../../web/boot/plataforma';
import { crearPuenteFalso } from '../../../web/boot/puenteFalso';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import '../../../web/kelo/messagebox/KeloMessageBox';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloClock } from '../../../web/kelo/util/KeloClock';
import { QuorviaPanelInformes } from '../../../web/informes/paneles/QuorviaPanelInformes';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { registrarModulos, registrarModulosDeSesion } from '../../../web/server/modulos/registrarModulos';
import { SincronizacionStore } from '../../../web/server/store/SincronizacionStore';
import { conectarSimulador } from './fetchSimulador';

registrarModulos(MODULOS);
await registrarModulosDeSesion();

KeloTheme.initDefaultThemes();
cargarTextosEs();
const puente = crearPuenteFalso({
  'dialog|save': (args: unknown) => `/descargas/${(args as { defaultPath: string }).defaultPath}`,
  'fs|write_file': null,
  'path|resolve_directory': '/tmp',
  'fs|mkdir': null,
  'fs|exists': false,
  'fs|remove': null,
  'opener|open_path': null,
});
await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true }, puente.puente);
conectarSimulador(puente.puente);

const escritorio = KeloDesktopRaw.get();
escritorio.style.cssText = 'display: block; width: 100%; height: 100%';
document.body.append(escritorio);
await escritorio.updateComplete;

/** The store's full load on the simulator's day, then the reports screen maximised. */
async function iniciar(reloj: string): Promise<void> {
  KeloClock.set(new Date(reloj));
  await SincronizacionStore.loadStore(true);
  const ventana = QuorviaPanelInformes.getWindow();
  await KeloCurrentDesktop.addWindow(ventana);
  ventana.maximize();
}

/** The files written through the bridge: path, text and the bytes in base64. */
function archivos(): { path: string; texto: string; datos: string }[] {
  return puente.llamadas
    .filter(([cmd]) => cmd === 'fs|write_file')
    .map(([, args]) => {
      const { path, data } = args as { path: string; data: string };
      const bytes = Uint8Array.from(atob(data), (c) => c.charCodeAt(0));
      return { path, texto: new TextDecoder().decode(bytes), datos: data };
    });
}

/** The titles of the desktop's open windows. */
const titulos = () => escritorio.openedWindows.map((v) => v.windowTitle);

/** The paths handed to the system's opener. */
function abiertos(): string[] {
  return puente.llamadas
    .filter(([cmd]) => cmd === 'opener|open_path')
    .map(([, args]) => (args as { path: string }).path);
}

Object.assign(window, { prueba: { iniciar, archivos, abiertos, titulos } });
document.body.dataset.listo = '';
