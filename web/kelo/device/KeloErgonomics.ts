import { KeloEmitter } from '../util/KeloEmitter';
import { KeloDevice, KeloDeviceType, type KeloDeviceInfo } from './KeloDevice';
import { KeloHaptics } from './KeloHaptics';

export enum KeloHandedness {
  RIGHT = 'RIGHT',
  LEFT = 'LEFT',
}

export enum KeloTouchSize {
  COMPACT = 'COMPACT',
  DEFAULT = 'DEFAULT',
  LARGE = 'LARGE',
}

export interface KeloErgonomicsSettings {
  handedness: KeloHandedness;
  touchSize: KeloTouchSize;
  haptics: boolean;
  /** Unset follows the system's wish. */
  reduceMotion?: boolean;
}

type ErgonomicsEvents = { 'kelo-ergonomicsChanged': [KeloErgonomicsSettings] };

/** Touch target and action icon in rem, by device type and touch size (COMPACT, DEFAULT, LARGE). */
const TOUCH_SIZES: Record<KeloDeviceType, Record<KeloTouchSize, [number, number]>> = {
  [KeloDeviceType.PHONE]: { COMPACT: [2.5, 1.25], DEFAULT: [3, 1.5], LARGE: [3.5, 1.75] },
  [KeloDeviceType.TABLET]: { COMPACT: [2.25, 1.375], DEFAULT: [2.75, 1.5], LARGE: [3.25, 1.75] },
  [KeloDeviceType.DESKTOP]: { COMPACT: [2, 1.25], DEFAULT: [2.5, 1.5], LARGE: [3, 1.75] },
};
const MENU_SCALE: Record<KeloTouchSize, number> = { COMPACT: 0.875, DEFAULT: 1, LARGE: 1.125 };

/** The --kelow- sizes of the mobile layouts, in rem. */
export function ergonomicSizes(type: KeloDeviceType, touchSize: KeloTouchSize): Record<string, number> {
  const [touchTarget, actionIcon] = TOUCH_SIZES[type][touchSize];
  const phone = type === KeloDeviceType.PHONE;
  const rail = touchTarget * 1.75;
  return {
    touchTarget,
    actionIcon,
    actionRail: phone ? rail : Math.max(5.5, rail),
    menuTile: (phone ? 6 : 8) * MENU_SCALE[touchSize],
    menuIcon: (phone ? 3 : 3.5) * MENU_SCALE[touchSize],
  };
}

/** Touch ergonomics: hand, touch size, haptics and reduced motion, applied as root attributes and CSS properties. */
export class KeloErgonomics {
  static readonly CHANGE_EVENT = 'kelo-ergonomicsChanged';
  static readonly STYLE_ID = 'kelo-ergonomics';

  private static settings: KeloErgonomicsSettings | undefined;
  private static applied = false;
  private static trackingInset = false;
  private static readonly emitter = new KeloEmitter<ErgonomicsEvents>();

  static get(): KeloErgonomicsSettings {
    return { ...(KeloErgonomics.settings ?? KeloErgonomics.getDefaults()) };
  }

  static getDefaults(info: KeloDeviceInfo = KeloDevice.info()): KeloErgonomicsSettings {
    return {
      handedness: KeloHandedness.RIGHT,
      touchSize: KeloTouchSize.DEFAULT,
      haptics: info.hasVibration,
      reduceMotion: undefined,
    };
  }

  /** The given values over the defaults of the current device, then applied. */
  static set(values: Partial<KeloErgonomicsSettings> = {}): void {
    const given = Object.fromEntries(Object.entries(values).filter(([, value]) => value !== undefined));
    KeloErgonomics.settings = { ...KeloErgonomics.getDefaults(), ...given };
    KeloErgonomics.apply();
  }

  static getValue<Key extends keyof KeloErgonomicsSettings>(key: Key): KeloErgonomicsSettings[Key] {
    return KeloErgonomics.get()[key];
  }

  static isLeftHanded(): boolean {
    return KeloErgonomics.get().handedness === KeloHandedness.LEFT;
  }

  static getTouchSize(): KeloTouchSize {
    return KeloErgonomics.get().touchSize;
  }

  /** The setting, or the system's wish when it is unset. */
  static isMotionReduced(): boolean {
    return KeloErgonomics.get().reduceMotion ?? KeloDevice.info().prefersReducedMotion;
  }

  /** Actions sit in a side rail on wide screens and in a bottom bar otherwise. */
  static isSideActionBar(): boolean {
    return KeloDevice.info().wide;
  }

  static onChange(listener: (settings: KeloErgonomicsSettings) => void): () => void {
    return KeloErgonomics.emitter.on(KeloErgonomics.CHANGE_EVENT, listener);
  }

  static offChange(listener: (settings: KeloErgonomicsSettings) => void): void {
    KeloErgonomics.emitter.off(KeloErgonomics.CHANGE_EVENT, listener);
  }

  static ensureApplied(): void {
    if (!KeloErgonomics.applied) KeloErgonomics.apply();
  }

  static apply(): void {
    const info = KeloDevice.info();
    const settings = KeloErgonomics.get();
    KeloHaptics.enabled = settings.haptics && info.hasVibration;
    if (!KeloErgonomics.applied) {
      KeloErgonomics.applied = true;
      KeloDevice.onChange(() => KeloErgonomics.apply());
    }
    if (typeof document !== 'undefined') {
      KeloErgonomics.trackKeyboardInset();
      KeloErgonomics.writeProperties(info.type, settings.touchSize);
      const root = document.documentElement;
      root.setAttribute('data-kelo-hand', settings.handedness === KeloHandedness.LEFT ? 'left' : 'right');
      root.setAttribute('data-kelo-touch-size', settings.touchSize.toLowerCase());
      root.setAttribute('data-kelo-action-bar', info.wide ? 'side' : 'bottom');
      root.toggleAttribute('data-kelo-reduce-motion', KeloErgonomics.isMotionReduced());
    }
    KeloErgonomics.emitter.emit(KeloErgonomics.CHANGE_EVENT, settings);
  }

  private static writeProperties(type: KeloDeviceType, touchSize: KeloTouchSize): void {
    let style = document.getElementById(KeloErgonomics.STYLE_ID);
    if (!style) {
      style = document.createElement('style');
      style.id = KeloErgonomics.STYLE_ID;
      document.head.appendChild(style);
    }
    const properties = Object.entries(ergonomicSizes(type, touchSize)).map(
      ([name, rem]) => `--kelow-${name}: ${rem}rem;`,
    );
    style.textContent = `:root { ${properties.join(' ')} }`;
  }

  /** Keeps "--kelow-keyboardInset" on the root element up to date with the on-screen keyboard. */
  private static trackKeyboardInset(): void {
    const update = () =>
      document.documentElement.style.setProperty('--kelow-keyboardInset', `${KeloDevice.keyboardInset()}px`);
    update();
    if (KeloErgonomics.trackingInset || !window.visualViewport) return;
    KeloErgonomics.trackingInset = true;
    window.visualViewport.addEventListener('resize', update);
    window.visualViewport.addEventListener('scroll', update);
  }
}
