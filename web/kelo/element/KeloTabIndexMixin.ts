import type { LitElement } from 'lit';

// A mixin's constructor type must take any arguments (TypeScript's rule for mixin classes).
// eslint-disable-next-line @typescript-eslint/no-explicit-any
type LitElementClass = abstract new (...args: any[]) => LitElement;

/**
 * A control whose focus is an element inside it: `tabIndex` is kept for that element (which draws it,
 * negative while disabled), so the control itself never enters the Tab order.
 */
export function KeloTabIndexMixin<Base extends LitElementClass>(base: Base) {
  abstract class WithTabIndex extends base {
    protected ownTabIndex = 0;

    override get tabIndex(): number {
      return this.ownTabIndex;
    }

    override set tabIndex(value: number) {
      const old = this.ownTabIndex;
      this.ownTabIndex = Number(value) || 0;
      this.requestUpdate('tabIndex', old);
    }
  }
  return WithTabIndex;
}
