import { afterEach, expect, test, vi } from 'vitest';
import { KeloLogger, KeloLogLevel } from '../logger/KeloLogger';
import { KeloMessageBoxRegistry, type KeloMessageBoxApi } from './KeloMessageBoxRegistry';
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
