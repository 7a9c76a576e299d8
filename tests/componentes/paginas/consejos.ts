import { MODULOS } from '../../../web/app/modulos';
import { registrarModulos, registrarModulosDeSesion } from '../../../web/server/modulos/registrarModulos';
// Tips and guided tours, the about panel and the QR element over a bare desktop and a test platform:
// requests go to the service simulator through a function the test exposes (`__fetchSimulador`, run
// in Node with a cookie jar, as the host's fetch service does); the application store is the real one,
// filled from the server for the session the test opened; links are recorded (window.prueba).
import { LitElement, html } from 'lit';
import { despliegue } from '../../../web/boot/despliegue';
import type { DesktopUrlOpener } from '../../../web/boot/DesktopUrlOpener';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { getPlatform, initPlatform } from '../../../web/boot/plataforma';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import type { KeloSize } from '../../../web/kelo/desktop/KeloSize';
import { KeloIcon } from '../../../web/kelo/icon/KeloIcon';
import '../../../web/kelo/messagebox/KeloMessageBox';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloClock } from '../../../web/kelo/util/KeloClock';
import { KeloWindow } from '../../../web/kelo/window/KeloWindow';
import type { EntradaModulo } from '../../../web/server/acceso/Modulo';
import { ServicioCore } from '../../../web/server/core/ServicioCore';
import { store } from '../../../web/server/store/store';
import { coreSlice } from '../../../web/server/store/slices/coreSlice';
import { preferenciasSlice } from '../../../web/server/store/slices/preferenciasSlice';
import { sesionSlice, type UsuarioSesion } from '../../../web/server/store/slices/sesionSlice';
import { QuorviaPanelAcercade } from '../../../web/shell/acercade/QuorviaPanelAcercade';
import { LogicaConsejos } from '../../../web/shell/consejos/LogicaConsejos';
import { YqPanelConsejo } from '../../../web/shell/consejos/YqPanelConsejo';
import type { QuorviaQr } from '../../../web/compartido/qr/QuorviaQr';
import '../../../web/compartido/qr/QuorviaQr';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { httpSimulador } from './fetchSimulador';

// The parts of the application registered as its start and a session's start do; the page's own
// stand-ins go over them.
registrarModulos(MODULOS);
await registrarModulosDeSesion();

KeloTheme.initDefaultThemes();
KeloTheme.applyTheme('DEFAULT');
cargarTextosEs();

await initPlatform(
  { appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: false },
  {
    invoke: async (cmd: string) => {
      if (cmd === 'app|version') return '1.1.6';
      throw `Command ${cmd} not found`;
    },
    listen: () => () => {},
  },
);
const abiertas: string[] = [];
const plataforma = getPlatform();
plataforma.http = httpSimulador();
plataforma.urlOpener = {
  openUrl: async ({ url }: { url: string }) => void abiertas.push(url),
} as unknown as DesktopUrlOpener;
// The development server, which the test maps to the simulator.
InfoServidorApp.guardarInfoServidor({
  entorno: 'PRODUCCION',
  urlBase: 'http://localhost:8020',
  debug: false,
});
// The dev server compiles in no deployment settings: the page gives those the about panel shows.
for (const [clave, valor] of Object.entries({
  urlWebProducto: 'https://www.quorvia.example',
  nombreFabricante: 'Varnok',
  urlWebFabricante: 'https://www.varnok.example',
}))
  Object.defineProperty(despliegue, clave, { value: valor });

const escritorio = KeloDesktopRaw.get();
document.body.append(escritorio);
await escritorio.updateComplete;

/** A screen that owns the tips of `dialogo`, as the application's panels declare theirs. */
function claseConConsejo(dialogo: string) {
  return class extends LitElement {
    static readonly dialogoConsejo = dialogo;
    owner: KeloWindow | undefined;
    getIcon = () => new KeloIcon('ico_info', '1rem');
    getTitle = () => dialogo;
    getMinSize = (): KeloSize | undefined => undefined;
    getMaxSize = (): KeloSize | undefined => undefined;
    getDefaultSize = (): KeloSize => ({ width: '20rem', height: '10rem' });
    override render() {
      return html`<p>${dialogo}</p>`;
    }
  };
}
const clases = new Map<string, ReturnType<typeof claseConConsejo>>();

/** Opens a window of a screen with tips, as a toolbar entry would. */
async function abrirPantalla(dialogo: string): Promise<KeloWindow> {
  let clase = clases.get(dialogo);
  if (!clase) {
    clase = claseConConsejo(dialogo);
    customElements.define(`prueba-pantalla-${clases.size + 1}`, clase);
    clases.set(dialogo, clase);
  }
  const ventana = new KeloWindow();
  ventana.setPanel(new clase());
  await KeloCurrentDesktop.addWindow(ventana);
  return ventana;
}

/** The session the test opened, loaded as the start does it as far as the tips read it. */
async function iniciarSesion(locale = 'es_ES'): Promise<void> {
  const [usuario, modulos] = await Promise.all([
    ServicioCore.getUsuario<UsuarioSesion>(),
    ServicioCore.getModulosSesion(),
  ]);
  store.dispatch(sesionSlice.actions.setUsuario(usuario));
  store.dispatch(coreSlice.actions.setModulos(modulos as EntradaModulo[]));
  store.dispatch(preferenciasSlice.actions.setLocale(locale));
  await LogicaConsejos.precargar();
  LogicaConsejos.escucharVentanas(escritorio);
}

/** A QR element on the body with the given properties; answers once it has drawn. */
async function montarQr(propiedades: Partial<QuorviaQr>): Promise<void> {
  let qr = document.querySelector('quorvia-qr') as QuorviaQr | null;
  if (!qr) {
    qr = document.createElement('quorvia-qr') as QuorviaQr;
    document.body.append(qr);
  }
  Object.assign(qr, propiedades);
  await qr.updateComplete;
}

Object.assign(window, {
  prueba: {
    abiertas,
    store,
    KeloClock,
    LogicaConsejos,
    YqPanelConsejo,
    QuorviaPanelAcercade,
    iniciarSesion,
    abrirPantalla,
    montarQr,
    abrirAcercaDe: () => KeloCurrentDesktop.addWindow(QuorviaPanelAcercade.getWindow()),
  },
});
document.body.dataset.listo = 'si';
