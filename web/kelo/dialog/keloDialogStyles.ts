import { css } from 'lit';

/** The layout of a dialog's panel: its content over a row of buttons on the right. */
export const keloDialogStyles = css`
  :host {
    display: flex;
    flex-direction: column;
    gap: 0.75rem;
    height: 100%;
    padding: 0.5rem;
    box-sizing: border-box;
  }
  .buttons {
    display: flex;
    justify-content: flex-end;
    gap: 0.5rem;
    flex: none;
  }
  .buttons kelo-button {
    min-width: 6rem;
  }
`;
