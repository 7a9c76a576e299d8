import type { KeloSize } from '../desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../dialog/keloDialogWindow';
import type { KeloIconSource } from '../icon/KeloIcon';
import type { KeloWindow } from '../window/KeloWindow';
import { KeloProgressPanel } from './KeloProgressPanel';

function percent(value: number): number {
  return Number.isFinite(value) ? Math.min(100, Math.max(0, value)) : 0;
}

/** A progress box in its own window (not minimisable, not resizable, centred on its owner). */
export class KeloProgress {
  private readonly panel = new KeloProgressPanel();
  private window: KeloWindow | undefined;

  constructor(icon?: KeloIconSource, title = '', percentValue = -1, message = '') {
    this.panel.classList.add('onDialog');
    if (icon) this.panel.icon = icon;
    this.panel.windowTitle = title;
    this.panel.value = percentValue < 0 ? -1 : percent(percentValue);
    this.panel.message = message;
  }

  /** Resolves when the box's window closes. */
  show(owner?: KeloWindow, topMost = false): Promise<void> {
    const window = createDialogWindow(this.panel, owner, false, topMost);
    this.window = window;
    return showDialogWindow(window).then(() => undefined);
  }

  close(): void {
    this.window?.close();
  }

  setPercent(value: number): void {
    this.panel.value = percent(value);
  }

  /** 100 × value ÷ total; 0 when the total is 0 or less. */
  setValue(value: number, total: number): void {
    this.setPercent(total > 0 ? (100 * value) / total : 0);
  }

  setMessage(message: string): void {
    this.panel.message = message;
  }

  /** The window takes the new default size and its start position again. */
  setSize(size: KeloSize): void {
    this.panel.size = size;
    if (!this.window?.isConnected) return;
    this.window.setDefaultSize();
    this.window.defaultPosition();
  }

  getPanel(): KeloProgressPanel {
    return this.panel;
  }
}
