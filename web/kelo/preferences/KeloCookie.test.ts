// @vitest-environment happy-dom
import { afterEach, expect, test, vi } from 'vitest';
import { KeloClock } from '../util/KeloClock';
import { KeloCookie } from './KeloCookie';

afterEach(() => {
  KeloClock.set();
  vi.restoreAllMocks();
  for (const name of ['language', 'tema', 'raw', 'other']) KeloCookie.delete(name);
});

test('set writes the encoded value, the expiry and the path', () => {
  const writes: string[] = [];
  vi.spyOn(document, 'cookie', 'set').mockImplementation((text: string) => writes.push(text));
  KeloClock.set(Date.UTC(2024, 0, 1, 12));
  KeloCookie.set('language', 'es_ES; ñ', 90);
  expect(writes).toEqual(['language=es_ES%3B%20%C3%B1;expires=Sun, 31 Mar 2024 12:00:00 GMT;path=/']);
  KeloCookie.delete('language');
  expect(writes[1]).toBe('language=;Max-Age=0;path=/');
});

test('get reads back the decoded value of the named cookie', () => {
  KeloCookie.set('other', 'x', 1);
  KeloCookie.set('language', 'ca_ES €', 1);
  expect(KeloCookie.get('language')).toBe('ca_ES €');
  expect(KeloCookie.get('lang')).toBeUndefined();
  expect(KeloCookie.get('other')).toBe('x');
});

test.each([
  ['100%', '100%'],
  ['%E0%A4%A', '%E0%A4%A'],
  ['a=b', 'a=b'],
])('a stored value %j that is not valid percent-encoding is answered as %j', (stored, expected) => {
  vi.spyOn(document, 'cookie', 'get').mockReturnValue(`other=1; raw=${stored}`);
  expect(KeloCookie.get('raw')).toBe(expected);
});
