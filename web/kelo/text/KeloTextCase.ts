export enum KeloTextCaseMode {
  SENTENCE = 'SENTENCE',
  LOWER = 'LOWER',
  UPPER = 'UPPER',
  TITLE = 'TITLE',
}

/** A control that can change the case of its text (or selection); answers whether it changed it. */
export interface KeloTextCaseTarget {
  changeTextCase(mode: KeloTextCaseMode | ((text: string) => KeloTextCaseMode)): boolean;
}

const WORD_CHARACTER = /[\p{L}\p{N}'’]/u;
const LETTER = /\p{L}/u;
const DIGIT = /\p{N}/u;
const BLANK = /[^\S\r\n]/;
const SENTENCE_MARK = /[.!?…]/;
const LINE_BREAK = /[\r\n]/;

function startsSentence(before: string): boolean {
  const trimmed = before.replace(/[^\S\r\n]+$/, '');
  return trimmed === '' || SENTENCE_MARK.test(trimmed.slice(-1)) || LINE_BREAK.test(trimmed.slice(-1));
}

function titleCase(text: string, before: string): string {
  let previous = before.slice(-1);
  let result = '';
  for (const char of text.toLowerCase()) {
    result += LETTER.test(char) && !(previous && WORD_CHARACTER.test(previous)) ? char.toUpperCase() : char;
    previous = char;
  }
  return result;
}

function sentenceCase(text: string, before: string): string {
  // `capitalise`: the next letter starts a sentence; `afterMark`: a mark was seen and waits for a blank.
  let capitalise = startsSentence(before);
  let afterMark = false;
  let result = '';
  for (const char of text.toLowerCase()) {
    if (capitalise && LETTER.test(char)) {
      result += char.toUpperCase();
      capitalise = false;
      continue;
    }
    result += char;
    if (LINE_BREAK.test(char)) {
      capitalise = true;
    } else if (SENTENCE_MARK.test(char)) {
      afterMark = !capitalise;
    } else if (BLANK.test(char)) {
      if (afterMark) capitalise = true;
      afterMark = false;
    } else if (LETTER.test(char) || DIGIT.test(char)) {
      capitalise = false;
      afterMark = false;
    }
  }
  return result;
}

function deepActiveElement(): Element | null {
  let active = typeof document === 'undefined' ? null : document.activeElement;
  while (active?.shadowRoot?.activeElement) active = active.shadowRoot.activeElement;
  return active;
}

function isTarget(element: Element): element is Element & KeloTextCaseTarget {
  return typeof (element as Partial<KeloTextCaseTarget>).changeTextCase === 'function';
}

/** Changing the case of the focused text: sentence, lower, upper and title case, and cycling through them. */
export class KeloTextCase {
  static readonly DEFAULT_SHORTCUT = 'Mod+Shift+U';
  static readonly CYCLE = [
    KeloTextCaseMode.SENTENCE,
    KeloTextCaseMode.TITLE,
    KeloTextCaseMode.LOWER,
    KeloTextCaseMode.UPPER,
  ];

  /** The text in the mode; `before` is the text in front of it (a selection may start inside a word). */
  static transform(text: string, mode: KeloTextCaseMode, before = ''): string {
    switch (mode) {
      case KeloTextCaseMode.UPPER:
        return text.toUpperCase();
      case KeloTextCaseMode.LOWER:
        return text.toLowerCase();
      case KeloTextCaseMode.TITLE:
        return titleCase(text, before);
      default:
        return sentenceCase(text, before);
    }
  }

  /** The mode after the first one of the cycle that leaves the text as it is, skipping modes that change nothing. */
  static nextMode(text: string): KeloTextCaseMode {
    const cycle = KeloTextCase.CYCLE;
    const current = cycle.findIndex((mode) => KeloTextCase.transform(text, mode) === text);
    for (let step = 1; step <= cycle.length; step++) {
      const mode = cycle[(current + step) % cycle.length];
      if (KeloTextCase.transform(text, mode) !== text) return mode;
    }
    return KeloTextCaseMode.SENTENCE;
  }

  /** The innermost focused element, or the nearest of its ancestors, that answers `changeTextCase`. */
  static getTarget(): (Element & KeloTextCaseTarget) | undefined {
    for (let current = deepActiveElement(); current;) {
      if (isTarget(current)) return current;
      const root = current.parentNode;
      current = current.parentElement ?? (root instanceof ShadowRoot ? root.host : null);
    }
    return undefined;
  }

  static apply(mode: KeloTextCaseMode): boolean {
    return KeloTextCase.getTarget()?.changeTextCase(mode) ?? false;
  }

  static cycle(): boolean {
    return KeloTextCase.getTarget()?.changeTextCase((text) => KeloTextCase.nextMode(text)) ?? false;
  }
}
