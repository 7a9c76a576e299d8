import { KeloEmitter } from '../util/KeloEmitter';

export enum KeloDeviceType {
  PHONE = 'PHONE',
  TABLET = 'TABLET',
  DESKTOP = 'DESKTOP',
}

export enum KeloPointer {
  TOUCH = 'TOUCH',
  MOUSE = 'MOUSE',
  HYBRID = 'HYBRID',
}

export enum KeloOrientation {
  PORTRAIT = 'PORTRAIT',
  LANDSCAPE = 'LANDSCAPE',
}

export interface KeloDeviceInfo {
  /** The override when one is set, else the detected type. */
  type: KeloDeviceType;
  detectedType: KeloDeviceType;
  pointer: KeloPointer;
  orientation: KeloOrientation;
  /** The shorter side of the viewport in CSS pixels. */
  shortSide: number;
  /** 600 pixels wide or more. */
  wide: boolean;
  /** Running as an installed app (display mode standalone). */
  standalone: boolean;
  /** An Android device with the vibration interface. */
  hasVibration: boolean;
  hasTouch: boolean;
  prefersReducedMotion: boolean;
  prefersDarkScheme: boolean;
}

type DeviceEvents = { 'kelo-deviceChanged': [KeloDeviceInfo] };

const WATCHED_QUERIES = [
  '(orientation: portrait)',
  '(pointer: coarse)',
  '(hover: hover)',
  '(display-mode: standalone)',
  '(prefers-reduced-motion: reduce)',
  '(prefers-color-scheme: dark)',
];

const NON_TEXT_INPUTS = new Set([
  'button',
  'checkbox',
  'radio',
  'submit',
  'reset',
  'image',
  'range',
  'color',
  'file',
]);

/** A control that brings up an on-screen keyboard. */
function isTextControl(target: EventTarget | null | undefined): boolean {
  if (!(target instanceof HTMLElement)) return false;
  if (
    target.isContentEditable ||
    target instanceof HTMLTextAreaElement ||
    target instanceof HTMLSelectElement
  ) {
    return true;
  }
  return target instanceof HTMLInputElement && !NON_TEXT_INPUTS.has(target.type);
}

const NO_WINDOW_INFO: KeloDeviceInfo = {
  type: KeloDeviceType.DESKTOP,
  detectedType: KeloDeviceType.DESKTOP,
  pointer: KeloPointer.MOUSE,
  orientation: KeloOrientation.LANDSCAPE,
  shortSide: 0,
  wide: true,
  standalone: false,
  hasVibration: false,
  hasTouch: false,
  prefersReducedMotion: false,
  prefersDarkScheme: false,
};

/** What kind of device and pointer the page runs on; detection follows resizes, focus and media queries. */
export class KeloDevice {
  static readonly PHONE_MAX_SHORT_SIDE = 600;
  static readonly TABLET_MAX_SHORT_SIDE = 1024;
  static readonly KEYBOARD_MIN_RATIO = 0.2;
  static readonly WIDE_MIN_WIDTH = 600;
  static readonly REFRESH_DELAY = 50;
  static readonly CHANGE_EVENT = 'kelo-deviceChanged';

  private static current: KeloDeviceInfo | undefined;
  private static override: KeloDeviceType | undefined;
  private static readonly emitter = new KeloEmitter<DeviceEvents>();
  private static timer: ReturnType<typeof setTimeout> | undefined;
  private static started = false;
  private static editing = false;
  private static heightBeforeEditing = 0;

  /** The last detected information (a pending detection runs first). */
  static info(): KeloDeviceInfo {
    KeloDevice.start();
    if (KeloDevice.timer !== undefined || !KeloDevice.current) return KeloDevice.detect();
    return KeloDevice.current;
  }

  static type(): KeloDeviceType {
    return KeloDevice.info().type;
  }

  static isPhone(): boolean {
    return KeloDevice.type() === KeloDeviceType.PHONE;
  }

  static isTablet(): boolean {
    return KeloDevice.type() === KeloDeviceType.TABLET;
  }

  static isDesktop(): boolean {
    return KeloDevice.type() === KeloDeviceType.DESKTOP;
  }

  static isTouch(): boolean {
    return KeloDevice.info().pointer === KeloPointer.TOUCH;
  }

  static isLandscape(): boolean {
    return KeloDevice.info().orientation === KeloOrientation.LANDSCAPE;
  }

  /** Replaces the detected type (nothing to go back to detection). */
  static setOverride(type: KeloDeviceType | undefined): void {
    KeloDevice.override = type;
    KeloDevice.detect();
  }

  static getOverride(): KeloDeviceType | undefined {
    return KeloDevice.override;
  }

  static onChange(listener: (info: KeloDeviceInfo) => void): () => void {
    KeloDevice.start();
    return KeloDevice.emitter.on(KeloDevice.CHANGE_EVENT, listener);
  }

  static offChange(listener: (info: KeloDeviceInfo) => void): void {
    KeloDevice.emitter.off(KeloDevice.CHANGE_EVENT, listener);
  }

  static matches(query: string): boolean {
    return (
      typeof window !== 'undefined' &&
      typeof window.matchMedia === 'function' &&
      window.matchMedia(query).matches
    );
  }

  /** The height an on-screen keyboard takes from the viewport, when it is more than 20 % of it; else 0. */
  static keyboardInset(): number {
    if (typeof window === 'undefined' || !window.visualViewport) return 0;
    const inset = Math.round(
      window.innerHeight - window.visualViewport.height - window.visualViewport.offsetTop,
    );
    return inset > window.innerHeight * KeloDevice.KEYBOARD_MIN_RATIO ? inset : 0;
  }

  /** Detects now; on a change of anything but the short side, marks the root element and tells the listeners. */
  static detect(): KeloDeviceInfo {
    clearTimeout(KeloDevice.timer);
    KeloDevice.timer = undefined;
    const info = typeof window === 'undefined' ? { ...NO_WINDOW_INFO } : KeloDevice.measure();
    if (KeloDevice.override) info.type = KeloDevice.override;
    const previous = KeloDevice.current;
    KeloDevice.current = info;
    const changed =
      !previous ||
      (Object.keys(info) as (keyof KeloDeviceInfo)[]).some(
        (key) => key !== 'shortSide' && info[key] !== previous[key],
      );
    if (changed) {
      KeloDevice.mark(info);
      KeloDevice.emitter.emit(KeloDevice.CHANGE_EVENT, info);
    }
    return info;
  }

  private static measure(): KeloDeviceInfo {
    const width = window.innerWidth || window.screen?.width || 0;
    const viewportHeight = window.innerHeight || window.screen?.height || 0;
    // While a text control has the focus an on-screen keyboard may shrink the viewport: keep the height it had.
    const height = KeloDevice.editing
      ? Math.max(viewportHeight, KeloDevice.heightBeforeEditing)
      : viewportHeight;
    const hasTouch = (navigator.maxTouchPoints ?? 0) > 0 || 'ontouchstart' in window;
    const coarseOnly = KeloDevice.matches('(pointer: coarse)') && !KeloDevice.matches('(hover: hover)');
    const pointer = coarseOnly ? KeloPointer.TOUCH : hasTouch ? KeloPointer.HYBRID : KeloPointer.MOUSE;
    const shortSide = Math.min(width, height);
    const measure = pointer === KeloPointer.TOUCH ? shortSide : width;
    const detectedType =
      measure < KeloDevice.PHONE_MAX_SHORT_SIDE
        ? KeloDeviceType.PHONE
        : measure < KeloDevice.TABLET_MAX_SHORT_SIDE || pointer === KeloPointer.TOUCH
          ? KeloDeviceType.TABLET
          : KeloDeviceType.DESKTOP;
    return {
      type: detectedType,
      detectedType,
      pointer,
      orientation: height >= width ? KeloOrientation.PORTRAIT : KeloOrientation.LANDSCAPE,
      shortSide,
      wide: width >= KeloDevice.WIDE_MIN_WIDTH,
      standalone: KeloDevice.matches('(display-mode: standalone)'),
      hasVibration: /android/i.test(navigator.userAgent) && typeof navigator.vibrate === 'function',
      hasTouch,
      prefersReducedMotion: KeloDevice.matches('(prefers-reduced-motion: reduce)'),
      prefersDarkScheme: KeloDevice.matches('(prefers-color-scheme: dark)'),
    };
  }

  private static mark(info: KeloDeviceInfo): void {
    if (typeof document === 'undefined') return;
    const root = document.documentElement;
    root.setAttribute('data-kelo-device', info.type.toLowerCase());
    root.setAttribute('data-kelo-pointer', info.pointer.toLowerCase());
    root.setAttribute('data-kelo-orientation', info.orientation.toLowerCase());
    root.toggleAttribute('data-kelo-standalone', info.standalone);
  }

  private static schedule(): void {
    clearTimeout(KeloDevice.timer);
    KeloDevice.timer = setTimeout(() => KeloDevice.detect(), KeloDevice.REFRESH_DELAY);
  }

  private static start(): void {
    if (KeloDevice.started || typeof window === 'undefined') return;
    KeloDevice.started = true;
    const schedule = () => KeloDevice.schedule();
    window.addEventListener('resize', schedule);
    window.addEventListener('orientationchange', schedule);
    window.visualViewport?.addEventListener('resize', schedule);
    for (const query of WATCHED_QUERIES) window.matchMedia?.(query).addEventListener?.('change', schedule);
    document.addEventListener('focusin', (event) => {
      if (!isTextControl(event.composedPath()[0]) || KeloDevice.editing) return;
      KeloDevice.editing = true;
      KeloDevice.heightBeforeEditing = window.innerHeight || window.screen?.height || 0;
      schedule();
    });
    document.addEventListener('focusout', (event) => {
      // Moving from one text control to another keeps the keyboard, and the height measured before it.
      if (!KeloDevice.editing || isTextControl(event.relatedTarget)) return;
      KeloDevice.editing = false;
      schedule();
    });
  }
}
