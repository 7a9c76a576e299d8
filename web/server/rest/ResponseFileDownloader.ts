import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { getPlatform } from '../../boot/plataforma';
import { AbsResponseInterceptor, descartarCuerpo } from './AbsResponseInterceptor';
import { noCacheHeaders } from './CabecerasRest';
import type { PropietarioRest } from './PeticionRest';
import { ResultadoRest } from './ResultadoRest';

/** A downloaded file: its bytes and its name. */
export interface ArchivoDescargado {
  blob: Blob;
  nombre: string;
}

const NOMBRE_POR_DEFECTO = 'archivo';

/**
 * The quoted name of a "Content-Disposition" header: from the quote after the first "filename" to the
 * header's last quote. Only the base name is kept, so a name sent with folders cannot reach outside the
 * folder it is saved in.
 */
export function nombreDeContentDisposition(cabecera: string | null): string {
  if (!cabecera) return NOMBRE_POR_DEFECTO;
  const inicio = cabecera.indexOf('filename');
  const comilla = inicio < 0 ? -1 : cabecera.indexOf('"', inicio);
  const fin = cabecera.lastIndexOf('"');
  if (comilla < 0 || fin <= comilla) return NOMBRE_POR_DEFECTO;
  const base = cabecera
    .slice(comilla + 1, fin)
    .split(/[/\\]/)
    .pop()
    ?.trim();
  return base && base !== '.' && base !== '..' ? base : NOMBRE_POR_DEFECTO;
}

/** Downloads of files through the REST layer's failure handling, without the session logic or retries. */
export class ResponseFileDownloader {
  /** With `silent` failures are thrown without a message. */
  static async download(url: string, owner?: PropietarioRest, silent?: boolean): Promise<ArchivoDescargado> {
    let respuesta: Response;
    try {
      respuesta = await getPlatform().http.fetch(url, { method: 'GET', headers: { ...noCacheHeaders } });
    } catch (error) {
      // Without a repeat the no-connection path always throws, after its warning unless silent.
      if (error instanceof TypeError)
        await AbsResponseInterceptor.handleNetworkError(undefined, owner, silent);
      throw error;
    }
    if (respuesta.ok) {
      try {
        const blob = await respuesta.blob();
        return { blob, nombre: nombreDeContentDisposition(respuesta.headers.get('Content-Disposition')) };
      } catch {
        // A body that cannot be read fails like an error answer.
      }
    }
    descartarCuerpo(respuesta);
    const error = new ResultadoRest().set(
      200,
      translate('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION'),
      respuesta.status,
    );
    if (!silent) await getMessageBox().showWarning(translate('ATENCION'), error.toString(), owner);
    throw error;
  }
}
