import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { KeloFileInfo } from './KeloFileInfo';
import { KELO_SEARCH_DELAY_MS, KeloFileSearch } from './KeloFileSearch';

let answers: Map<string, { resolve: (entries: KeloFileInfo[]) => void; reject: (e: Error) => void }>;
let delivered: [string, string[]][];
let search: KeloFileSearch;

beforeEach(() => {
  vi.useFakeTimers();
  answers = new Map();
  delivered = [];
  search = new KeloFileSearch(
    (text) => new Promise((resolve, reject) => answers.set(text, { resolve, reject })),
    (text, entries) => delivered.push([text, entries.map((e) => e.name)]),
  );
});
afterEach(() => vi.useRealTimers());

const found = (name: string) => [new KeloFileInfo({ name })];

test('a text is searched once typing has paused for half a second', async () => {
  search.type('re');
  search.type('rec');
  await vi.advanceTimersByTimeAsync(KELO_SEARCH_DELAY_MS - 1);
  expect([...answers.keys()]).toEqual([]);
  await vi.advanceTimersByTimeAsync(1);
  expect([...answers.keys()]).toEqual(['rec']);
  answers.get('rec')!.resolve(found('recibo.png'));
  await vi.runAllTimersAsync();
  expect(delivered).toEqual([['rec', ['recibo.png']]]);
});

test("an older search's late answer is dropped; a short text only ends the pending search", async () => {
  search.type('fact');
  await vi.advanceTimersByTimeAsync(KELO_SEARCH_DELAY_MS);
  search.type('factura');
  await vi.advanceTimersByTimeAsync(KELO_SEARCH_DELAY_MS);
  answers.get('factura')!.resolve(found('factura-2.pdf'));
  answers.get('fact')!.resolve(found('fact.pdf'));
  await vi.runAllTimersAsync();
  expect(delivered).toEqual([['factura', ['factura-2.pdf']]]);

  search.type('abc');
  search.type('a');
  await vi.runAllTimersAsync();
  expect(answers.has('abc')).toBe(false);
  expect(answers.has('a')).toBe(false);
});

test('a failed search delivers no entries', async () => {
  search.type('xyz');
  await vi.advanceTimersByTimeAsync(KELO_SEARCH_DELAY_MS);
  answers.get('xyz')!.reject(new Error('offline'));
  await vi.runAllTimersAsync();
  expect(delivered).toEqual([['xyz', []]]);
});
