import { expect, test, vi } from 'vitest';
import { KeloEmitter } from './KeloEmitter';

test('listeners receive the values in order and can be removed', () => {
  const emitter = new KeloEmitter<{ change: [string, number] }>();
  const calls: unknown[] = [];
  const first = (text: string, n: number) => calls.push(['first', text, n]);
  const remove = emitter.on('change', (text) => calls.push(['second', text]));
  emitter.on('change', first);
  emitter.emit('change', 'a', 1);
  remove();
  emitter.off('change', first);
  emitter.emit('change', 'b', 2);
  expect(calls).toEqual([
    ['second', 'a'],
    ['first', 'a', 1],
  ]);
});

test('a failing listener does not stop the others', () => {
  const emitter = new KeloEmitter();
  const error = vi.spyOn(console, 'error').mockImplementation(() => {});
  const after = vi.fn();
  emitter.on('x', () => {
    throw new Error('boom');
  });
  emitter.on('x', after);
  emitter.emit('x', 1);
  expect(after).toHaveBeenCalledWith(1);
  expect(error).toHaveBeenCalledOnce();
  error.mockRestore();
});
