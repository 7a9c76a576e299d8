import type { KeloTreeItem } from '../tree/KeloTreeItem';
import type { KeloFlexgridRow, KeloFlexgridRowLook } from './KeloFlexgridTypes';

export interface KeloListOptions {
  filter?: (item: KeloTreeItem) => boolean;
  /** Keys of collapsed rows, when rows can be collapsed. */
  collapsed?: ReadonlySet<number>;
  look?: (item: KeloTreeItem) => KeloFlexgridRowLook | undefined;
}

/**
 * The listed rows, depth first: a row is listed when the filter accepts it and its parent is listed and
 * not collapsed. A row that is not blank is numbered by its place among its siblings that are not blank,
 * after its parent's number (1, 1.2, 1.2.3); a blank row repeats its parent's number.
 */
export function listRows(root: KeloTreeItem, options: KeloListOptions = {}): KeloFlexgridRow[] {
  const rows: KeloFlexgridRow[] = [];
  const walk = (parent: KeloTreeItem, depth: number, prefix: string) => {
    let position = 0;
    for (const item of parent.childItems ?? []) {
      if (options.filter && !options.filter(item)) continue;
      const blank = options.look?.(item)?.blank ?? false;
      const number = blank ? prefix : `${prefix ? `${prefix}.` : ''}${++position}`;
      const hasChildren = (item.childItems?.length ?? 0) > 0;
      rows.push({ item, key: item.treeId, depth, hasChildren, blank, number });
      if (hasChildren && !options.collapsed?.has(item.treeId)) walk(item, depth + 1, number);
    }
  };
  walk(root, 0, '');
  return rows;
}

/** The items below a parent, depth first. */
export function descendants(parent: KeloTreeItem): KeloTreeItem[] {
  const found: KeloTreeItem[] = [];
  const walk = (item: KeloTreeItem) => {
    for (const child of item.childItems ?? []) {
      found.push(child);
      walk(child);
    }
  };
  walk(parent);
  return found;
}
