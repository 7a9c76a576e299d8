import type { TemplateResult } from 'lit';
import type { KeloIconSource } from '../icon/KeloIcon';
import type { KeloNumberOptions } from '../util/KeloNumberOptions';
import type { KeloTreeItem } from '../tree/KeloTreeItem';

export enum KeloFlexgridFieldType {
  LABEL = 'LABEL',
  TEXT = 'TEXT',
  RICHTEXT = 'RICHTEXT',
  INTEGER = 'INTEGER',
  DECIMAL = 'DECIMAL',
  SELECT = 'SELECT',
  SWITCH = 'SWITCH',
  CHECK = 'CHECK',
  DATE = 'DATE',
  ICON = 'ICON',
  CUSTOM = 'CUSTOM',
}

/** Change marks; each names a theme colour rows, fields, outline numbers and text stretches are tinted with. */
export enum KeloFlexgridMark {
  ADDED = 'added',
  REMOVED = 'removed',
  MODIFIED = 'modified',
  MOVED = 'moved',
  CONFLICT = 'conflict',
}

type Tag = Record<string, unknown>;

export interface KeloFlexgridField {
  type: KeloFlexgridFieldType;
  /** The member of the tag it shows and writes. */
  field?: string;
  /** The fixed text of a LABEL without field. */
  text?: string;
  icon?: KeloIconSource | ((tag: Tag, item: KeloTreeItem) => KeloIconSource);
  render?: (tag: Tag, item: KeloTreeItem) => TemplateResult | string;
  /** Stays on the line of the previous field; otherwise it starts a new line in the cell. */
  sameLine?: boolean;
  visible?: (tag: Tag, item: KeloTreeItem) => boolean;
  /** A fixed flex basis. */
  width?: string;
  height?: string;
  tooltip?: string;
  bold?: boolean;
  placeholder?: string;
  maxLength?: number;
  numberOptions?: KeloNumberOptions;
  valueAtt?: string;
  displayAtt?: string;
  editable?: boolean;
  items?: Record<string, unknown>[] | ((tag: Tag, item: KeloTreeItem) => Record<string, unknown>[]);
  readonly?: boolean | ((tag: Tag, item: KeloTreeItem) => boolean);
}

export interface KeloFlexgridColumn {
  id: string;
  label?: string;
  tooltip?: string;
  /** "auto" (as wide as its content), a weight followed by "*" (a share of the free width; 1* when absent) or a length. */
  width?: string;
  minWidth?: string;
  maxWidth?: string;
  visible?: boolean;
  alwaysVisible?: boolean;
  staticSize?: boolean;
  /** The column carries the indentation, the expander and the outline number. */
  tree?: boolean;
  fields: KeloFlexgridField[];
}

export interface KeloFlexgridColumnState {
  id: string;
  width: string | undefined;
  visible: boolean;
}

export interface KeloFlexgridRowLook {
  mark?: KeloFlexgridMark;
  blank?: boolean;
  treeMark?: KeloFlexgridMark;
}

export interface KeloFlexgridTextMark {
  from: number;
  to: number;
  mark: KeloFlexgridMark;
}

/** One listed row. */
export interface KeloFlexgridRow {
  item: KeloTreeItem;
  key: number;
  depth: number;
  hasChildren: boolean;
  blank: boolean;
  number: string;
}
