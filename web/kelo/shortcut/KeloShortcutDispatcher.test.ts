// @vitest-environment happy-dom
import { afterEach, beforeEach, describe, expect, test, vi } from 'vitest';
import { KeloShortcut } from './KeloShortcut';
import { KeloShortcutDispatcher, type KeloShortcutSource } from './KeloShortcutDispatcher';

function source(shortcuts: Record<string, { run: () => void; disabled?: boolean }>, active = () => true) {
  const list = Object.entries(shortcuts).map(([text, item]) => ({
    shortcut: new KeloShortcut(text),
    ...item,
  }));
  const result: KeloShortcutSource = {
    canDispatchShortcuts: active,
    findShortcutTarget: (event) => {
      const found = list.find((item) => item.shortcut.matches(event));
      return found && { shortcut: found.shortcut, disabled: found.disabled, execute: found.run };
    },
  };
  return result;
}

function press(target: Element, key: string, init: KeyboardEventInit = {}): KeyboardEvent {
  const event = new KeyboardEvent('keydown', {
    key,
    bubbles: true,
    composed: true,
    cancelable: true,
    ...init,
  });
  target.dispatchEvent(event);
  return event;
}

const registered: KeloShortcutSource[] = [];
const register = (s: KeloShortcutSource) => {
  registered.push(s);
  KeloShortcutDispatcher.register(s);
};

beforeEach(() => {
  vi.spyOn(navigator, 'platform', 'get').mockReturnValue('Linux x86_64');
  document.body.innerHTML = '<div id="plain" tabindex="0"></div><input id="text">';
});

afterEach(() => {
  registered.splice(0).forEach((s) => KeloShortcutDispatcher.unregister(s));
  vi.restoreAllMocks();
});

describe('dispatch from document key presses', () => {
  test('plain Delete does not fire in a text field, Mod+S does', () => {
    const remove = vi.fn();
    const save = vi.fn();
    register(source({ Delete: { run: remove }, 'Mod+S': { run: save } }));
    const input = document.getElementById('text')!;

    const typed = press(input, 'Delete');
    expect(remove).not.toHaveBeenCalled();
    expect(typed.defaultPrevented).toBe(false);

    const saved = press(input, 's', { ctrlKey: true });
    expect(save).toHaveBeenCalledOnce();
    expect(saved.defaultPrevented).toBe(true);

    press(document.getElementById('plain')!, 'Delete');
    expect(remove).toHaveBeenCalledOnce();
  });

  test('the last registered source is asked first and decides', () => {
    const older = vi.fn();
    const newer = vi.fn();
    register(source({ F2: { run: older } }));
    register(source({ F2: { run: newer } }));
    press(document.body, 'F2');
    expect(newer).toHaveBeenCalledOnce();
    expect(older).not.toHaveBeenCalled();
  });

  test('a source that cannot dispatch now is skipped', () => {
    const older = vi.fn();
    register(source({ F2: { run: older } }));
    register(source({ F2: { run: vi.fn() } }, () => false));
    press(document.body, 'F2');
    expect(older).toHaveBeenCalledOnce();
  });

  test('a disabled item takes the key but does not run', () => {
    const run = vi.fn();
    const older = vi.fn();
    register(source({ F2: { run: older } }));
    register(source({ F2: { run, disabled: true } }));
    const event = press(document.body, 'F2');
    expect(event.defaultPrevented).toBe(true);
    expect(run).not.toHaveBeenCalled();
    expect(older).not.toHaveBeenCalled();
  });

  test('handled, repeated and bare modifier presses and vetoes stop it', () => {
    const run = vi.fn();
    register(source({ F2: { run }, 'Ctrl+Control': { run } }));
    const handled = new KeyboardEvent('keydown', { key: 'F2', cancelable: true });
    handled.preventDefault();
    expect(KeloShortcutDispatcher.dispatch(handled)).toBe(false);
    press(document.body, 'F2', { repeat: true });
    press(document.body, 'Control', { ctrlKey: true });

    let menuOpen = true;
    const removeVeto = KeloShortcutDispatcher.addVeto(() => menuOpen);
    press(document.body, 'F2');
    expect(run).not.toHaveBeenCalled();
    menuOpen = false;
    press(document.body, 'F2');
    expect(run).toHaveBeenCalledOnce();
    removeVeto();
  });

  test('registering twice does not run twice', () => {
    const run = vi.fn();
    const s = source({ F3: { run } });
    register(s);
    KeloShortcutDispatcher.register(s);
    KeloShortcutDispatcher.unregister(s);
    press(document.body, 'F3');
    expect(run).not.toHaveBeenCalled();
  });
});
