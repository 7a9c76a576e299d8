import { css, html, LitElement } from 'lit';
import { defineElement } from '../element/defineElement';
import { menu } from '../icon/keloGlyphs';
import { keloHtmlToolbarStyles, ribbonControls, type KeloHtmlToolbarTarget } from './keloHtmlToolbarControls';

/** The rich-text editor's floating context ribbon: the most used format controls at the pointer. */
export class KeloHtmlEditorRibbon extends LitElement {
  static override properties = {
    target: { attribute: false },
    revision: { type: Number },
  };

  static override styles = [
    keloHtmlToolbarStyles,
    css`
      :host {
        box-sizing: border-box;
        max-width: min(34rem, calc(100vw - 16px));
        padding: 0.375rem;
        background: var(--kelo-selectDropdownBackground, var(--kelo-controlBackground));
        border: 1px solid var(--kelo-selectDropdownBorder, var(--kelo-controlBorder));
        border-radius: var(--kelo-controlBorderRadius, 4px);
        box-shadow: var(--kelo-floatingShadow);
      }
    `,
  ];

  target: KeloHtmlToolbarTarget | undefined;
  revision = 0;

  protected override render() {
    return this.target ? ribbonControls(this.target, menu) : html``;
  }
}

defineElement('kelo-html_editor_ribbon', KeloHtmlEditorRibbon);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-html_editor_ribbon': KeloHtmlEditorRibbon;
  }
}
