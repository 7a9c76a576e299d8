// @vitest-environment happy-dom
import type { ReactiveController, ReactiveControllerHost } from 'lit';
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { fakeScreen, TOUCH } from './testEnvironment';

function setUrl(url: string) {
  (window as unknown as { happyDOM: { setURL(url: string): void } }).happyDOM.setURL(url);
}

async function load() {
  vi.resetModules();
  const { KeloAppMode } = await import('./KeloAppMode');
  const { KeloAppModeController } = await import('./KeloAppModeController');
  return { KeloAppMode, KeloAppModeController };
}

beforeEach(() => {
  vi.useFakeTimers();
  sessionStorage.clear();
  setUrl('https://quorvia.localhost/');
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
});

describe('resolution', () => {
  test('with the fixed mode "desktop" the URL forces mobile in storage but the mode stays desktop', async () => {
    fakeScreen(1280, 800);
    setUrl('https://quorvia.localhost/?forcemobile=true');
    const { KeloAppMode } = await load();
    expect(KeloAppMode.init({ appId: 'quorvia', fixed: 'desktop' })).toBe('desktop');
    expect(sessionStorage.getItem('quorvia.appMode')).toBe('mobile');
    expect(KeloAppMode.isForced()).toBe(true);
    expect(KeloAppMode.isFixed()).toBe(true);
    expect(document.documentElement.getAttribute('data-kelo-app-mode')).toBe('desktop');
  });

  test.each([
    ['?ForceMobile=TRUE', 1280, 800, {}, 'mobile'],
    ['?forcedesktop=true', 800, 1280, TOUCH, 'desktop'],
    ['?forcemobile=false&forcedesktop=true', 390, 844, TOUCH, 'desktop'],
    ['?forcemobile=1', 1280, 800, {}, 'desktop'],
    ['', 800, 1280, TOUCH, 'mobile'],
    ['', 1280, 800, {}, 'desktop'],
  ])('URL %j on %d x %d gives %s', async (query, width, height, pointer, expected) => {
    fakeScreen(width, height, pointer);
    setUrl(`https://quorvia.localhost/${query}`);
    const { KeloAppMode } = await load();
    expect(KeloAppMode.init({ appId: 'quorvia' })).toBe(expected);
    expect(document.documentElement.getAttribute('data-kelo-app-mode')).toBe(expected);
  });

  test('a device change resolves again and tells the listeners', async () => {
    const screen = fakeScreen(1280, 800);
    const { KeloAppMode } = await load();
    KeloAppMode.init({ appId: 'quorvia' });
    const listener = vi.fn();
    KeloAppMode.onChange(listener);
    screen.resize(500, 800);
    vi.advanceTimersByTime(50);
    expect(listener).toHaveBeenCalledWith('mobile');
    expect(KeloAppMode.isMobile()).toBe(true);
    KeloAppMode.offChange(listener);
    screen.resize(1280, 800);
    vi.advanceTimersByTime(50);
    expect(KeloAppMode.isDesktop()).toBe(true);
    expect(listener).toHaveBeenCalledOnce();
  });

  test('unavailable session storage reads as no forced mode', async () => {
    fakeScreen(1280, 800);
    vi.spyOn(window, 'sessionStorage', 'get').mockImplementation(() => {
      throw new DOMException('denied', 'SecurityError');
    });
    setUrl('https://quorvia.localhost/?forcemobile=true');
    const { KeloAppMode } = await load();
    expect(KeloAppMode.init({ appId: 'quorvia' })).toBe('desktop');
    expect(KeloAppMode.getForced()).toBeUndefined();
    expect(() => KeloAppMode.force('mobile', false)).not.toThrow();
  });
});

describe('forcing', () => {
  test('switchTo forces the other mode and clears the force for the automatic one', async () => {
    fakeScreen(1280, 800);
    const { KeloAppMode } = await load();
    KeloAppMode.init({ appId: 'quorvia' });
    KeloAppMode.switchTo('mobile', false);
    expect(KeloAppMode.getForced()).toBe('mobile');
    expect(KeloAppMode.current()).toBe('mobile');
    KeloAppMode.switchTo('desktop', false);
    expect(KeloAppMode.getForced()).toBeUndefined();
    expect(KeloAppMode.current()).toBe('desktop');
  });

  test('force reloads the page by default, clearForced does not', async () => {
    fakeScreen(1280, 800);
    const reload = vi.spyOn(window.location, 'reload').mockImplementation(() => {});
    const { KeloAppMode } = await load();
    KeloAppMode.init({ appId: 'kelo' });
    KeloAppMode.force('mobile');
    expect(reload).toHaveBeenCalledOnce();
    expect(sessionStorage.getItem('kelo.appMode')).toBe('mobile');
    KeloAppMode.clearForced();
    expect(reload).toHaveBeenCalledOnce();
    expect(KeloAppMode.current()).toBe('desktop');
  });
});

test('the controller re-renders its element and says when a mode is shown for the first time', async () => {
  const screen = fakeScreen(1280, 800);
  const { KeloAppMode, KeloAppModeController } = await load();
  KeloAppMode.init({ appId: 'quorvia' });
  const controllers: ReactiveController[] = [];
  const host = { addController: (c: ReactiveController) => controllers.push(c), requestUpdate: vi.fn() };
  const seen: [string, boolean][] = [];
  const controller = new KeloAppModeController(host as unknown as ReactiveControllerHost, {
    onChange: (mode, first) => seen.push([mode, first]),
  });
  expect(controllers).toEqual([controller]);

  controller.hostConnected();
  screen.resize(500, 800);
  vi.advanceTimersByTime(50);
  expect(controller.isMobile).toBe(true);
  screen.resize(1280, 800);
  vi.advanceTimersByTime(50);
  controller.hostDisconnected();
  screen.resize(500, 800);
  vi.advanceTimersByTime(50);

  expect(seen).toEqual([
    ['desktop', true],
    ['mobile', true],
    ['desktop', false],
  ]);
  expect(host.requestUpdate).toHaveBeenCalledTimes(3);
});
