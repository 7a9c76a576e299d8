import { css, html, LitElement, nothing, type PropertyValues } from 'lit';
import { defineElement } from '../element/defineElement';
import '../icon/KeloIcon';
import type { KeloIconSource } from '../icon/KeloIcon';
import { chevronRight } from '../icon/keloGlyphs';

/**
 * A header row (chevron, optional icon, `header` text and a "header" slot) over the slotted content,
 * shown while `expanded`; a click on the header flips it. "kelo-change" {checked} follows every change of
 * `expanded`, and "kelo-expanded" (the expander) every opening.
 */
export class KeloExpander extends LitElement {
  static override properties = {
    header: { type: String },
    expanded: { type: Boolean, reflect: true },
    icon: { attribute: false },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      min-width: 0;
    }
    .header {
      display: flex;
      align-items: center;
      gap: 0.375rem;
      min-height: 1.875rem;
      padding: 0.125rem 0.25rem;
      border-radius: var(--kelo-controlBorderRadius, 0.375rem);
      cursor: pointer;
      user-select: none;
      outline: none;
    }
    .header:hover {
      background: var(--kelo-itemBackgroundHover);
    }
    .header:focus-visible {
      box-shadow: var(--kelo-controlShadowFocus);
    }
    .chevron {
      display: inline-flex;
      width: 1rem;
      height: 1rem;
      flex: none;
      color: var(--kelo-textSecondary);
      transition: transform var(--kelo-transitionDuration, 0.15s);
    }
    :host([expanded]) .chevron {
      transform: rotate(90deg);
    }
    .chevron svg {
      width: 100%;
      height: 100%;
    }
    .title {
      font-weight: 600;
    }
    .content {
      padding: 0.25rem 0 0.25rem 1.375rem;
      min-height: 0;
    }
    .content[hidden] {
      display: none;
    }
  `;

  header = '';
  expanded = false;
  icon: KeloIconSource;

  protected override render() {
    return html`<div
        class="header"
        part="header"
        role="button"
        tabindex="0"
        aria-expanded=${this.expanded ? 'true' : 'false'}
        @click=${this.flip}
        @keydown=${this.onKeyDown}
      >
        <span class="chevron">${chevronRight}</span>
        ${this.icon ? html`<kelo-icon .src=${this.icon}></kelo-icon>` : nothing}
        <span class="title">${this.header}</span>
        <slot name="header"></slot>
      </div>
      <div class="content" part="content" ?hidden=${!this.expanded}><slot></slot></div>`;
  }

  protected override updated(changed: PropertyValues): void {
    if (!changed.has('expanded') || changed.get('expanded') === undefined) return;
    this.dispatchEvent(new CustomEvent('kelo-change', { detail: { checked: this.expanded } }));
    if (this.expanded) {
      this.dispatchEvent(
        new CustomEvent('kelo-expanded', { detail: this, bubbles: true, cancelable: true, composed: true }),
      );
    }
  }

  private readonly flip = () => {
    this.expanded = !this.expanded;
  };

  private readonly onKeyDown = (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget || (event.key !== 'Enter' && event.key !== ' ')) return;
    event.preventDefault();
    this.flip();
  };
}

defineElement('kelo-expander', KeloExpander);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-expander': KeloExpander;
  }
}
