import type { FileDownloadRequest, PlatformFileDownloader } from '../Platform';

/**
 * A downloader whose code loads with its first use, so the start does not parse it. A failed load is
 * tried again by the next use.
 */
export function descargadorDiferido(crear: () => Promise<PlatformFileDownloader>): PlatformFileDownloader {
  let real: Promise<PlatformFileDownloader> | undefined;
  const obtener = () =>
    (real ??= crear().catch((error: unknown) => {
      real = undefined;
      throw error;
    }));
  return {
    download: async (request: FileDownloadRequest) => (await obtener()).download(request),
    cleanupTempDownloads: async () => (await obtener()).cleanupTempDownloads(),
  };
}
