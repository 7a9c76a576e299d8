import { InfoServidorApp } from '../boot/InfoServidor';
import { KeloFile, type KeloFetchResponse } from '../kelo/file/KeloFile';
import type { KeloImageTarget } from '../kelo/image/KeloImageTypes';
import { noCacheHeaders } from '../server/rest/CabecerasRest';

/** What the receipts' servlet is asked to do with a line's receipt. */
export const AccionJustificanteGasto = {
  SUBIR: 'SUBIR',
  BAJAR: 'BAJAR',
  INFO: 'INFO',
  ELIMINAR: 'ELIMINAR',
} as const;
export type AccionJustificanteGasto = (typeof AccionJustificanteGasto)[keyof typeof AccionJustificanteGasto];

/** The largest receipt stored, in bytes. */
export const MAX_TAMANIO_JUSTIFICANTE = 819200;
/** An upload stored that cannot go into the note's printed summary (a signed PDF, for example). */
export const CODIGO_JUSTIFICANTE_INCOMPATIBLE = 101;
const CODIGO_GUARDADO = 100;
/** What the image editor reduces a photograph to. */
export const LIMITES_IMAGEN_JUSTIFICANTE = { width: 1024, height: 1024, size: MAX_TAMANIO_JUSTIFICANTE };

/** The server's result record, or one made of an answer that is not one. */
export interface ResultadoJustificante {
  codigo: number;
  mensaje: string;
  status?: number;
}

/** The error of a failed servlet answer: its JSON result record, else its text (or status text) as code 200. */
export async function resultadoDeRespuesta(respuesta: KeloFetchResponse): Promise<ResultadoJustificante> {
  const texto = await respuesta.text().catch(() => '');
  try {
    const valor = JSON.parse(texto) as unknown;
    if (valor && typeof valor === 'object' && !Array.isArray(valor)) {
      const r = valor as { codigo?: unknown; mensaje?: unknown };
      return { codigo: Number(r.codigo) || 0, mensaje: typeof r.mensaje === 'string' ? r.mensaje : '' };
    }
  } catch {
    // not JSON: the text itself
  }
  const estado = (respuesta as { statusText?: string }).statusText || `HTTP ${respuesta.status}`;
  return { codigo: 200, mensaje: texto || estado, status: respuesta.status };
}

/**
 * The expense receipts' servlet, outside the REST root: a multipart form with the line ("idd") and the
 * action ("a"), and for an upload the file under its own name.
 */
export class ServicioJustificantesGastos {
  static getUrlJustificanteDetalle(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/servicioRestJustificanteGasto`;
  }

  /** Where the image editor posts an edited photograph of the line's receipt. */
  static destinoSubida(idDetalle: number): KeloImageTarget {
    return {
      url: this.getUrlJustificanteDetalle(),
      parametros: { idd: String(idDetalle), a: AccionJustificanteGasto.SUBIR },
    };
  }

  /** The servlet's answer; a failed one is thrown as its result record. */
  static async llamarJustificante(
    idDetalle: number,
    accion: AccionJustificanteGasto,
    archivo?: File,
  ): Promise<KeloFetchResponse> {
    const formulario = new FormData();
    formulario.append('idd', String(idDetalle));
    formulario.append('a', accion);
    if (archivo) formulario.append(archivo.name, archivo, archivo.name);
    const respuesta = await KeloFile.fetch(this.getUrlJustificanteDetalle(), {
      method: 'POST',
      body: formulario,
    });
    if (!respuesta.ok) throw await resultadoDeRespuesta(respuesta);
    return respuesta;
  }

  /** 100 (stored) or 101 (stored, not printable); any other code is thrown. */
  static async subirJustificanteDetalle(idDetalle: number, archivo: File): Promise<number> {
    const respuesta = await this.llamarJustificante(idDetalle, AccionJustificanteGasto.SUBIR, archivo);
    const resultado = (await respuesta.json().catch(() => ({}))) as Partial<ResultadoJustificante>;
    const codigo = Number(resultado.codigo);
    if (codigo === CODIGO_GUARDADO || codigo === CODIGO_JUSTIFICANTE_INCOMPATIBLE) return codigo;
    throw { codigo: codigo || 200, mensaje: resultado.mensaje ?? '' } satisfies ResultadoJustificante;
  }

  /** The receipt's name and type; nothing when the line has none. */
  static async getInfoJustificanteDetalle(
    idDetalle: number,
  ): Promise<{ nombre: string; mime: string } | undefined> {
    const respuesta = await this.llamarJustificante(idDetalle, AccionJustificanteGasto.INFO);
    const info = (await respuesta.json().catch(() => ({}))) as { nombre?: unknown; mime?: unknown };
    return typeof info.nombre === 'string' && info.nombre
      ? { nombre: info.nombre, mime: typeof info.mime === 'string' ? info.mime : '' }
      : undefined;
  }

  /** The receipt's bytes; a JSON answer is the server's refusal. */
  static async descargarJustificanteDetalle(idDetalle: number): Promise<Blob> {
    const url = `${this.getUrlJustificanteDetalle()}?idd=${idDetalle}&a=${AccionJustificanteGasto.BAJAR}`;
    const respuesta = await KeloFile.fetch(url, { headers: { ...noCacheHeaders } });
    const tipo = respuesta.headers.get('content-type') ?? '';
    if (!respuesta.ok || tipo.startsWith('application/json')) throw await resultadoDeRespuesta(respuesta);
    return respuesta.blob();
  }

  static async eliminarJustificanteDetalle(idDetalle: number): Promise<void> {
    await this.llamarJustificante(idDetalle, AccionJustificanteGasto.ELIMINAR);
  }
}
