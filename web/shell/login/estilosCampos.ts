import { css } from 'lit';

/** Text boxes, the error shown beside a box, and the on/off switch of the login and its panels. */
export const estilosCampos = css`
  .campo {
    display: flex;
    flex-direction: column;
    gap: 0.25rem;
  }
  .campo input {
    box-sizing: border-box;
    width: 100%;
    min-height: 2.25rem;
    padding: 0.375rem 0.625rem;
    font: inherit;
    color: var(--kelo-text, #111827);
    background: var(--kelo-controlBackground, #fff);
    border: 1px solid var(--kelo-controlBorder, #d5dbe4);
    border-radius: var(--kelo-controlBorderRadius, 0.375rem);
    outline: none;
  }
  .campo input:focus {
    border-color: var(--kelo-selectedItemBorder, #00b1ff);
    box-shadow: var(--kelo-controlShadowFocus, 0 0 0 3px rgba(0, 177, 255, 0.2));
  }
  .campo input[aria-invalid='true'] {
    border-color: var(--kelo-invalidValue, #dc2626);
  }
  .error {
    color: var(--kelo-invalidValue, #dc2626);
    font-size: 0.9em;
    white-space: pre-line;
    overflow-wrap: anywhere;
  }
  /* the remember-me switch sits at its text's width */
  label.recordar {
    display: inline-flex;
  }
`;
