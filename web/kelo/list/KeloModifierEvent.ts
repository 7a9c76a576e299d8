/** The modifier keys of the input that triggered an event. */
export interface KeloModifiers {
  ctrlKey?: boolean;
  metaKey?: boolean;
  shiftKey?: boolean;
}

/**
 * A control's custom event that carries the Ctrl, Meta and Shift states of the click or key behind it, so
 * that a listener can tell a plain activation from one that extends a selection.
 */
export class KeloModifierEvent<T = unknown> extends CustomEvent<T> {
  readonly ctrlKey: boolean;
  readonly metaKey: boolean;
  readonly shiftKey: boolean;

  constructor(type: string, detail: T, source?: KeloModifiers, init: EventInit = {}) {
    super(type, { ...init, detail });
    this.ctrlKey = source?.ctrlKey ?? false;
    this.metaKey = source?.metaKey ?? false;
    this.shiftKey = source?.shiftKey ?? false;
  }
}
