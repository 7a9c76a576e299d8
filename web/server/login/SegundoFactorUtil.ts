import { getPlatform } from '../../boot/plataforma';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloDate } from '../../kelo/util/KeloDate';
import { KeloString } from '../../kelo/util/KeloString';

/** The start of an enrolment: the shared secret and the QR code of it as an SVG document. */
export interface AltaSegundoFactor {
  secreto: string;
  qr: string;
}

export const NOMBRE_ARCHIVO_CODIGOS = 'codigos-recuperacion.txt';

export class SegundoFactorUtil {
  /** Six digits, whatever blanks the user typed between them. */
  static codigoValido(texto: string | null | undefined): boolean {
    return /^\d{6}$/.test((texto ?? '').replace(/\s+/g, ''));
  }

  /**
   * The QR code as an image address. Shown through an image, the server's SVG can neither run script
   * nor reach the page: it is never inserted as markup.
   */
  static qrComoImagen(alta: Pick<AltaSegundoFactor, 'qr'>): string {
    return `data:image/svg+xml;base64,${KeloString.textToBase64(alta.qr)}`;
  }

  /** The secret as the user copies it by hand: groups of four characters. */
  static secretoEnGrupos(secreto: string): string {
    return secreto.replace(/\s+/g, '').replace(/(.{4})(?=.)/g, '$1 ');
  }

  /** The recovery codes as a text file the user saves where they choose (never opened afterwards). */
  static descargarCodigos(codigos: readonly string[]): Promise<void> {
    const lineas = [
      `${translate('VERIFICACION_EN_DOS_PASOS')} - ${translate('CODIGOS_DE_RECUPERACION')}`,
      `${globalThis.location?.hostname ?? ''} - ${KeloDate.formatDate(KeloDate.today())}`,
      '',
      ...codigos,
      '',
    ];
    return getPlatform().fileDownloader.download({
      content: lineas.join('\r\n'),
      filename: NOMBRE_ARCHIVO_CODIGOS,
      mimeType: 'text/plain',
      open: false,
    });
  }
}
