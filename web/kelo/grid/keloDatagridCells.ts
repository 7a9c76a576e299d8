import '../input/KeloInputNumber';
import { KeloInputNumber } from '../input/KeloInputNumber';
import '../input/KeloInputText';
import type { KeloInputText } from '../input/KeloInputText';
import { caretAllowsExit } from '../input/keloCaretExit';
import '../select/KeloSelect';
import type { KeloSelect } from '../select/KeloSelect';
import { KeloDate } from '../util/KeloDate';
import { KeloColumnType } from './KeloColumnType';
import type { KeloDatagridColumn, KeloDatagridRow } from './KeloDatagridColumn';

/** The types whose cells are edited in a control made when the cell takes the focus. */
export const EDITED_TYPES = new Set([
  KeloColumnType.TEXT,
  KeloColumnType.INTEGER,
  KeloColumnType.DECIMAL,
  KeloColumnType.DATE,
  KeloColumnType.SELECT,
]);

/** A cell's control while it is edited, and how to read and place its caret. */
export type KeloDatagridEditor = KeloInputText | KeloInputNumber | KeloSelect | HTMLInputElement;

const pad = (n: number) => String(n).padStart(2, '0');

/** A date as the date field holds it ("yyyy-MM-dd"), or the empty text. */
export function dateFieldText(value: unknown): string {
  const date =
    value instanceof Date
      ? value
      : typeof value === 'string' && value
        ? KeloDate.parseDate(value)
        : undefined;
  if (!date || Number.isNaN(date.getTime())) return '';
  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;
}

/** The number box settings of a number column: its step, bounds and blank value. */
function numberSettings(column: KeloDatagridColumn) {
  const { min, max, blanckOn } = column.options;
  return {
    step: column.type === KeloColumnType.DECIMAL ? 0.01 : 1,
    min: typeof min === 'number' ? min : undefined,
    max: typeof max === 'number' ? max : undefined,
    blanckValue: typeof blanckOn === 'number' ? blanckOn : undefined,
  };
}

/** A number box, never drawn, that writes a number column's values as its cells' boxes show them at rest. */
const formatters = new WeakMap<KeloDatagridColumn, KeloInputNumber>();
function numberText(column: KeloDatagridColumn, value: unknown): string {
  let formatter = formatters.get(column);
  if (!formatter) {
    formatter = Object.assign(new KeloInputNumber(), numberSettings(column));
    formatters.set(column, formatter);
  }
  if (value === null || value === undefined || value === '') return '';
  return formatter.formatToText(Number(value));
}

/** The text of a SELECT value: its entry's text, the value itself in an editable column, else nothing. */
export function selectText(column: KeloDatagridColumn, row: KeloDatagridRow, value: unknown): string {
  if (value === null || value === undefined) return '';
  const item = column.itemsFor(row).find((entry) => entry.value === value);
  if (item) return String(item.text ?? '');
  return column.options.editable ? String(value) : '';
}

/** What a cell shows while it is not edited. */
export function cellText(column: KeloDatagridColumn, row: KeloDatagridRow, value: unknown): string {
  if (value === undefined || value === null) return '';
  switch (column.type) {
    case KeloColumnType.INTEGER:
    case KeloColumnType.DECIMAL:
      return numberText(column, value);
    case KeloColumnType.DATE:
      return value === '' ? '' : KeloDate.formatDate(value as Date | string);
    case KeloColumnType.SELECT:
      return selectText(column, row, value);
    default:
      return String(value);
  }
}

/** The control that edits a cell of the column, holding the value. */
export function createEditor(
  column: KeloDatagridColumn,
  row: KeloDatagridRow,
  value: unknown,
  readOnly: boolean,
): KeloDatagridEditor {
  const options = column.options;
  switch (column.type) {
    case KeloColumnType.INTEGER:
    case KeloColumnType.DECIMAL: {
      const box = Object.assign(document.createElement('kelo-input_number'), numberSettings(column));
      box.value =
        value === null || value === undefined || value === '' ? (box.blanckValue ?? 0) : Number(value);
      return box;
    }
    case KeloColumnType.DATE: {
      const field = document.createElement('input');
      field.type = 'date';
      field.value = dateFieldText(value);
      if (options.min !== undefined) field.min = dateFieldText(options.min);
      if (options.max !== undefined) field.max = dateFieldText(options.max);
      return field;
    }
    case KeloColumnType.SELECT: {
      const select = document.createElement('kelo-select');
      select.editable = select.freeValue = !!options.editable;
      select.setDisplayAtt('text');
      select.setData(column.itemsFor(row));
      select.setValue(value, true);
      // the select takes its value again once drawn, when its field exists
      void select.updateComplete.then(() => select.setValue(value, true));
      return select;
    }
    default: {
      const box = document.createElement('kelo-input_text');
      box.value = value === null || value === undefined ? '' : String(value);
      box.maxLength = options.maxlength ?? 0;
      box.placeholder = options.placeholder ?? '';
      box.selectOnFocus = true;
      box.readOnly = readOnly;
      return box;
    }
  }
}

/** Gives an open editor the row's value again (its cell was refreshed while it was being edited). */
export function setEditorValue(column: KeloDatagridColumn, editor: KeloDatagridEditor, value: unknown): void {
  switch (column.type) {
    case KeloColumnType.INTEGER:
    case KeloColumnType.DECIMAL: {
      const box = editor as KeloInputNumber;
      box.value =
        value === null || value === undefined || value === '' ? (box.blanckValue ?? 0) : Number(value);
      return;
    }
    case KeloColumnType.DATE:
      (editor as HTMLInputElement).value = dateFieldText(value);
      return;
    case KeloColumnType.SELECT:
      (editor as KeloSelect).setValue(value, true);
      return;
    default: {
      const text = value === null || value === undefined ? '' : String(value);
      if ((editor as KeloInputText).value !== text) (editor as KeloInputText).value = text;
    }
  }
}

/** The value an editor holds, in the kind the row held before (a date stays a date or a text). */
export function editorValue(
  column: KeloDatagridColumn,
  editor: KeloDatagridEditor,
  before: unknown,
): unknown {
  switch (column.type) {
    case KeloColumnType.INTEGER:
    case KeloColumnType.DECIMAL:
      return (editor as KeloInputNumber).value;
    case KeloColumnType.DATE: {
      const text = (editor as HTMLInputElement).value;
      if (!text) return null;
      return typeof before === 'string' ? text : KeloDate.parseDate(text);
    }
    case KeloColumnType.SELECT: {
      const select = editor as KeloSelect;
      const item = select.getSelectedItem() as { value?: unknown } | undefined;
      if (item) return item.value;
      return select.freeValue && select.freeText ? select.freeText : null;
    }
    default:
      return (editor as KeloInputText).value;
  }
}

/** Whether an arrow key leaves the cell that way: its box's caret says so; other controls are at both ends. */
export function cellAllowsExit(editor: Element | undefined, direction: 'left' | 'right'): boolean {
  if (!editor) return true;
  if (editor.localName === 'kelo-select') return (editor as KeloSelect).allowsCaretExit(direction);
  if (editor.localName === 'kelo-input_number')
    return caretAllowsExit((editor as KeloInputNumber).getInput(), direction);
  if (editor.localName === 'kelo-input_text') return caretAllowsExit(editor as KeloInputText, direction);
  return true;
}
