import { css, html, LitElement } from 'lit';
import '../button/KeloButton';
import '../icon/KeloIcon';
import type { KeloIconSource } from '../icon/KeloIcon';
import { KeloShortcut } from '../shortcut/KeloShortcut';
import { defineElement } from '../element/defineElement';
import { shortcutTooltip } from '../tooltip/keloShortcutTooltip';

export type KeloIconBarCallback = (event: Event | undefined, item: KeloIconBarItem) => void;

/** An icon button of an icon bar; its tooltip shows the text and the shortcut's label. */
export class KeloIconBarItem extends LitElement {
  static override properties = {
    icon: { attribute: false },
    callback: { attribute: false },
    tooltip: { type: String },
    disabled: { type: Boolean, reflect: true },
    shortcut: { attribute: false },
    shortcutRegistered: { type: Boolean },
  };

  static override styles = css`
    :host {
      display: inline-flex;
    }
    kelo-icon {
      width: 1.25rem;
      height: 1.25rem;
    }
    .shortcut {
      color: var(--kelo-textSecondary);
    }
  `;

  icon: KeloIconSource;
  callback: KeloIconBarCallback | undefined;
  tooltip = '';
  disabled = false;
  shortcut: KeloShortcut | undefined;
  shortcutRegistered = true;

  constructor(icon?: KeloIconSource, callback?: KeloIconBarCallback, tooltip = '', disabled = false) {
    super();
    this.icon = icon;
    this.callback = callback;
    this.tooltip = tooltip;
    this.disabled = disabled;
  }

  setTooltip(text: string): this {
    this.tooltip = text;
    return this;
  }

  /** With `register` the bar dispatches the shortcut; otherwise it is only shown in the tooltip. */
  setShortcut(shortcut: string | KeloShortcut | null | undefined, register = true): this {
    this.shortcut = shortcut ? KeloShortcut.from(shortcut) : undefined;
    this.shortcutRegistered = register;
    if (this.shortcut && register && this.shortcut.isBrowserReserved)
      console.warn(
        `KeloIconBarItem: the shortcut ${this.shortcut.toLabel()} is reserved by the browser and will never reach the page`,
      );
    return this;
  }

  execute(event?: Event): void {
    if (!this.disabled) this.callback?.(event, this);
  }

  protected override render() {
    return html`<kelo-button
      class="icon"
      ?disabled=${this.disabled}
      aria-label=${this.tooltip}
      .tooltip=${shortcutTooltip(this.tooltip, this.shortcut)}
      @click=${(event: Event) => this.execute(event)}
      ><kelo-icon .src=${this.icon}></kelo-icon
    ></kelo-button>`;
  }
}

defineElement('kelo-icon_bar_item', KeloIconBarItem);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-icon_bar_item': KeloIconBarItem;
  }
}
