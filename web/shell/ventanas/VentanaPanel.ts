import { getPlatform } from '../../boot/plataforma';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowState } from '../../kelo/window/KeloWindowTypes';

const PARAMETRO = 'ventana';
const VALOR = 'panel';
/** Part of the screen a panel window may take at most, on each side. */
const FRACCION_PANTALLA = 0.9;

/** Whether a page with this query shows one panel in a native window of its own. */
export function esPaginaPanel(busqueda: string): boolean {
  return new URLSearchParams(busqueda).get(PARAMETRO) === VALOR;
}

/**
 * A panel in a native window of its own. The window that opens it stays disabled until it is closed;
 * the page in it shows that one panel and none of what belongs to the main window.
 */
export class VentanaPanel {
  /** Settled once, when the page loads: whether this page is a panel window's. */
  static readonly Activa: boolean = esPaginaPanel(globalThis.location?.search ?? '');

  private static ventana: KeloWindow | undefined;

  /** The one inner window a panel-window page shows, once prepared. */
  static get ventanaPanel(): KeloWindow | undefined {
    return VentanaPanel.ventana;
  }

  /**
   * Opens `ruta` in a panel window labelled after `etiqueta`, at most 90 % of the screen in each
   * direction. False when it cannot: the caller then shows the panel inside its own desktop.
   */
  static async abrir(
    etiqueta: string,
    ruta: string,
    titulo: string,
    ancho: number,
    alto: number,
  ): Promise<boolean> {
    const ventanas = getPlatform().windowManager;
    if (!ventanas?.openPanelWindow) return false;
    const conMarca = `${ruta}${ruta.includes('?') ? '&' : '?'}${PARAMETRO}=${VALOR}`;
    const pantalla = globalThis.screen;
    const anchoMaximo = Math.round(FRACCION_PANTALLA * pantalla.availWidth);
    const altoMaximo = Math.round(FRACCION_PANTALLA * pantalla.availHeight);
    try {
      await ventanas.openPanelWindow(
        etiqueta,
        conMarca,
        titulo,
        Math.min(ancho, anchoMaximo),
        Math.min(alto, altoMaximo),
      );
      return true;
    } catch (error) {
      console.warn('No se pudo abrir el panel en su propia ventana:', error);
      return false;
    }
  }

  /** Closes every panel window (at sign-out). */
  static async cerrarTodas(): Promise<void> {
    try {
      await getPlatform().windowManager?.closePanelWindows();
    } catch (error) {
      console.warn('No se pudieron cerrar las ventanas de panel:', error);
    }
  }

  /**
   * On a panel-window page, makes the first window the router opens the page's only window: it fills
   * the desktop, cannot be minimised or resized, lends its title to the native window and, when it
   * closes, closes the native window with it. Anywhere else, and for later windows, does nothing.
   */
  static prepararVentana(ventana: KeloWindow): void {
    if (!VentanaPanel.Activa || VentanaPanel.ventana) return;
    VentanaPanel.ventana = ventana;
    ventana.disableMinimize = true;
    ventana.enableResize(false);
    ventana.state = KeloWindowState.SMASHED;

    const nativa = getPlatform().windowManager;
    if (!nativa) return;
    const titular = () =>
      nativa.setCurrentWindowTitle(ventana.windowTitle).catch((error: unknown) => {
        console.warn('No se pudo poner el título de la ventana del panel:', error);
      });
    void titular();
    ventana.addEventListener('kelo-titleChange', () => void titular());
    ventana.addEventListener(
      'kelo-closeWindow',
      () =>
        void nativa.closeCurrentWindow().catch((error: unknown) => {
          console.warn('No se pudo cerrar la ventana del panel:', error);
        }),
      { once: true },
    );
  }
}
