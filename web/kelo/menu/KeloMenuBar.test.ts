// @vitest-environment happy-dom
import { afterEach, expect, test, vi } from 'vitest';
import { KeloMenuBar } from './KeloMenuBar';
import { KeloMenuBarItem } from './KeloMenuBarItem';
import { KeloMenuBarSeparator } from './KeloMenuBarSeparator';

afterEach(() => {
  document.body.innerHTML = '';
  vi.restoreAllMocks();
});

test('registered shortcuts are collected through sub-menus; shown-only ones and separators are not', () => {
  const save = new KeloMenuBarItem('Guardar').setShortcut('Mod+S');
  const shown = new KeloMenuBarItem('Buscar').setShortcut('Mod+F', false);
  const nested = new KeloMenuBarItem('Cerrar').setShortcut('Mod+Q');
  const file = new KeloMenuBarItem('Archivo', undefined, undefined, [
    save,
    new KeloMenuBarSeparator(),
    shown,
    new KeloMenuBarItem('Más', undefined, undefined, [nested]),
  ]);
  expect(KeloMenuBar.collectShortcutItems([file])).toEqual([save, nested]);
});

test('a reserved shortcut warns when registered, not when only shown', () => {
  const warn = vi.spyOn(console, 'warn').mockImplementation(() => {});
  new KeloMenuBarItem('Nueva').setShortcut('Mod+T', false);
  new KeloMenuBarItem('Pestaña').setShortcut('Mod+T');
  expect(warn.mock.calls).toEqual([
    [
      "KeloMenuBarItem 'Pestaña': the shortcut Ctrl+T is reserved by the browser and will never reach the page",
    ],
  ]);
});

test('the text-case item offers the four cases, a separator and the cycle with its shortcut', () => {
  const item = KeloMenuBarItem.createTextCaseItem();
  expect(item.text).toBe('TEXT_CASE');
  expect(item.items.map((entry) => (entry instanceof KeloMenuBarItem ? entry.text : '-'))).toEqual([
    'TEXT_CASE_SENTENCE',
    'TEXT_CASE_LOWER',
    'TEXT_CASE_UPPER',
    'TEXT_CASE_TITLE',
    '-',
    'TEXT_CASE_CYCLE',
  ]);
  expect((item.items[5] as KeloMenuBarItem).shortcut?.id).toBe('ctrl+shift+u');
});

test('a disabled item or one without callback does nothing when executed', () => {
  const ran: string[] = [];
  new KeloMenuBarItem('Apagado', undefined, () => ran.push('off'), [], true).execute();
  new KeloMenuBarItem('Vacío').execute();
  new KeloMenuBarItem('Vale', undefined, () => ran.push('on')).execute();
  expect(ran).toEqual(['on']);
});
