import { css, html, LitElement } from 'lit';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { defineElement } from '../../kelo/element/defineElement';

/** The page panel of one picture of a tip: always complete, so the wizard lets the user move on. */
export class YqPaginaConsejo extends LitElement {
  static override properties = { imagen: { type: String } };

  static override styles = css`
    :host {
      display: flex;
      align-items: center;
      justify-content: center;
      height: 100%;
      min-height: 0;
    }
    img {
      max-width: 100%;
      max-height: 100%;
      object-fit: contain;
      cursor: pointer;
      border-radius: var(--kelo-windowBorderRadius, 0.5rem);
    }
  `;

  owner: KeloWindow | undefined = undefined;
  imagen = '';

  completed(): boolean {
    return true;
  }

  protected override render() {
    return html`<img src=${this.imagen} alt="" draggable="false" />`;
  }
}

defineElement('yq-pagina_consejo', YqPaginaConsejo);

declare global {
  interface HTMLElementTagNameMap {
    'yq-pagina_consejo': YqPaginaConsejo;
  }
}
