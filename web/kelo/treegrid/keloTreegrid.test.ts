import { describe, expect, test } from 'vitest';
import { KeloTreeItem } from '../tree/KeloTreeItem';
import { accumulate } from './keloTreegridSums';
import { moveIn, moveOut, moveSibling } from './keloTreegridMoves';
import { sortTree } from './keloTreegridSort';

type Shape = [string, Record<string, unknown>?, Shape[]?];
function tree(...shapes: Shape[]): KeloTreeItem {
  const root = new KeloTreeItem('root');
  const add = (parent: KeloTreeItem, [name, tag, kids]: Shape) => {
    const item = new KeloTreeItem(name);
    item.tag = { name, ...tag };
    item.parentItem = parent;
    parent.childItems = [...(parent.childItems ?? []), item];
    parent.expandable = parent.expanded = true;
    for (const kid of kids ?? []) add(item, kid);
  };
  for (const shape of shapes) add(root, shape);
  return root;
}
const shape = (item: KeloTreeItem): unknown[] =>
  (item.childItems ?? []).map((c) => (c.childItems ? [c.name, shape(c)] : c.name));
const find = (item: KeloTreeItem, name: string): KeloTreeItem =>
  item.name === name ? item : (item.childItems ?? []).map((c) => find(c, name)).find(Boolean)!;

describe('sums', () => {
  test('an accumulated column sums 0.1 + 0.2 into its parent as 0.3, bottom-up through every level', () => {
    const root = tree([
      'p',
      {},
      [
        ['a', { h: 0.1 }],
        [
          'q',
          {},
          [
            ['b', { h: 0.2 }],
            ['c', {}],
          ],
        ],
      ],
    ]);
    accumulate(root, ['h']);
    expect((find(root, 'q').tag as { h: number }).h).toBe(0.2);
    expect((find(root, 'p').tag as { h: number }).h).toBe(0.3);
  });
});

describe('moves', () => {
  test.each([
    [
      'in, tree mode: the last child of the previous sibling',
      'b',
      (i: KeloTreeItem) => moveIn(i, true),
      [['a', ['a1', 'b']], 'c'],
      'a',
    ],
    [
      'in, totals after their rows: the first child of the next sibling',
      'b',
      (i: KeloTreeItem) => moveIn(i, false),
      [
        ['a', ['a1']],
        ['c', ['b']],
      ],
      'c',
    ],
    [
      'out, tree mode: right after the former parent',
      'a1',
      (i: KeloTreeItem) => moveOut(i, true),
      ['a', 'a1', 'b', 'c'],
      'root',
    ],
    [
      'out, totals after their rows: right before it',
      'a1',
      (i: KeloTreeItem) => moveOut(i, false),
      ['a1', 'a', 'b', 'c'],
      'root',
    ],
    [
      'down: swaps with the next sibling',
      'a',
      (i: KeloTreeItem) => moveSibling(i, 1),
      ['b', ['a', ['a1']], 'c'],
      'root',
    ],
  ])('%s', (_name, target, move, expected, parent) => {
    const root = tree(['a', {}, [['a1']]], ['b'], ['c']);
    const result = move(find(root, target));
    expect(shape(root)).toEqual(expected);
    expect(result?.parent.name).toBe(parent);
  });

  test('a parent left without children loses its list and its expander; the receiving one is expanded', () => {
    const root = tree(['a', {}, [['a1']]], ['b']);
    const a = find(root, 'a');
    moveOut(find(root, 'a1'), true);
    expect([a.childItems, a.expandable, a.expanded]).toEqual([undefined, false, false]);
    moveIn(find(root, 'a1'), true);
    expect([a.childItems?.length, a.expandable, a.expanded]).toEqual([1, true, true]);
  });

  test.each([
    ['the first row moved in', 'a', (i: KeloTreeItem) => moveIn(i, true)],
    ['the last row moved in outside tree mode', 'c', (i: KeloTreeItem) => moveIn(i, false)],
    ['a top-level row moved out', 'b', (i: KeloTreeItem) => moveOut(i, true)],
    ['the first row moved up', 'a', (i: KeloTreeItem) => moveSibling(i, -1)],
  ])('no target, nothing moves: %s', (_name, target, move) => {
    const root = tree(['a', {}, [['a1']]], ['b'], ['c']);
    const before = shape(root);
    expect(move(find(root, target))).toBeUndefined();
    expect(shape(root)).toEqual(before);
  });
});

describe('sorting', () => {
  test.each([
    ['texts by locale, ignoring case and accents', 'name', [['b'], ['Á'], ['c']], ['Á', 'b', 'c']],
    [
      'numbers, empty as 0',
      'n',
      [
        ['x', { n: 5 }],
        ['y', {}],
        ['z', { n: -1 }],
      ],
      ['z', 'y', 'x'],
    ],
    [
      'booleans, a missing value after true and false',
      'f',
      [
        ['x', {}],
        ['y', { f: true }],
        ['z', { f: false }],
      ],
      ['z', 'y', 'x'],
    ],
    [
      'dates by time',
      'd',
      [
        ['x', { d: new Date(2026, 1, 1) }],
        ['y', { d: new Date(2025, 1, 1) }],
      ],
      ['y', 'x'],
    ],
    [
      'other kinds are left as they are',
      'o',
      [
        ['x', { o: {} }],
        ['y', { o: {} }],
      ],
      ['x', 'y'],
    ],
  ])('%s', (_name, field, shapes, expected) => {
    const root = tree(...(shapes as Shape[]));
    sortTree(root, (item) => (item.tag as Record<string, unknown>)[field], true);
    expect(shape(root)).toEqual(expected);
  });

  test('every level is sorted; descending reverses', () => {
    const root = tree(['b', {}, [['b2'], ['b1']]], ['a']);
    sortTree(root, (item) => item.name, false);
    expect(shape(root)).toEqual([['b', ['b2', 'b1']], 'a']);
  });
});
