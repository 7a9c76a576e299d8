import { css } from 'lit';

/**
 * A check box drawn as a switch (`input.interruptor`), with its label beside it (`label.fila`), for the
 * elements of the user options.
 */
export const estiloInterruptor = css`
  label.fila {
    display: flex;
    align-items: center;
    gap: 0.5rem;
    cursor: pointer;
  }
  label.fila:has(input:disabled) {
    cursor: default;
    color: var(--kelo-textDisabled);
  }
  input.interruptor {
    appearance: none;
    flex: none;
    position: relative;
    width: 2.25rem;
    height: 1.25rem;
    margin: 0;
    border-radius: 0.625rem;
    background: var(--kelo-switch-inactiveColor, #c4c9d1);
    cursor: inherit;
    transition: background-color var(--kelo-transitionDuration, 0.15s);
  }
  input.interruptor::after {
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
  input.interruptor:checked {
    background: var(--kelo-switch-activeColor, #2563eb);
  }
  input.interruptor:checked::after {
    transform: translateX(1rem);
  }
  input.interruptor:disabled {
    opacity: 0.5;
  }
  input.interruptor:focus-visible {
    outline: 2px solid var(--kelo-selectedItemBorder);
    outline-offset: 2px;
  }
`;
