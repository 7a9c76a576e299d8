// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { fakeScreen, TOUCH } from './testEnvironment';

const ANDROID =
  'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36';

async function load() {
  vi.resetModules();
  return {
    ...(await import('./KeloErgonomics')),
    ...(await import('./KeloHaptics')),
    ...(await import('./KeloDevice')),
  };
}

function android() {
  vi.spyOn(navigator, 'userAgent', 'get').mockReturnValue(ANDROID);
  const vibrate = vi.fn(() => true);
  Object.defineProperty(navigator, 'vibrate', { value: vibrate, configurable: true });
  return vibrate;
}

const root = document.documentElement;
const ergonomicStyle = () => document.getElementById('kelo-ergonomics')?.textContent ?? '';

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  delete (navigator as { vibrate?: unknown }).vibrate;
});

test.each([
  [
    'PHONE',
    'COMPACT',
    { touchTarget: 2.5, actionIcon: 1.25, actionRail: 4.375, menuTile: 5.25, menuIcon: 2.625 },
  ],
  [
    'PHONE',
    'LARGE',
    { touchTarget: 3.5, actionIcon: 1.75, actionRail: 6.125, menuTile: 6.75, menuIcon: 3.375 },
  ],
  [
    'TABLET',
    'COMPACT',
    { touchTarget: 2.25, actionIcon: 1.375, actionRail: 5.5, menuTile: 7, menuIcon: 3.0625 },
  ],
  ['TABLET', 'DEFAULT', { touchTarget: 2.75, actionIcon: 1.5, actionRail: 5.5, menuTile: 8, menuIcon: 3.5 }],
  ['DESKTOP', 'LARGE', { touchTarget: 3, actionIcon: 1.75, actionRail: 5.5, menuTile: 9, menuIcon: 3.9375 }],
] as const)('sizes for a %s at %s', async (type, touchSize, expected) => {
  const { ergonomicSizes, KeloDeviceType, KeloTouchSize } = await load();
  expect(ergonomicSizes(KeloDeviceType[type], KeloTouchSize[touchSize])).toEqual(expected);
});

describe('applying', () => {
  test('set lays the values over the device defaults and marks the root element', async () => {
    fakeScreen(390, 844, TOUCH, 5);
    const { KeloErgonomics, KeloHandedness, KeloTouchSize } = await load();
    const listener = vi.fn();
    KeloErgonomics.onChange(listener);
    KeloErgonomics.set({
      handedness: KeloHandedness.LEFT,
      touchSize: KeloTouchSize.LARGE,
      reduceMotion: true,
    });

    expect(KeloErgonomics.get()).toEqual({
      handedness: 'LEFT',
      touchSize: 'LARGE',
      haptics: false,
      reduceMotion: true,
    });
    expect(KeloErgonomics.isLeftHanded()).toBe(true);
    expect(root.getAttribute('data-kelo-hand')).toBe('left');
    expect(root.getAttribute('data-kelo-touch-size')).toBe('large');
    expect(root.getAttribute('data-kelo-action-bar')).toBe('bottom');
    expect(root.hasAttribute('data-kelo-reduce-motion')).toBe(true);
    expect(ergonomicStyle()).toContain('--kelow-touchTarget: 3.5rem;');
    expect(ergonomicStyle()).toContain('--kelow-actionRail: 6.125rem;');
    expect(root.style.getPropertyValue('--kelow-keyboardInset')).toBe('0px');
    expect(listener).toHaveBeenCalledWith(KeloErgonomics.get());

    // Values not given go back to the defaults.
    KeloErgonomics.set({ touchSize: KeloTouchSize.COMPACT });
    expect(KeloErgonomics.get()).toMatchObject({ handedness: 'RIGHT', touchSize: 'COMPACT' });
    expect(document.querySelectorAll('#kelo-ergonomics')).toHaveLength(1);
  });

  test('reduced motion follows the system while the setting is unset', async () => {
    const screen = fakeScreen(1280, 800);
    const { KeloErgonomics } = await load();
    KeloErgonomics.ensureApplied();
    expect(root.hasAttribute('data-kelo-reduce-motion')).toBe(false);
    screen.setQuery('(prefers-reduced-motion: reduce)', true);
    vi.advanceTimersByTime(50);
    expect(KeloErgonomics.isMotionReduced()).toBe(true);
    expect(root.hasAttribute('data-kelo-reduce-motion')).toBe(true);
    KeloErgonomics.set({ reduceMotion: false });
    expect(root.hasAttribute('data-kelo-reduce-motion')).toBe(false);
  });

  test('once applied, a device change applies again', async () => {
    const screen = fakeScreen(1280, 800);
    const { KeloErgonomics } = await load();
    KeloErgonomics.set({});
    expect(root.getAttribute('data-kelo-action-bar')).toBe('side');
    expect(KeloErgonomics.isSideActionBar()).toBe(true);
    expect(ergonomicStyle()).toContain('--kelow-touchTarget: 2.5rem;');
    screen.resize(500, 800);
    vi.advanceTimersByTime(50);
    expect(root.getAttribute('data-kelo-action-bar')).toBe('bottom');
    expect(ergonomicStyle()).toContain('--kelow-touchTarget: 3rem;');
  });
});

describe('haptics', () => {
  test('are on by default on an Android device that can vibrate, and off elsewhere', async () => {
    fakeScreen(1280, 800);
    let loaded = await load();
    loaded.KeloErgonomics.set({ haptics: true });
    expect(loaded.KeloHaptics.enabled).toBe(false);
    expect(loaded.KeloHaptics.tap()).toBe(false);

    const vibrate = android();
    loaded = await load();
    expect(loaded.KeloErgonomics.getDefaults().haptics).toBe(true);
    loaded.KeloErgonomics.set({});
    expect(loaded.KeloHaptics.enabled).toBe(true);
    expect(loaded.KeloHaptics.tap()).toBe(true);
    expect(vibrate).toHaveBeenCalledWith([50]);
    loaded.KeloErgonomics.set({ haptics: false });
    vi.advanceTimersByTime(100);
    expect(loaded.KeloHaptics.error()).toBe(false);
  });

  test('vibrations closer than 80 ms are dropped', async () => {
    fakeScreen(390, 844, TOUCH, 5);
    const vibrate = android();
    const { KeloErgonomics, KeloHaptics } = await load();
    KeloErgonomics.set({});
    expect(KeloHaptics.success()).toBe(true);
    vi.advanceTimersByTime(79);
    expect(KeloHaptics.selection()).toBe(false);
    vi.advanceTimersByTime(1);
    expect(KeloHaptics.longTap()).toBe(true);
    KeloHaptics.cancel();
    expect(KeloHaptics.disabled()).toBe(true);
    expect(vibrate.mock.calls).toEqual([[[40, 40, 40]], [[100, 50, 100]], [0], [[30, 20, 30]]]);
  });
});
