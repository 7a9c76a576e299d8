import { css, html, LitElement } from 'lit';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowPosition } from '../../kelo/window/KeloWindowTypes';
import { textosNoDisponible } from './textosNoDisponible';

/**
 * Stands in for the panel of a route whose screen is not built yet: it says so in the user's language and
 * keeps the route state, so the URL goes on naming the route it was opened for.
 */
export class PanelNoDisponible extends LitElement implements KeloIGeneralPanel {
  static override styles = css`
    :host {
      display: flex;
      align-items: center;
      justify-content: center;
      box-sizing: border-box;
      height: 100%;
      padding: 1rem;
      color: var(--kelo-text);
    }
    p {
      margin: 0;
      text-align: center;
    }
  `;

  owner: KeloWindow | undefined = undefined;
  estado = '';

  /** `tipoRuta`: the element name of the panel this one stands for. */
  constructor(readonly tipoRuta: string) {
    super();
  }

  /**
   * The window of the stand-in for a route's panel; an open one for the same panel is given again, as a
   * unique panel would be, so that reopening the route does not pile up windows.
   */
  static getWindow(tipo: string): KeloWindow {
    const abierta = KeloCurrentDesktop.current?.openedWindows.find((ventana) => {
      const panel = ventana.getPanel();
      return ventana.isConnected && panel instanceof PanelNoDisponible && panel.tipoRuta === tipo;
    });
    return abierta ?? PanelNoDisponible.nuevaVentana(tipo);
  }

  /** A new window of the stand-in: the principal-panel switch makes it fill the desktop. */
  static nuevaVentana(tipo: string): KeloWindow {
    const ventana = new KeloWindow();
    ventana.disableMinimize = true;
    ventana.startPosition = KeloWindowPosition.CENTER;
    ventana.setPanel(new PanelNoDisponible(tipo));
    return ventana;
  }

  getIcon(): KeloIcon {
    return new KeloIcon(KeloCurrentDesktop.current?.defaulIcon ?? 'ico_info', '1rem');
  }

  getTitle(): string {
    return textosNoDisponible().titulo;
  }

  getMinSize(): KeloSize | undefined {
    return undefined;
  }

  getMaxSize(): KeloSize | undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '26rem', height: '10rem' };
  }

  getEstadoRuta(): string {
    return this.estado;
  }

  setEstadoRuta(estado: string): void {
    this.estado = estado;
  }

  protected override render() {
    return html`<p>${textosNoDisponible().texto}</p>`;
  }
}

if (typeof customElements !== 'undefined' && !customElements.get('quorvia-panel_no_disponible')) {
  customElements.define('quorvia-panel_no_disponible', PanelNoDisponible);
}
