import { css } from 'lit';

/** The look of the path and tree bars: flat buttons separated by ">". */
export const keloCrumbStyles = css`
  :host {
    display: flex;
    align-items: center;
    min-height: 2rem;
    padding: 0 0.25rem;
    overflow: hidden;
    border: 1px solid var(--kelo-controlBorder);
    border-radius: var(--kelo-controlBorderRadius, 0.375rem);
    background: var(--kelo-controlBackground);
    cursor: text;
  }
  .crumb {
    flex: none;
    padding: 0.125rem 0.375rem;
    border: none;
    border-radius: 0.25rem;
    background: transparent;
    color: inherit;
    font: inherit;
    cursor: pointer;
  }
  .crumb:hover {
    background: var(--kelo-itemBackgroundHover);
  }
  .separator {
    flex: none;
    color: var(--kelo-textSecondary);
    padding: 0 0.125rem;
  }
  .separator.last {
    display: none;
  }
`;
