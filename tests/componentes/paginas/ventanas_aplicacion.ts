import { MODULOS } from '../../../web/app/modulos';
import { registrarModulos, registrarModulosDeSesion } from '../../../web/server/modulos/registrarModulos';
// The application's window helpers on a bare desktop filling the page, over a stand-in for the host's
// bridge that the test steers (window.prueba): the panel-window page, growth of the native window and
// the update flow's boxes. "?ventana=panel" makes it a panel-window page.
import { html, LitElement } from 'lit';
import { initPlatform, getPlatform } from '../../../web/boot/plataforma';
import { crearPuenteFalso } from '../../../web/boot/puenteFalso';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import type { KeloSize } from '../../../web/kelo/desktop/KeloSize';
import { KeloIcon } from '../../../web/kelo/icon/KeloIcon';
import { KeloTheme } from '../../../web/kelo/theme/KeloTheme';
import { KeloWindow } from '../../../web/kelo/window/KeloWindow';
import { KeloWindowPosition } from '../../../web/kelo/window/KeloWindowTypes';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { AjusteVentana } from '../../../web/shell/ventanas/AjusteVentana';
import { VentanaPanel } from '../../../web/shell/ventanas/VentanaPanel';

// The parts of the application registered as its start and a session's start do; the page's own
// stand-ins go over them.
registrarModulos(MODULOS);
await registrarModulosDeSesion();

declare global {
  interface Window {
    /** Resizes the browser's viewport, as the host grows its native window (set by the test). */
    crecer?: (ancho: number, alto: number) => Promise<void>;
  }
}

KeloTheme.initDefaultThemes();
KeloTheme.applyTheme('DEFAULT');
cargarTextosEs();

const falso = crearPuenteFalso({
  'notification|permission_state': 'default',
  'path|resolve_directory': '/tmp',
  'fs|exists': false,
  'window|set_title': null,
  'window|close': null,
  ampliar_ventana: async ({ ancho, alto }: { ancho: number; alto: number }) => {
    await window.crecer?.(ancho, alto);
    return null;
  },
});
window.__quorvia = falso.puente;
await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true });

class PanelPrueba extends LitElement {
  owner: KeloWindow | undefined;

  constructor(
    private readonly titulo: string,
    private readonly minimo?: KeloSize,
  ) {
    super();
  }

  getIcon() {
    return new KeloIcon('ico_prueba', '1rem');
  }
  getTitle() {
    return this.titulo;
  }
  getMinSize() {
    return this.minimo;
  }
  getMaxSize() {
    return undefined;
  }
  getDefaultSize() {
    return { width: '20rem', height: '10rem' };
  }

  override render() {
    return html`<p>${this.titulo}</p>`;
  }
}
customElements.define('prueba-panel_aplicacion', PanelPrueba);

const escritorio = KeloDesktopRaw.get();
document.body.append(escritorio);
await escritorio.updateComplete;
AjusteVentana.escucharVentanas(escritorio);

/**
 * Opens a centred window with a test panel as the router does: on the desktop, once rendered, prepared
 * for a panel-window page. Answers it.
 */
async function abrir(titulo: string, minimo?: KeloSize) {
  const ventana = new KeloWindow();
  ventana.setPanel(new PanelPrueba(titulo, minimo));
  ventana.startPosition = KeloWindowPosition.CENTER;
  await KeloCurrentDesktop.addWindow(ventana);
  VentanaPanel.prepararVentana(ventana);
  return ventana;
}

/**
 * Makes the host's download answer from the test: `emitir` sends an event on the channel the page
 * gave, `terminar` ends the download (with an error text, a failure).
 */
function descargaControlada() {
  const control: {
    canal?: string;
    fin?: (error?: string) => void;
  } = {};
  falso.respuestas['updater|download_and_install'] = ({ onEvent }: { onEvent: string }) =>
    new Promise((resolver, rechazar) => {
      control.canal = onEvent;
      control.fin = (error) => (error === undefined ? resolver(null) : rechazar(error));
    });
  return {
    empezada: () => control.canal !== undefined,
    emitir: (evento: unknown) => falso.emitir(control.canal!, evento),
    terminar: (error?: string) => control.fin!(error),
  };
}

/** Runs the platform's update check; its answer lands in `estado` once it settles. */
function comprobarActualizaciones() {
  const estado: { respuesta?: boolean } = {};
  void getPlatform().checkUpdates!().then((respuesta) => (estado.respuesta = respuesta));
  return estado;
}

Object.assign(window, {
  prueba: {
    abrir,
    checkUpdates: () => getPlatform().checkUpdates!(),
    comprobarActualizaciones,
    descargaControlada,
    escritorio,
    falso,
    VentanaPanel,
    AjusteVentana,
  },
});
document.body.dataset.listo = 'si';
