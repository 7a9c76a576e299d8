/** The parts of a shortcut; `mod` is Ctrl on Windows and Linux and Cmd on Apple systems. */
export interface KeloShortcutParts {
  key: string;
  ctrl?: boolean;
  alt?: boolean;
  shift?: boolean;
  meta?: boolean;
  mod?: boolean;
}

/** The key-event fields a shortcut looks at. */
export type KeloKeyState = Pick<KeyboardEvent, 'key' | 'ctrlKey' | 'altKey' | 'shiftKey' | 'metaKey'>;

const KEY_ALIASES: Record<string, string> = {
  esc: 'Escape', escape: 'Escape', del: 'Delete', delete: 'Delete', supr: 'Delete', ins: 'Insert',
  insert: 'Insert', return: 'Enter', enter: 'Enter', intro: 'Enter', space: ' ', spacebar: ' ', tab: 'Tab',
  backspace: 'Backspace', home: 'Home', end: 'End', pageup: 'PageUp', pgup: 'PageUp', pagedown: 'PageDown',
  pgdn: 'PageDown', up: 'ArrowUp', arrowup: 'ArrowUp', down: 'ArrowDown', arrowdown: 'ArrowDown',
  left: 'ArrowLeft', arrowleft: 'ArrowLeft', right: 'ArrowRight', arrowright: 'ArrowRight', plus: '+', minus: '-',
}; // prettier-ignore

const KEY_LABELS: Record<string, string> = {
  ' ': 'Space', ArrowUp: '↑', ArrowDown: '↓', ArrowLeft: '←', ArrowRight: '→', Escape: 'Esc', Delete: 'Del',
  Insert: 'Ins', PageUp: 'PgUp', PageDown: 'PgDn',
}; // prettier-ignore

type Modifier = 'ctrl' | 'alt' | 'shift' | 'meta' | 'mod';

const MODIFIER_WORDS: Record<string, Modifier> = {
  ctrl: 'ctrl', control: 'ctrl', alt: 'alt', option: 'alt', shift: 'shift', meta: 'meta', cmd: 'meta',
  command: 'meta', win: 'meta', super: 'meta', mod: 'mod', cmdorctrl: 'mod', commandorcontrol: 'mod',
}; // prettier-ignore

const BROWSER_RESERVED = new Set([
  'ctrl+n', 'ctrl+shift+n', 'ctrl+t', 'ctrl+shift+t', 'ctrl+w', 'ctrl+shift+w', 'ctrl+tab', 'ctrl+shift+tab',
  'alt+f4', 'ctrl+shift+q', 'ctrl+f4', 'ctrl+pageup', 'ctrl+pagedown',
]); // prettier-ignore

const NON_TEXT_INPUTS = new Set(['button', 'checkbox', 'radio', 'submit', 'reset', 'range', 'color', 'file']);

/** Whether the page runs on an Apple system (Mod means Cmd there). */
export function isApplePlatform(): boolean {
  const nav = globalThis.navigator as (Navigator & { userAgentData?: { platform?: string } }) | undefined;
  return /Mac|iPhone|iPad|iPod/i.test(nav?.userAgentData?.platform || nav?.platform || '');
}

/** A keyboard shortcut such as "Mod+Shift+U": its text form, matching of key events and its label. */
export class KeloShortcut {
  readonly key: string;
  readonly ctrl: boolean;
  readonly alt: boolean;
  readonly shift: boolean;
  readonly meta: boolean;
  readonly mod: boolean;

  constructor(definition: string | KeloShortcutParts) {
    const parts = typeof definition === 'string' ? KeloShortcut.parseText(definition) : definition;
    const key = KeloShortcut.normalizeKey(parts.key ?? '');
    if (!key) throw new Error('KeloShortcut: a key is required');
    this.key = key;
    this.ctrl = !!parts.ctrl;
    this.alt = !!parts.alt;
    this.shift = !!parts.shift;
    this.meta = !!parts.meta;
    this.mod = !!parts.mod;
  }

  static from(shortcut: KeloShortcut | string): KeloShortcut {
    return shortcut instanceof KeloShortcut ? shortcut : new KeloShortcut(shortcut);
  }

  /** Reads "Ctrl+Shift+K", "Mod++" (the key "+") and the like; unknown modifiers are an error. */
  static parseText(text: string): KeloShortcutParts {
    const trimmed = (text ?? '').trim();
    if (!trimmed) throw new Error(`KeloShortcut: invalid shortcut '${text}'`);
    const pieces = trimmed.split('+').filter((piece) => piece !== '');
    const key = trimmed.endsWith('+') ? '+' : pieces.pop();
    const parts: KeloShortcutParts = { key: key ?? '' };
    for (const piece of pieces) {
      const modifier = MODIFIER_WORDS[piece.trim().toLowerCase()];
      if (!modifier) throw new Error(`KeloShortcut: unknown modifier '${piece}' in '${text}'`);
      parts[modifier] = true;
    }
    return parts;
  }

  /** A single character lower-cased, else an alias, "F1"–"F99", or the name with a capital first letter. */
  static normalizeKey(key: string): string {
    if (key.length === 1) return key.toLowerCase();
    const name = key.trim();
    if (name.length <= 1) return name.toLowerCase();
    const alias = KEY_ALIASES[name.toLowerCase()];
    if (alias) return alias;
    if (/^f\d{1,2}$/i.test(name)) return name.toUpperCase();
    return name.charAt(0).toUpperCase() + name.slice(1);
  }

  get effectiveCtrl(): boolean {
    return this.ctrl || (this.mod && !isApplePlatform());
  }

  get effectiveMeta(): boolean {
    return this.meta || (this.mod && isApplePlatform());
  }

  /** Ctrl, Alt or Meta is part of it (Shift alone does not count). */
  get hasModifier(): boolean {
    return this.effectiveCtrl || this.alt || this.effectiveMeta;
  }

  get id(): string {
    const parts: string[] = [];
    if (this.effectiveCtrl) parts.push('ctrl');
    if (this.alt) parts.push('alt');
    if (this.shift) parts.push('shift');
    if (this.effectiveMeta) parts.push('meta');
    parts.push(this.key.toLowerCase());
    return parts.join('+');
  }

  /** The browser or the desktop keeps these for itself (new window, close tab, …). */
  get isBrowserReserved(): boolean {
    return BROWSER_RESERVED.has(this.id);
  }

  matches(event: KeloKeyState): boolean {
    const key = event.key.length === 1 ? event.key.toLowerCase() : event.key;
    return (
      event.ctrlKey === this.effectiveCtrl &&
      event.altKey === this.alt &&
      event.shiftKey === this.shift &&
      event.metaKey === this.effectiveMeta &&
      key === this.key
    );
  }

  /** "Ctrl+Shift+U", or "⇧⌘U" on Apple systems. */
  toLabel(): string {
    const keyLabel = KEY_LABELS[this.key] ?? (this.key.length === 1 ? this.key.toUpperCase() : this.key);
    if (isApplePlatform()) {
      const symbols = [
        this.effectiveCtrl && '⌃',
        this.alt && '⌥',
        this.shift && '⇧',
        this.effectiveMeta && '⌘',
      ];
      return symbols.filter(Boolean).join('') + keyLabel;
    }
    const words = [
      this.effectiveCtrl && 'Ctrl',
      this.shift && 'Shift',
      this.alt && 'Alt',
      this.effectiveMeta && 'Win',
    ];
    return [...words.filter(Boolean), keyLabel].join('+');
  }

  toString(): string {
    return this.toLabel();
  }

  /** Whether the key event goes to a control that takes typed text (inputs that are not buttons and the like). */
  static isEditableTarget(event: Event): boolean {
    const target = (event.composedPath?.()[0] ?? event.target) as Element | null;
    if (!target || typeof (target as HTMLElement).tagName !== 'string') return false;
    if ((target as HTMLElement).isContentEditable) return true;
    const tag = target.tagName.toLowerCase();
    if (tag === 'textarea' || tag === 'select') return true;
    return (
      tag === 'input' && !NON_TEXT_INPUTS.has(((target as HTMLInputElement).type || 'text').toLowerCase())
    );
  }
}
