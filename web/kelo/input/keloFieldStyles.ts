import { css } from 'lit';

/**
 * The frame of every text field (text, number, time boxes and the select): `.frame` holds the editable
 * part and its buttons; the host's "disabled" and "readonly" attributes and the focus inside it set its
 * look. The frame is a part ("frame"), so a control that holds a field inside its own frame drops it.
 */
export const keloFieldStyles = css`
  :host {
    display: inline-flex;
    vertical-align: middle;
    min-width: 0;
    width: 15em;
    color: var(--kelo-text);
    font: inherit;
  }
  .frame {
    position: relative;
    display: flex;
    align-items: center;
    flex: 1;
    min-width: 0;
    min-height: 2rem;
    box-sizing: border-box;
    color: var(--kelo-text);
    background-color: var(--kelo-controlBackground);
    border: 1px solid var(--kelo-controlBorder);
    border-radius: var(--kelo-controlBorderRadius, 0.375rem);
    box-shadow: var(--kelo-controlShadow);
    transition:
      border-color var(--kelo-transitionDuration, 0.15s),
      box-shadow var(--kelo-transitionDuration, 0.15s),
      background-color var(--kelo-transitionDuration, 0.15s);
  }
  :host(:focus-within) .frame {
    border-color: var(--kelo-selectedItemBorder);
    box-shadow: var(--kelo-controlShadowFocus);
  }
  :host([readonly]) .frame,
  :host([disabled]) .frame {
    background-color: var(--kelo-controlBackgroundReadonly);
  }
  :host([disabled]) .frame {
    color: var(--kelo-textDisabled);
    box-shadow: none;
  }
  .adornment {
    display: inline-flex;
    align-items: center;
    justify-content: center;
    flex: none;
    align-self: stretch;
    padding: 0 0.375rem;
    color: var(--kelo-textSecondary);
  }
  button.adornment {
    margin: 0;
    border: none;
    background: none;
    font: inherit;
    cursor: pointer;
    border-radius: var(--kelo-controlBorderRadius, 0.375rem);
  }
  button.adornment:hover {
    color: var(--kelo-text);
    background: var(--kelo-itemBackgroundHover);
  }
  :host([disabled]) button.adornment {
    cursor: default;
    color: var(--kelo-textDisabled);
    background: none;
  }
  .adornment svg {
    width: 1rem;
    height: 1rem;
  }
`;
