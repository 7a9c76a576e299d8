import type { FileDownloadRequest } from '../boot/Platform';
import { getPlatform } from '../boot/plataforma';
import { translate } from '../kelo/i18n/KeloI18n';
import { getMessageBox } from '../kelo/messagebox/KeloMessageBoxRegistry';
import type { KeloWindow } from '../kelo/window/KeloWindow';

/**
 * A download through the platform's file downloader; a failure is told with the usual warning and is
 * logged. Answers whether it went through.
 */
export async function descargaConAviso(peticion: FileDownloadRequest, owner?: KeloWindow): Promise<boolean> {
  try {
    await getPlatform().fileDownloader.download(peticion);
    return true;
  } catch (error) {
    console.warn('No se ha podido descargar el documento:', error);
    await getMessageBox().showWarning(
      translate('ATENCION'),
      `${translate('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION')}.`,
      owner,
    );
    return false;
  }
}
