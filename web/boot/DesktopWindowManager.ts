import type { PeticionFinSesion, PlatformWindowManager } from './Platform';
import { invocar, type PuenteAnfitrion } from './puente';

/** The host's event on the main window when closing it only hid it in the tray. */
export const EVENTO_OCULTA_EN_BANDEJA = 'hidden-to-tray';

/** The program's windows, the tray and the session-end guard, through the host. */
export class DesktopWindowManager implements PlatformWindowManager {
  constructor(private readonly puente: PuenteAnfitrion) {}

  async closeCurrentWindow(): Promise<void> {
    await invocar(this.puente, 'window|close');
  }

  async setCurrentWindowTitle(title: string): Promise<void> {
    await invocar(this.puente, 'window|set_title', { title });
  }

  async exitApp(): Promise<void> {
    await invocar(this.puente, 'exit_app');
  }

  /** The tray menu keeps its last texts when the new ones cannot be set. */
  async setTrayTexts(abrir: string, salir: string): Promise<void> {
    try {
      await invocar(this.puente, 'set_tray_texts', { abrir, salir });
    } catch (error) {
      console.warn('No se pudieron traducir las opciones de la bandeja:', error);
    }
  }

  /** The host sends the event to this page's own window only; the callback gets no arguments. */
  async onHiddenToTray(callback: () => void): Promise<() => void> {
    return this.puente.listen(EVENTO_OCULTA_EN_BANDEJA, () => callback());
  }

  async openPanelWindow(etiqueta: string, ruta: string, titulo: string, ancho: number, alto: number) {
    await invocar(this.puente, 'abrir_ventana_panel', { etiqueta, ruta, titulo, ancho, alto });
  }

  async closePanelWindows(): Promise<void> {
    await invocar(this.puente, 'cerrar_ventanas_panel');
  }

  async growCurrentWindow(ancho: number, alto: number): Promise<void> {
    await invocar(this.puente, 'ampliar_ventana', { ancho, alto });
  }

  async showMainWindow(): Promise<void> {
    try {
      await invocar(this.puente, 'show_main_window');
    } catch (error) {
      console.warn('No se pudo mostrar la ventana principal:', error);
    }
  }

  /** Arms the guard with a reason and a request; without a request (no arguments) it disarms. */
  async setSessionEndGuard(motivo?: string, peticion?: PeticionFinSesion): Promise<void> {
    await invocar(this.puente, 'set_session_end_guard', {
      motivo: motivo ?? null,
      peticion: peticion ? { url: peticion.url, cabeceras: peticion.headers } : null,
    });
  }
}
