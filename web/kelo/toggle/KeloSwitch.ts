import { css, html, LitElement, type PropertyValues } from 'lit';
import { live } from 'lit/directives/live.js';
import { defineElement } from '../element/defineElement';
import { giveUpFocus } from '../element/keloTabIndex';
import { linkedElement } from '../element/linkedElement';
import { keloSwitchStyles } from '../theme/keloSwitchStyles';
import { KeloTooltipMixin } from '../tooltip/KeloTooltipMixin';

/**
 * An on/off switch (the framework's one switch look) with its slotted label. A click, Space or Enter
 * toggles it unless read-only or disabled. "kelo-change" {checked} follows every change of `checked`,
 * also by code and at the first render when it starts on, unless set with `setChecked(value, true)`;
 * the linked element (`for` or `bind`) takes the state.
 */
export class KeloSwitch extends KeloTooltipMixin(LitElement) {
  static override shadowRootOptions: ShadowRootInit = {
    ...LitElement.shadowRootOptions,
    delegatesFocus: true,
  };

  static override properties = {
    checked: { type: Boolean, reflect: true },
    readOnly: { type: Boolean, reflect: true, attribute: 'readonly' },
    disabled: { type: Boolean, reflect: true },
    for: { type: String },
    bind: { attribute: false },
  };

  static override styles = [
    keloSwitchStyles,
    css`
      :host {
        display: inline-flex;
        vertical-align: middle;
        min-height: 1.5rem;
      }
      label.kelo-switch-label {
        flex: 1;
        min-width: 0;
      }
      :host([readonly]) label.kelo-switch-label {
        cursor: default;
      }
    `,
  ];

  checked = false;
  readOnly = false;
  disabled = false;
  for = '';
  bind: HTMLElement | undefined;
  private silentChange = false;

  constructor() {
    super();
    this.addEventListener('click', this.onClick);
  }

  /** Sets the state; `silent` changes it without "kelo-change". */
  setChecked(value: boolean, silent = false): void {
    if (Boolean(value) === this.checked) return;
    this.silentChange = silent;
    this.checked = Boolean(value);
  }

  protected override willUpdate(changed: PropertyValues): void {
    super.willUpdate(changed);
    const blocked = (changed.has('disabled') && this.disabled) || (changed.has('readOnly') && this.readOnly);
    if (blocked && this.hasUpdated) giveUpFocus(this);
  }

  protected override render() {
    return html`<label class="kelo-switch-label">
      <input
        class="kelo-switch"
        type="checkbox"
        role="switch"
        .checked=${live(this.checked)}
        ?disabled=${this.disabled}
        aria-readonly=${this.readOnly ? 'true' : 'false'}
        @keydown=${this.onKeyDown}
      /><slot></slot>
    </label>`;
  }

  protected override updated(changed: PropertyValues): void {
    if (!changed.has('checked')) return;
    const first = changed.get('checked') === undefined;
    const silent = this.silentChange;
    this.silentChange = false;
    const linked = linkedElement(this, this.bind, this.for) as
      (HTMLElement & { state?: unknown }) | undefined;
    if (linked) linked.state = this.checked;
    if (silent || (first && !this.checked)) return;
    this.dispatchEvent(new CustomEvent('kelo-change', { detail: { checked: this.checked } }));
  }

  private toggle(): void {
    if (this.readOnly || this.disabled) return;
    this.checked = !this.checked;
  }

  /**
   * Clicks on the box, on the label around it and on the element itself (a linked label's) toggle it
   * once: the label's own click is left to reach the box, and the box's own toggling is undone so that
   * the state changes only through `checked`.
   */
  private readonly onClick = (event: MouseEvent) => {
    const [target] = event.composedPath();
    if (target instanceof HTMLInputElement) event.preventDefault();
    else if (target !== this) return;
    this.toggle();
  };

  private readonly onKeyDown = (event: KeyboardEvent) => {
    if (event.key !== ' ' && event.key !== 'Enter') return;
    event.preventDefault();
    if (!event.repeat) this.toggle();
  };
}

defineElement('kelo-switch', KeloSwitch);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-switch': KeloSwitch;
  }
}
