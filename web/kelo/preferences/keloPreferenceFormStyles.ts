import { css } from 'lit';
import { keloDialogStyles } from '../dialog/keloDialogStyles';

/** The framework's preference panels: a form of labelled rows over a row of buttons. */
export const keloPreferenceFormStyles = css`
  ${keloDialogStyles}
  .form {
    flex: 1;
    display: grid;
    grid-template-columns: max-content minmax(0, 1fr) max-content;
    align-items: center;
    gap: 0.5rem 0.75rem;
    align-content: start;
  }
  .form kelo-select {
    width: auto;
    min-width: 0;
  }
  .sample {
    min-width: 5rem;
    color: var(--kelo-textSecondary);
    white-space: nowrap;
  }
`;
