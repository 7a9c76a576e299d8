import { KeloCurrentDesktop } from '../desktop/KeloCurrentDesktop';
import type { KeloIGeneralPanel } from '../desktop/KeloIGeneralPanel';
import { KeloWindow } from '../window/KeloWindow';
import { KeloWindowPosition } from '../window/KeloWindowTypes';

/**
 * The window of a dialog: holds the panel, cannot be minimised, is owned by `owner` and centred on it
 * when one is given, else centred on the desktop.
 */
export function createDialogWindow(
  panel: KeloIGeneralPanel,
  owner: KeloWindow | undefined,
  resizable: boolean,
  topMost = false,
): KeloWindow {
  const window = new KeloWindow(owner);
  window.setPanel(panel);
  window.disableMinimize = true;
  window.enableResize(resizable);
  window.startPosition = owner ? KeloWindowPosition.CENTER_OWNER : KeloWindowPosition.CENTER;
  window.topMost = topMost;
  return window;
}

/**
 * Shows the window on the current desktop; resolves with the window shown once it has closed. That is the
 * open window of the same unique panel when there is one: the desktop brings it forward instead.
 */
export function showDialogWindow(window: KeloWindow): Promise<KeloWindow> {
  const shown = KeloCurrentDesktop.current?.getUniqueWindow(window) ?? window;
  const closed = new Promise<KeloWindow>((resolve) =>
    shown.addEventListener('kelo-closeWindow', () => resolve(shown), { once: true }),
  );
  void KeloCurrentDesktop.addWindow(window);
  return closed;
}
