import type { ReactiveController, ReactiveControllerHost } from 'lit';
import {
  KeloShortcutDispatcher,
  type KeloShortcutSource,
  type KeloShortcutTarget,
} from './KeloShortcutDispatcher';
import type { KeloShortcut } from './KeloShortcut';

type Host = ReactiveControllerHost & HTMLElement & KeloShortcutSource;

/**
 * Keeps an element that owns shortcuts (a window, a menu bar, an icon bar) registered with the one
 * document-wide dispatcher while it is connected and wants shortcuts at all.
 */
export class KeloShortcutHost implements ReactiveController {
  constructor(
    private readonly host: Host,
    private readonly wanted: () => boolean = () => true,
  ) {
    host.addController(this);
  }

  hostConnected(): void {
    this.refresh();
  }

  hostDisconnected(): void {
    KeloShortcutDispatcher.unregister(this.host);
  }

  /** Registers the host once it is connected and wants shortcuts (a window once it has its first). */
  refresh(): void {
    if (this.host.isConnected && this.wanted()) KeloShortcutDispatcher.register(this.host);
  }
}

/** A bar's `shortcutsEnabled` setting, fixed or asked each time. */
export function shortcutsEnabledNow(setting: boolean | (() => boolean)): boolean {
  return typeof setting === 'function' ? setting() : setting;
}

/** An item of a bar that runs on its shortcut. */
interface ShortcutItem {
  shortcut?: KeloShortcut;
  disabled: boolean;
  execute(event?: Event): unknown;
}

/** What the dispatcher runs for a bar's item that matched the key event. */
export function itemShortcutTarget(
  item: ShortcutItem | undefined,
  event: KeyboardEvent,
): KeloShortcutTarget | undefined {
  return (
    item?.shortcut && { shortcut: item.shortcut, disabled: item.disabled, execute: () => item.execute(event) }
  );
}
