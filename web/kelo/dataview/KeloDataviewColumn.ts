import type { TemplateResult } from 'lit';
import type { KeloColumnType } from '../grid/KeloColumnType';
import type { KeloAlign } from '../util/KeloAlign';
import type { KeloNumberOptions } from '../util/KeloNumberOptions';

/** A column of a data view: what its cells show, how it sorts and how wide it is. */
export class KeloDataviewColumn<T extends object = object> {
  label = '';
  visible = true;
  sortable = false;
  /** The member of the record shown in the cells. */
  field: string | undefined;
  /** The member is a function to call (without arguments) for the value. */
  fieldIsFunction = false;
  /** Draws the cell instead of the field. */
  render?(item: T): TemplateResult | string;
  /** A CSS length, or a number followed by "*": a flexible share of that weight. */
  width: string | undefined;
  /** The floor of a flexible column (a CSS length). */
  minWidth: string | undefined;
  /** No resize handle. */
  staticSize = false;
  textAlign: KeloAlign | undefined;
  /** INTEGER, DECIMAL, DATE and BOOL change the display; SELECT is refused. */
  columnType: KeloColumnType | undefined;
  numberOptions: KeloNumberOptions | undefined;
  /** Cannot be hidden. */
  alwaysVisible = false;
  /** Compares two records for sorting. */
  sort?(a: T, b: T): number;
  /** The column's header cell, once drawn. */
  element: HTMLElement | undefined;

  constructor(fields: Partial<KeloDataviewColumn<T>> = {}) {
    Object.assign(this, fields);
  }
}
