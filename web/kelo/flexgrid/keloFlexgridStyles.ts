import { css } from 'lit';

/** The grid's look: marks tint rows (13 %, 24 % selected), fields (16 % and a 55 % outline) and texts (38 %). */
export const keloFlexgridStyles = css`
  :host {
    --kelo-flexgrid-added: #06b025;
    --kelo-flexgrid-removed: #e2574c;
    --kelo-flexgrid-modified: #d97706;
    --kelo-flexgrid-moved: #2563eb;
    --kelo-flexgrid-conflict: #a21caf;
    display: flex;
    flex-direction: column;
    min-height: 0;
    min-width: 0;
    overflow: hidden;
    color: var(--kelo-text);
    background: var(--kelo-controlBackground);
  }
  .added {
    --mark: var(--kelo-flexgrid-added);
  }
  .removed {
    --mark: var(--kelo-flexgrid-removed);
  }
  .modified {
    --mark: var(--kelo-flexgrid-modified);
  }
  .moved {
    --mark: var(--kelo-flexgrid-moved);
  }
  .conflict {
    --mark: var(--kelo-flexgrid-conflict);
  }
  .band {
    flex: none;
    padding: 0.25rem;
    border-bottom: 1px solid var(--kelo-controlBorder);
  }
  .band.idle {
    opacity: 0.65;
  }
  .header {
    flex: none;
    display: grid;
    overflow: hidden;
    border-bottom: 1px solid var(--kelo-controlBorder);
    background: var(--kelo-controlBackgroundAlt2, var(--kelo-controlBackground));
    user-select: none;
  }
  .head {
    position: relative;
    padding: 0.25rem 0.5rem;
    font-weight: 600;
    white-space: nowrap;
    overflow: hidden;
    text-overflow: ellipsis;
  }
  .head.drop-before {
    box-shadow: inset 2px 0 var(--kelo-selectedItemBorder);
  }
  .head.drop-after {
    box-shadow: inset -2px 0 var(--kelo-selectedItemBorder);
  }
  .resize {
    position: absolute;
    top: 0;
    right: 0;
    width: 0.375rem;
    height: 100%;
    cursor: col-resize;
  }
  .scroller {
    flex: 1;
    min-height: 0;
    overflow: auto;
    overflow-anchor: none;
  }
  .body {
    display: grid;
    align-content: start;
  }
  .sizer,
  .row,
  .spacer {
    grid-column: 1 / -1;
  }
  .sizer,
  .row {
    display: grid;
    grid-template-columns: subgrid;
  }
  .sizer {
    height: 0;
    overflow: hidden;
    visibility: hidden;
  }
  .sizer > span {
    padding: 0 0.5rem;
    font-weight: 600;
    white-space: nowrap;
  }
  .row {
    position: relative;
    background: color-mix(in srgb, var(--mark, transparent) 13%, transparent);
  }
  :host([rowLines]) .row {
    border-bottom: 1px solid var(--kelo-controlBorder);
  }
  .row.selected {
    background: color-mix(in srgb, var(--mark, var(--kelo-selectedItemBorder)) 24%, transparent);
  }
  .row.selected::before {
    content: '';
    position: absolute;
    left: 0;
    top: 0;
    bottom: 0;
    width: 0.19rem;
    background: var(--kelo-selectedItemBorder);
  }
  .row.blank .cell {
    min-height: 1.75rem;
    background: repeating-linear-gradient(
      -45deg,
      color-mix(in srgb, var(--mark, var(--kelo-controlBorder)) 22%, transparent) 0 0.375rem,
      transparent 0.375rem 0.75rem
    );
  }
  .cell {
    display: flex;
    flex-direction: column;
    gap: 0.125rem;
    min-width: 0;
    padding: 0.1875rem 0.375rem;
  }
  :host([columnLines]) .cell + .cell {
    border-left: 1px solid var(--kelo-controlBorder);
  }
  .tree {
    flex-direction: row;
    align-items: flex-start;
  }
  .tree > .fields {
    display: flex;
    flex-direction: column;
    gap: 0.125rem;
    flex: 1;
    min-width: 0;
  }
  .gutter {
    flex: none;
    display: inline-flex;
    align-items: center;
    gap: 0.25rem;
    min-height: 1.5rem;
  }
  .expander {
    display: inline-flex;
    width: 1.25rem;
    height: 1.25rem;
    padding: 0;
    border: none;
    background: none;
    color: inherit;
    cursor: pointer;
  }
  .expander svg {
    width: 1rem;
    height: 1rem;
  }
  .number {
    color: var(--kelo-textSecondary);
    font-variant-numeric: tabular-nums;
  }
  .number[class*=' '] {
    color: var(--mark);
    font-weight: 600;
  }
  .line {
    display: flex;
    align-items: center;
    gap: 0.375rem;
    min-width: 0;
  }
  .field {
    flex: 1;
    min-width: 0;
    border-radius: 3px;
  }
  .field.added,
  .field.removed,
  .field.modified,
  .field.moved,
  .field.conflict {
    background: color-mix(in srgb, var(--mark) 16%, transparent);
    outline: 1px solid color-mix(in srgb, var(--mark) 55%, transparent);
  }
  .label {
    white-space: pre-wrap;
    overflow-wrap: anywhere;
  }
  .label.bold {
    font-weight: 600;
  }
  .rich {
    min-height: 1.5rem;
    outline: none;
    cursor: text;
  }
  .rich:focus-visible {
    outline: 1px solid var(--kelo-selectedItemBorder);
  }
  mark.kelo-text_mark {
    color: inherit;
    background: color-mix(in srgb, var(--mark) 38%, transparent);
  }
`;
