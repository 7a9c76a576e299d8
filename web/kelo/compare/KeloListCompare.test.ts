import { describe, expect, test } from 'vitest';
import { KeloCompareState as S, KeloMergeSource as M, type KeloCompareRow } from './KeloCompareTypes';
import { KeloListCompare as C } from './KeloListCompare';

interface Rec {
  id?: number;
  name?: string;
  qty?: number;
}

/** Rows from a compact form: [id, name, qty?, depth?]. */
const rows = (...list: [number | undefined, string, number?, number?][]): KeloCompareRow<Rec>[] =>
  list.map(([id, name, qty, depth]) => ({ data: { id, name, qty }, depth: depth ?? 0 }));

const options = (base?: KeloCompareRow<Rec>[]) => ({
  idOf: (r: Rec) => r.id,
  fields: [{ field: 'name' }, { field: 'qty' }],
  base,
});

/** Each line as "left id/right id: left state, right state". */
const shape = (lines: ReturnType<typeof C.compare<Rec>>) =>
  lines.map((l) => `${l.left?.data.id ?? '-'}/${l.right?.data.id ?? '-'}: ${l.leftState} ${l.rightState}`);

describe('pairing and classification', () => {
  test('two identical versions: every line is equal on both sides and none is a difference', () => {
    const lines = C.compare(rows([1, 'a'], [2, 'b']), rows([1, 'a'], [2, 'b']), options());
    expect(shape(lines)).toEqual(['1/1: EQUAL EQUAL', '2/2: EQUAL EQUAL']);
    expect(lines.some(C.isDifference)).toBe(false);
  });

  test('a row moved from the top to the bottom: the others stay paired, the moved one is two twin lines', () => {
    const left = rows([1, 'a'], [2, 'b'], [3, 'c']);
    const right = rows([2, 'b'], [3, 'c'], [1, 'a']);
    const lines = C.compare(left, right, options());
    expect(shape(lines)).toEqual([
      '1/-: MOVED EMPTY',
      '2/2: EQUAL EQUAL',
      '3/3: EQUAL EQUAL',
      '-/1: EMPTY MOVED',
    ]);
    expect(lines[0].twin).toBe(lines[3]);
    expect(lines[3].twin).toBe(lines[0]);
    C.merge(lines, options());
    expect(C.mergedRows(lines).map((r) => r.data.id)).toEqual([2, 3, 1]);
    expect(lines[0].result!.data).toBe(lines[3].result!.data);
    expect(lines[0].result!.fields).toBe(lines[3].result!.fields);
    expect([lines[0].result!.row, lines[3].result!.row]).toEqual([M.RIGHT, M.RIGHT]);
  });

  test.each([
    [
      'two-way: changed fields, rows only on one side',
      rows([1, 'a', 1], [2, 'b']),
      rows([1, 'a', 2], [3, 'c']),
      undefined,
      ['1/1: MODIFIED MODIFIED', '2/-: REMOVED EMPTY', '-/3: EMPTY ADDED'],
      [['qty'], ['qty']],
    ],
    [
      'three-way: each side against the base; a row deleted on one side is removed there',
      rows([1, 'a', 5], [2, 'b']),
      rows([1, 'a', 1]),
      rows([1, 'a', 1], [2, 'b']),
      ['1/1: MODIFIED EQUAL', '2/-: EQUAL REMOVED'],
      [['qty'], []],
    ],
    [
      'three-way: added on both sides is added on both, the fields differing between them',
      rows([7, 'x']),
      rows([7, 'y']),
      rows(),
      ['7/7: ADDED ADDED'],
      [['name'], ['name']],
    ],
    [
      'a depth change is a difference in "#depth"; texts equal once trimmed and none against "" are equal',
      [{ data: { id: 1, name: ' a ' }, depth: 1 }],
      [{ data: { id: 1, name: 'a', qty: undefined }, depth: 0 }],
      undefined,
      ['1/1: MODIFIED MODIFIED'],
      [['#depth'], ['#depth']],
    ],
    [
      'rows without an id and repeated ids are never paired',
      rows([undefined, 'a'], [1, 'b'], [1, 'c']),
      rows([undefined, 'a'], [1, 'b']),
      undefined,
      ['-/-: REMOVED EMPTY', '-/-: EMPTY ADDED', '1/1: EQUAL EQUAL', '1/-: REMOVED EMPTY'],
      [[], []],
    ],
  ])('%s', (_name, left, right, base, expected, [leftFields, rightFields]) => {
    const lines = C.compare(left, right, options(base));
    expect(shape(lines).map((s) => s.replace(/undefined/g, '-'))).toEqual(expected);
    expect([...lines[0].leftFields]).toEqual(leftFields);
    expect([...lines[0].rightFields]).toEqual(rightFields);
  });

  test('a field with its own equality is compared by it', () => {
    const lines = C.compare(rows([1, 'A']), rows([1, 'a']), {
      idOf: (r: Rec) => r.id,
      fields: [{ field: 'name', equals: (a, b) => String(a).toLowerCase() === String(b).toLowerCase() }],
    });
    expect(lines[0].leftState).toBe(S.EQUAL);
  });
});

describe('merge proposal', () => {
  const merged = (
    left: KeloCompareRow<Rec>[],
    right: KeloCompareRow<Rec>[],
    base?: KeloCompareRow<Rec>[],
  ) => {
    const lines = C.compare(left, right, options(base));
    C.merge(lines, options(base));
    return lines;
  };

  test('three-way fields: left-only change taken from the left, the same change BOTH, different changes CONFLICT', () => {
    const base = rows([1, 'a', 1], [2, 'b', 1], [3, 'c', 1]);
    const left = rows([1, 'A', 1], [2, 'b', 9], [3, 'L', 1]);
    const right = rows([1, 'a', 1], [2, 'b', 9], [3, 'R', 1]);
    const lines = merged(left, right, base);
    expect(lines.map((l) => Object.fromEntries(l.result!.fields))).toEqual([
      { name: M.LEFT },
      { qty: M.BOTH },
      { name: M.CONFLICT },
    ]);
    expect(lines.map((l) => l.result!.data.name)).toEqual(['A', 'b', 'R']);
    expect(lines.map(C.isConflict)).toEqual([false, false, true]);
    // the proposal is a copy: the versions are left as they were
    expect(right[0].data.name).toBe('a');
  });

  test('three-way rows: deleted on the right and untouched on the left is left out; changed on the left is a conflict until decided', () => {
    const base = rows([1, 'a'], [2, 'b']);
    const lines = merged(rows([1, 'a'], [2, 'B']), rows(), base);
    expect(lines.map((l) => [l.result!.present, l.result!.row])).toEqual([
      [false, M.RIGHT],
      [false, M.CONFLICT],
    ]);
    expect(lines.map(C.isConflict)).toEqual([false, true]);
    C.takeRow(lines[1], 'left');
    expect([lines[1].result!.present, lines[1].result!.row, C.isConflict(lines[1])]).toEqual([
      true,
      M.LEFT,
      false,
    ]);
    expect(C.mergedRows(lines).map((r) => r.data.name)).toEqual(['B']);
  });

  test('three-way rows: changed on the right and deleted on the left is a conflict kept in the result', () => {
    const lines = merged(rows(), rows([1, 'A']), rows([1, 'a']));
    expect([lines[0].result!.present, lines[0].result!.row]).toEqual([true, M.CONFLICT]);
    C.setPresent(lines[0], false);
    expect([lines[0].result!.present, lines[0].result!.row, C.isConflict(lines[0])]).toEqual([
      false,
      M.EDITED,
      false,
    ]);
  });

  test('three-way: a row added on one side is kept from it; added on both with different values is a field conflict', () => {
    const lines = merged(rows([5, 'l'], [6, 'x']), rows([6, 'y']), rows());
    expect(lines.map((l) => [l.left?.data.id, l.result!.present, l.result!.row ?? null])).toEqual([
      [5, true, M.LEFT],
      [6, true, null],
    ]);
    expect(Object.fromEntries(lines[1].result!.fields)).toEqual({ name: M.CONFLICT });
  });

  test('two-way: rows only on the left are left out, rows only on the right kept, differing fields from the right', () => {
    const lines = merged(rows([1, 'a', 1], [2, 'gone']), rows([1, 'b', 1], [3, 'new']));
    expect(C.mergedRows(lines).map((r) => r.data)).toEqual([
      { id: 1, name: 'b', qty: 1 },
      { id: 3, name: 'new', qty: undefined },
    ]);
    expect(Object.fromEntries(lines[0].result!.fields)).toEqual({ name: M.RIGHT });
    expect(lines.some(C.isConflict)).toBe(false);
  });

  test('user decisions: a field or the depth from a side, a typed field marked EDITED', () => {
    const lines = merged(
      [{ data: { id: 1, name: 'l' }, depth: 1 }],
      [{ data: { id: 1, name: 'r' }, depth: 0 }],
    );
    const [line] = lines;
    expect(C.takeField(line, 'name', 'left')).toBe(true);
    expect(C.takeField(line, C.DEPTH, 'left')).toBe(true);
    expect([line.result!.data.name, line.result!.shared.depth]).toEqual(['l', 1]);
    expect(Object.fromEntries(line.result!.fields)).toEqual({ name: M.LEFT, '#depth': M.LEFT });
    C.markEdited(line, 'name');
    expect(line.result!.fields.get('name')).toBe(M.EDITED);
    const [onlyRight] = merged(rows(), rows([2, 'x']));
    expect(C.takeField(onlyRight, 'name', 'left')).toBe(false);
  });

  test('taking the left row of a moved row puts it at the left position and out of the right one', () => {
    const lines = merged(rows([1, 'a'], [2, 'b'], [3, 'c']), rows([2, 'b'], [3, 'c'], [1, 'a']));
    const moved = lines.find((l) => l.left?.data.id === 1 && !l.right)!;
    C.takeRow(moved, 'left');
    expect(C.mergedRows(lines).map((r) => r.data.id)).toEqual([1, 2, 3]);
    expect([moved.result!.row, moved.twin!.result!.row]).toEqual([M.LEFT, M.LEFT]);
  });

  test('merged rows: a row three levels below the one before comes out one level below it; the first at the top', () => {
    const right: KeloCompareRow<Rec>[] = [
      { data: { id: 1 }, depth: 2 },
      { data: { id: 2 }, depth: 0 },
      { data: { id: 3 }, depth: 3 },
      { data: { id: 4 }, depth: 2 },
    ];
    const lines = merged(right, right);
    expect(C.mergedRows(lines).map((r) => r.depth)).toEqual([0, 0, 1, 2]);
  });
});

describe('values and sequences', () => {
  const day = (d: number) => new Date(2026, 0, d);
  test.each([
    [1, 1, true],
    ['', undefined, true],
    [null, false, true],
    ['', 0, false],
    [day(1), day(1), true],
    [day(1), day(2), false],
    [day(1), day(1).getTime(), false],
    [' x ', 'x', true],
    [{ a: [1] }, { a: [1] }, true],
    [{ a: 1 }, { a: 2 }, false],
    [1, '1', false],
  ])('sameValue(%o, %o) is %s', (a, b, expected) => {
    expect(C.sameValue(a, b)).toBe(expected);
  });

  test('clone copies records deeply and keeps their class', () => {
    class Thing {
      when = day(3);
      list = [{ n: 1 }];
    }
    const original = new Thing();
    const copy = C.clone(original);
    expect(copy).toBeInstanceOf(Thing);
    expect(copy).toEqual(original);
    expect(copy.when).not.toBe(original.when);
    expect(copy.list[0]).not.toBe(original.list[0]);
  });

  test.each([
    [[], []],
    [
      [3, 1, 2],
      [1, 2],
    ],
    [
      [0, 8, 4, 12, 2, 10, 6, 14, 1, 9],
      [0, 2, 6, 9],
    ],
    [[5, 5, 5], [5]],
  ])('longestIncreasing of %o picks %o', (values, expected) => {
    expect(C.longestIncreasing(values).map((i) => values[i])).toEqual(expected);
  });

  test('commonSequence: prefix, suffix and a shortest edit between; nothing in the middle beyond the limit', () => {
    const a = [...'xabcdy'];
    const b = [...'xacbdy'];
    const pairs = C.commonSequence(a, b);
    expect(pairs.length).toBe(5);
    for (const [i, j] of pairs) expect(a[i]).toBe(b[j]);
    expect(C.commonSequence(a, b, 1)).toEqual([
      [0, 0],
      [1, 1],
      [4, 4],
      [5, 5],
    ]);
  });

  test.each([
    [
      'one word differs: only that word, not the spaces around it',
      'the quick fox',
      'the slow fox',
      [[4, 9]],
      [[4, 8]],
    ],
    ['adjacent changed words are one range over the space between', 'a b c d', 'a x y d', [[2, 5]], [[2, 5]]],
    ['an added word and its space', 'one two', 'one new two', [], [[4, 7]]],
    [
      'punctuation is a token of its own; other scripts are words',
      'καλή μέρα.',
      'καλή νύχτα!',
      [[5, 10]],
      [[5, 11]],
    ],
  ])('words: %s', (_name, a, b, left, right) => {
    const changed = C.words(a, b);
    expect(changed.left.map((r) => [r.from, r.to])).toEqual(left);
    expect(changed.right.map((r) => [r.from, r.to])).toEqual(right);
  });
});
