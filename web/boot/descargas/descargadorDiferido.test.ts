import { expect, test, vi } from 'vitest';
import type { PlatformFileDownloader } from '../Platform';
import { descargadorDiferido } from './descargadorDiferido';

test('the downloader is built on first use, once, and a failed load is tried again', async () => {
  const real: PlatformFileDownloader = {
    download: vi.fn(async () => {}),
    cleanupTempDownloads: vi.fn(async () => {}),
  };
  const crear = vi.fn().mockRejectedValueOnce(new Error('chunk')).mockResolvedValue(real);
  const descargador = descargadorDiferido(crear);
  expect(crear).not.toHaveBeenCalled();

  await expect(descargador.download({ url: 'a' })).rejects.toThrow('chunk');
  await Promise.all([descargador.download({ url: 'b' }), descargador.cleanupTempDownloads()]);
  expect(crear).toHaveBeenCalledTimes(2);
  expect(real.download).toHaveBeenCalledExactlyOnceWith({ url: 'b' });
  expect(real.cleanupTempDownloads).toHaveBeenCalledOnce();
});
