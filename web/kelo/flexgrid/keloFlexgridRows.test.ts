import { describe, expect, test } from 'vitest';
import { KeloTreeItem } from '../tree/KeloTreeItem';
import { listRows } from './keloFlexgridRows';
import { indentItem, insertItem, itemOf, moveItem, outdentItem, removeItem } from './keloFlexgridStructure';
import { drawnRange, rowAt, rowOffsets } from './keloFlexgridWindow';

/** A root with items named by the records' `n`, children given as nested lists. */
type Shape = [string, Shape[]?];
function tree(...shapes: Shape[]): KeloTreeItem {
  const root = new KeloTreeItem('root');
  const add = (parent: KeloTreeItem, [n, kids]: Shape) => {
    const item = itemOf({ n });
    insertItem(root, item, 'lastChild', parent === root ? undefined : parent);
    for (const kid of kids ?? []) add(item, kid);
  };
  for (const shape of shapes) add(root, shape);
  return root;
}
const names = (root: KeloTreeItem) =>
  listRows(root).map((r) => `${'  '.repeat(r.depth)}${r.number} ${(r.item.tag as { n: string }).n}`);
const find = (root: KeloTreeItem, n: string): KeloTreeItem => {
  const rows = listRows(root);
  return rows.find((r) => (r.item.tag as { n: string }).n === n)!.item;
};

describe('listed rows', () => {
  test('outline numbers; a blank row is not counted and repeats its parent number', () => {
    const root = tree(['a', [['a1'], ['gap'], ['a2']]], ['gap'], ['b']);
    const rows = listRows(root, { look: (item) => ({ blank: (item.tag as { n: string }).n === 'gap' }) });
    expect(rows.map((r) => r.number)).toEqual(['1', '1.1', '1', '1.2', '', '2']);
  });

  test('a filtered-out row hides its subtree; a collapsed row hides its children', () => {
    const root = tree(['a', [['a1']]], ['b', [['b1']]]);
    const a = find(root, 'a');
    const b = find(root, 'b');
    const rows = listRows(root, { filter: (item) => item !== a, collapsed: new Set([b.treeId]) });
    expect(rows.map((r) => [r.number, r.hasChildren])).toEqual([['1', true]]);
  });
});

describe('structure', () => {
  test.each([
    [
      'in: the last child of the previous sibling',
      'c',
      indentItem,
      true,
      ['1 a', '  1.1 a1', '2 b', '  2.1 c'],
    ],
    ['in: the first row has no previous sibling', 'a', indentItem, false, null],
    ['out: right after its parent', 'a1', outdentItem, true, ['1 a', '2 a1', '3 b', '4 c']],
    ['out: not for a top-level row', 'b', outdentItem, false, null],
    [
      'up: swaps with the previous sibling',
      'b',
      (i: KeloTreeItem) => moveItem(i, -1),
      true,
      ['1 b', '2 a', '  2.1 a1', '3 c'],
    ],
    ['down: nothing at the end', 'c', (i: KeloTreeItem) => moveItem(i, 1), false, null],
  ])('%s', (_name, target, move, moved, expected) => {
    const root = tree(['a', [['a1']]], ['b'], ['c']);
    const before = names(root);
    expect(move(find(root, target))).toBe(moved);
    expect(names(root)).toEqual(expected ?? before);
  });

  test('insert places by a reference; an item of another tree is refused; remove detaches', () => {
    const root = tree(['a'], ['b']);
    const b = find(root, 'b');
    insertItem(root, itemOf({ n: 'x' }), 'before', b);
    insertItem(root, itemOf({ n: 'y' }), 'firstChild', b);
    expect(names(root)).toEqual(['1 a', '2 x', '3 b', '  3.1 y']);
    expect(b.expanded).toBe(true);
    expect(() => insertItem(root, find(root, 'a'), 'after')).toThrow('KeloTreeItem already in another tree');
    removeItem(find(root, 'x'));
    expect(names(root)).toEqual(['1 a', '2 b', '  2.1 y']);
  });
});

describe('drawing window', () => {
  const offsets = rowOffsets([10, 20, 30, 40]);
  test('offsets are running sums; the row at a position is found by binary search', () => {
    expect([...offsets]).toEqual([0, 10, 30, 60, 100]);
    expect([0, 9, 10, 59, 60, 1000].map((y) => rowAt(offsets, y))).toEqual([0, 0, 1, 2, 3, 3]);
  });

  test('the drawn rows cover the view and a margin of at least 300 px above and below it', () => {
    const heights = rowOffsets(Array.from({ length: 1000 }, () => 10));
    expect(drawnRange(heights, 5000, 200)).toEqual([470, 551]);
    expect(drawnRange(heights, 0, 0)).toEqual([0, 121]);
    expect(drawnRange(rowOffsets([]), 0, 100)).toEqual([0, 0]);
  });
});
