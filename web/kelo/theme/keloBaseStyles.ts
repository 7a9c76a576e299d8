import { css } from 'lit';

/** The base style most elements include: border-box sizing, themed text fields and thin themed scroll bars. */
export const keloBaseStyles = css`
  :host,
  *,
  *::before,
  *::after {
    box-sizing: border-box;
  }

  input:not(
    [type='checkbox'],
    [type='radio'],
    [type='range'],
    [type='color'],
    [type='file'],
    [type='button'],
    [type='submit'],
    [type='reset']
  ),
  textarea,
  select {
    font: inherit;
    color: var(--kelo-text);
    background-color: var(--kelo-controlBackground);
    border: 1px solid var(--kelo-controlBorder);
    border-radius: var(--kelo-controlBorderRadius, 0.375rem);
    box-shadow: var(--kelo-controlShadow);
    min-height: 2rem;
    padding: 0.25rem 0.5rem;
    transition:
      border-color 0.15s,
      box-shadow 0.15s,
      background-color 0.15s;
  }

  input:focus,
  textarea:focus,
  select:focus {
    outline: none;
    border-color: var(--kelo-selectedItemBorder);
    box-shadow: var(--kelo-controlShadowFocus);
  }

  input[readonly],
  textarea[readonly] {
    background-color: var(--kelo-controlBackgroundReadonly);
  }

  input:disabled,
  textarea:disabled,
  select:disabled {
    background-color: var(--kelo-controlBackgroundReadonly);
    color: var(--kelo-textDisabled);
    cursor: default;
  }

  * {
    scrollbar-width: thin;
    scrollbar-color: var(--kelo-controlBorder) transparent;
  }

  ::-webkit-scrollbar {
    width: 0.5rem;
    height: 0.5rem;
  }

  ::-webkit-scrollbar-track {
    background: transparent;
  }

  ::-webkit-scrollbar-thumb {
    background-color: var(--kelo-controlBorder);
    border-radius: 0.25rem;
  }

  ::-webkit-scrollbar-thumb:hover {
    background-color: var(--kelo-textSecondary);
  }
`;
