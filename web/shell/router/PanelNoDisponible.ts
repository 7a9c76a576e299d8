import { css, html, LitElement } from 'lit';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import type { KeloSize } from '../../kelo/desktop/KeloSize';
import { KeloIcon } from '../../kelo/icon/KeloIcon';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowPosition } from '../../kelo/window/KeloWindowTypes';
import { translate } from '../../kelo/i18n/KeloI18n';
import * as iconosInicio from '../../recursos/iconos/iconosInicio';
import { TABLA_RUTAS, type EntradaRuta } from './tablaRutas';
import { textosNoDisponible } from './textosNoDisponible';
import { defineElement } from '../../kelo/element/defineElement';

/** The route code of a principal panel's element; nothing for any other element. */
function codigoPrincipal(tipo: string): string | undefined {
  const entrada: EntradaRuta | undefined = TABLA_RUTAS.find((e) => e.tipo === tipo);
  return entrada?.modulo !== undefined ? entrada.codigo : undefined;
}

/**
 * Stands in for the panel of a route whose screen is not built yet: it says so in the user's language and
 * keeps the route state, so the URL goes on naming the route it was opened for. The stand-in of a
 * principal panel carries the main toolbar above its text, so that the rest of the program stays in reach.
 */
export class PanelNoDisponible extends LitElement implements KeloIGeneralPanel {
  static override styles = css`
    :host {
      position: relative;
      display: flex;
      flex-direction: column;
      box-sizing: border-box;
      height: 100%;
      overflow: hidden;
      color: var(--kelo-text);
    }
    kelo-button svg {
      width: 1.25rem;
      height: 1.25rem;
    }
    p {
      display: flex;
      flex: 1;
      align-items: center;
      justify-content: center;
      margin: 0;
      padding: 1rem;
      text-align: center;
    }
  `;

  owner: KeloWindow | undefined = undefined;
  estado = '';

  /** The route code when the stand-in is a principal panel's. */
  readonly codigoPrincipal: string | undefined;

  /** `tipoRuta`: the element name of the panel this one stands for. */
  constructor(readonly tipoRuta: string) {
    super();
    this.codigoPrincipal = codigoPrincipal(tipoRuta);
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

  /**
   * Shows the stand-in for a screen that has no route (a chooser, a chat) as its own window, owned by
   * the given one.
   */
  static async mostrar(tipo: string, owner?: KeloWindow): Promise<void> {
    const ventana = PanelNoDisponible.getWindow(tipo);
    const escritorio = KeloCurrentDesktop.current;
    if (escritorio?.openedWindows.includes(ventana)) {
      escritorio.activate(ventana);
      return;
    }
    ventana.owner = owner;
    await KeloCurrentDesktop.addWindow(ventana);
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

  /** Slides the user options down, or up again when they are shown. */
  private alternarOpciones(): void {
    const opciones = this.renderRoot.querySelector<
      HTMLElement & { visible: boolean; mostrar(): unknown; ocultar(): void }
    >('quorvia-opciones_no_disponible');
    if (!opciones) return;
    if (opciones.visible) opciones.ocultar();
    else void opciones.mostrar();
  }

  protected override render() {
    if (this.codigoPrincipal === undefined) return html`<p>${textosNoDisponible().texto}</p>`;
    return html`<quorvia-botonera_principal .panelActivo=${this.codigoPrincipal} .owner=${this.owner}>
        <kelo-button
          class="opciones"
          .tooltip=${translate('CONFIGURACION_INDIVIDUAL_DE_USUARIO')}
          @click=${() => this.alternarOpciones()}
          >${iconosInicio.icots_opciones}</kelo-button
        >
      </quorvia-botonera_principal>
      <p>${textosNoDisponible().texto}</p>
      <quorvia-opciones_no_disponible .owner=${this.owner}></quorvia-opciones_no_disponible>`;
  }
}

defineElement('quorvia-panel_no_disponible', PanelNoDisponible);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-panel_no_disponible': PanelNoDisponible;
  }
}
