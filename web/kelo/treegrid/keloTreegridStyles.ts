import { css } from 'lit';

/** The grid's own look: the header and the frame around the inner tree. */
export const keloTreegridStyles = css`
  :host {
    display: flex;
    flex-direction: column;
    min-height: 0;
    overflow: hidden;
    border: 1px solid var(--kelo-controlBorder);
    border-radius: 0.25rem;
    background: var(--kelo-controlBackground);
  }
  .header {
    display: grid;
    flex: none;
    min-height: 1.75rem;
    border-bottom: 1px solid var(--kelo-controlBorder);
    background: var(--kelo-windowBackground1, var(--kelo-controlBackground));
    font-weight: 600;
  }
  .head {
    display: flex;
    align-items: center;
    padding: 0 0.375rem;
    overflow: hidden;
    white-space: nowrap;
    text-overflow: ellipsis;
  }
  .head.sortable {
    cursor: pointer;
  }
  .head.ascending::after,
  .head.descending::after {
    content: '';
    margin-left: 0.375rem;
    border: 0.25rem solid transparent;
  }
  .head.ascending::after {
    border-bottom-color: currentColor;
    margin-top: -0.25rem;
  }
  .head.descending::after {
    border-top-color: currentColor;
    margin-top: 0.25rem;
  }
  .head.right {
    justify-content: flex-end;
  }
  .head.center {
    justify-content: center;
  }
  kelo-tree {
    flex: 1;
    min-height: 0;
  }
`;

/** The rows' look, inside the inner list where they are drawn. */
export const KELO_TREEGRID_ROW_STYLE = `
  .grid-row { display: grid; align-items: stretch; min-height: var(--tg-row, 1.5rem); position: relative;
    width: 100%; box-sizing: border-box; }
  .cell { display: flex; align-items: center; min-width: 0; padding: var(--tg-pad, 0) 0.375rem;
    overflow: hidden; white-space: nowrap; text-overflow: ellipsis; box-sizing: border-box; outline: none; }
  .cell.right { justify-content: flex-end; }
  .cell.center { justify-content: center; }
  .cell.bold { font-weight: 700; }
  .cell.selected { background: color-mix(in srgb, var(--kelo-selectedItemBorder, #2563eb) 18%, transparent); }
  .cell .label { overflow: hidden; text-overflow: ellipsis; }
  .gutter { flex: none; display: inline-flex; align-items: center; }
  .expander { flex: none; display: inline-flex; align-items: center; justify-content: center; width: 1.5rem;
    height: 1.5rem; cursor: pointer; color: var(--kelo-textSecondary); }
  .expander.open::before, .expander.closed::before { content: ''; width: 0.35rem; height: 0.35rem;
    border-right: 0.125rem solid currentColor; border-bottom: 0.125rem solid currentColor; }
  .expander.open::before { transform: translateY(-0.1rem) rotate(45deg); }
  .expander.closed::before { transform: translateX(-0.1rem) rotate(-45deg); }
  kelo-icon { flex: none; width: 1rem; height: 1rem; margin-right: 0.25rem; }
  kelo-input_number, kelo-input_text, kelo-select { width: 100%; min-height: var(--tg-control, 1.5rem); }
  input[type='checkbox'] { margin: 0; }
  .grid-row.hl.total-depth-0 { font-weight: 700;
    background: color-mix(in srgb, var(--kelo-selectedItemBorder, #2563eb) 16%, transparent); }
  .grid-row.hl.total-depth-1 { font-weight: 600; background: color-mix(in srgb, #34d399 14%, transparent); }
  .grid-row.hl.total-depth-2, .grid-row.hl.total-depth-3 { font-weight: 500;
    background: color-mix(in srgb, #fbbf24 12%, transparent); }
  .grid-row.hl.total::before { content: ''; position: absolute; left: var(--tg-line-indent); right: 0;
    height: var(--tg-line); background: currentColor; opacity: var(--tg-line-opacity); }
  .grid-row.hl.line-top::before { top: 0; }
  .grid-row.hl.line-bottom::before { bottom: 0; }
`;
