import { css, html, LitElement, nothing } from 'lit';
import { defineElement } from '../../kelo/element/defineElement';
import { Formato } from '../../server/preferencias/Formato';
import type { MarcaHora } from '../entidades/Ficha';

/**
 * The mark cells of one day of the history: the times given, lit for a stored workday and shown as a proposal
 * otherwise, padded with empty cells to the grid's row count. A click on any cell asks to edit the day.
 */
export class QuorviaHistorialInfoJornada extends LitElement {
  static override properties = {
    marcas: { attribute: false },
    filas: { type: Number },
    encendida: { type: Boolean, reflect: true },
    propuesta: { type: Boolean, reflect: true },
  };

  static override styles = css`
    :host {
      display: flex;
      flex-direction: column;
      cursor: pointer;
    }
    .celda {
      display: flex;
      align-items: center;
      justify-content: center;
      gap: 0.25rem;
      min-height: 1.75rem;
      padding: 0 0.25rem;
      border-bottom: 1px solid var(--kelo-controlBorder);
      color: var(--kelo-textSecondary);
      font-variant-numeric: tabular-nums;
      white-space: nowrap;
    }
    :host([encendida]) .celda {
      color: var(--kelo-text);
      font-weight: 600;
    }
    :host([propuesta]) .celda {
      font-style: italic;
    }
    .celda:hover {
      background: var(--kelo-itemBackgroundHover);
    }
    .punto {
      width: 0.4rem;
      height: 0.4rem;
      border-radius: 50%;
      background: var(--quorvia-presente, #16a34a);
    }
    .punto.salida {
      background: var(--quorvia-ausente, #dc2626);
    }
  `;

  marcas: readonly MarcaHora[] = [];
  filas = 2;
  encendida = false;
  propuesta = false;

  protected override render() {
    const vacias = Math.max(0, this.filas - this.marcas.length);
    return html`${this.marcas.map(
      (m) =>
        html`<div class="celda" data-hora=${m.hora}>
          <span class="punto ${m.esEntrada ? '' : 'salida'}"></span>${Formato.tiempo(m.hora)}
        </div>`,
    )}${vacias ? Array.from({ length: vacias }, () => html`<div class="celda vacia">&nbsp;</div>`) : nothing}`;
  }
}

defineElement('quorvia-historial_info_jornada', QuorviaHistorialInfoJornada);

declare global {
  interface HTMLElementTagNameMap {
    'quorvia-historial_info_jornada': QuorviaHistorialInfoJornada;
  }
}
