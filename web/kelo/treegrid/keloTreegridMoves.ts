import type { KeloTreeItem } from '../tree/KeloTreeItem';

/** Where a moved row went: its new parent and the one it left. */
export interface KeloTreegridMove {
  parent: KeloTreeItem;
  previousParent: KeloTreeItem;
}

function detach(item: KeloTreeItem): KeloTreeItem {
  const parent = item.parentItem!;
  parent.childItems!.splice(parent.childItems!.indexOf(item), 1);
  // a parent left without children becomes a plain row
  if (parent.childItems!.length === 0) {
    parent.childItems = undefined;
    parent.expandable = parent.expanded = false;
  }
  return parent;
}

function attach(item: KeloTreeItem, parent: KeloTreeItem, index: number): void {
  parent.childItems ??= [];
  parent.childItems.splice(index, 0, item);
  item.parentItem = parent;
  parent.expandable = parent.expanded = true;
}

/** Swaps the row with its previous (-1) or next (1) sibling; nothing at the ends. */
export function moveSibling(item: KeloTreeItem, direction: -1 | 1): KeloTreegridMove | undefined {
  const parent = item.parentItem;
  const siblings = parent?.childItems;
  if (!parent || !siblings) return undefined;
  const at = siblings.indexOf(item);
  const to = at + direction;
  if (to < 0 || to >= siblings.length) return undefined;
  [siblings[at], siblings[to]] = [siblings[to], siblings[at]];
  return { parent, previousParent: parent };
}

/**
 * In: in tree mode the last child of the previous sibling; otherwise (totals after their rows) the first
 * child of the next sibling.
 */
export function moveIn(item: KeloTreeItem, treeMode: boolean): KeloTreegridMove | undefined {
  const siblings = item.parentItem?.childItems;
  if (!siblings) return undefined;
  const target = siblings[siblings.indexOf(item) + (treeMode ? -1 : 1)];
  if (!target) return undefined;
  const previousParent = detach(item);
  attach(item, target, treeMode ? (target.childItems?.length ?? 0) : 0);
  return { parent: target, previousParent };
}

/**
 * Out (not for top-level rows): in tree mode right after its former parent among the grandparent's
 * children; otherwise right before it.
 */
export function moveOut(item: KeloTreeItem, treeMode: boolean): KeloTreegridMove | undefined {
  const parent = item.parentItem;
  const grandparent = parent?.parentItem;
  if (!parent || !grandparent) return undefined;
  detach(item);
  const at = grandparent.childItems!.indexOf(parent);
  attach(item, grandparent, treeMode ? at + 1 : at);
  return { parent: grandparent, previousParent: parent };
}
