import type { CSSResult } from 'lit';
import { keloThemeBright } from './keloThemeBright';
import { keloThemeDark } from './keloThemeDark';
import { keloThemeDefault } from './keloThemeDefault';

export enum KeloThemeType {
  DEFAULT = 'DEFAULT',
  BRIGHT = 'BRIGHT',
  DARK = 'DARK',
  /** Follows the system's colour scheme: DARK or DEFAULT. */
  AUTO = 'AUTO',
}

/** A theme's style sheet: CSS text or Lit styles, or several (themselves sheets) laid one after the other. */
export type KeloThemeSheet = CSSResult | string | readonly KeloThemeSheet[];

const DARK_SCHEME = '(prefers-color-scheme: dark)';

/** The CSS text of a sheet, its parts laid one after the other. */
export const themeSheetText = (sheet: KeloThemeSheet): string =>
  typeof sheet === 'string'
    ? sheet
    : 'cssText' in sheet
      ? sheet.cssText
      : sheet.map(themeSheetText).join('\n');

/** The registry of colour themes (sets of custom properties on the root element) and the one applied. */
export class KeloTheme {
  static readonly STYLE_ID = 'kelo-theme';

  private static readonly themes = new Map<string, string>();
  private static requested: string | undefined;
  private static applied: string | undefined;
  private static listening = false;

  /** The id last asked for (AUTO included). */
  static get current(): string | undefined {
    return KeloTheme.requested;
  }

  /** The id whose sheet is applied. */
  static get resolved(): string | undefined {
    return KeloTheme.applied;
  }

  static initDefaultThemes(): void {
    KeloTheme.registerTheme(KeloThemeType.DEFAULT, keloThemeDefault);
    KeloTheme.registerTheme(KeloThemeType.BRIGHT, keloThemeBright);
    KeloTheme.registerTheme(KeloThemeType.DARK, keloThemeDark);
  }

  /** Registers (or replaces) a theme; the application adds its own ids and completes the built-in ones. */
  static registerTheme(id: string, sheet: KeloThemeSheet): void {
    KeloTheme.themes.set(id, themeSheetText(sheet));
  }

  /**
   * Applies the theme: AUTO takes DARK or DEFAULT after the system, an unknown id takes DEFAULT. The root
   * element's "data-kelo-theme" names the applied id in lower case.
   */
  static applyTheme(id: string): void {
    if (!KeloTheme.themes.has(KeloThemeType.DEFAULT)) KeloTheme.initDefaultThemes();
    const wanted = id === KeloThemeType.AUTO ? KeloTheme.getSystemTheme() : id;
    const resolved = KeloTheme.themes.has(wanted) ? wanted : KeloThemeType.DEFAULT;
    KeloTheme.requested = id;
    KeloTheme.applied = resolved;
    if (typeof document === 'undefined') return;
    let style = document.getElementById(KeloTheme.STYLE_ID);
    if (!style) {
      style = document.createElement('style');
      style.id = KeloTheme.STYLE_ID;
      document.head.appendChild(style);
    }
    style.textContent = KeloTheme.themes.get(resolved) ?? '';
    document.documentElement.setAttribute('data-kelo-theme', resolved.toLowerCase());
    KeloTheme.listenToSystemTheme();
  }

  static getSystemTheme(): KeloThemeType.DARK | KeloThemeType.DEFAULT {
    const dark = typeof window !== 'undefined' && window.matchMedia?.(DARK_SCHEME).matches;
    return dark ? KeloThemeType.DARK : KeloThemeType.DEFAULT;
  }

  static isDark(): boolean {
    return KeloTheme.applied === KeloThemeType.DARK;
  }

  /** Re-applies AUTO whenever the system's colour scheme changes while AUTO is the current theme (started once). */
  static listenToSystemTheme(): void {
    if (KeloTheme.listening || typeof window === 'undefined' || !window.matchMedia) return;
    KeloTheme.listening = true;
    window.matchMedia(DARK_SCHEME).addEventListener('change', () => {
      if (KeloTheme.requested === KeloThemeType.AUTO) KeloTheme.applyTheme(KeloThemeType.AUTO);
    });
  }
}
