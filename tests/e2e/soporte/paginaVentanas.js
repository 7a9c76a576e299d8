// The page side of the program's windows, bundled from the sources (as `paginaVentanas`) for tests that
// run it over the real bridge in a document of the program's origin where the shipped entry does not
// run (it defines the same elements): the platform with the Spanish texts, `VentanaPanel`, a desktop
// filling the page, and `mostrarPanel`, which shows one panel there as the router does and prepares
// its window for a panel window.
import { html, LitElement } from 'lit';
import { getPlatform, initPlatform } from '../../../web/boot/plataforma';
import { KeloCurrentDesktop } from '../../../web/kelo/desktop/KeloCurrentDesktop';
import { KeloDesktopRaw } from '../../../web/kelo/desktop/KeloDesktopRaw';
import { KeloIcon } from '../../../web/kelo/icon/KeloIcon';
import { KeloWindow } from '../../../web/kelo/window/KeloWindow';
import { cargarTextosEs } from '../../../web/pruebas/textos';
import { VentanaPanel } from '../../../web/shell/ventanas/VentanaPanel';

export { getPlatform, VentanaPanel };

export async function iniciar() {
  cargarTextosEs();
  await initPlatform({ appId: 'quorvia', deepLinkProtocol: 'quorvia:', autostart: true });
}

/** The page's desktop, put in place of whatever the page showed. */
export function escritorio() {
  const desktop = KeloDesktopRaw.get();
  if (!desktop.isConnected) {
    Object.assign(document.body.style, { margin: '0', height: '100vh' });
    document.body.replaceChildren(desktop);
  }
  return desktop;
}

class PanelPrueba extends LitElement {
  static properties = { titulo: {} };

  getIcon() {
    return new KeloIcon('ico_prueba', '1rem');
  }
  getTitle() {
    return this.titulo;
  }
  getMinSize() {
    return undefined;
  }
  getMaxSize() {
    return undefined;
  }
  getDefaultSize() {
    return { width: '20rem', height: '10rem' };
  }
  render() {
    return html`<p>${this.titulo}</p>`;
  }
}
window.customElements.define('prueba-panel_e2e', PanelPrueba);

/** Shows a panel titled `titulo` on the page's desktop and prepares its window; answers the window. */
export async function mostrarPanel(titulo) {
  escritorio();
  const panel = new PanelPrueba();
  panel.titulo = titulo;
  const ventana = new KeloWindow();
  ventana.setPanel(panel);
  await KeloCurrentDesktop.addWindow(ventana);
  VentanaPanel.prepararVentana(ventana);
  return ventana;
}
