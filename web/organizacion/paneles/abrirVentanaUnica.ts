import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import { KeloWindow } from '../../kelo/window/KeloWindow';

/** The panel's window, or the one already open for its kind. */
export function abrirVentanaUnica(panel: HTMLElement & { owner?: KeloWindow }): KeloWindow {
  const ventana = new KeloWindow();
  panel.owner = ventana;
  ventana.setPanel(panel as never);
  return KeloCurrentDesktop.current?.getUniqueWindow(ventana) ?? ventana;
}
