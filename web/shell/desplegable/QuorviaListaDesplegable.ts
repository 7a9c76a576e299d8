import { css, html, LitElement } from 'lit';
import { keloPopupPosition } from '../../kelo/menu/keloPopupPosition';
import { defineElement } from '../../kelo/element/defineElement';

/** One entry of the list: the value and text of an option of the select it stands for. */
export interface EntradaDesplegable {
  valor: string;
  texto: string;
  deshabilitada: boolean;
}

/**
 * The floating list of a select's options, on the page body like every pop-up, in the select's own font
 * and the theme's colours: the engine's native list keeps its own size and colours whatever the text
 * size and theme. It only shows and tells: the select that opened it moves the highlight and chooses.
 */
export class QuorviaListaDesplegable extends LitElement {
  static override properties = {
    entradas: { attribute: false },
    resaltada: { type: Number },
  };

  static override styles = css`
    :host {
      position: fixed;
      z-index: 30000;
      box-sizing: border-box;
      max-height: 50vh;
      overflow-y: auto;
      padding: 0.25rem 0;
      color: var(--kelo-text, #111827);
      background: var(--kelo-selectDropdownBackground, var(--kelo-controlBackground, #fff));
      border: 1px solid var(--kelo-selectDropdownBorder, var(--kelo-controlBorder, #d5dbe4));
      border-radius: var(--kelo-controlBorderRadius, 0.375rem);
      box-shadow: var(--kelo-selectDropdownShadow, 0 8px 24px rgba(15, 23, 42, 0.18));
    }
    div {
      padding: 0.25em 0.75em;
      white-space: nowrap;
      cursor: default;
    }
    div.resaltada {
      background: var(--kelo-itemBackgroundHover, rgba(0, 177, 255, 0.12));
    }
    div[aria-selected='true'] {
      font-weight: 600;
    }
    div[aria-disabled='true'] {
      color: var(--kelo-textDisabled, #94a3b8);
    }
  `;

  entradas: EntradaDesplegable[] = [];
  /** The entry under the highlight. */
  resaltada = -1;
  /** The entry of the current value. */
  elegida = -1;
  /** Called with the index of the entry the pointer chose. */
  alElegir: (indice: number) => void = () => undefined;

  /** Puts the list under the anchor (above it when there is no room below), as wide as it at least. */
  colocar(anclaje: DOMRect, fuente: string): void {
    this.style.font = fuente;
    this.style.minWidth = `${anclaje.width}px`;
    const { width, height } = this.getBoundingClientRect();
    const { left, top } = keloPopupPosition('below', anclaje, { width, height });
    Object.assign(this.style, { left: `${left}px`, top: `${top}px` });
  }

  /** Keeps the highlighted entry in view. */
  protected override updated(): void {
    this.renderRoot.querySelector('.resaltada')?.scrollIntoView({ block: 'nearest' });
  }

  protected override render() {
    return this.entradas.map(
      (entrada, indice) =>
        html`<div
          role="option"
          class=${indice === this.resaltada ? 'resaltada' : ''}
          aria-selected=${indice === this.elegida}
          aria-disabled=${entrada.deshabilitada}
          @mousedown=${(evento: MouseEvent) => evento.preventDefault()}
          @mousemove=${() => {
            if (!entrada.deshabilitada) this.resaltada = indice;
          }}
          @click=${() => {
            if (!entrada.deshabilitada) this.alElegir(indice);
          }}
        >
          ${entrada.texto}
        </div>`,
    );
  }
}

defineElement('quorvia-lista_desplegable', QuorviaListaDesplegable);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-lista_desplegable': QuorviaListaDesplegable;
  }
}
