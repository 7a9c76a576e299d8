import { KeloDevice } from './KeloDevice';

/** Short vibrations as touch feedback, on Android devices that can vibrate and only while enabled. */
export class KeloHaptics {
  static readonly MIN_INTERVAL = 80;
  static readonly PATTERNS = {
    tap: [50],
    selection: [20],
    longTap: [100, 50, 100],
    disabled: [30, 20, 30],
    success: [40, 40, 40],
    error: [100, 50, 100, 50, 200],
  } as const;

  /** Set by the ergonomics: the user setting and the device's ability together. */
  static enabled = false;

  private static last = -Infinity;

  static isSupported(): boolean {
    return KeloDevice.info().hasVibration;
  }

  /** Vibrates unless disabled, unsupported or within 80 ms of the previous vibration; answers whether it did. */
  static vibrate(pattern: number | readonly number[]): boolean {
    if (!KeloHaptics.enabled || !KeloHaptics.isSupported()) return false;
    const now = Date.now();
    if (now - KeloHaptics.last < KeloHaptics.MIN_INTERVAL) return false;
    KeloHaptics.last = now;
    return navigator.vibrate(typeof pattern === 'number' ? pattern : [...pattern]);
  }

  static tap(): boolean {
    return KeloHaptics.vibrate(KeloHaptics.PATTERNS.tap);
  }

  static selection(): boolean {
    return KeloHaptics.vibrate(KeloHaptics.PATTERNS.selection);
  }

  static longTap(): boolean {
    return KeloHaptics.vibrate(KeloHaptics.PATTERNS.longTap);
  }

  static disabled(): boolean {
    return KeloHaptics.vibrate(KeloHaptics.PATTERNS.disabled);
  }

  static success(): boolean {
    return KeloHaptics.vibrate(KeloHaptics.PATTERNS.success);
  }

  static error(): boolean {
    return KeloHaptics.vibrate(KeloHaptics.PATTERNS.error);
  }

  /** Stops a vibration in progress. */
  static cancel(): void {
    if (KeloHaptics.isSupported()) navigator.vibrate(0);
    KeloHaptics.last = -Infinity;
  }
}
