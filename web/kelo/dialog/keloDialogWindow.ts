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

/** Shows the window on the current desktop; resolves with its `result` once it has closed. */
export function showDialogWindow(window: KeloWindow): Promise<unknown> {
  const closed = new Promise<unknown>((resolve) =>
    window.addEventListener('kelo-closeWindow', () => resolve(window.result), { once: true }),
  );
  void KeloCurrentDesktop.addWindow(window);
  return closed;
}
