import { KeloDataviewColumn } from '../dataview/KeloDataviewColumn';

/** The choices of a SELECT cell: a list, or a function of the row's record giving one. */
export type KeloTreegridSelectData = readonly unknown[] | ((tag: unknown) => readonly unknown[]);

/** A column of a tree grid: a data view column with what the tree grid adds. */
export class KeloTreegridColumn<T extends object = object> extends KeloDataviewColumn<T> {
  tooltip = '';
  maxWidth: string | undefined;
  editable = false;
  /** A numeric column summed into the rows that have children. */
  isAccumulated = false;
  /** The cell shows the row's outline number. */
  treeIndex = false;
  /** The cell is indented by the row's depth. */
  treeIndent = false;
  /** An empty cell is left out, and the next cell takes the tree gutter. */
  collapseIfEmpty = false;
  /** An empty value shows an empty cell. */
  hideIfNull = false;
  bold = false;
  /** The column is as wide as its content, whatever its width. */
  fitContent = false;
  selectData: KeloTreegridSelectData | undefined;
  selectValueAtt = 'value';
  selectDisplayAtt = 'name';
  selectEditable = false;
  /** A SELECT change draws the row again. */
  refreshOnChange = false;

  constructor(fields: Partial<KeloTreegridColumn<T>> = {}) {
    super();
    Object.assign(this, fields);
  }
}
