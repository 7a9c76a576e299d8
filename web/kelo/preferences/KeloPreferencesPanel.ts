import { css, html, LitElement } from 'lit';
import '../button/KeloButton';
import type { KeloIGeneralPanel } from '../desktop/KeloIGeneralPanel';
import type { KeloSize } from '../desktop/KeloSize';
import { createDialogWindow, showDialogWindow } from '../dialog/keloDialogWindow';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import { KeloIcon } from '../icon/KeloIcon';
import { keloMessageIcon } from '../messagebox/keloMessageIcons';
import { KeloMessageType } from '../messagebox/KeloMessageTypes';
import '../select/KeloSelect';
import type { KeloSelect } from '../select/KeloSelect';
import { KeloThemeType } from '../theme/KeloTheme';
import '../toggle/KeloSwitch';
import type { KeloSwitch } from '../toggle/KeloSwitch';
import { KeloFormat } from '../util/KeloFormat';
import type { KeloWindow } from '../window/KeloWindow';
import { KeloPreferenceFormat, KeloPreferenceFormatResult } from './KeloPreferenceFormat';
import { keloPreferenceFormStyles } from './keloPreferenceFormStyles';
import { KeloPreferences, type KeloLanguageLoader, type KeloPreferencesRecord } from './KeloPreferences';
import { selectOptions } from './keloSelectOptions';

/** A language the panel offers. */
export interface KeloPreferenceLanguage {
  language: string;
  name: string;
}

const THEMES = [KeloThemeType.AUTO, KeloThemeType.DEFAULT, KeloThemeType.BRIGHT, KeloThemeType.DARK];
/** Text sizes and their labels. */
const FONT_SIZES: [string, string][] = [
  ['8px', 'SMALL'],
  ['10px', 'MEDIUM'],
  ['13px', 'DEFAULT'],
  ['14px', 'LARGE'],
  ['16px', 'LARGER'],
  ['24px', 'MAXIMUM'],
];

/**
 * The framework's own preferences: theme, text size, language, formats and spell checking. APPLY applies
 * them; CONFIRM applies, saves them locally (and reloads the page for a new language) and closes; CANCEL
 * closes.
 */
export class KeloPreferencesPanel extends LitElement implements KeloIGeneralPanel {
  static override properties = {
    preferences: { state: true },
  };

  static override styles = [
    keloPreferenceFormStyles,
    css`
      .sample {
        min-width: 0;
        color: var(--kelo-text);
        line-height: 1;
      }
      .formats {
        display: flex;
        align-items: center;
        gap: 0.5rem;
        min-width: 0;
      }
    `,
  ];

  owner: KeloWindow | undefined;
  isUnique = true;
  languages: KeloPreferenceLanguage[] = [];
  languageLoader: KeloLanguageLoader = () => undefined;
  protected preferences: KeloPreferencesRecord;
  private readonly startLanguage: string | undefined;

  constructor() {
    super();
    this.preferences = { ...(KeloPreferences.getSavedPreferences() ?? this.getDefaultPreferences()) };
    this.startLanguage = this.preferences.language?.toLowerCase();
  }

  /** The panel's window, not shown yet. */
  static getWindow(
    languages: KeloPreferenceLanguage[],
    languageLoader: KeloLanguageLoader,
    owner?: KeloWindow,
  ): KeloWindow {
    const panel = new KeloPreferencesPanel();
    panel.languages = languages ?? [];
    panel.languageLoader = languageLoader;
    return createDialogWindow(panel, owner, false);
  }

  /** Resolves once the panel's window has closed. */
  static async showOnWindow(
    languages: KeloPreferenceLanguage[],
    languageLoader: KeloLanguageLoader,
    owner?: KeloWindow,
  ): Promise<void> {
    await showDialogWindow(KeloPreferencesPanel.getWindow(languages, languageLoader, owner));
  }

  getDefaultPreferences(): KeloPreferencesRecord {
    return {
      theme: KeloThemeType.DEFAULT,
      fontSize: '13px',
      language: KeloFormat.getBrowserLanguage(),
      format: undefined,
      spellcheck: false,
    };
  }

  /** The preferences as the panel shows them. */
  getPreferences(): KeloPreferencesRecord {
    return { ...this.preferences, autoFormat: !this.preferences.format };
  }

  /** Applies the preferences shown; the window then fits their text size. */
  async apply(): Promise<void> {
    await KeloPreferences.applyPreferences(this.getPreferences(), this.languageLoader);
    this.owner?.checkSize();
  }

  /** Applies and saves the preferences, reloads the page for another language, and closes. */
  async confirm(): Promise<void> {
    await this.apply();
    const preferences = this.getPreferences();
    KeloPreferences.saveLocalPreferences({ ...preferences, format: preferences.format ?? null });
    this.owner?.requestClose();
    if ((preferences.language ?? '').toLowerCase() !== (this.startLanguage ?? '')) location.reload();
  }

  getIcon(): KeloIcon {
    return new KeloIcon(keloMessageIcon(KeloMessageType.INFO), '1.25rem');
  }

  getTitle(): string {
    return translate('PREFERENCES');
  }

  getMinSize(): KeloSize {
    return this.getDefaultSize();
  }

  getMaxSize(): undefined {
    return undefined;
  }

  getDefaultSize(): KeloSize {
    return { width: '25rem', height: '22.5rem' };
  }

  protected override render() {
    const { theme, fontSize, language, format, spellcheck } = this.preferences;
    const languages = this.languages.map((entry) => ({
      value: entry.language.toLowerCase(),
      name: entry.name,
    }));
    return html`<div class="form">
        <label>${translate('THEME')}</label>
        <kelo-select
          class="theme"
          @kelo-change=${(event: CustomEvent<KeloSelect>) => this.change({ theme: event.detail.getValue() })}
          ${selectOptions(
            THEMES.map((id) => ({ value: id, name: translate(id) })),
            theme ?? KeloThemeType.DEFAULT,
          )}
        ></kelo-select>
        <span></span>
        <label>${translate('FONT_SIZE')}</label>
        <kelo-select
          class="font"
          @kelo-change=${(event: CustomEvent<KeloSelect>) => this.change({ fontSize: event.detail.getValue() })}
          ${selectOptions(
            FONT_SIZES.map(([size, key]) => ({ value: size, name: translate(key) })),
            fontSize ?? '13px',
          )}
        ></kelo-select>
        <span class="sample" style="font-size: ${fontSize ?? '13px'}">Aa</span>
        <label>${translate('LANGUAGE')}</label>
        <kelo-select
          class="language"
          @kelo-change=${(event: CustomEvent<KeloSelect>) => this.change({ language: event.detail.getValue() })}
          ${selectOptions(languages, (language ?? '').toLowerCase())}
        ></kelo-select>
        <span></span>
        <label>${translate('FORMATS')}</label>
        <span class="formats">${translate(format ? 'CUSTOM' : 'AUTO')}</span>
        <kelo-button class="compact format" @click=${this.editFormat}>${translate('EDIT')}</kelo-button>
        <label>${translate('SPELL_CHECK')}</label>
        <kelo-switch
          class="spellcheck"
          ?checked=${spellcheck === true}
          @kelo-change=${(event: CustomEvent<{ checked: boolean }>) =>
            this.change({ spellcheck: (event.target as KeloSwitch).checked })}
        ></kelo-switch>
        <span></span>
      </div>
      <div class="buttons">
        <kelo-button class="confirm" @click=${() => this.confirm()}>${translate('CONFIRM')}</kelo-button>
        <kelo-button class="cancel apply" @click=${() => this.apply()}>${translate('APPLY')}</kelo-button>
        <kelo-button class="cancel" @click=${() => this.owner?.requestClose()}
          >${translate('CANCEL')}</kelo-button
        >
      </div>`;
  }

  /** Takes the values chosen; a select left without a value changes nothing. */
  private change(values: Partial<KeloPreferencesRecord>): void {
    const chosen = Object.entries(values).filter(([, value]) => value !== '');
    this.preferences = { ...this.preferences, ...Object.fromEntries(chosen) };
  }

  /** The format dialog: AUTO clears the custom format, COMMIT keeps the chosen one, CANCEL changes nothing. */
  private readonly editFormat = async () => {
    const panel = await KeloPreferenceFormat.showOnWindow(this.preferences.format, this.owner);
    if (panel.result === KeloPreferenceFormatResult.AUTO) this.change({ format: undefined });
    else if (panel.result === KeloPreferenceFormatResult.COMMIT)
      this.change({ format: panel.getResultValue() });
  };
}

defineElement('kelo-preferences', KeloPreferencesPanel);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-preferences': KeloPreferencesPanel;
  }
}
