import { css } from 'lit';
import { defineElement } from '../element/defineElement';
import { KeloInputText } from './KeloInputText';

/**
 * A multi-line text box: the text box with its line breaks kept (CR LF and lone CR become LF), Enter
 * inserting a line break and Ctrl+Enter (Cmd+Enter) firing "change". Spell checking is on by default.
 */
export class KeloInputTextarea extends KeloInputText {
  static override styles = [
    ...KeloInputText.styles,
    css`
      :host {
        height: 5rem;
      }
      .frame {
        align-items: stretch;
      }
      .box {
        align-self: stretch;
        white-space: pre-wrap;
        overflow-wrap: anywhere;
        overflow: auto;
      }
      .placeholder {
        align-items: flex-start;
        padding-top: 0.25rem;
        white-space: normal;
      }
    `,
  ];

  override spellcheck = true;
  protected override readonly multiline = true;
}

defineElement('kelo-input_textarea', KeloInputTextarea);

declare global {
  interface HTMLElementTagNameMap {
    'kelo-input_textarea': KeloInputTextarea;
  }
}
