import { css, html, LitElement } from 'lit';
import { defineElement } from '../element/defineElement';
import { translate } from '../i18n/KeloI18n';
import { keloTooltip } from '../tooltip/KeloTooltip';
import { COLOR_PALETTE } from './keloHtmlConstants';

/**
 * The floating colour palette of the rich-text editor: the automatic colour and the palette's colours.
 * A choice fires "kelo-color" {color} (the empty text for the automatic colour); pressing it keeps the
 * focus where it was.
 */
export class KeloHtmlColorPalette extends LitElement {
  static override properties = {
    heading: { type: String },
    selected: { type: String },
  };

  static override styles = css`
    :host {
      display: block;
      box-sizing: border-box;
      padding: 0.5rem;
      background: var(--kelo-selectDropdownBackground, var(--kelo-controlBackground));
      border: 1px solid var(--kelo-selectDropdownBorder, var(--kelo-controlBorder));
      border-radius: var(--kelo-controlBorderRadius, 4px);
      box-shadow: var(--kelo-floatingShadow);
      color: var(--kelo-text);
      font-size: 1rem;
    }
    .heading {
      margin: 0 0 0.375rem;
      font-size: 0.92rem;
      color: var(--kelo-textSecondary);
    }
    .colors {
      display: grid;
      grid-template-columns: repeat(8, 1.5rem);
      gap: 0.25rem;
    }
    button {
      box-sizing: border-box;
      width: 1.5rem;
      height: 1.5rem;
      padding: 0;
      border: 1px solid var(--kelo-controlBorder);
      border-radius: 3px;
      cursor: pointer;
    }
    button[aria-pressed='true'] {
      outline: 2px solid var(--kelo-selectedItemBorder);
      outline-offset: 1px;
    }
    button.automatic {
      background: linear-gradient(
        to top right,
        var(--kelo-controlBackground) calc(50% - 1px),
        var(--kelo-error, #e2574c) calc(50% - 1px) calc(50% + 1px),
        var(--kelo-controlBackground) calc(50% + 1px)
      );
    }
  `;

  heading = '';
  selected = '';

  protected override render() {
    return html`<p class="heading">${this.heading}</p>
      <div class="colors" @mousedown=${(event: Event) => event.preventDefault()}>
        ${COLOR_PALETTE.map((color) => {
          const title = color === '' ? translate('AUTO') : color;
          return html`<button
            type="button"
            class=${color === '' ? 'automatic' : ''}
            data-color=${color}
            style=${color === '' ? '' : `background: ${color}`}
            aria-label=${title}
            aria-pressed=${String(color === this.selected)}
            @click=${() => this.choose(color)}
            ${keloTooltip(title)}
          ></button>`;
        })}
      </div>`;
  }

  private choose(color: string): void {
    this.dispatchEvent(new CustomEvent('kelo-color', { detail: { color } }));
  }
}

defineElement('kelo-html_color_palette', KeloHtmlColorPalette);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-html_color_palette': KeloHtmlColorPalette;
  }
}
