import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloClock } from '../../kelo/util/KeloClock';
import type { PropietarioRest } from '../rest/PeticionRest';
import { segmento } from '../rest/ServicioRest';
import { ServicioCore } from './ServicioCore';

const esperar = (ms: number) => new Promise<void>((resolver) => setTimeout(resolver, ms));

/**
 * A file sent from a phone: the server gives a one-time token, the phone opens the QR code's address and
 * uploads, and the state is polled until the file can be downloaded. One object serves one place of a
 * screen: a new attempt, or `cancelar` (the QR code hidden), ends the older one, whose file is ignored.
 * Failures are thrown to the caller, which shows them.
 */
export class SubidaQR {
  static readonly INTERVALO_MS = 2000;
  static readonly ESPERA_MAXIMA_MS = 120000;

  private intento = 0;

  /** The page of the server that the phone opens. */
  static urlSubida(token: string, idioma: string, pais: string): string {
    return `${ServicioCore.ROOT}/qr/upload/${segmento(token)}/${segmento(idioma)}/${segmento(pais)}`;
  }

  /**
   * Runs an attempt: `mostrarQR` receives the address to show as a QR code. Resolves with the uploaded
   * file, or with nothing when the server gave no token or the attempt was ended.
   */
  async subir(
    idioma: string,
    pais: string,
    mostrarQR: (url: string) => void,
    owner?: PropietarioRest,
  ): Promise<File | undefined> {
    const intento = ++this.intento;
    const vigente = () => intento === this.intento;
    const token = await ServicioCore.prepararSubidaQR(owner, true);
    if (!token || !vigente()) return undefined;
    mostrarQR(SubidaQR.urlSubida(token, idioma, pais));
    const inicio = KeloClock.millis();
    for (;;) {
      if (KeloClock.millis() - inicio > SubidaQR.ESPERA_MAXIMA_MS) {
        throw new Error(translate('TIEMPO_MAXIMO_DE_ESPERA_SUPERADO'));
      }
      const subido = await ServicioCore.estadoSubidaQR(token, owner, true);
      if (!vigente()) return undefined;
      if (subido) {
        const { blob, nombre } = await ServicioCore.descargarArchivoQR(token, owner, true);
        return vigente() ? new File([blob], nombre, { type: blob.type }) : undefined;
      }
      await esperar(SubidaQR.INTERVALO_MS);
      if (!vigente()) return undefined;
    }
  }

  /** Ends the current attempt: its poll stops and a file that arrives later is ignored. */
  cancelar(): void {
    this.intento++;
  }
}
