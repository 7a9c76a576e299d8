import { InfoServidorApp } from '../boot/InfoServidor';
import type { FileDownloadRequest } from '../boot/Platform';
import { getPlatform } from '../boot/plataforma';
import { ResultadoRest } from '../server/rest/ResultadoRest';
import type { ParametrosInforme } from './entidades/ParametrosInforme';
import type { ResultadoGeneracionInforme } from './entidades/ResultadoGeneracionInforme';

/** Receives each progress text of a generation. */
export type AlEstadoInforme = (mensaje: string) => void;

const JSON_CABECERAS = { 'Content-Type': 'application/json' };

const ICONOS_FORMATO: Record<string, string> = {
  PDF: 'ico_pdf',
  WORD: 'ico_word',
  EXCEL: 'ico_excel',
  ODT: 'ico_odt_file',
  ODS: 'ico_ods',
};

/**
 * The report server. Its requests go through the platform's fetch and not the REST layer: a
 * generation is never repeated behind the user's back, so there is no session repair and no retry.
 */
export class ServicioInformes {
  static readonly UMBRAL_INFORME_LENTO_MILLIS = 120_000;
  static readonly MAX_404_CONSECUTIVOS = 180;
  static readonly INTERVALO_SONDEO_MILLIS = 1_000;

  /** The pause between two polls; tests make it instant. */
  static esperar: (ms: number) => Promise<void> = (ms) => new Promise((r) => setTimeout(r, ms));

  static ROOT(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/restkelo/birt-report/`;
  }

  /** Starts a generation and follows it to its end. */
  static async generar(
    parametros: ParametrosInforme,
    onEstado: AlEstadoInforme,
  ): Promise<ResultadoGeneracionInforme> {
    const respuesta = await getPlatform().http.fetch(`${this.ROOT()}generate`, {
      method: 'POST',
      headers: JSON_CABECERAS,
      body: JSON.stringify(parametros),
    });
    if (respuesta.status < 200 || respuesta.status > 299)
      throw new Error('Error en la respuesta del servidor');
    let cuerpo: unknown;
    try {
      cuerpo = await respuesta.json();
    } catch {
      cuerpo = undefined;
    }
    const reportId = (cuerpo as { reportId?: unknown } | undefined)?.reportId;
    if (typeof reportId !== 'string' && typeof reportId !== 'number')
      throw new Error('No se recibió un reportId válido');
    if (String(reportId).trim() === '') throw new Error('No se recibió un reportId válido');
    return this.monitorSondeo(String(reportId), onEstado);
  }

  /**
   * Polls the report's state once a second until the server ends it. A state not yet known (404) is
   * asked again, up to the limit of consecutive ones; a report that stays in progress is followed as
   * long as the server says so.
   */
  static async monitorSondeo(
    reportId: string,
    onEstado: AlEstadoInforme,
  ): Promise<ResultadoGeneracionInforme> {
    let seguidos404 = 0;
    const url = `${this.ROOT()}progress-state/${encodeURIComponent(reportId)}`;
    for (;;) {
      const respuesta = await getPlatform().http.fetch(url, { method: 'GET', headers: JSON_CABECERAS });
      if (respuesta.status === 404) {
        if (++seguidos404 >= this.MAX_404_CONSECUTIVOS)
          throw new Error('No se ha podido recuperar el estado del informe');
        await this.esperar(this.INTERVALO_SONDEO_MILLIS);
        continue;
      }
      if (respuesta.status < 200 || respuesta.status > 299)
        throw new Error(`Error consultando el estado del informe. Status: ${respuesta.status}`);
      seguidos404 = 0;
      const estado = (await respuesta.json()) as { estado?: unknown; infoResultadoWeb?: unknown };
      const resultado = new ResultadoRest(estado.infoResultadoWeb);
      if (estado.estado === 'ESTADO') onEstado(resultado.mensaje);
      else if (estado.estado === 'ERROR') return { ok: false, mensaje: resultado.mensaje };
      else if (estado.estado === 'COMPLETADO')
        return resultado.ok()
          ? { ok: true, url: this.getUrlInforme(resultado.mensaje) }
          : { ok: false, mensaje: resultado.mensaje };
      await this.esperar(this.INTERVALO_SONDEO_MILLIS);
    }
  }

  /** The address of a finished file from the server path its last state names. */
  static getUrlInforme(mensaje: string): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb${mensaje}`;
  }

  /** Hands the finished file to the platform's downloader. */
  static descargar(
    url: string,
    abrir: boolean,
    nombreArchivo: string,
    temporal: boolean,
    imprimir: boolean,
  ): Promise<void> {
    const peticion: FileDownloadRequest = { url, open: abrir, temp: temporal, print: imprimir };
    if (nombreArchivo) peticion.filename = nombreArchivo;
    return getPlatform().fileDownloader.download(peticion);
  }

  /** The HTML of a finished report, for the preview. */
  static async obtenerHtml(url: string): Promise<string> {
    const respuesta = await getPlatform().http.fetch(url, {
      method: 'GET',
      headers: { 'Content-Type': 'text/html' },
    });
    if (respuesta.status < 200 || respuesta.status > 299)
      throw new Error(`Error al obtener el informe. Status: ${respuesta.status}`);
    return respuesta.text();
  }

  /** The icon of a file format; nothing for the formats that have none. */
  static getIconoFormato(formato: string): string | undefined {
    return ICONOS_FORMATO[formato];
  }
}
