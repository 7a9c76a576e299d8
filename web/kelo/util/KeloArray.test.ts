import { describe, expect, test } from 'vitest';
import { KeloArray } from './KeloArray';

describe('sortByField', () => {
  test.each<[string, unknown[], boolean, unknown[]]>([
    ['texts ignoring case and accents', ['b', 'Á', 'a2', 'C'], true, ['Á', 'a2', 'b', 'C']],
    [
      'texts equal but for case and accents keep their order',
      ['b', 'ána', 'Ana', 'a', 'ana'],
      true,
      ['a', 'ána', 'Ana', 'ana', 'b'],
    ],
    ['repeated texts descending', ['b', 'a', 'c', 'a', 'b'], false, ['c', 'b', 'b', 'a', 'a']],
    ['two booleans, one missing, descending', [true, undefined], false, [undefined, true]],
    ['numbers, missing as 0', [3, undefined, -1, 2], true, [-1, undefined, 2, 3]],
    ['numbers descending', [3, 1, 2], false, [3, 2, 1]],
    [
      'booleans, false before true before missing',
      [true, undefined, false, true],
      true,
      [false, true, true, undefined],
    ],
    [
      'dates, earlier first',
      [new Date(2024, 5, 1), new Date(2023, 0, 1), new Date(2024, 0, 1)],
      true,
      [new Date(2023, 0, 1), new Date(2024, 0, 1), new Date(2024, 5, 1)],
    ],
    // the kind comes from the first value that is there, not from the first record
    [
      'texts after a leading null, missing first',
      [null, 'b', undefined, 'a'],
      true,
      [null, undefined, 'a', 'b'],
    ],
    ['numbers after a leading undefined', [undefined, 10, 9, -2], true, [-2, undefined, 9, 10]],
    ['numbers after a leading empty text', ['', 10, 9, 100], true, ['', 9, 10, 100]],
    [
      'dates after a leading empty text, missing and invalid first',
      ['', new Date(2024, 5, 1), new Date(NaN), new Date(2023, 0, 1), null],
      true,
      ['', new Date(NaN), null, new Date(2023, 0, 1), new Date(2024, 5, 1)],
    ],
    [
      'dates descending, missing last',
      [null, new Date(2023, 0, 1), new Date(2024, 5, 1)],
      false,
      [new Date(2024, 5, 1), new Date(2023, 0, 1), null],
    ],
  ])('%s', (_, values, ascending, expected) => {
    const list = values.map((value, id) => ({ id, value }));
    const sorted = KeloArray.sortByField(list, 'value', ascending);
    expect(sorted).toBe(list);
    expect(sorted.map((item) => item.value)).toEqual(expected);
  });

  test('other kinds, fields without any value and empty lists are left as they are', () => {
    const list = [{ value: { x: 2 } }, { value: { x: 1 } }];
    expect(KeloArray.sortByField([...list], 'value')).toEqual(list);
    const blank = [{ id: 2, value: '' }, { id: 1 }, { id: 3, value: null }];
    expect(KeloArray.sortByField([...blank], 'value')).toEqual(blank);
    expect(KeloArray.sortByField([], 'value')).toEqual([]);
  });
});

describe('sortByValue', () => {
  test('reads each value once and compares other kinds as texts', () => {
    let reads = 0;
    const list = [{ v: { toString: () => 'b' } }, { v: { toString: () => 'a' } }, { v: null }];
    KeloArray.sortByValue(list, (item) => (reads++, item.v), true);
    expect(list.map((item) => String(item.v))).toEqual(['null', 'a', 'b']);
    expect(reads).toBe(3);
  });

  test('numbers descending from a function of the record', () => {
    const list = [{ n: 1 }, { n: 3 }, { n: 2 }];
    expect(KeloArray.sortByValue(list, (item) => item.n * 10, false).map((item) => item.n)).toEqual([
      3, 2, 1,
    ]);
  });
});

describe('lookups by id', () => {
  const list = [
    { id: 1, name: 'a' },
    { id: 2, name: 'b' },
  ];

  test('find, findIndex and objectExists', () => {
    expect(KeloArray.find(list, 2)).toBe(list[1]);
    expect(KeloArray.findIndex(list, 3)).toBe(-1);
    expect(KeloArray.objectExists(list, { id: 1, name: 'other' })).toBe(true);
    expect(KeloArray.find([{ codigo: 'x' }], 'x', 'codigo')).toEqual({ codigo: 'x' });
  });

  test('removeObject removes by id in place', () => {
    const copy = [...list];
    expect(KeloArray.removeObject(copy, { id: 1, name: '' })).toBe(true);
    expect(copy).toEqual([list[1]]);
    expect(KeloArray.removeObject(copy, { id: 9, name: '' })).toBe(false);
  });

  test.each([
    [null, undefined, true],
    [[], null, false],
    [[{ id: 1, v: [1] }, { id: 2 }], [{ id: 2 }, { id: 1, v: [1] }], true],
    [[{ id: 1, v: [1] }], [{ id: 1, v: [2] }], false],
    [[{ id: 1 }], [{ id: 1 }, { id: 2 }], false],
  ])('equals(%j, %j) is %s', (a, b, expected) => {
    expect(KeloArray.equals(a, b)).toBe(expected);
  });

  test('anyIdMissing', () => {
    expect(KeloArray.anyIdMissing([1, 2], list)).toBe(false);
    expect(KeloArray.anyIdMissing([1, 3], list)).toBe(true);
  });
});
