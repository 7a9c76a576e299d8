import { css } from 'lit';

/** A dialog that moves people between two lists side by side, with the move buttons between them. */
export const estilosListasDobles = css`
  :host {
    display: flex;
    flex-direction: column;
    gap: 0.5rem;
    box-sizing: border-box;
    height: 100%;
    padding: 0.5rem;
    color: var(--kelo-text);
  }
  .listas {
    display: flex;
    flex: 1;
    min-height: 0;
    gap: 0.5rem;
  }
  .columna {
    display: flex;
    flex-direction: column;
    flex: 1;
    min-width: 0;
    gap: 0.375rem;
  }
  .columna kelo-list {
    flex: 1;
    min-height: 0;
  }
  .mover {
    display: flex;
    flex-direction: column;
    justify-content: center;
    gap: 0.375rem;
  }
  .botones {
    display: flex;
    justify-content: flex-end;
    gap: 0.5rem;
  }
  h3 {
    margin: 0;
    font-size: 1rem;
  }
`;
