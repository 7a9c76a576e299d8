import { css } from 'lit';

export const keloFilePanelStyles = css`
  :host {
    display: flex;
    flex-direction: column;
    gap: 0.375rem;
    width: 100%;
    height: 100%;
    min-height: 0;
    box-sizing: border-box;
  }
  .top {
    display: flex;
    flex-wrap: wrap;
    align-items: center;
    gap: 0.375rem;
  }
  kelo-path_bar {
    flex: 1 1 12rem;
    min-width: 0;
  }
  kelo-input_search {
    flex: 0 1 14rem;
    min-width: 8rem;
  }
  .scope {
    flex: 0 1 12rem;
    min-width: 8rem;
  }
  .message {
    margin: 0;
  }
  kelo-splitter {
    flex: 1;
    min-height: 0;
  }
  .side {
    display: flex;
    flex-direction: column;
    height: 100%;
    min-height: 0;
  }
  kelo-tree {
    flex: 1;
    min-height: 0;
  }
  kelo-dataview {
    width: 100%;
    height: 100%;
  }
  .list {
    height: 100%;
    min-height: 0;
  }
  .list.dropping {
    outline: 0.125rem dashed var(--kelo-selectedItemBorder, #2563eb);
    outline-offset: -0.125rem;
  }
  .entry-icon {
    width: 1rem;
    height: 1rem;
    vertical-align: middle;
  }
  .bottom {
    display: grid;
    grid-template-columns: auto 1fr auto;
    align-items: center;
    gap: 0.375rem 0.5rem;
  }
  .bottom kelo-input_text {
    width: 100%;
  }
  .buttons {
    grid-column: 1 / -1;
    display: flex;
    flex-wrap: wrap;
    align-items: center;
    justify-content: flex-end;
    gap: 0.5rem;
  }
  .space {
    margin-right: auto;
    color: var(--kelo-textSecondary);
  }
  .space.low {
    color: var(--kelo-errorText, #c62828);
    font-weight: 600;
  }
  input[type='file'] {
    display: none;
  }
`;
