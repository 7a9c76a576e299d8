import { KeloDevice } from '../device/KeloDevice';
import { KeloErgonomics, type KeloErgonomicsSettings } from '../device/KeloErgonomics';
import { KeloLogger } from '../logger/KeloLogger';
import { KeloSpellcheck } from '../text/KeloSpellcheck';
import { KeloTheme, KeloThemeType } from '../theme/KeloTheme';
import { KeloCss } from '../util/KeloCss';
import { KeloFormat, type KeloFormatRecord } from '../util/KeloFormat';

/** The framework preferences kept in local storage under "preferences". */
export interface KeloPreferencesRecord {
  theme?: string;
  /** A CSS size for the root element ("13px"). */
  fontSize?: string;
  language?: string;
  /** Unset for the browser's format. */
  format?: Partial<KeloFormatRecord> | null;
  autoFormat?: boolean;
  /** Unset for the device's defaults. */
  ergonomics?: Partial<KeloErgonomicsSettings> | null;
  spellcheck?: boolean;
  version?: number;
}

/** Loads the texts of a language; the preferences wait for it. */
export type KeloLanguageLoader = (language: string | undefined) => unknown;

const isRecord = (value: unknown): value is KeloPreferencesRecord =>
  typeof value === 'object' && value !== null && !Array.isArray(value);

function start(loader: KeloLanguageLoader, language: string | undefined): Promise<unknown> {
  try {
    return Promise.resolve(loader(language));
  } catch (error) {
    return Promise.reject(error);
  }
}

/** Applies theme, font size, language, formats, ergonomics and spell checking in one step, and stores them. */
export class KeloPreferences {
  static readonly STORAGE_KEY = 'preferences';
  static readonly VERSION = 2;

  private static readonly logger = new KeloLogger('logic.tools.KeloPreferences');

  static setFontSize(size: string): void {
    document.documentElement.style.fontSize = size;
  }

  /** Pixels of 1rem. */
  static getCurrentFontSize(): number {
    return KeloCss.convertRemToPixels(1);
  }

  static getDefaultFontSize(): string {
    return KeloDevice.isDesktop() ? '13px' : '16px';
  }

  /** Lays the record over the saved one and stores it with the current version; an empty record stores nothing. */
  static saveLocalPreferences(record: KeloPreferencesRecord | null | undefined): void {
    if (!record || Object.keys(record).length === 0) return;
    const merged = { ...KeloPreferences.getSavedPreferences(), ...record, version: KeloPreferences.VERSION };
    try {
      localStorage.setItem(KeloPreferences.STORAGE_KEY, JSON.stringify(merged));
    } catch (error) {
      KeloPreferences.logger.error('The preferences could not be stored', error);
    }
  }

  /** The saved record; stored text that is not a JSON object is ignored (the defaults then apply). */
  static getSavedPreferences(): KeloPreferencesRecord | undefined {
    let text: string | null;
    try {
      text = localStorage.getItem(KeloPreferences.STORAGE_KEY);
    } catch {
      return undefined;
    }
    if (text === null) return undefined;
    try {
      const saved: unknown = JSON.parse(text);
      if (isRecord(saved)) return saved;
    } catch {
      // Reported below, like any other unreadable value.
    }
    KeloPreferences.logger.error('The saved preferences are unreadable and are ignored');
    return undefined;
  }

  /** Applies the record and waits for its language; false without a record. */
  static async applyPreferences(
    record: KeloPreferencesRecord | null | undefined,
    loadLanguage: KeloLanguageLoader,
  ): Promise<boolean> {
    if (!record) return false;
    KeloTheme.applyTheme(record.theme || KeloThemeType.DEFAULT);
    KeloPreferences.setFontSize(record.fontSize || KeloPreferences.getDefaultFontSize());
    const language = start(loadLanguage, record.language);
    KeloFormat.setFormat(record.format);
    KeloErgonomics.set(record.ergonomics ?? {});
    if (typeof record.spellcheck === 'boolean') KeloSpellcheck.enabled = record.spellcheck;
    await language;
    return true;
  }

  /**
   * Applies the saved preferences without waiting for them and answers true; without saved preferences
   * applies the defaults (the default language, DEFAULT theme and font size, default ergonomics, no spell
   * checking) and answers false.
   */
  static loadPreferences(loadLanguage: KeloLanguageLoader, defaultLanguage: string): boolean {
    const report = (error: unknown) =>
      KeloPreferences.logger.error('The preferences could not be applied', error);
    const saved = KeloPreferences.getSavedPreferences();
    if (saved) {
      KeloPreferences.applyPreferences(saved, loadLanguage).catch(report);
      return true;
    }
    start(loadLanguage, defaultLanguage).catch(report);
    KeloTheme.applyTheme(KeloThemeType.DEFAULT);
    KeloPreferences.setFontSize(KeloPreferences.getDefaultFontSize());
    KeloErgonomics.set({});
    KeloSpellcheck.enabled = false;
    return false;
  }
}
