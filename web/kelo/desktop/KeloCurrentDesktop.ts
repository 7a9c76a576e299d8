import type { KeloWindow } from '../window/KeloWindow';
import type { KeloDesktop } from './KeloDesktopCore';

/** The desktop in use; windows opened without one go on the document body. */
export class KeloCurrentDesktop {
  static current: KeloDesktop | undefined;

  static addWindow(window: KeloWindow): Promise<void> {
    const desktop = KeloCurrentDesktop.current;
    if (desktop) return desktop.addWindow(window);
    document.body.appendChild(window);
    return window.updateComplete.then(() => undefined);
  }
}
