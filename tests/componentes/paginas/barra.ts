import { MODULOS } from '../../../web/app/modulos';
import { registrarModulos, registrarModulosDeSesion } from '../../../web/server/modulos/registrarModulos';
// The desktop shell as the start makes it: its principal panel with the toolbar, session menu, notice icon
// and user options, or the toolbar alone, over the real store, loaded from the service simulator through a
// function the test exposes (`__fetchSimulador`, run in Node with a cookie jar, as the host's fetch service
// does). The host's other commands go to a stand-in bridge the test steers: start at login, exit, the
// opener (window.prueba).
import { html, LitElement } from 'lit';
import { InfoServidorApp } from '../../../web/boot/InfoServidor';
import { getPlatform, initPlatform } from '../../../web/boot/plataforma';
import { crearPuenteFalso } from '../../../web/boot/puenteFalso';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import { KeloIcon } from '../../../web/kelo/icon/KeloIcon';
import { KeloMessageBox } from '../../../web/kelo/messagebox/KeloMessageBox';
import { KeloMessageResult } from '../../../web/kelo/messagebox/KeloMessageTypes';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloClock } from '../../../web/kelo/util/KeloClock';
import { KeloWindow } from '../../../web/kelo/window/KeloWindow';
import { ServicioCore } from '../../../web/server/core/ServicioCore';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { servicioCoreRegistry } from '../../../web/server/registros/registros';
import { registrarEnlacesSesion } from '../../../web/server/sesion/EnlacesSesion';
import { LogicaSesion } from '../../../web/server/sesion/LogicaSesion';
import { extensionesStore } from '../../../web/server/store/extensionesStore';
import { lectorGastos, lectorTiempos, servicioFichaje } from '../../../web/pruebas/LectoresModulosPrueba';
import { coreSlice } from '../../../web/server/store/slices/coreSlice';
import { tiemposSlice } from '../../../web/server/store/slices/tiemposSlice';
import { SincronizacionStore } from '../../../web/server/store/SincronizacionStore';
import { store } from '../../../web/server/store/store';
import '../../../web/shell/escritorio/QuorviaAviso';
import '../../../web/shell/escritorio/QuorviaBotoneraPrincipal';
import { QuorviaDesktop } from '../../../web/shell/escritorio/QuorviaDesktop';
import { QuorviaOpcionesUsuario } from '../../../web/shell/escritorio/QuorviaOpcionesUsuario';
import { LogicaPreferencias } from '../../../web/server/preferencias/LogicaPreferencias';
import { registrarEnlacesRouter } from '../../../web/shell/router/EnlacesRouter';
import { cargarRouter, initRouterDesktop } from '../../../web/shell/router/instanciaRouter';
import { httpSimulador } from './fetchSimulador';

// The parts of the application registered as its start and a session's start do; the page's own
// stand-ins go over them.
registrarModulos(MODULOS);
await registrarModulosDeSesion();

/** What the host's stand-in does and what the page saw. */
const estado = {
  arranque: false,
  /** Start at login cannot be switched on: an organisation policy. */
  directiva: false,
  avisosArranque: [] as string[],
  recargas: 0,
  abiertas: [] as string[],
};

const falso = crearPuenteFalso({
  'app|version': '1.1.6',
  is_autostart_enabled: () => estado.arranque,
  set_autostart_enabled: ({ enabled }: { enabled: boolean }) => {
    if (!estado.directiva) estado.arranque = enabled;
    return null;
  },
  get_autostart_warnings: () => estado.avisosArranque,
  open_autostart_settings: null,
  exit_app: null,
  'opener|open_url': ({ url }: { url: string }) => {
    estado.abiertas.push(url);
    return null;
  },
});

KeloTheme.initDefaultThemes();
cargarTextosEs();
await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true }, falso.puente);
getPlatform().http = httpSimulador();
servicioCoreRegistry.register(ServicioCore);
// The development server, which the test maps to the simulator.
InfoServidorApp.guardarInfoServidor({
  entorno: 'PRODUCCION',
  urlBase: 'http://localhost:8020',
  debug: false,
});
await LogicaPreferencias.configurarApp();
Object.assign(extensionesStore, {
  servicioTiempos: lectorTiempos,
  servicioFichaje,
  servicioGastos: lectorGastos,
});
registrarEnlacesSesion({ recargarPagina: () => void estado.recargas++ });
registrarEnlacesRouter({
  moduloActivadoUsuario: (modulo) => LogicaSesion.moduloActivadoUsuario(modulo),
  fichajeConfigurado: () => !!store.getState().fichaje.configuracionPersonalFichaje,
});
initRouterDesktop();
(await cargarRouter()).escucharRutas();

const shell = new QuorviaDesktop();
document.body.append(shell);
await shell.updateComplete;
const escritorio = KeloDesktopRaw.get();

/** A panel holding unsaved changes: it asks to save them, as the editing panels do. */
class PanelConCambios extends LitElement {
  owner: KeloWindow | undefined;
  preguntas = 0;
  getIcon = () => new KeloIcon('ico_info', '1rem');
  getTitle = () => 'Edición';
  getMinSize = () => undefined;
  getMaxSize = () => undefined;
  getDefaultSize = () => ({ width: '20rem', height: '10rem' });

  async guardarCambiosPreguntando(): Promise<boolean> {
    this.preguntas++;
    const respuesta = await KeloMessageBox.showQuestionYesNoCancel(
      'GUARDAR',
      '_DESEA_GUARDAR_LOS_CAMBIOS_',
      this.owner,
    );
    return respuesta === KeloMessageResult.YES || respuesta === KeloMessageResult.NO;
  }

  override render() {
    return html`<p>Edición</p>`;
  }
}
customElements.define('prueba-panel_con_cambios', PanelConCambios);

/** The option page of a module: the base's building blocks in its preferences column. */
class OpcionesPrueba extends QuorviaOpcionesUsuario {
  cambiosArranque = 0;
  cargas = 0;
  /** The first day of the week of each change of the preferences heard. */
  oidas: number[] = [];

  protected override cargarPreferenciasPanel() {
    this.cargas++;
  }

  protected override alCambiarPreferencias(preferencias: { locale: { primerDiaSemana: number } }) {
    this.oidas.push(preferencias.locale.primerDiaSemana);
  }

  protected override renderPreferenciasPanel() {
    return html`${this.renderPrimerDiaSemana()} ${this.renderMostrarCliente()}
    ${this.renderArranqueConSesion(() => this.cambiosArranque++)} ${this.renderAsistenteIa()}`;
  }
}
customElements.define('prueba-opciones_usuario', OpcionesPrueba);

/**
 * The store's full load for the session the test opened, on the simulator's day (`reloj`), then the
 * shell's start: the first principal panel, or the toolbar alone.
 */
async function iniciar(reloj: string): Promise<string | undefined> {
  KeloClock.set(new Date(reloj));
  await SincronizacionStore.loadStore(true);
  await shell.inicializarAplicacion();
  return codigoPrincipal();
}

/** The panel of the principal window shown (the time sheets' window stays listed while another is shown). */
function panelPrincipal(): Element | undefined {
  return escritorio.openedWindows.find((v) => v.isConnected)?.getPanel() ?? undefined;
}

/** The route code of the principal panel on the desktop: a stand-in's, or a built panel's class's. */
function codigoPrincipal(): string | undefined {
  const principal = panelPrincipal() as
    { codigoPrincipal?: string; constructor: { codigoRuta?: string } } | undefined;
  return principal?.codigoPrincipal ?? principal?.constructor.codigoRuta;
}

/** A window holding `elemento` on the desktop; answers the element once it has rendered. */
async function enVentana<T extends HTMLElement>(elemento: T): Promise<T> {
  const ventana = new KeloWindow();
  const panel = Object.assign(document.createElement('div'), {
    owner: ventana,
    getIcon: () => new KeloIcon('ico_info', '1rem'),
    getTitle: () => elemento.localName,
    getMinSize: () => undefined,
    getMaxSize: () => undefined,
    getDefaultSize: () => ({ width: '60rem', height: '40rem' }),
  });
  panel.style.cssText = 'position: relative; height: 100%';
  panel.append(elemento);
  ventana.setPanel(panel);
  (elemento as { owner?: KeloWindow }).owner = ventana;
  await KeloCurrentDesktop.addWindow(ventana);
  await (elemento as Partial<LitElement>).updateComplete;
  return elemento;
}

/** The toolbar of the principal panel in front, or the desktop's own when there is none. */
async function botonera(): Promise<HTMLElement> {
  // The toolbar's code is fetched once the shell has started.
  await customElements.whenDefined('quorvia-barra_con_opciones');
  await customElements.whenDefined('quorvia-botonera_principal');
  const principal = panelPrincipal();
  const raiz = principal?.shadowRoot ?? shell.shadowRoot;
  const barra = raiz?.querySelector('quorvia-barra_con_opciones');
  await barra?.updateComplete;
  // a built principal panel holds the toolbar itself; a stand-in and the desktop alone, in the bar
  const botonera = (barra?.shadowRoot ?? raiz)?.querySelector<
    HTMLElement & { updateComplete: Promise<unknown> }
  >('quorvia-botonera_principal');
  if (!botonera) throw new Error('No toolbar on the desktop');
  await botonera.updateComplete;
  return botonera;
}

async function abrirConCambios(): Promise<PanelConCambios> {
  const ventana = new KeloWindow();
  const panel = new PanelConCambios();
  ventana.setPanel(panel);
  await KeloCurrentDesktop.addWindow(ventana);
  await panel.updateComplete;
  return panel;
}

/** The first element matching the selector on the page, through every open shadow root. */
function encontrar(selector: string, raiz: ParentNode = document): Element | null {
  const propio = raiz.querySelector(selector);
  if (propio) return propio;
  for (const elemento of raiz.querySelectorAll('*')) {
    const hallado = elemento.shadowRoot && encontrar(selector, elemento.shadowRoot);
    if (hallado) return hallado;
  }
  return null;
}

Object.assign(window, {
  prueba: {
    encontrar,
    estado,
    falso,
    store,
    coreSlice,
    tiemposSlice,
    escritorio,
    iniciar,
    codigoPrincipal,
    principal: panelPrincipal,
    enVentana,
    botonera,
    abrirConCambios,
    opciones: () => enVentana(new OpcionesPrueba()),
    aviso: (claves: string) =>
      enVentana(Object.assign(document.createElement('quorvia-aviso'), { avisos: claves })),
  },
});
document.body.dataset.listo = 'si';
