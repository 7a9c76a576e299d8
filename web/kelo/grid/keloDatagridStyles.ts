import { css, unsafeCSS } from 'lit';
import { FAR_ROW } from './keloDatagridWindow';

/**
 * The data grid's look, from the theme's grid properties: header, rows (odd ones tinted), the focused
 * cell, the cells' controls, the delete and new-row glyphs, and the paging bar.
 */
export const keloDatagridStyles = css`
  :host {
    display: flex;
    flex-direction: column;
    position: relative;
    min-height: 0;
    overflow: hidden;
    color: var(--kelo-text);
    background: var(--kelo-datagridBackground, var(--kelo-controlBackground));
    border: 1px solid var(--kelo-datagridBorder, var(--kelo-controlBorder));
    border-radius: var(--kelo-controlBorderRadius, 0.375rem);
    box-shadow: var(--kelo-controlShadow);
  }
  :host(.grid-horarios) {
    box-shadow: none;
    border-radius: 0;
  }
  .paging {
    display: none;
    flex: none;
    align-items: center;
    justify-content: center;
    gap: 0.5rem;
    height: var(--kelo-datagridPagingHeight, 2rem);
    border-bottom: 1px solid var(--kelo-datagridBorder, var(--kelo-controlBorder));
  }
  :host(.paginacion) .paging {
    display: flex;
  }
  .header {
    flex: none;
    overflow: hidden;
    background: var(--kelo-datagridHeaderBackground, var(--kelo-headerBackground));
    color: var(--kelo-datagridHeaderText, var(--kelo-text));
    border-bottom: 1px solid var(--kelo-datagridBorder, var(--kelo-controlBorder));
  }
  .header-row,
  .row {
    display: grid;
    grid-template-columns: var(--kelo-datagrid-tracks);
    min-width: var(--kelo-datagrid-min-width);
  }
  .head {
    display: flex;
    align-items: center;
    gap: 0.25rem;
    min-width: 0;
    min-height: var(--kelo-datagridHeaderHeight, 2rem);
    padding: 0 0.5rem;
    font-weight: 600;
    white-space: nowrap;
    overflow: hidden;
    text-overflow: ellipsis;
    user-select: none;
    border-right: 1px solid var(--kelo-datagridBorderSoft, var(--kelo-controlBorder));
  }
  .head.sortable {
    cursor: pointer;
  }
  .head.sortable:hover {
    background: var(--kelo-datagridHeaderBackgroundHover, var(--kelo-itemBackgroundHover));
  }
  .head.ascendente::after,
  .head.descendente::after {
    flex: none;
    content: '';
    border-left: 0.3rem solid transparent;
    border-right: 0.3rem solid transparent;
  }
  .head.ascendente::after {
    border-bottom: 0.4rem solid currentColor;
  }
  .head.descendente::after {
    border-top: 0.4rem solid currentColor;
  }
  .body {
    flex: 1;
    min-height: 0;
    overflow: auto;
  }
  .row {
    min-height: var(--kelo-datagridRowMinHeight, 2rem);
    border-bottom: 1px solid var(--kelo-datagridBorderSoft, var(--kelo-controlBorder));
  }
  .row.impar {
    background: var(--kelo-datagridRowBackgroundAlt, var(--kelo-controlBackgroundAlt1));
  }
  .row:hover {
    background: var(--kelo-datagridRowBackgroundHover, var(--kelo-itemBackgroundHover));
  }
  .row[hidden],
    .row[${unsafeCSS(FAR_ROW)}] {
    display: none;
  }
  .row.plantilla {
    color: var(--kelo-textSecondary);
  }
  .cell {
    display: flex;
    align-items: center;
    min-width: 0;
    padding: 0 0.25rem;
    outline: none;
    overflow: hidden;
  }
  .cell.enfocado {
    background: color-mix(in srgb, var(--kelo-selectedItemBorder) 12%, transparent);
  }
  .cell > .shown {
    flex: 1;
    min-width: 0;
    padding: 0 0.25rem;
    overflow: hidden;
    white-space: nowrap;
    text-overflow: ellipsis;
  }
  .cell.INTEGER > .shown,
  .cell.DECIMAL > .shown,
  .cell.DATE > .shown {
    text-align: right;
  }
  .cell.disabled {
    color: var(--kelo-textDisabled);
    background: var(--kelo-datagridDisabledBackground, transparent);
  }
  .cell.error {
    box-shadow: inset 0 0 0 1px var(--kelo-invalidValue, #dc2626);
  }
  .cell.BOOL {
    justify-content: center;
  }
  .cell.BOOL > input {
    width: 1rem;
    height: 1rem;
    margin: 0;
    accent-color: var(--kelo-switch-activeColor);
  }
  .head.INTEGER,
  .head.DECIMAL,
  .head.DATE {
    justify-content: flex-end;
  }
  .head.BOOL {
    justify-content: center;
  }
  .cell > kelo-input_text,
  .cell > kelo-input_number,
  .cell > kelo-select,
  .cell > input[type='date'] {
    flex: 1;
    min-width: 0;
    width: auto;
  }
  .cell > input[type='date'] {
    min-height: 0;
    padding: 0 0.25rem;
  }
  .action {
    flex: none;
    display: inline-flex;
    align-items: center;
    justify-content: center;
    width: 1.5rem;
    height: 1.5rem;
    padding: 0;
    margin-left: 0.125rem;
    border: none;
    border-radius: 0.25rem;
    background: none;
    color: var(--kelo-datagridActionIconColor, var(--kelo-textSecondary));
    cursor: pointer;
  }
  .action:hover {
    color: var(--kelo-datagridActionIconColorHover, var(--kelo-text));
    background: var(--kelo-itemBackgroundHover);
  }
  .delete {
    justify-content: center;
    cursor: pointer;
    color: var(--kelo-datagridActionIconColor, var(--kelo-textSecondary));
  }
  .delete:hover {
    color: var(--kelo-iconRemove, var(--kelo-error));
  }
  .plantilla .delete {
    cursor: default;
  }
  /* a cross and a plus drawn by style, in the text colour around them */
  .glyph {
    position: relative;
    width: 0.75rem;
    height: 0.75rem;
  }
  .glyph::before,
  .glyph::after {
    content: '';
    position: absolute;
    left: 50%;
    top: 0;
    width: 2px;
    height: 100%;
    margin-left: -1px;
    border-radius: 1px;
    background: currentColor;
  }
  .glyph.cross::before {
    transform: rotate(45deg);
  }
  .glyph.cross::after {
    transform: rotate(-45deg);
  }
  .glyph.plus::after {
    transform: rotate(90deg);
  }
  .new-row {
    display: flex;
    align-items: center;
    gap: 0.375rem;
    min-height: var(--kelo-datagridRowMinHeight, 2rem);
    padding: 0 0.5rem;
    border: none;
    background: none;
    color: var(--kelo-iconAdd, var(--kelo-text));
    font: inherit;
    cursor: pointer;
  }
  .new-row:hover {
    background: var(--kelo-itemBackgroundHover);
  }
  :host([disabled]) .new-row,
  :host([disabled]) .delete {
    cursor: default;
    color: var(--kelo-textDisabled);
  }
`;
