// Without a page (the REST layer's own tests run in Node) the wait still checks, only without a screen.
import { afterEach, beforeEach, expect, test, vi } from 'vitest';
import { KeloGateway } from './KeloGateway';

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

test('waits with checks every 5 seconds and no screen', async () => {
  const check = vi.fn().mockResolvedValueOnce(false).mockResolvedValueOnce(true);
  const waiting = KeloGateway.waitForServer({ status: 503, check });
  await vi.advanceTimersByTimeAsync(5000);
  expect(check).toHaveBeenCalledTimes(1);
  await vi.advanceTimersByTimeAsync(5000);
  await expect(waiting).resolves.toBeUndefined();
  expect(check).toHaveBeenCalledTimes(2);
});
