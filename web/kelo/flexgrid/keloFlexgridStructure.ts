import { KeloTreeItem } from '../tree/KeloTreeItem';

export type KeloFlexgridInsertPlace = 'before' | 'after' | 'firstChild' | 'lastChild';

function children(parent: KeloTreeItem): KeloTreeItem[] {
  parent.childItems ??= [];
  return parent.childItems;
}

function detach(item: KeloTreeItem): void {
  const siblings = item.parentItem?.childItems;
  if (siblings) siblings.splice(siblings.indexOf(item), 1);
  item.parentItem = undefined;
}

function attach(item: KeloTreeItem, parent: KeloTreeItem, index: number): void {
  children(parent).splice(index, 0, item);
  item.parentItem = parent;
  parent.expandable = true;
}

/** Wraps a plain record in a new item. */
export function itemOf(record: unknown): KeloTreeItem {
  if (record instanceof KeloTreeItem) return record;
  const item = new KeloTreeItem();
  item.tag = record;
  return item;
}

/** Places an item that belongs to no tree by a reference (at the end of the root without one). */
export function insertItem(
  root: KeloTreeItem,
  item: KeloTreeItem,
  place: KeloFlexgridInsertPlace,
  reference?: KeloTreeItem,
): void {
  if (item.parentItem) throw new Error('KeloTreeItem already in another tree');
  if (!reference) return attach(item, root, children(root).length);
  const parent = reference.parentItem ?? root;
  const at = children(parent).indexOf(reference);
  if (place === 'before') attach(item, parent, at);
  else if (place === 'after') attach(item, parent, at + 1);
  else {
    attach(item, reference, place === 'firstChild' ? 0 : children(reference).length);
    reference.expanded = true;
  }
}

export function removeItem(item: KeloTreeItem): void {
  detach(item);
}

/** Swaps the row with its previous (-1) or next (1) sibling; answers whether it moved. */
export function moveItem(item: KeloTreeItem, direction: -1 | 1): boolean {
  const siblings = item.parentItem?.childItems;
  if (!siblings) return false;
  const at = siblings.indexOf(item);
  const to = at + direction;
  if (to < 0 || to >= siblings.length) return false;
  [siblings[at], siblings[to]] = [siblings[to], siblings[at]];
  return true;
}

/** Makes the row the last child of its previous sibling, which is expanded. */
export function indentItem(item: KeloTreeItem): boolean {
  const siblings = item.parentItem?.childItems;
  const previous = siblings?.[siblings.indexOf(item) - 1];
  if (!previous) return false;
  detach(item);
  attach(item, previous, children(previous).length);
  previous.expanded = true;
  return true;
}

/** Places the row right after its parent among the grandparent's children (not for top-level rows). */
export function outdentItem(item: KeloTreeItem): boolean {
  const parent = item.parentItem;
  const grandparent = parent?.parentItem;
  if (!parent || !grandparent) return false;
  detach(item);
  attach(item, grandparent, children(grandparent).indexOf(parent) + 1);
  return true;
}
