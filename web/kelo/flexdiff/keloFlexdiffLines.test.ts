import { describe, expect, test } from 'vitest';
import { KeloListCompare } from '../compare/KeloListCompare';
import { KeloTreeItem } from '../tree/KeloTreeItem';
import {
  conflictCount,
  differenceCount,
  flatten,
  nextConflict,
  nextDifference,
  previousDifference,
  treeOfRows,
} from './keloFlexdiffLines';

const options = { idOf: (r: Record<string, unknown>) => r.id, fields: [{ field: 'v' }] };
/** Lines of two versions whose rows differ where the pattern has "x" ("." equal). */
const lines = (pattern: string) =>
  KeloListCompare.compare(
    [...pattern].map((_, id) => ({ data: { id, v: 0 }, depth: 0 })),
    [...pattern].map((c, id) => ({ data: { id, v: c === 'x' ? 1 : 0 }, depth: 0 })),
    options,
  );

describe('navigation between difference blocks', () => {
  test.each([
    ['.xx..x.', undefined, 1, 5],
    ['.xx..x.', 1, 5, undefined],
    ['.xx..x.', 2, 5, undefined],
    ['.xx..x.', 5, undefined, 1],
    ['.xx..x.', 6, undefined, 5],
    ['.......', undefined, undefined, undefined],
  ])('in %s from line %s: next %s, previous %s', (pattern, current, next, previous) => {
    expect(nextDifference(lines(pattern), current)).toBe(next);
    expect(previousDifference(lines(pattern), current)).toBe(previous);
  });

  test('the next conflict wraps to the first; counts skip the left line of a moved row', () => {
    const base = [1, 2, 3].map((id) => ({ data: { id, v: 0 }, depth: 0 }));
    const left = [1, 2, 3].map((id) => ({ data: { id, v: id === 1 || id === 3 ? 5 : 0 }, depth: 0 }));
    const right = [2, 3, 1].map((id) => ({ data: { id, v: id === 1 || id === 3 ? 6 : 0 }, depth: 0 }));
    const three = { ...options, base };
    const found = KeloListCompare.compare(left, right, three);
    KeloListCompare.merge(found, three);
    const conflicts = found.map((l, i) => (KeloListCompare.isConflict(l) ? i : -1)).filter((i) => i >= 0);
    expect(conflicts.length).toBe(2);
    expect(conflictCount(found)).toBe(2);
    expect(differenceCount(found)).toBe(2);
    expect(nextConflict(found, conflicts[1])).toBe(conflicts[0]);
    expect(found.filter(KeloListCompare.isDifference).length).toBe(3);
  });
});

describe('trees of rows', () => {
  test('versions of items are flattened depth first; rows become children of the last row one level up', () => {
    const parent = new KeloTreeItem();
    parent.tag = { id: 1 };
    const child = new KeloTreeItem();
    child.tag = { id: 2 };
    parent.childItems = [child];
    expect(flatten([parent, { id: 3 }]).map((r) => [r.data.id, r.depth])).toEqual([
      [1, 0],
      [2, 1],
      [3, 0],
    ]);
    const tree = treeOfRows([
      { data: { id: 1 }, depth: 0 },
      { data: { id: 2 }, depth: 1 },
      { data: { id: 3 }, depth: 2 },
      { data: { id: 4 }, depth: 1 },
      { data: { id: 5 }, depth: 0 },
    ]);
    const shape = (items: KeloTreeItem[]): unknown[] =>
      items.map((i) => [(i.tag as { id: number }).id, ...(i.childItems ? [shape(i.childItems)] : [])]);
    expect(shape(tree)).toEqual([[1, [[2, [[3]]], [4]]], [5]]);
  });
});
