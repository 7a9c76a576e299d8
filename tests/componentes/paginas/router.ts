// The router over a bare desktop, started as the program starts it, for the component tests
// (window.prueba). The page stands in for the main element and the desktop shell: it opens the principal
// panel, then listens to the routes; with the session closed it shows no desktop, as the login does.
// What the test sets (modules, language, links at start) comes in `window.configuracionPrueba`, put there
// before the page runs; the session's state lives in sessionStorage, so it survives reloads.
import { html, LitElement } from 'lit';
import { arrancar, PASO_ELEMENTOS, PASOS_ARRANQUE } from '../../../web/app/arranque';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import type { KeloSize } from '../../../web/kelo/desktop/KeloSize';
import { KeloI18n } from '../../../web/kelo/i18n/KeloI18n';
import { KeloIcon } from '../../../web/kelo/icon/KeloIcon';
import { KeloWindow } from '../../../web/kelo/window/KeloWindow';
import type { Modulo } from '../../../web/server/acceso/Modulo';
import { navegacion } from '../../../web/compartido/navegacion/navegacion';
import { actualizadorRuta } from '../../../web/shell/router/actualizadorRuta';
import { actualizarRutaVentanaActiva } from '../../../web/shell/router/actualizarRutaVentanaActiva';
import { enlacesRouter, registrarEnlacesRouter } from '../../../web/shell/router/EnlacesRouter';
import { cargarRouter, reiniciarRutaRouter } from '../../../web/shell/router/instanciaRouter';
import { PanelPrincipal } from '../../../web/shell/router/PanelPrincipal';
import { PanelNoDisponible } from '../../../web/shell/router/PanelNoDisponible';
import { registrarPanelRuta } from '../../../web/shell/router/PanelesRuta';
import { RegistroRutaTabla } from '../../../web/shell/router/RegistroRutaTabla';
import { registrarModulosDeSesion } from '../../../web/server/modulos/registrarModulos';
import { cargadorIdiomas } from '../../../web/recursos/textos/cargadoresIdiomas';
import { textosGenerales } from '../../../web/recursos/textos/textos';

interface ConfiguracionPrueba {
  modulos: Modulo[];
  idioma: string;
  /** The links the program was started with. */
  enlaces: string[];
}

declare global {
  interface Window {
    configuracionPrueba?: Partial<ConfiguracionPrueba>;
  }
}

/** The history's length when the page started, before the router could add to it. */
const historialInicial = history.length;
const configuracion: ConfiguracionPrueba = {
  modulos: [],
  idioma: 'es',
  enlaces: [],
  ...window.configuracionPrueba,
};
const SESION = 'prueba-sesion';

// The development server, as a start against the simulator has it.
localStorage.setItem(
  'infoServidor',
  JSON.stringify({ entorno: 'DESARROLLO', urlBase: 'http://localhost:8020', debug: true }),
);
window.__quorvia = {
  invoke: async (comando) => (comando === 'deep-link|get_current' ? configuracion.enlaces : null),
  listen: () => () => {},
};

/** The cost-centre panel as its own module will register it: unique, and it keeps the route states. */
class PanelCentroCoste extends LitElement {
  static readonly codigoRuta = 'pts_cc';
  owner: KeloWindow | undefined = undefined;
  isUnique = true;
  estados: string[] = [];

  static getWindow(): KeloWindow {
    const ventana = new KeloWindow();
    ventana.disableMinimize = true;
    ventana.setPanel(new PanelCentroCoste());
    return KeloCurrentDesktop.current?.getUniqueWindow(ventana) ?? ventana;
  }

  getIcon = () => new KeloIcon('ico_info', '1rem');
  getTitle = () => 'Centros de coste';
  getMinSize = (): KeloSize | undefined => undefined;
  getMaxSize = (): KeloSize | undefined => undefined;
  getDefaultSize = (): KeloSize => ({ width: '24rem', height: '12rem' });
  getEstadoRuta = () => this.estados.at(-1) ?? '';

  setEstadoRuta(estado: string): void {
    this.estados = [...this.estados, estado];
  }

  /** A change of its own: the panel asks for the URL to follow. */
  cambiarEstado(estado: string): void {
    this.setEstadoRuta(estado);
    actualizadorRuta.actualizarRuta(this.localName, estado);
  }

  override render() {
    return html`<p>${this.getEstadoRuta()}</p>`;
  }
}
customElements.define('quorvia-panel_centro_coste', PanelCentroCoste);
registrarPanelRuta('quorvia-panel_centro_coste', PanelCentroCoste);
// The routes are under test here, not the time-sheet grid: its principal route keeps the stand-in.
registrarPanelRuta('quorvia-panel_tiempos', {
  codigoRuta: 'pts',
  getVentanaPrincipal: () => PanelNoDisponible.nuevaVentana('quorvia-panel_tiempos'),
});

// The page stands in for the main element: every step of the start but its definition.
await arrancar(PASOS_ARRANQUE.filter((paso) => paso.nombre !== PASO_ELEMENTOS));
// The page's stand-ins, over what the start registered.
registrarEnlacesRouter({
  moduloActivadoUsuario: (modulo) => configuracion.modulos.includes(modulo),
  // What the panel-window helper does to the single window of such a page.
  prepararVentana: (ventana) => {
    if (!enlacesRouter.enVentanaPanel()) return;
    ventana.disableMinimize = true;
    ventana.enableResize(false);
    ventana.smash();
  },
});

cargadorIdiomas.agregar(textosGenerales);
await cargadorIdiomas.cargar(configuracion.idioma);
KeloI18n.loadTranslation(cargadorIdiomas.getTraduccion(configuracion.idioma)!, true);

const router = await cargarRouter();
// Every screen of the table is built: the stand-in is shown for a route of the page's own.
router.registrarRuta(new RegistroRutaTabla({ codigo: 'sin_hacer', tipo: 'quorvia-panel_sin_hacer' }));
let escritorio: KeloDesktopRaw | undefined;

/** The shell's start once a session is there: its parts' registrations, the principal panel, the routes. */
async function iniciarEscritorio(): Promise<void> {
  await registrarModulosDeSesion();
  escritorio = KeloDesktopRaw.get();
  document.body.append(escritorio);
  escritorio.addEventListener(
    'kelo-updateRoute',
    () => void actualizarRutaVentanaActiva(escritorio!, router),
  );
  if (!enlacesRouter.enVentanaPanel()) await PanelPrincipal.abrirInicial();
  router.escucharRutas();
  router.resolver();
}

/** Opens a route's window as a toolbar entry does: through the navigation seam, not through the URL. */
async function abrirVentana(codigo: string): Promise<void> {
  await navegacion.abrir(codigo);
}

/** The logout: the URL back to the base path, the session gone, and the page reloaded. */
function cerrarSesion(): void {
  reiniciarRutaRouter();
  sessionStorage.setItem(SESION, 'cerrada');
  location.reload();
}

async function iniciarSesion(): Promise<void> {
  sessionStorage.removeItem(SESION);
  await iniciarEscritorio();
}

// With the session closed the page stays as the login leaves it: no desktop.
if (sessionStorage.getItem(SESION) !== 'cerrada') await iniciarEscritorio();

/** The desktop's windows from bottom to top: the route panel each holds, its state and window state. */
function ventanas() {
  return [...(escritorio?.children ?? [])]
    .filter((hijo): hijo is KeloWindow => hijo instanceof KeloWindow)
    .map((ventana) => {
      const panel = ventana.getPanel() as (Element & { tipoRuta?: string; getEstadoRuta?(): string }) | null;
      return {
        tipo: panel?.tipoRuta ?? panel?.localName,
        estado: panel?.getEstadoRuta?.(),
        activa: ventana.active,
        ventana: ventana.state,
        titulo: ventana.windowTitle,
        texto: panel?.shadowRoot?.textContent?.trim(),
      };
    });
}

Object.assign(window, {
  prueba: {
    router,
    historialInicial,
    abrirVentana,
    cerrarSesion,
    iniciarSesion,
    ventanas,
    escritorio: () => escritorio,
  },
});
document.body.dataset.listo = 'si';
