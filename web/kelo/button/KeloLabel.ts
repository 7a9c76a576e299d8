import { css, html, LitElement } from 'lit';
import { KeloTooltip } from '../tooltip/KeloTooltip';
import type { KeloTooltipContent } from '../tooltip/KeloTooltipBox';
import { defineElement } from '../element/defineElement';
import { linkedElement } from '../element/linkedElement';

/**
 * A text on one line (cut with an ellipsis) unless `multiline`. A click focuses and clicks the control it
 * names: `bind` (an element), else `for` (an id in the same document or shadow root).
 */
export class KeloLabel extends LitElement {
  static override properties = {
    text: { type: String },
    for: { type: String },
    bind: { attribute: false },
    multiline: { type: Boolean, reflect: true },
    disabled: { type: Boolean, reflect: true },
    tooltip: {},
  };

  static override styles = css`
    :host {
      display: inline-block;
      min-width: 0;
      white-space: nowrap;
      overflow: hidden;
      text-overflow: ellipsis;
      user-select: none;
    }
    :host([multiline]) {
      white-space: pre-line;
      overflow: visible;
    }
    :host([disabled]) {
      color: var(--kelo-textDisabled);
    }
  `;

  text = '';
  for = '';
  bind: HTMLElement | undefined;
  multiline = false;
  disabled = false;
  tooltip: KeloTooltipContent;
  private readonly tooltipController = new KeloTooltip(this);

  constructor(text = '') {
    super();
    this.text = text;
    this.addEventListener('click', () => this.activateControl());
  }

  setTooltip(content: KeloTooltipContent): void {
    this.tooltip = content;
  }

  protected override willUpdate(changed: Map<string, unknown>): void {
    if (changed.has('tooltip')) this.tooltipController.setTooltip(this.tooltip);
  }

  protected override render() {
    return html`<slot>${this.text}</slot>`;
  }

  private activateControl(): void {
    const control = linkedElement(this, this.bind, this.for);
    if (this.disabled || !control || control.contains(this)) return;
    control.focus();
    control.click();
  }
}

defineElement('kelo-label', KeloLabel);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-label': KeloLabel;
  }
}
