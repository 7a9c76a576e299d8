import type { KeloDesktop } from '../../kelo/desktop/KeloDesktopCore';
import type { KeloIGeneralPanel } from '../../kelo/desktop/KeloIGeneralPanel';

/**
 * Asks each open window's panel to save or drop its changes, one after the other; false as soon as the
 * user cancels one, and then nothing further is asked. Whatever replaces or ends the windows (a switch of
 * principal panel, a reload, leaving the program) asks this first.
 */
export async function guardarCambiosVentanas(escritorio: KeloDesktop | undefined): Promise<boolean> {
  for (const ventana of [...(escritorio?.openedWindows ?? [])]) {
    const panel = ventana.getPanel() as Partial<KeloIGeneralPanel> | null;
    if (typeof panel?.guardarCambiosPreguntando === 'function' && !(await panel.guardarCambiosPreguntando()))
      return false;
  }
  return true;
}
