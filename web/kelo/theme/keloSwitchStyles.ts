import { css } from 'lit';

/**
 * A check box drawn as a switch (`input.kelo-switch`, with role "switch"), and the label that holds it
 * with its text beside it (`label.kelo-switch-label`). Every switch of the application looks the same.
 */
export const keloSwitchStyles = css`
  label.kelo-switch-label {
    display: flex;
    align-items: center;
    gap: 0.5rem;
    cursor: pointer;
    user-select: none;
  }
  label.kelo-switch-label:has(input:disabled) {
    cursor: default;
    color: var(--kelo-textDisabled);
  }
  input.kelo-switch {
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
  input.kelo-switch::after {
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
  input.kelo-switch:checked {
    background: var(--kelo-switch-activeColor, #2563eb);
  }
  input.kelo-switch:checked::after {
    transform: translateX(1rem);
  }
  input.kelo-switch:disabled {
    opacity: 0.5;
  }
  input.kelo-switch:focus-visible {
    outline: 2px solid var(--kelo-selectedItemBorder, #00b1ff);
    outline-offset: 2px;
  }
`;
