import { css } from 'lit';

/** The look every report filter shares: an expander with labelled fields in a grid. */
export const estilosFiltro = css`
  :host {
    display: block;
  }
  .campos {
    display: grid;
    grid-template-columns: max-content minmax(0, 1fr);
    align-items: center;
    gap: 0.35rem 0.75rem;
    padding: 0.35rem 0.25rem 0.5rem 1.5rem;
  }
  .campos > label {
    color: var(--kelo-text);
  }
  .fila {
    display: flex;
    flex-wrap: wrap;
    align-items: center;
    gap: 0.5rem;
    min-width: 0;
  }
  .ancho {
    grid-column: 1 / -1;
  }
  .aviso {
    color: var(--kelo-warningText, #b45309);
    display: inline-flex;
    align-items: center;
    gap: 0.25rem;
  }
  kelo-select {
    min-width: 0;
  }
`;

/** Tells the screen of a change the user made, through every shadow root up to it. */
export function avisarCambio(elemento: HTMLElement): void {
  elemento.dispatchEvent(new CustomEvent('kelo-change', { bubbles: true, composed: true }));
}
