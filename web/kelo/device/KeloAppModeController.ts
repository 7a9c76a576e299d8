import type { ReactiveController, ReactiveControllerHost } from 'lit';
import { KeloAppMode, type KeloAppModeType } from './KeloAppMode';

export interface KeloAppModeControllerOptions {
  /** Called with the mode whenever it changes, and at start; `first` is true the first time since `start`. */
  onChange?: (mode: KeloAppModeType, first: boolean) => void;
}

/** Re-renders its element when the app mode changes while the element is connected. */
export class KeloAppModeController implements ReactiveController {
  private stopListening: (() => void) | undefined;
  private readonly shown = new Set<KeloAppModeType>();

  constructor(
    private readonly host: ReactiveControllerHost,
    private readonly options: KeloAppModeControllerOptions = {},
  ) {
    host.addController(this);
  }

  get isMobile(): boolean {
    return KeloAppMode.isMobile();
  }

  get isDesktop(): boolean {
    return KeloAppMode.isDesktop();
  }

  start(): void {
    if (this.stopListening) return;
    this.shown.clear();
    const mode = KeloAppMode.current();
    this.stopListening = KeloAppMode.onChange((changed) => this.changed(changed));
    this.changed(mode);
  }

  stop(): void {
    this.stopListening?.();
    this.stopListening = undefined;
  }

  hostConnected(): void {
    this.start();
  }

  hostDisconnected(): void {
    this.stop();
  }

  private changed(mode: KeloAppModeType): void {
    const first = !this.shown.has(mode);
    this.shown.add(mode);
    this.host.requestUpdate();
    this.options.onChange?.(mode, first);
  }
}
