import type { KeloIconSource } from '../icon/KeloIcon';

let lastId = 0;

/** One node of a tree, tree grid or flex grid; the owner builds them and hands them over. */
export class KeloTreeItem {
  /** Unique in the process: the inner list's value and the flex grid's row key. */
  readonly treeId = KeloTreeItem.getNextId();
  name: string;
  icon: KeloIconSource;
  /** Replaces the icon while the item is expanded. */
  iconExpanded: KeloIconSource;
  /** Replaces the icon while the item is the selected one. */
  iconSelected: KeloIconSource;
  /** The owner's record behind the row. */
  tag: unknown;
  unselectable = false;
  /** Set by the control when the item is loaded. */
  parentItem: KeloTreeItem | undefined;
  /** None while the children are not loaded yet; an empty list when there are none. */
  childItems: KeloTreeItem[] | undefined;
  expandable: boolean;
  expanded = false;
  /** Check state in a checkable tree; none until it is given one. */
  checked: boolean | undefined;
  indeterminate: boolean | undefined;
  /** In a tree grid that is not in tree mode, listed before its children instead of after them. */
  invertTreeMode = false;

  constructor(name = '', icon?: KeloIconSource, expandable = false) {
    this.name = name;
    this.icon = icon;
    this.expandable = expandable;
  }

  /** Adds 1 to the process-wide counter and answers it: the first id is 1. */
  static getNextId(): number {
    return ++lastId;
  }

  childrenLoaded(): boolean {
    return this.childItems !== undefined;
  }

  /** The invisible root is −1, its children 0, and so on. */
  depth(): number {
    let depth = -1;
    for (let parent = this.parentItem; parent; parent = parent.parentItem) depth++;
    return depth;
  }

  /** The names from the top-level item down to this one, joined by the separator. */
  getPath(separator = '/'): string {
    const names: string[] = [];
    if (this.parentItem) names.push(this.name);
    for (let parent = this.parentItem; parent?.parentItem; parent = parent.parentItem)
      names.unshift(parent.name);
    return names.join(separator);
  }
}
