import { MODULOS } from '../../../web/app/modulos';
import { registrarModulos, registrarModulosDeSesion } from '../../../web/server/modulos/registrarModulos';
// The desktop shell's toolbar, session menu, notice icon and user options over the real store, loaded
// from the service simulator through a function the test exposes (`__fetchSimulador`, run in Node with a
// cookie jar, as the host's fetch service does). The host's other commands go to a stand-in bridge the
// test steers: start at login, exit, the opener (window.prueba).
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
import { QuorviaOpcionesUsuario } from '../../../web/shell/escritorio/QuorviaOpcionesUsuario';
import { LogicaPreferencias } from '../../../web/server/preferencias/LogicaPreferencias';
import { registrarEnlacesRouter } from '../../../web/shell/router/EnlacesRouter';
import { cargarRouter, initRouterDesktop } from '../../../web/shell/router/instanciaRouter';
import { PanelPrincipal } from '../../../web/shell/router/PanelPrincipal';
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

const escritorio = KeloDesktopRaw.get();
document.body.append(escritorio);
await escritorio.updateComplete;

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
 * first principal panel.
 */
async function iniciar(reloj: string): Promise<string | undefined> {
  KeloClock.set(new Date(reloj));
  await SincronizacionStore.loadStore(true);
  await PanelPrincipal.abrirInicial();
  const principal = escritorio.openedWindows[0]?.getPanel() as { codigoPrincipal?: string } | undefined;
  return principal?.codigoPrincipal;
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

/** The toolbar of the principal panel in front, or one in a window of its own for `panelActivo`. */
async function botonera(panelActivo = 'pts'): Promise<HTMLElement> {
  const principal = escritorio.openedWindows[0]?.getPanel();
  const enPrincipal = principal?.shadowRoot?.querySelector<HTMLElement>('quorvia-botonera_principal');
  if (enPrincipal) return enPrincipal;
  const nueva = document.createElement('quorvia-botonera_principal') as HTMLElement & { panelActivo: string };
  nueva.panelActivo = panelActivo;
  return enVentana(nueva);
}

async function abrirConCambios(): Promise<PanelConCambios> {
  const ventana = new KeloWindow();
  const panel = new PanelConCambios();
  ventana.setPanel(panel);
  await KeloCurrentDesktop.addWindow(ventana);
  await panel.updateComplete;
  return panel;
}

Object.assign(window, {
  prueba: {
    estado,
    falso,
    store,
    coreSlice,
    tiemposSlice,
    escritorio,
    iniciar,
    enVentana,
    botonera,
    abrirConCambios,
    opciones: () => enVentana(new OpcionesPrueba()),
    aviso: (claves: string) =>
      enVentana(Object.assign(document.createElement('quorvia-aviso'), { avisos: claves })),
  },
});
document.body.dataset.listo = 'si';
