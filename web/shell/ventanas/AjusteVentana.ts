import { getPlatform } from '../../boot/plataforma';
import type { KeloDesktop } from '../../kelo/desktop/KeloDesktopCore';
import { isKeloGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import { KeloCss } from '../../kelo/util/KeloCss';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowState } from '../../kelo/window/KeloWindowTypes';

/** Quiet time after the last resize event before the native window counts as settled. */
const CALMA_MS = 100;
/** The longest wait for a resize, which may never come (a window already large enough). */
const ESPERA_MAXIMA_MS = 1000;

/** What a panel still lacks to fit, in CSS pixels. */
export interface TamanoQueFalta {
  ancho: number;
  alto: number;
}

/** The number rounded up to whole pixels; anything that is not a number asks for nothing. */
const pixelesEnteros = (valor: number) => (Number.isFinite(valor) ? Math.ceil(valor) : 0);

/**
 * Grows the native window so that a panel shown inside it fits at its minimum size. It only ever grows
 * the window (the host maximises it when it cannot grow enough), never shrinks it.
 */
export class AjusteVentana {
  private static readonly escritorios = new WeakSet<KeloDesktop>();

  /** The window manager, when it can grow the native window. */
  private static ventanas() {
    const ventanas = getPlatform().windowManager;
    return ventanas?.growCurrentWindow ? ventanas : undefined;
  }

  /** Adjusts the native window to every window opened on the desktop from now on (once per desktop). */
  static escucharVentanas(escritorio: KeloDesktop): void {
    if (!AjusteVentana.ventanas() || AjusteVentana.escritorios.has(escritorio)) return;
    AjusteVentana.escritorios.add(escritorio);
    escritorio.addEventListener('kelo-newWindow', (evento) => {
      const ventana = (evento as CustomEvent<KeloWindow>).detail;
      void ventana.updateComplete.then(() => AjusteVentana.ajustar(ventana));
    });
  }

  /** Grows the native window when the window's panel needs more room than the working area has. */
  static async ajustar(ventana: KeloWindow): Promise<void> {
    const escritorio = ventana.desktop;
    if (!AjusteVentana.ventanas() || !ventana.isConnected || !escritorio) return;
    if (ventana.state === KeloWindowState.MINIMIZED) return;
    const panel = ventana.getPanel();
    if (!panel || !isKeloGeneralPanel(panel, 'AjusteVentana')) return;
    const minimo = panel.getMinSize();
    if (!minimo) return;

    const margen = ventana.state === KeloWindowState.RESTORED ? 2 * KeloCss.toPixel('2rem') : 0;
    const area = escritorio.getWorkingAreaSize();
    const dx = KeloCss.toPixel(minimo.width) + margen - KeloCss.toPixel(area.width);
    const dy = KeloCss.toPixel(minimo.height) + margen - (KeloCss.toPixel(area.height) - 3);
    const crecio = await AjusteVentana.ampliar(dx, dy);
    if (!crecio || !ventana.isConnected || ventana.state !== KeloWindowState.RESTORED) return;
    ventana.checkMinimumWindowSize();
    AjusteVentana.centrar(ventana);
  }

  /** Centres the window in its desktop's working area, never above or left of it. */
  static centrar(ventana: KeloWindow): void {
    const escritorio = ventana.desktop;
    if (!escritorio) return;
    const area = escritorio.getWorkingAreaSize();
    const { width, height } = ventana.getBounds();
    const arriba = Math.max(0, (KeloCss.toPixel(area.height) - height) / 2);
    const izquierda = Math.max(0, (KeloCss.toPixel(area.width) - width) / 2);
    ventana.setBounds(arriba, izquierda);
  }

  /** After the next frame, grows the native window by what `faltante` says the content still lacks. */
  static async ajustarContenido(faltante: () => TamanoQueFalta): Promise<boolean> {
    if (!AjusteVentana.ventanas()) return false;
    await new Promise((resolver) => requestAnimationFrame(resolver));
    const { ancho, alto } = faltante();
    return AjusteVentana.ampliar(ancho, alto);
  }

  /**
   * Grows the page's viewport by (dx, dy) CSS pixels (a negative side stays as it is) and waits until
   * the native window has settled. True when the host was asked to grow it.
   */
  static async ampliar(dx: number, dy: number): Promise<boolean> {
    const ventanas = AjusteVentana.ventanas();
    const ancho = pixelesEnteros(dx);
    const alto = pixelesEnteros(dy);
    if (!ventanas || (ancho <= 0 && alto <= 0)) return false;
    try {
      const asentada = AjusteVentana.esperarRedimension();
      await ventanas.growCurrentWindow(
        window.innerWidth + Math.max(0, ancho),
        window.innerHeight + Math.max(0, alto),
      );
      await asentada;
      return true;
    } catch (error) {
      console.warn('No se pudo agrandar la ventana para el panel:', error);
      return false;
    }
  }

  /** Resolves 100 ms after the page's last resize event, or 1000 ms after the start at the latest. */
  static esperarRedimension(): Promise<void> {
    return new Promise((resolver) => {
      let calma: ReturnType<typeof setTimeout> | undefined;
      const terminar = () => {
        clearTimeout(calma);
        clearTimeout(limite);
        window.removeEventListener('resize', alRedimensionar);
        resolver();
      };
      const alRedimensionar = () => {
        clearTimeout(calma);
        calma = setTimeout(terminar, CALMA_MS);
      };
      const limite = setTimeout(terminar, ESPERA_MAXIMA_MS);
      window.addEventListener('resize', alRedimensionar);
    });
  }
}
