// Test helpers for the device services: a controllable viewport, pointer and media queries in happy-dom.
import { vi } from 'vitest';

type QueryState = Record<string, boolean>;

export interface FakeScreen {
  resize(width: number, height: number): void;
  setQuery(query: string, matches: boolean): void;
}

/** Stubs `matchMedia` with the given states (change listeners are called by `setQuery`). */
export function fakeScreen(
  width: number,
  height: number,
  queries: QueryState = {},
  touchPoints = 0,
): FakeScreen {
  const state: QueryState = { '(hover: hover)': true, ...queries };
  const listeners = new Map<string, Set<() => void>>();
  vi.spyOn(window, 'matchMedia').mockImplementation(
    (query: string) =>
      ({
        media: query,
        get matches() {
          if (query === '(orientation: portrait)') return window.innerHeight >= window.innerWidth;
          return state[query] ?? false;
        },
        addEventListener: (_: string, listener: () => void) => {
          if (!listeners.has(query)) listeners.set(query, new Set());
          listeners.get(query)!.add(listener);
        },
        removeEventListener: (_: string, listener: () => void) => listeners.get(query)?.delete(listener),
      }) as unknown as MediaQueryList,
  );
  vi.spyOn(navigator, 'maxTouchPoints', 'get').mockReturnValue(touchPoints);
  const screen: FakeScreen = {
    resize(w, h) {
      (window as unknown as { happyDOM: { setViewport(v: object): void } }).happyDOM.setViewport({
        width: w,
        height: h,
      });
      window.dispatchEvent(new Event('resize'));
    },
    setQuery(query, matches) {
      state[query] = matches;
      listeners.get(query)?.forEach((listener) => listener());
    },
  };
  screen.resize(width, height);
  return screen;
}

/** A touch-only screen: coarse pointer that cannot hover. */
export const TOUCH = { '(pointer: coarse)': true, '(hover: hover)': false };
