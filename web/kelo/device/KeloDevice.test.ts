// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { fakeScreen, TOUCH } from './testEnvironment';

// Each test gets fresh services: their state is page-wide.
async function load() {
  vi.resetModules();
  return import('./KeloDevice');
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  document.body.innerHTML = '';
});

describe('type and orientation', () => {
  test.each([
    ['touch 800 x 1280', 800, 1280, TOUCH, 0, 'TABLET', 'TOUCH', 'PORTRAIT'],
    ['touch 1280 x 800', 1280, 800, TOUCH, 5, 'TABLET', 'TOUCH', 'LANDSCAPE'],
    ['touch 390 x 844', 390, 844, TOUCH, 5, 'PHONE', 'TOUCH', 'PORTRAIT'],
    ['touch 1366 x 1024', 1366, 1024, TOUCH, 5, 'TABLET', 'TOUCH', 'LANDSCAPE'],
    ['mouse 1023 x 768', 1023, 768, {}, 0, 'TABLET', 'MOUSE', 'LANDSCAPE'],
    ['mouse 1024 x 768', 1024, 768, {}, 0, 'DESKTOP', 'MOUSE', 'LANDSCAPE'],
    ['mouse 599 x 900', 599, 900, {}, 0, 'PHONE', 'MOUSE', 'PORTRAIT'],
    ['touch screen with a mouse 1280 x 800', 1280, 800, {}, 10, 'DESKTOP', 'HYBRID', 'LANDSCAPE'],
  ])('%s', async (_, width, height, queries, touchPoints, type, pointer, orientation) => {
    fakeScreen(width, height, queries, touchPoints);
    const { KeloDevice } = await load();
    expect(KeloDevice.info()).toMatchObject({ type, detectedType: type, pointer, orientation });
    expect(KeloDevice.info().shortSide).toBe(Math.min(width, height));
    expect(KeloDevice.info().wide).toBe(width >= 600);
    expect(document.documentElement.getAttribute('data-kelo-device')).toBe(type.toLowerCase());
    expect(document.documentElement.getAttribute('data-kelo-pointer')).toBe(pointer.toLowerCase());
    expect(document.documentElement.getAttribute('data-kelo-orientation')).toBe(orientation.toLowerCase());
  });

  test('an override replaces the type but not the detected type', async () => {
    fakeScreen(1280, 800);
    const { KeloDevice, KeloDeviceType } = await load();
    KeloDevice.setOverride(KeloDeviceType.PHONE);
    expect(KeloDevice.info()).toMatchObject({ type: 'PHONE', detectedType: 'DESKTOP' });
    expect(KeloDevice.isPhone()).toBe(true);
    KeloDevice.setOverride(undefined);
    expect(KeloDevice.isDesktop()).toBe(true);
  });
});

describe('changes', () => {
  test('detection runs 50 ms after the last resize, or at once when info is read', async () => {
    const screen = fakeScreen(1280, 800);
    const { KeloDevice } = await load();
    KeloDevice.info();
    const listener = vi.fn();
    KeloDevice.onChange(listener);
    screen.resize(900, 800);
    vi.advanceTimersByTime(30);
    screen.resize(500, 800);
    vi.advanceTimersByTime(30);
    expect(listener).not.toHaveBeenCalled();
    vi.advanceTimersByTime(20);
    expect(listener).toHaveBeenCalledOnce();
    expect(listener.mock.calls[0][0]).toMatchObject({ type: 'PHONE', orientation: 'PORTRAIT' });

    screen.resize(1280, 800);
    expect(KeloDevice.info().type).toBe('DESKTOP');
  });

  test('a change of the short side alone is not announced', async () => {
    const screen = fakeScreen(1280, 800);
    const { KeloDevice } = await load();
    KeloDevice.info();
    const listener = vi.fn();
    KeloDevice.onChange(listener);
    screen.resize(1280, 790);
    vi.advanceTimersByTime(50);
    expect(KeloDevice.info().shortSide).toBe(790);
    expect(listener).not.toHaveBeenCalled();
  });

  test('media query changes are followed', async () => {
    const screen = fakeScreen(1280, 800);
    const { KeloDevice } = await load();
    expect(KeloDevice.info()).toMatchObject({ prefersDarkScheme: false, standalone: false });
    screen.setQuery('(prefers-color-scheme: dark)', true);
    screen.setQuery('(display-mode: standalone)', true);
    vi.advanceTimersByTime(50);
    expect(KeloDevice.info()).toMatchObject({ prefersDarkScheme: true, standalone: true });
    expect(document.documentElement.hasAttribute('data-kelo-standalone')).toBe(true);
  });

  test('a keyboard that halves a phone viewport changes neither type nor orientation', async () => {
    const screen = fakeScreen(400, 700, TOUCH, 5);
    const { KeloDevice } = await load();
    document.body.innerHTML = '<input id="name"><input id="other"><button id="ok">ok</button>';
    expect(KeloDevice.info()).toMatchObject({ type: 'PHONE', orientation: 'PORTRAIT' });

    document.getElementById('name')!.focus();
    screen.resize(400, 350);
    vi.advanceTimersByTime(50);
    expect(KeloDevice.info()).toMatchObject({ type: 'PHONE', orientation: 'PORTRAIT' });

    document.getElementById('other')!.focus();
    vi.advanceTimersByTime(50);
    expect(KeloDevice.info().orientation).toBe('PORTRAIT');

    // Leaving the text controls ends the editing state: the viewport counts as it is.
    document.getElementById('ok')!.focus();
    vi.advanceTimersByTime(50);
    expect(KeloDevice.info().orientation).toBe('LANDSCAPE');
  });
});

test('keyboardInset counts only a keyboard that takes more than 20 % of the height', async () => {
  fakeScreen(400, 800, TOUCH, 5);
  const { KeloDevice } = await load();
  const viewport = { height: 800, offsetTop: 0, addEventListener() {} };
  Object.defineProperty(window, 'visualViewport', { value: viewport, configurable: true });
  viewport.height = 700;
  expect(KeloDevice.keyboardInset()).toBe(0);
  viewport.height = 499.6;
  expect(KeloDevice.keyboardInset()).toBe(300);
  viewport.offsetTop = 100;
  expect(KeloDevice.keyboardInset()).toBe(200);
  delete (window as { visualViewport?: unknown }).visualViewport;
});
