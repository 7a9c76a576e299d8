import { KeloShortcut } from './KeloShortcut';

/** What a source found for a key event. */
export interface KeloShortcutTarget {
  shortcut: KeloShortcut;
  disabled?: boolean;
  execute: () => unknown;
}

/** A window, icon bar or menu bar that owns shortcuts. */
export interface KeloShortcutSource {
  canDispatchShortcuts(): boolean;
  findShortcutTarget(event: KeyboardEvent): KeloShortcutTarget | null | undefined;
}

const BARE_MODIFIERS = new Set(['Control', 'Shift', 'Alt', 'Meta']);

/** The one document-wide dispatcher of key presses to the registered shortcut sources. */
export class KeloShortcutDispatcher {
  private static readonly sources: KeloShortcutSource[] = [];
  private static readonly vetoes = new Set<() => boolean>();
  private static listening = false;

  /** Adds the source (once); the last one registered is asked first. */
  static register(source: KeloShortcutSource): void {
    KeloShortcutDispatcher.listen();
    if (!KeloShortcutDispatcher.sources.includes(source)) KeloShortcutDispatcher.sources.push(source);
  }

  static unregister(source: KeloShortcutSource): void {
    const index = KeloShortcutDispatcher.sources.indexOf(source);
    if (index >= 0) KeloShortcutDispatcher.sources.splice(index, 1);
  }

  /** While any veto answers true (an open menu, say) nothing is dispatched; answers a function that removes it. */
  static addVeto(veto: () => boolean): () => void {
    KeloShortcutDispatcher.vetoes.add(veto);
    return () => KeloShortcutDispatcher.vetoes.delete(veto);
  }

  /** Runs the shortcut the key event stands for; answers whether one ran. */
  static dispatch(event: KeyboardEvent): boolean {
    if (event.defaultPrevented || event.repeat || BARE_MODIFIERS.has(event.key)) return false;
    if ([...KeloShortcutDispatcher.vetoes].some((veto) => veto())) return false;
    const editable = KeloShortcut.isEditableTarget(event);
    for (const source of [...KeloShortcutDispatcher.sources].reverse()) {
      if (!source.canDispatchShortcuts()) continue;
      const target = source.findShortcutTarget(event);
      if (!target) continue;
      // A plain key typed into a text control belongs to the control.
      if (editable && !target.shortcut.hasModifier) return false;
      event.preventDefault();
      if (target.disabled) return false;
      target.execute();
      return true;
    }
    return false;
  }

  private static listen(): void {
    if (KeloShortcutDispatcher.listening || typeof document === 'undefined') return;
    KeloShortcutDispatcher.listening = true;
    document.addEventListener('keydown', (event) => KeloShortcutDispatcher.dispatch(event));
  }
}
