// @vitest-environment happy-dom
import { css } from 'lit';
import { afterEach, describe, expect, test, vi } from 'vitest';
import { fakeScreen } from '../device/testEnvironment';
import { themeSheetText } from './KeloTheme';
import { keloThemeBright } from './keloThemeBright';
import { keloThemeDark } from './keloThemeDark';
import { keloThemeDefault } from './keloThemeDefault';

function properties(cssText: string): Map<string, string> {
  return new Map(
    [...cssText.matchAll(/(--kelo-[\w-]+):\s*([^;]+);/g)].map(([, name, value]) => [name, value.trim()]),
  );
}

async function load() {
  vi.resetModules();
  return import('./KeloTheme');
}

const themeStyle = () => properties(document.getElementById('kelo-theme')?.textContent ?? '');
const root = document.documentElement;

afterEach(() => vi.restoreAllMocks());

describe('built-in sheets', () => {
  const sheets = { DEFAULT: keloThemeDefault, BRIGHT: keloThemeBright, DARK: keloThemeDark };

  test('all three define the same 116 properties in the same order', () => {
    const names = Object.values(sheets).map((sheet) => [...properties(themeSheetText(sheet)).keys()]);
    expect(names[0]).toHaveLength(116);
    expect(names[1]).toEqual(names[0]);
    expect(names[2]).toEqual(names[0]);
  });

  test.each([
    ['--kelo-text', '#111827', '#0f172a', '#ffffff'],
    ['--kelo-backgroundDesktop', '#fafafa', '#ffffff', '#1c1c1c'],
    ['--kelo-controlBackground', '#ffffff', '#ffffff', '#383838'],
    ['--kelo-controlBorder', '#e5e7eb', '#d1d5db', '#404040'],
    ['--kelo-selectedItemBorder', '#00b1ff', '#00b1ff', '#0096d6'],
    ['--kelo-windowTitleBackground', '#e0eaf4', '#ffffff', '#272727'],
    ['--kelo-windowTitleText', '#1a2a3a', '#0f172a', '#ffffff'],
    ['--kelo-windowBorder', '#dde3ea', '#d1d5db', '#3d3d3d'],
    ['--kelo-windowBackground1', '#f5f6f8', '#ffffff', '#2c2c2c'],
    ['--kelo-chatWidget-accent', '#3d6e97', '#00b1ff', '#3f6485'],
    [
      '--kelo-font-family',
      ...Array(3).fill("'Inter', system-ui, -apple-system, BlinkMacSystemFont, 'Segoe UI', sans-serif"),
    ],
    ['--kelo-progressbarcolor', '#22c55e', '#22c55e', '#22c55e'],
    ['--kelo-success', '#06b025', '#06b025', '#06b025'],
    ['--kelo-error', '#e2574c', '#e2574c', '#e2574c'],
    ['--kelo-controlBorderRadius', '0.375rem', '0.375rem', '0.375rem'],
    ['--kelo-windowBorderRadius', '0.5rem', '0.5rem', '0.5rem'],
    ['--kelo-transitionDuration', '0.15s', '0.15s', '0.15s'],
  ])('%s', (name, ...values) => {
    expect(Object.values(sheets).map((sheet) => properties(themeSheetText(sheet)).get(name))).toEqual(values);
  });
});

describe('applyTheme', () => {
  test('AUTO on a dark system applies DARK and follows the system when it switches', async () => {
    const screen = fakeScreen(1280, 800, { '(prefers-color-scheme: dark)': true });
    const { KeloTheme, KeloThemeType } = await load();
    KeloTheme.applyTheme(KeloThemeType.AUTO);
    expect(root.getAttribute('data-kelo-theme')).toBe('dark');
    expect(themeStyle().get('--kelo-backgroundDesktop')).toBe('#1c1c1c');
    expect([KeloTheme.current, KeloTheme.resolved, KeloTheme.isDark()]).toEqual(['AUTO', 'DARK', true]);

    screen.setQuery('(prefers-color-scheme: dark)', false);
    expect(root.getAttribute('data-kelo-theme')).toBe('default');
    expect(themeStyle().get('--kelo-backgroundDesktop')).toBe('#fafafa');

    // Once another theme is chosen, the system no longer matters.
    KeloTheme.applyTheme(KeloThemeType.BRIGHT);
    screen.setQuery('(prefers-color-scheme: dark)', true);
    expect(root.getAttribute('data-kelo-theme')).toBe('bright');
    expect(document.querySelectorAll('#kelo-theme')).toHaveLength(1);
  });

  test('an id that is not registered gets the DEFAULT sheet', async () => {
    fakeScreen(1280, 800);
    const { KeloTheme } = await load();
    KeloTheme.applyTheme('NO_SUCH_THEME');
    expect([KeloTheme.current, KeloTheme.resolved]).toEqual(['NO_SUCH_THEME', 'DEFAULT']);
    expect(root.getAttribute('data-kelo-theme')).toBe('default');
    expect(themeStyle().get('--kelo-text')).toBe('#111827');
  });

  test('the application registers its own themes and completes the built-in ones', async () => {
    fakeScreen(1280, 800);
    const { KeloTheme } = await load();
    KeloTheme.initDefaultThemes();
    KeloTheme.registerTheme('QUORVIA_CLASSIC', [
      keloThemeDefault,
      css`
        :root {
          --kelo-backgroundDesktop: #f3f4f6;
        }
      `,
    ]);
    KeloTheme.applyTheme('QUORVIA_CLASSIC');
    expect(root.getAttribute('data-kelo-theme')).toBe('quorvia_classic');
    expect(themeStyle().get('--kelo-backgroundDesktop')).toBe('#f3f4f6');
    expect(KeloTheme.isDark()).toBe(false);
  });
});
