import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';
import { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloWindowPosition } from '../../kelo/window/KeloWindowTypes';

/** A dialog window for the panel: modal over its owner, neither minimisable nor resizable, centred. */
export function ventanaDialogo(panel: KeloIGeneralPanel, owner?: KeloWindow): KeloWindow {
  const ventana = new KeloWindow(owner);
  ventana.setPanel(panel);
  ventana.disableMinimize = true;
  ventana.disableMaximize = true;
  ventana.enableResize(false);
  ventana.startPosition = owner ? KeloWindowPosition.CENTER_OWNER : KeloWindowPosition.CENTER;
  return ventana;
}

/** Shows the window on the current desktop; resolves with its result once it has closed. */
export function mostrarHastaCerrar(ventana: KeloWindow): Promise<unknown> {
  return new Promise((resolver) => {
    ventana.addEventListener('kelo-closeWindow', () => resolver(ventana.result), { once: true });
    void KeloCurrentDesktop.addWindow(ventana);
  });
}
