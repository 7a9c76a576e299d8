import type { TemplateResult } from 'lit';
import type { KeloIconSource } from '../icon/KeloIcon';
import { KeloColumnType } from './KeloColumnType';
import { parseColumnWidth, type KeloColumnWidth } from './keloColumnWidth';

/** A row of a data grid: its element (none for the template row) and its value list. */
export interface KeloDatagridRow {
  htmlRowElement: HTMLElement | undefined;
  rowData: unknown[];
}

/** An entry of a SELECT column. */
export interface KeloDatagridItem {
  text: string;
  value: unknown;
}

/** A small button inside a number cell, shown while the cell has the focus. */
export interface KeloDatagridAction {
  icon?: KeloIconSource;
  tooltip?: string;
  visible?(rowContext: KeloDatagridRow): boolean;
  onClick(rowContext: KeloDatagridRow, rowIndex: number): void;
}

export interface KeloDatagridColumnOptions {
  /** A CSS length, or a number followed by "*": a flexible share of that weight. */
  width?: string;
  /** The header's tooltip; the header text when not given. */
  headerTooltip?: string;
  /** TEXT: the most characters (spelled so). */
  maxlength?: number;
  placeholder?: string;
  /** TEXT and BOOL: shown but not changeable, not dimmed. */
  readonly?: boolean;
  disable?(rowContext: KeloDatagridRow): boolean;
  /** DATE: false marks the picker as erroneous. */
  isValidValue?(rowContext: KeloDatagridRow): boolean;
  /** A value shown as an empty cell (spelled so). */
  blanckOn?: unknown;
  min?: number | Date;
  max?: number | Date;
  /** INTEGER and DECIMAL only. */
  action?: KeloDatagridAction;
  /** SELECT: typed text is a value too. */
  editable?: boolean;
  /** SELECT: the entries, or a function of the row giving them. */
  items?: KeloDatagridItem[] | ((rowContext: KeloDatagridRow) => KeloDatagridItem[]);
  /** Classes added to the cell's control. */
  extraClass?: string[];
}

export type KeloDatagridCustom = (rowContext: KeloDatagridRow, rowIndex: number) => TemplateResult | string;

/** A column of a data grid: which value of each row it shows (`position`), how, and how it sorts. */
export class KeloDatagridColumn {
  /** Extra classes of the header cell; the grid adds "ascendente" or "descendente" to the sorted column. */
  classList: string[] = [];
  private parsedWidth: { text: string; width: KeloColumnWidth } | undefined;

  constructor(
    public name: string,
    public type: KeloColumnType = KeloColumnType.TEXT,
    public header = '',
    public position = 0,
    public sortable = false,
    public options: KeloDatagridColumnOptions = {},
    public custom?: KeloDatagridCustom,
  ) {}

  /** The width option read once (a share of 1 when there is none). */
  get width(): KeloColumnWidth {
    const text = this.options.width ?? '1*';
    if (this.parsedWidth?.text !== text) this.parsedWidth = { text, width: parseColumnWidth(text) };
    return this.parsedWidth.width;
  }

  /** The SELECT entries for a row. */
  itemsFor(rowContext: KeloDatagridRow): KeloDatagridItem[] {
    const items = this.options.items;
    const list = typeof items === 'function' ? items(rowContext) : items;
    return Array.isArray(list) ? list : [];
  }
}
