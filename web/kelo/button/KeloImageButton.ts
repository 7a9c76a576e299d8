import { css, html } from 'lit';
import { defineElement } from '../element/defineElement';
import '../icon/KeloIcon';
import type { KeloIconSource } from '../icon/KeloIcon';
import { KeloShortcut } from '../shortcut/KeloShortcut';
import type { KeloTooltipContent } from '../tooltip/KeloTooltipBox';
import { shortcutTooltip } from '../tooltip/keloShortcutTooltip';
import { KeloButton } from './KeloButton';

/**
 * A button showing an icon followed by its slotted content. With a `shortcut` the tooltip adds the
 * shortcut's label, and the button announces it ("aria-keyshortcuts"); the shortcut is only shown.
 */
export class KeloImageButton extends KeloButton {
  static override properties = {
    ...KeloButton.properties,
    icon: { attribute: false },
    shortcut: {},
  };

  static override styles = [
    KeloButton.styles,
    css`
      :host {
        padding: 0.25rem 0.5rem;
      }
      kelo-icon {
        width: 1.25rem;
        height: 1.25rem;
      }
    `,
  ];

  icon: KeloIconSource;
  /** A shortcut text ("Mod+S") or a shortcut. */
  shortcut: string | KeloShortcut | undefined;

  constructor(icon?: KeloIconSource, tooltip?: KeloTooltipContent) {
    super();
    this.icon = icon;
    this.tooltip = tooltip;
  }

  setIcon(icon: KeloIconSource): void {
    this.icon = icon;
  }

  /** The tooltip as shown: the tooltip text and the shortcut's label. */
  composeTooltip(): KeloTooltipContent {
    return shortcutTooltip(this.tooltip, this.parsedShortcut());
  }

  private parsedShortcut(): KeloShortcut | undefined {
    try {
      return this.shortcut ? KeloShortcut.from(this.shortcut) : undefined;
    } catch (error) {
      console.warn('KeloImageButton:', error);
      return undefined;
    }
  }

  protected override willUpdate(changed: Map<string, unknown>): void {
    super.willUpdate(changed);
    if (!changed.has('tooltip') && !changed.has('shortcut')) return;
    this.tooltipController.setTooltip(this.composeTooltip());
    const shortcut = this.parsedShortcut();
    if (shortcut) this.setAttribute('aria-keyshortcuts', shortcut.toLabel());
    else this.removeAttribute('aria-keyshortcuts');
  }

  protected override render() {
    return html`<kelo-icon .src=${this.icon}></kelo-icon
      ><span class="content"><slot>${this.text}</slot></span>`;
  }
}

defineElement('kelo-image_button', KeloImageButton);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-image_button': KeloImageButton;
  }
}
