import { html, LitElement } from 'lit';
import { defineElement } from '../element/defineElement';
import {
  keloHtmlToolbarStyles,
  toolbarControls,
  type KeloHtmlToolbarTarget,
} from './keloHtmlToolbarControls';

/**
 * The rich-text editor's format toolbar, drawn inside the editor or in the shadow root of the element
 * its owner names. `revision` changes whenever what it shows does.
 */
export class KeloHtmlEditorToolbar extends LitElement {
  static override properties = {
    target: { attribute: false },
    revision: { type: Number },
  };

  static override styles = keloHtmlToolbarStyles;

  target: KeloHtmlToolbarTarget | undefined;
  revision = 0;

  protected override render() {
    return this.target ? toolbarControls(this.target) : html``;
  }
}

defineElement('kelo-html_editor_toolbar', KeloHtmlEditorToolbar);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-html_editor_toolbar': KeloHtmlEditorToolbar;
  }
}
