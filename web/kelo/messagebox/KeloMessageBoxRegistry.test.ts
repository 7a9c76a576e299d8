import { afterEach, expect, test, vi } from 'vitest';
import { KeloLogger, KeloLogLevel } from '../logger/KeloLogger';
import { KeloMessageBoxRegistry, lazyMessageBox, type KeloMessageBoxApi } from './KeloMessageBoxRegistry';
import { KeloMessageResult } from './KeloMessageTypes';

function box(answer: KeloMessageResult): KeloMessageBoxApi {
  const show = () => Promise.resolve(answer);
  return {
    showInfo: show,
    showWarning: show,
    showQuestionYesNo: show,
    showQuestionYesNoCancel: show,
    showQuestionOkCancel: show,
  };
}

afterEach(() => vi.restoreAllMocks());

// One test: the registry is process-wide, and the fallback only shows while nothing is registered.
test('the fallback logs the message and answers nothing; then the mode, else the first registered box', async () => {
  KeloLogger.setGlobalLevel(KeloLogLevel.INFO);
  const log = vi.spyOn(console, 'log').mockImplementation(() => {});
  expect(
    await KeloMessageBoxRegistry.get('desktop').showQuestionYesNo('GUARDAR', 'Changes?'),
  ).toBeUndefined();
  expect(log).toHaveBeenCalledTimes(1);
  expect(log.mock.calls[0][0]).toMatch(/\[ERROR\] \[logic\.tools\.KeloMessageBoxRegistry\]$/);
  expect(log.mock.calls[0][1]).toBe('No message box is registered. GUARDAR: Changes?');

  KeloMessageBoxRegistry.register('mobile', box(KeloMessageResult.NO));
  expect(KeloMessageBoxRegistry.has('desktop')).toBe(false);
  expect(await KeloMessageBoxRegistry.get('desktop').showInfo('T', 'x')).toBe(KeloMessageResult.NO);
  KeloMessageBoxRegistry.register('desktop', box(KeloMessageResult.YES));
  expect(await KeloMessageBoxRegistry.get('desktop').showInfo('T', 'x')).toBe(KeloMessageResult.YES);
  expect(await KeloMessageBoxRegistry.get('mobile').showInfo('T', 'x')).toBe(KeloMessageResult.NO);
});

test('a lazy box is fetched at its first message, once, keeps the real box a `this`, and retries a failed fetch', async () => {
  const log = vi.spyOn(console, 'log').mockImplementation(() => {});
  class Real {
    static shown: unknown[][] = [];
    static answer = KeloMessageResult.YES;
    static showQuestionYesNo(...args: unknown[]) {
      this.shown.push(args);
      return Promise.resolve(this.answer);
    }
  }
  const load = vi
    .fn<() => Promise<KeloMessageBoxApi>>()
    .mockRejectedValueOnce(new Error('offline'))
    .mockResolvedValue({
      ...box(KeloMessageResult.OK),
      showQuestionYesNo: Real.showQuestionYesNo.bind(Real),
    });
  const lazy = lazyMessageBox(load);
  expect(load).not.toHaveBeenCalled();
  expect(await lazy.showQuestionYesNo('T', 'x')).toBeUndefined();
  expect(log.mock.calls.at(-1)?.[1]).toBe('The message box could not be loaded: Error: offline');
  expect(await lazy.showQuestionYesNo('T', 'y', undefined, KeloMessageResult.NO)).toBe(KeloMessageResult.YES);
  expect(await lazy.showInfo('T', 'z')).toBe(KeloMessageResult.OK);
  expect(load).toHaveBeenCalledTimes(2);
  expect(Real.shown).toEqual([['T', 'y', undefined, KeloMessageResult.NO]]);
});
