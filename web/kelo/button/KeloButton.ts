import { css, html, LitElement, type CSSResultGroup } from 'lit';
import { KeloTooltip } from '../tooltip/KeloTooltip';
import type { KeloTooltipContent } from '../tooltip/KeloTooltipBox';
import { defineElement } from '../element/defineElement';

const PRESS_KEYS = new Set([' ', 'Enter']);

/**
 * A push button: its `text` or slotted content. Space and Enter press it and their release clicks it.
 * A disabled button swallows clicks and leaves the Tab order; enabling gives back the tab index it had.
 * Classes: "confirm" and "cancel" (the theme's commit and cancel colours), "icon" and "compact".
 */
export class KeloButton extends LitElement {
  static override properties = {
    text: { type: String },
    disabled: { type: Boolean, reflect: true },
    nowrap: { type: Boolean, reflect: true },
    tooltip: {},
    pressed: { type: Boolean, reflect: true },
  };

  static override styles: CSSResultGroup = css`
    :host {
      display: inline-flex;
      align-items: center;
      justify-content: center;
      gap: 0.375rem;
      min-height: 2rem;
      padding: 0.25rem 0.875rem;
      box-sizing: border-box;
      font: inherit;
      color: var(--kelo-buttonText);
      background: var(--kelo-buttonBackground);
      border: 1px solid var(--kelo-buttonBorder);
      border-radius: var(--kelo-controlBorderRadius, 0.375rem);
      box-shadow: var(--kelo-buttonShadow);
      cursor: pointer;
      user-select: none;
      outline: none;
      transition:
        background-color var(--kelo-transitionDuration, 0.15s),
        border-color var(--kelo-transitionDuration, 0.15s),
        box-shadow var(--kelo-transitionDuration, 0.15s);
    }
    :host(:hover) {
      background: var(--kelo-buttonBackgroundHover);
      border-color: var(--kelo-buttonBorderHover);
      box-shadow: var(--kelo-buttonShadowHover);
    }
    :host([pressed]),
    :host(:active) {
      background: var(--kelo-buttonBackgroundActive);
      box-shadow: var(--kelo-buttonShadowActive);
    }
    :host(:focus-visible) {
      border-color: var(--kelo-selectedItemBorder);
      box-shadow: var(--kelo-controlShadowFocus);
    }
    :host(.confirm) {
      color: var(--kelo-commitButtonText);
      background: var(--kelo-commitButtonBackground);
      border-color: var(--kelo-commitButtonBorder);
    }
    :host(.confirm:hover) {
      color: var(--kelo-commitButtonTextHover);
      background: var(--kelo-commitButtonBackgroundHover);
      border-color: var(--kelo-commitButtonBorderHover);
    }
    :host(.confirm[pressed]),
    :host(.confirm:active) {
      background: var(--kelo-commitButtonBackgroundActive);
    }
    :host(.cancel) {
      color: var(--kelo-cancelButtonText);
      background: var(--kelo-cancelButtonBackground);
      border-color: var(--kelo-cancelButtonBorder);
    }
    :host(.cancel:hover) {
      color: var(--kelo-cancelButtonTextHover);
      background: var(--kelo-cancelButtonBackgroundHover);
      border-color: var(--kelo-cancelButtonBorderHover);
    }
    :host(.cancel[pressed]),
    :host(.cancel:active) {
      background: var(--kelo-cancelButtonBackgroundActive);
    }
    :host(.icon),
    :host(.compact) {
      padding: 0.125rem 0.375rem;
    }
    :host(.icon) {
      min-height: 0;
    }
    :host([disabled]) {
      opacity: 0.5;
      cursor: default;
      box-shadow: none;
    }
    :host([nowrap]) .content {
      white-space: nowrap;
      overflow: hidden;
      text-overflow: ellipsis;
    }
    :host([nowrap]) {
      min-width: 0;
    }
    .content {
      display: inline-flex;
      align-items: center;
      gap: inherit;
      min-width: 0;
    }
  `;

  text = '';
  disabled = false;
  nowrap = false;
  tooltip: KeloTooltipContent;
  pressed = false;
  private pressedKey: string | undefined;
  /** The tab index the button had before it was disabled, given back when it is enabled. */
  private enabledTabIndex: string | undefined;
  protected readonly tooltipController = new KeloTooltip(this);

  constructor() {
    super();
    // Registered first, so a disabled button's click reaches none of its own listeners.
    this.addEventListener('click', (event) => this.swallowWhenDisabled(event), { capture: true });
    this.addEventListener('keydown', (event) => this.onKeyDown(event));
    this.addEventListener('keyup', (event) => this.onKeyUp(event));
  }

  setTooltip(content: KeloTooltipContent): void {
    this.tooltip = content;
  }

  override connectedCallback(): void {
    super.connectedCallback();
    if (!this.hasAttribute('role')) this.setAttribute('role', 'button');
    if (!this.hasAttribute('tabindex')) this.setAttribute('tabindex', '0');
    this.applyDisabled();
  }

  protected override willUpdate(changed: Map<string, unknown>): void {
    if (changed.has('disabled') && this.isConnected) this.applyDisabled();
    if (changed.has('tooltip')) this.tooltipController.setTooltip(this.tooltip);
  }

  protected override render() {
    return html`<span class="content"><slot>${this.text}</slot></span>`;
  }

  private applyDisabled(): void {
    this.setAttribute('aria-disabled', String(this.disabled));
    if (this.disabled) {
      if (this.enabledTabIndex === undefined) {
        this.enabledTabIndex = this.getAttribute('tabindex') ?? '0';
        this.setAttribute('tabindex', '-1');
      }
      this.pressed = false;
      this.pressedKey = undefined;
      if (this.matches(':focus-within')) this.blur();
    } else if (this.enabledTabIndex !== undefined) {
      // A tab index that code set while the button was disabled wins over the remembered one.
      if (this.getAttribute('tabindex') === '-1') this.setAttribute('tabindex', this.enabledTabIndex);
      this.enabledTabIndex = undefined;
    }
  }

  private swallowWhenDisabled(event: Event): void {
    if (!this.disabled) return;
    event.preventDefault();
    event.stopImmediatePropagation();
  }

  private onKeyDown(event: KeyboardEvent): void {
    if (this.disabled || !PRESS_KEYS.has(event.key) || event.defaultPrevented) return;
    event.preventDefault();
    if (event.repeat) return;
    this.pressedKey = event.key;
    this.pressed = true;
  }

  private onKeyUp(event: KeyboardEvent): void {
    if (event.key !== this.pressedKey) return;
    event.preventDefault();
    this.pressedKey = undefined;
    this.pressed = false;
    if (!this.disabled) this.click();
  }
}

defineElement('kelo-button', KeloButton);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-button': KeloButton;
  }
}
