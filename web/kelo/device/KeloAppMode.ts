import { KeloEmitter } from '../util/KeloEmitter';
import { KeloDevice, KeloDeviceType } from './KeloDevice';

/** The layout family the application runs in. */
export type KeloAppModeType = 'desktop' | 'mobile';

type AppModeEvents = { 'kelo-appModeChanged': [KeloAppModeType] };

const isMode = (value: unknown): value is KeloAppModeType => value === 'desktop' || value === 'mobile';

/**
 * Which layout family runs: the fixed mode when set, else the one forced for this browser session (URL
 * "forcemobile"/"forcedesktop" or `force`), else desktop on a DESKTOP device and mobile on any other.
 */
export class KeloAppMode {
  static readonly URL_PARAM_MOBILE = 'forcemobile';
  static readonly URL_PARAM_DESKTOP = 'forcedesktop';
  static readonly CHANGE_EVENT = 'kelo-appModeChanged';

  private static appId = 'kelo';
  private static fixed: KeloAppModeType | undefined;
  private static mode: KeloAppModeType | undefined;
  private static readonly emitter = new KeloEmitter<AppModeEvents>();
  private static followingDevice = false;

  static init({ appId, fixed }: { appId?: string; fixed?: KeloAppModeType } = {}): KeloAppModeType {
    KeloAppMode.appId = appId || 'kelo';
    KeloAppMode.fixed = fixed;
    const query = new URLSearchParams((globalThis.location?.search ?? '').toLowerCase());
    if (query.get(KeloAppMode.URL_PARAM_MOBILE) === 'true') KeloAppMode.store('mobile');
    else if (query.get(KeloAppMode.URL_PARAM_DESKTOP) === 'true') KeloAppMode.store('desktop');
    return KeloAppMode.resolve();
  }

  /** The mode, resolved again first. */
  static current(): KeloAppModeType {
    return KeloAppMode.resolve();
  }

  static isMobile(): boolean {
    return KeloAppMode.current() === 'mobile';
  }

  static isDesktop(): boolean {
    return KeloAppMode.current() === 'desktop';
  }

  static setFixed(mode: KeloAppModeType | undefined): void {
    KeloAppMode.fixed = mode;
    KeloAppMode.resolve();
  }

  static getFixed(): KeloAppModeType | undefined {
    return KeloAppMode.fixed;
  }

  static isFixed(): boolean {
    return KeloAppMode.fixed !== undefined;
  }

  /** Forces the mode for this browser session and reloads the page (or only resolves again). */
  static force(mode: KeloAppModeType, reload = true): void {
    KeloAppMode.store(mode);
    KeloAppMode.finish(reload);
  }

  static clearForced(reload = false): void {
    KeloAppMode.store(undefined);
    KeloAppMode.finish(reload);
  }

  /** The forced mode; unavailable storage reads as none. */
  static getForced(): KeloAppModeType | undefined {
    try {
      const stored = globalThis.sessionStorage?.getItem(KeloAppMode.storageKey());
      return isMode(stored) ? stored : undefined;
    } catch {
      return undefined;
    }
  }

  static isForced(): boolean {
    return KeloAppMode.getForced() !== undefined;
  }

  /** The mode the device would give. */
  static automatic(): KeloAppModeType {
    return KeloDevice.type() === KeloDeviceType.DESKTOP ? 'desktop' : 'mobile';
  }

  /** Goes to the mode: forced when the device would give the other one, else back to automatic. */
  static switchTo(mode: KeloAppModeType, reload = true): void {
    if (mode === KeloAppMode.automatic()) KeloAppMode.clearForced(reload);
    else KeloAppMode.force(mode, reload);
  }

  static onChange(listener: (mode: KeloAppModeType) => void): () => void {
    return KeloAppMode.emitter.on(KeloAppMode.CHANGE_EVENT, listener);
  }

  static offChange(listener: (mode: KeloAppModeType) => void): void {
    KeloAppMode.emitter.off(KeloAppMode.CHANGE_EVENT, listener);
  }

  private static storageKey(): string {
    return `${KeloAppMode.appId}.appMode`;
  }

  private static store(mode: KeloAppModeType | undefined): void {
    try {
      if (mode) globalThis.sessionStorage?.setItem(KeloAppMode.storageKey(), mode);
      else globalThis.sessionStorage?.removeItem(KeloAppMode.storageKey());
    } catch {
      // Without session storage the forced mode simply stays unset.
    }
  }

  private static finish(reload: boolean): void {
    if (reload && globalThis.location) globalThis.location.reload();
    else KeloAppMode.resolve();
  }

  private static resolve(): KeloAppModeType {
    if (!KeloAppMode.followingDevice) {
      KeloAppMode.followingDevice = true;
      KeloDevice.onChange(() => KeloAppMode.resolve());
    }
    const mode = KeloAppMode.fixed ?? KeloAppMode.getForced() ?? KeloAppMode.automatic();
    if (mode !== KeloAppMode.mode) {
      KeloAppMode.mode = mode;
      globalThis.document?.documentElement.setAttribute('data-kelo-app-mode', mode);
      KeloAppMode.emitter.emit(KeloAppMode.CHANGE_EVENT, mode);
    }
    return mode;
  }
}
