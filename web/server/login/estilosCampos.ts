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
  .interruptor {
    display: inline-flex;
    align-items: center;
    gap: 0.5rem;
    cursor: pointer;
    user-select: none;
  }
  .interruptor input {
    appearance: none;
    position: relative;
    flex: none;
    width: 2.25rem;
    height: 1.25rem;
    margin: 0;
    border-radius: 0.625rem;
    background: var(--kelo-switch-inactiveColor, #d1d5db);
    cursor: pointer;
    transition: background-color var(--kelo-transitionDuration, 0.15s);
  }
  .interruptor input::after {
    content: '';
    position: absolute;
    top: 0.125rem;
    left: 0.125rem;
    width: 1rem;
    height: 1rem;
    border-radius: 50%;
    background: #fff;
    transition: transform var(--kelo-transitionDuration, 0.15s);
  }
  .interruptor input:checked {
    background: var(--kelo-switch-activeColor, #0ea5e9);
  }
  .interruptor input:checked::after {
    transform: translateX(1rem);
  }
  .interruptor input:focus-visible {
    outline: 2px solid var(--kelo-selectedItemBorder, #00b1ff);
    outline-offset: 2px;
  }
`;
