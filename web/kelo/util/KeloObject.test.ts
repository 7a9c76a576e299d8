import { describe, expect, test } from 'vitest';
import { KeloObject } from './KeloObject';

describe('deepEqual', () => {
  test.each<[unknown, unknown, boolean, boolean]>([
    [null, undefined, false, true],
    [{ a: 1, b: [1, { c: 'x' }] }, { b: [1, { c: 'x' }], a: 1 }, false, true],
    [{ a: 1 }, { a: 1, b: undefined }, false, false],
    [{ a: undefined }, { b: undefined }, false, false],
    [[1, 2], [2, 1], false, false],
    [[1, 2], { 0: 1, 1: 2 }, false, false],
    [1, '1', false, false],
    [new Date(2024, 0, 1), new Date(2024, 0, 1), false, true],
    [new Date(2024, 0, 1), new Date(2024, 0, 2), false, false],
    [{ nota: null }, { nota: '' }, false, false],
    [{ nota: null }, { nota: '' }, true, true],
    [{ nota: undefined }, { nota: '   ' }, true, true],
    [{ nota: ' a' }, { nota: 'a' }, true, false],
    [{ n: 0 }, { n: '' }, true, false],
  ])('%j and %j (texts normalised: %s) -> %s', (a, b, normalise, expected) => {
    expect(KeloObject.deepEqual(a, b, normalise)).toBe(expected);
  });
});

test('clone goes through JSON, deepClone keeps kinds', () => {
  const source = { when: new Date(2024, 4, 6), items: new Set([1]), nested: { a: [1, 2] } };
  const viaJson = KeloObject.clone(source) as unknown as Record<string, unknown>;
  expect(typeof viaJson.when).toBe('string');
  const deep = KeloObject.deepClone(source);
  expect(deep.when).toBeInstanceOf(Date);
  expect(deep.items).toBeInstanceOf(Set);
  expect(deep.nested).not.toBe(source.nested);
  expect(deep).toEqual(source);
});

test('flattenObject joins nested keys and keeps dates and lists as leaves', () => {
  const when = new Date(2024, 0, 1);
  expect(KeloObject.flattenObject({ a: { b: { c: 1 }, d: when }, e: [1, { f: 2 }] })).toEqual({
    'a.b.c': 1,
    'a.d': when,
    e: [1, { f: 2 }],
  });
  expect(KeloObject.flattenObject({ a: { b: 1 } }, 'root', '/')).toEqual({ 'root/a/b': 1 });
});

test('JSON survives Base64 with non-ASCII texts', () => {
  const value = { nombre: 'Ñandú €', lista: [1, null, true] };
  const base64 = KeloObject.jsonToBase64(value);
  expect(base64).toBe(Buffer.from(JSON.stringify(value), 'utf8').toString('base64'));
  expect(KeloObject.base64ToJson(base64)).toEqual(value);
});
