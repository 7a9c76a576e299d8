import { LitElement } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';

/** A context a conversation offers, written as its child: the context's code and the button's label. */
export class VarnokiaContextOption extends LitElement {
  static override properties = {
    context: { type: String },
    name: { type: String },
  };

  context = '';
  name = '';

  protected override createRenderRoot() {
    return this;
  }

  protected override render() {
    return null;
  }
}

defineElement('varnokia-context_option', VarnokiaContextOption);

declare global {
  interface HTMLElementTagNameMap {
    'varnokia-context_option': VarnokiaContextOption;
  }
}
