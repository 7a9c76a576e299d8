import { KeloListCompare } from '../compare/KeloListCompare';
import type { KeloCompareLine, KeloCompareOptions, KeloCompareRow } from '../compare/KeloCompareTypes';
import { KeloFlexgridFieldType } from '../flexgrid/KeloFlexgridTypes';
import { KeloTreeItem } from '../tree/KeloTreeItem';
import type { KeloFlexdiffData, KeloFlexdiffOptions, KeloFlexdiffResult } from './KeloFlexdiffTypes';

type Rec = Record<string, unknown>;
export type KeloDiffLine = KeloCompareLine<Rec>;

/** The rows of a version, depth first. */
export function flatten(data: KeloFlexdiffData | undefined): KeloCompareRow<Rec>[] {
  const rows: KeloCompareRow<Rec>[] = [];
  const walk = (list: readonly (KeloTreeItem | Rec)[], depth: number) => {
    for (const entry of list) {
      if (entry instanceof KeloTreeItem) {
        rows.push({ data: (entry.tag ?? {}) as Rec, depth });
        walk(entry.childItems ?? [], depth + 1);
      } else rows.push({ data: entry, depth });
    }
  };
  walk(data ?? [], 0);
  return rows;
}

/** The comparison options of a panel: every distinct field its columns name, with its equality. */
export function compareOptions(options: KeloFlexdiffOptions): KeloCompareOptions<Rec> {
  const names = new Set<string>();
  for (const column of options.columns)
    for (const field of column.fields) if (field.field) names.add(field.field);
  return {
    idOf: (record) => record[options.idField],
    fields: [...names].map((field) => ({ field, equals: options.equals?.[field] })),
    base: options.base === undefined ? undefined : flatten(options.base),
  };
}

/** The names of the rich-text fields of the columns. */
export function richFields(options: KeloFlexdiffOptions): Set<string> {
  const names = new Set<string>();
  for (const column of options.columns) {
    for (const field of column.fields)
      if (field.type === KeloFlexgridFieldType.RICHTEXT && field.field) names.add(field.field);
  }
  return names;
}

/** Lines that count: the left line of a moved row is counted with its right line. */
const counted = (line: KeloDiffLine) => !(line.twin && line.left && !line.right);

export function differenceCount(lines: readonly KeloDiffLine[]): number {
  return lines.filter((l) => counted(l) && KeloListCompare.isDifference(l)).length;
}

export function conflictCount(lines: readonly KeloDiffLine[]): number {
  return lines.filter((l) => counted(l) && KeloListCompare.isConflict(l)).length;
}

/** The first line of each run of consecutive difference lines. */
function blockStarts(lines: readonly KeloDiffLine[]): number[] {
  const starts: number[] = [];
  lines.forEach((line, i) => {
    if (KeloListCompare.isDifference(line) && (i === 0 || !KeloListCompare.isDifference(lines[i - 1])))
      starts.push(i);
  });
  return starts;
}

/** The start of the next difference block after the current line (the first without one). */
export function nextDifference(
  lines: readonly KeloDiffLine[],
  current: number | undefined,
): number | undefined {
  const starts = blockStarts(lines);
  return current === undefined ? starts[0] : starts.find((s) => s > current);
}

/**
 * The previous block: from the start of the block holding the current line, the last block that starts
 * before it (the last block without a current line).
 */
export function previousDifference(
  lines: readonly KeloDiffLine[],
  current: number | undefined,
): number | undefined {
  const starts = blockStarts(lines);
  if (current === undefined) return starts[starts.length - 1];
  let from = current;
  while (
    from > 0 &&
    KeloListCompare.isDifference(lines[from]) &&
    KeloListCompare.isDifference(lines[from - 1])
  )
    from--;
  return [...starts].reverse().find((s) => s < from);
}

/** The next conflict after the current line, wrapping to the first. */
export function nextConflict(
  lines: readonly KeloDiffLine[],
  current: number | undefined,
): number | undefined {
  const conflicts = lines.map((l, i) => (KeloListCompare.isConflict(l) ? i : -1)).filter((i) => i >= 0);
  return conflicts.find((i) => current === undefined || i > current) ?? conflicts[0];
}

/** Rows arranged into a tree by their depths: each the child of the last row one level above it. */
export function treeOfRows(rows: readonly { data: Rec; depth: number }[]): KeloTreeItem[] {
  const top: KeloTreeItem[] = [];
  const stack: KeloTreeItem[] = [];
  for (const { data, depth } of rows) {
    const item = new KeloTreeItem();
    item.tag = data;
    const level = Math.min(depth, stack.length);
    stack.length = level;
    const parent = stack[level - 1];
    if (parent) {
      parent.childItems = [...(parent.childItems ?? []), item];
      parent.expandable = parent.expanded = true;
      item.parentItem = parent;
    } else top.push(item);
    stack.push(item);
  }
  return top;
}

/** The merge's outcome: the merged records, their tree and the conflicts left. */
export function mergeResult(lines: readonly KeloDiffLine[]): KeloFlexdiffResult {
  const rows = KeloListCompare.mergedRows(lines);
  return { items: treeOfRows(rows), data: rows.map((r) => r.data), conflicts: conflictCount(lines) };
}
