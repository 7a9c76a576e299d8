import { InfoServidorApp } from '../boot/InfoServidor';
import { KeloFile } from '../kelo/file/KeloFile';
import { KeloUpload, KeloUploadRefusal, refusalText } from '../kelo/file/KeloUpload';
import type { KeloImageTarget } from '../kelo/image/KeloImageTypes';
import { noCacheHeaders } from '../server/rest/CabecerasRest';

/** What the documents' servlet is asked to do. */
export enum AccionJustificanteAusencia {
  SUBIR = 'SUBIR',
  BAJAR = 'BAJAR',
  ELIMINAR = 'ELIMINAR',
}

/** The largest PDF taken as it is; images are reduced by the image editor instead. */
export const MAXIMO_PDF = 524288;
/** What the image editor reduces a photograph to. */
export const LIMITES_IMAGEN = { width: 1024, height: 1024, size: 819200 };

/**
 * The absence documents' servlet, outside the REST root: uploads as a multipart form with the absence,
 * the document (0 for a new one) and the action; downloads with them in the query.
 */
export class ServicioJustificantesAusencia {
  static get URL(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/servicioRestJustificanteAusencia`;
  }

  static parametros(ida: number, idj: number, accion: AccionJustificanteAusencia): Record<string, string> {
    return { ida: String(ida), idj: String(idj), a: accion, web: 'true' };
  }

  /** Where the image editor posts an image, and where it reads one from. */
  static destino(ida: number, idj: number, accion: AccionJustificanteAusencia): KeloImageTarget {
    return { url: this.URL, parametros: this.parametros(ida, idj, accion) };
  }

  /** Uploads the file as it is; rejects with the server's words when it is refused. */
  static subir(archivo: File, ida: number, idj = 0): Promise<void> {
    return KeloUpload.send(
      this.URL,
      KeloUpload.buildForm(archivo, this.parametros(ida, idj, AccionJustificanteAusencia.SUBIR)),
    );
  }

  /** The document's bytes. */
  static async bajar(ida: number, idj: number): Promise<Blob> {
    const consulta = new URLSearchParams(this.parametros(ida, idj, AccionJustificanteAusencia.BAJAR));
    const respuesta = await KeloFile.fetch(`${this.URL}?${consulta}`, { headers: { ...noCacheHeaders } });
    if (!respuesta.ok)
      throw new KeloUploadRefusal(refusalText(respuesta.status, await respuesta.text().catch(() => '')));
    return respuesta.blob();
  }
}

/** How a chosen file goes up: a PDF as it is, an image through the image editor, anything else not at all. */
export function tipoDeJustificante(archivo: Pick<File, 'name' | 'type'>): 'pdf' | 'imagen' | undefined {
  const extension = archivo.name.toLowerCase().split('.').pop() ?? '';
  if (archivo.type === 'application/pdf' || extension === 'pdf') return 'pdf';
  if (['image/jpeg', 'image/png'].includes(archivo.type) || ['jpg', 'jpeg', 'png'].includes(extension))
    return 'imagen';
  return undefined;
}
