// @vitest-environment happy-dom
import { afterEach, describe, expect, test, vi } from 'vitest';
import { KeloShortcut } from './KeloShortcut';

function onPlatform(platform: string) {
  vi.spyOn(navigator, 'platform', 'get').mockReturnValue(platform);
}

afterEach(() => vi.restoreAllMocks());

const keyEvent = (
  key: string,
  mods: Partial<Record<'ctrlKey' | 'altKey' | 'shiftKey' | 'metaKey', boolean>> = {},
) => ({
  key,
  ctrlKey: false,
  altKey: false,
  shiftKey: false,
  metaKey: false,
  ...mods,
});

describe('parsing', () => {
  test.each([
    ['Mod+Shift+U', { key: 'u', mod: true, shift: true }],
    ['ctrl++', { key: '+', ctrl: true }],
    ['+', { key: '+' }],
    ['Control + Option + Del', { key: 'Delete', ctrl: true, alt: true }],
    ['CmdOrCtrl+pgdn', { key: 'PageDown', mod: true }],
    ['Win+f12', { key: 'F12', meta: true }],
    ['Super+space', { key: ' ', meta: true }],
    ['Alt+capsLock', { key: 'CapsLock', alt: true }],
  ])('%s', (text, expected) => {
    const shortcut = new KeloShortcut(text);
    expect(shortcut).toMatchObject({
      ctrl: false,
      alt: false,
      shift: false,
      meta: false,
      mod: false,
      ...expected,
    });
  });

  test.each([
    ['', "KeloShortcut: invalid shortcut ''"],
    ['   ', "KeloShortcut: invalid shortcut '   '"],
    ['Fn+F5', "KeloShortcut: unknown modifier 'Fn' in 'Fn+F5'"],
  ])('%j fails', (text, message) => {
    expect(() => new KeloShortcut(text)).toThrow(message);
  });

  test('a key is required when built from parts', () => {
    expect(() => new KeloShortcut({ key: '', ctrl: true })).toThrow('KeloShortcut: a key is required');
  });

  test('from keeps a shortcut and reads a text', () => {
    const shortcut = new KeloShortcut('Ctrl+S');
    expect(KeloShortcut.from(shortcut)).toBe(shortcut);
    expect(KeloShortcut.from('Ctrl+S').id).toBe('ctrl+s');
  });
});

describe('Mod on each platform', () => {
  test.each([
    ['Win32', 'ctrl+shift+u', 'Ctrl+Shift+U', keyEvent('U', { ctrlKey: true, shiftKey: true })],
    ['Linux x86_64', 'ctrl+shift+u', 'Ctrl+Shift+U', keyEvent('U', { ctrlKey: true, shiftKey: true })],
    ['MacIntel', 'shift+meta+u', '⇧⌘U', keyEvent('U', { metaKey: true, shiftKey: true })],
    ['iPad', 'shift+meta+u', '⇧⌘U', keyEvent('u', { metaKey: true, shiftKey: true })],
  ])('on %s', (platform, id, label, event) => {
    onPlatform(platform);
    const shortcut = new KeloShortcut('Mod+Shift+U');
    expect(shortcut.id).toBe(id);
    expect(shortcut.toLabel()).toBe(label);
    expect(String(shortcut)).toBe(label);
    expect(shortcut.matches(event)).toBe(true);
    expect(shortcut.hasModifier).toBe(true);
  });

  test('labels use the key table and the modifier order of each platform', () => {
    onPlatform('Win32');
    expect(new KeloShortcut('Alt+Shift+Ctrl+Meta+left').toLabel()).toBe('Ctrl+Shift+Alt+Win+←');
    expect(new KeloShortcut('Esc').toLabel()).toBe('Esc');
    expect(new KeloShortcut('Ctrl+space').toLabel()).toBe('Ctrl+Space');
    onPlatform('MacIntel');
    expect(new KeloShortcut('Meta+Shift+Alt+Ctrl+PageUp').toLabel()).toBe('⌃⌥⇧⌘PgUp');
  });
});

describe('matching', () => {
  test.each([
    ['Ctrl+S', keyEvent('s', { ctrlKey: true }), true],
    ['Ctrl+S', keyEvent('S', { ctrlKey: true }), true],
    ['Ctrl+S', keyEvent('s', { ctrlKey: true, shiftKey: true }), false],
    ['Ctrl+S', keyEvent('s'), false],
    ['Delete', keyEvent('Delete'), true],
    ['Delete', keyEvent('Delete', { altKey: true }), false],
    ['F2', keyEvent('F2'), true],
    ['Shift+Tab', keyEvent('Tab', { shiftKey: true }), true],
  ])('%s against %j is %s', (text, event, expected) => {
    onPlatform('Win32');
    expect(new KeloShortcut(text).matches(event)).toBe(expected);
  });

  test('Shift alone is not a modifier that reaches past text controls', () => {
    expect(new KeloShortcut('Shift+Delete').hasModifier).toBe(false);
    expect(new KeloShortcut('Alt+Delete').hasModifier).toBe(true);
  });

  test.each([
    ['Ctrl+W', true],
    ['Ctrl+Shift+Tab', true],
    ['Alt+F4', true],
    ['Ctrl+S', false],
  ])('%s is browser-reserved: %s', (text, expected) => {
    onPlatform('Win32');
    expect(new KeloShortcut(text).isBrowserReserved).toBe(expected);
  });
});

describe('editable targets', () => {
  test.each([
    ['<input>', true],
    ['<input type="search">', true],
    ['<input type="checkbox">', false],
    ['<input type="file">', false],
    ['<textarea></textarea>', true],
    ['<select></select>', true],
    ['<div contenteditable="true"></div>', true],
    ['<button></button>', false],
  ])('%s', (html, expected) => {
    document.body.innerHTML = html;
    const element = document.body.firstElementChild!;
    const event = new KeyboardEvent('keydown', { key: 'a', bubbles: true, composed: true });
    let editable: boolean | undefined;
    document.body.addEventListener('keydown', (e) => (editable = KeloShortcut.isEditableTarget(e)), {
      once: true,
    });
    element.dispatchEvent(event);
    expect(editable).toBe(expected);
  });

  test('looks at the innermost target inside a shadow root', () => {
    document.body.innerHTML = '<kelo-field></kelo-field>';
    const host = document.body.firstElementChild!;
    const input = document.createElement('input');
    host.attachShadow({ mode: 'open' }).appendChild(input);
    let editable: boolean | undefined;
    document.addEventListener('keydown', (e) => (editable = KeloShortcut.isEditableTarget(e)), {
      once: true,
    });
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'a', bubbles: true, composed: true }));
    expect(editable).toBe(true);
  });
});
