import { KeloString } from '../util/KeloString';

/** A language's message texts: the language code and a map from message key to text. */
export interface KeloTranslation {
  language: string;
  messages: Record<string, string>;
}

const PLACEHOLDER = /\{(\d+)\}/g;
const SENTENCE_END = /[.!?…:]$/;

/** Holds the current language's texts and turns message keys into the texts shown. */
export class KeloI18n {
  private static current: KeloTranslation | undefined;

  static getLoadedLanguage(): string {
    return KeloI18n.current?.language ?? 'en';
  }

  static isLoaded(): boolean {
    return KeloI18n.current !== undefined;
  }

  /** With `replace` the given translation is taken whole; otherwise its texts win over the current ones. */
  static loadTranslation(translation: KeloTranslation, replace: boolean): void {
    const current = KeloI18n.current;
    KeloI18n.current =
      replace || !current
        ? { language: translation.language, messages: { ...translation.messages } }
        : { language: current.language, messages: { ...current.messages, ...translation.messages } };
  }

  /** The given texts fill in keys the current translation lacks; the current texts win. */
  static loadDefaults(translation: KeloTranslation): void {
    const current = KeloI18n.current;
    KeloI18n.current = current
      ? { language: current.language, messages: { ...translation.messages, ...current.messages } }
      : { language: translation.language, messages: { ...translation.messages } };
  }

  /**
   * The text of the key, or the key itself when there is none (or it is empty). Every "{n}" is
   * replaced in one pass by the n-th argument when given, so an argument's own "{1}" or "$&" stays.
   */
  static message(key: string, ...args: unknown[]): string {
    const messages = KeloI18n.current?.messages;
    const text = messages && Object.hasOwn(messages, key) ? messages[key] : undefined;
    if (typeof text !== 'string' || text === '') return key;
    if (args.length === 0) return text;
    return text.replace(PLACEHOLDER, (placeholder, index: string) => {
      const value = args[Number(index)];
      return value === undefined ? placeholder : String(value);
    });
  }
}

export function translate(key: string, ...args: unknown[]): string {
  return KeloI18n.message(key, ...args);
}

/** The text with a final full stop unless it already ends a sentence (or is blank). */
export function ensureFinalPeriod(text: string): string {
  const trimmed = text.trim();
  return trimmed === '' || SENTENCE_END.test(trimmed) ? text : `${trimmed}.`;
}

export function translateSentence(key: string, ...args: unknown[]): string {
  return ensureFinalPeriod(translate(key, ...args));
}

export function translateLower(key: string, ...args: unknown[]): string {
  return translateSentence(key, ...args).toLocaleLowerCase();
}

/** The text wrapped at 80 characters, for boxes that show long messages on several lines. */
export function translateWrapped(key: string, ...args: unknown[]): string {
  return KeloString.wrapText(translate(key, ...args), KeloString.DEFAULT_WRAP_TEXT_LENGTH);
}
