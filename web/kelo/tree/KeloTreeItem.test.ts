import { describe, expect, test } from 'vitest';
import { KeloTreeItem } from './KeloTreeItem';

describe('KeloTreeItem', () => {
  test('ids come from one counter, one more each time', () => {
    const a = new KeloTreeItem('a');
    const b = new KeloTreeItem('b');
    expect(b.treeId).toBe(a.treeId + 1);
    expect(KeloTreeItem.getNextId()).toBe(b.treeId + 1);
  });

  test('depth and path count from the invisible root', () => {
    const root = new KeloTreeItem('root');
    const year = new KeloTreeItem('2024', undefined, true);
    const month = new KeloTreeItem('May');
    year.parentItem = root;
    month.parentItem = year;
    expect([root.depth(), year.depth(), month.depth()]).toEqual([-1, 0, 1]);
    expect(month.getPath(' > ')).toBe('2024 > May');
    expect(root.getPath()).toBe('');
  });

  test('children are loaded once a list is there, even an empty one', () => {
    const item = new KeloTreeItem('x', undefined, true);
    expect(item.childrenLoaded()).toBe(false);
    item.childItems = [];
    expect(item.childrenLoaded()).toBe(true);
  });
});
