import { css, html, LitElement, nothing, type TemplateResult } from 'lit';
import { defineElement } from '../element/defineElement';

/** A frame around its slotted content with a legend: `legendTemplate`, else `text` (none when both are empty). */
export class KeloGroupBox extends LitElement {
  static override properties = {
    text: { type: String },
    legendTemplate: { attribute: false },
  };

  static override styles = css`
    :host {
      display: block;
      min-width: 0;
    }
    fieldset {
      margin: 0;
      min-width: 0;
      padding: 0.5rem 0.75rem 0.75rem;
      border: 1px solid var(--kelo-controlBorder);
      border-radius: var(--kelo-controlBorderRadius, 0.375rem);
    }
    legend {
      padding: 0 0.375rem;
      color: var(--kelo-groupBoxText, var(--kelo-text));
      font-weight: 600;
    }
  `;

  text = '';
  legendTemplate: TemplateResult | undefined;

  protected override render() {
    const legend = this.legendTemplate ?? (this.text || undefined);
    return html`<fieldset part="frame">
      ${legend === undefined ? nothing : html`<legend part="legend">${legend}</legend>`}
      <slot></slot>
    </fieldset>`;
  }
}

defineElement('kelo-group_box', KeloGroupBox);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-group_box': KeloGroupBox;
  }
}
