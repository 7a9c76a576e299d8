import type { FileDownloadRequest, PlatformFileDownloader } from '../Platform';
import { bytesABase64 } from '../http/base64';
import { invocar, type PuenteAnfitrion } from '../puente';
import {
  extension,
  filtrosDialogo,
  nombreDeDisposicion,
  nombrePorTipo,
  nombreSeguro,
  tipoDisposicion,
  type Disposicion,
} from './nombresArchivo';
import { PdfPrinter } from './PdfPrinter';

type Fetch = (url: string, init: RequestInit) => Promise<Response>;

/** What the downloader needs around it; the platform passes its own parts. */
export interface EntornoDescargas {
  puente: PuenteAnfitrion;
  /** The platform's `http.fetch`, which sends the session's cookies to the server. */
  fetchServidor: Fetch;
  /** The host's fetch service, for other addresses and requests with headers of their own. */
  fetchDirecto: Fetch;
  urlBase: () => string;
  impresora?: PdfPrinter;
  ahora?: () => number;
  azar?: () => number;
}

interface Fuente {
  data: Uint8Array;
  filename?: string;
  mimeType?: string;
  disposition: Disposicion;
}

const BOM = '\uFEFF';

function mismoOrigen(a: URL, b: string): boolean {
  try {
    return a.origin === new URL(b).origin;
  } catch {
    return false;
  }
}

function ultimoSegmento(url: URL): string {
  const segmento = url.pathname.split('/').pop() ?? '';
  try {
    return decodeURIComponent(segmento);
  } catch {
    return segmento;
  }
}

/** Saves, opens or prints what the application produces or downloads. */
export class DesktopFileDownloader implements PlatformFileDownloader {
  static readonly TEMP_DELETE_AFTER_OPEN_MS = 600000;
  static readonly TEMP_TTL_MS = 86400000;

  readonly tempFolderName: string;
  readonly tempFilePrefix: string;
  private readonly impresora: PdfPrinter;
  private readonly ahora: () => number;
  private readonly azar: () => number;

  constructor(
    appId: string,
    private readonly entorno: EntornoDescargas,
  ) {
    this.tempFolderName = `${appId}-downloads`;
    this.tempFilePrefix = `${appId}-temp-`;
    this.impresora = entorno.impresora ?? new PdfPrinter();
    this.ahora = entorno.ahora ?? Date.now;
    this.azar = entorno.azar ?? Math.random;
  }

  async download(req: FileDownloadRequest): Promise<void> {
    const fuente = await this.resolver(req);
    if (req.print && this.impresora.canPrint(fuente.mimeType, fuente.filename)) {
      this.impresora.print(new Blob([fuente.data as BlobPart], { type: 'application/pdf' }));
      return;
    }
    const abrir =
      req.open === true || req.print === true
        ? true
        : req.open === false
          ? false
          : req.content === undefined && fuente.disposition === 'inline';
    if (abrir || req.temp) {
      const ruta = await this.rutaTemporal(fuente);
      await this.invocar('fs|mkdir', { path: await this.carpetaTemporal(), recursive: true });
      if (await this.invocar('fs|exists', { path: ruta })) await this.invocar('fs|remove', { path: ruta });
      await this.escribir(ruta, fuente.data);
      if (abrir) await this.invocar('opener|open_path', { path: ruta });
      setTimeout(() => {
        this.invocar('fs|remove', { path: ruta }).catch(() => {});
      }, DesktopFileDownloader.TEMP_DELETE_AFTER_OPEN_MS);
      return;
    }
    const nombre = fuente.filename?.trim() ? nombreSeguro(fuente.filename) : nombrePorTipo(fuente.mimeType);
    const destino = await this.invocar('dialog|save', {
      defaultPath: nombre,
      filters: filtrosDialogo(fuente.mimeType, nombre),
    });
    if (typeof destino !== 'string') return;
    await this.escribir(destino, fuente.data);
  }

  /** Removes the prefixed temporary files of earlier runs once they are a day old. */
  async cleanupTempDownloads(): Promise<void> {
    const carpeta = await this.carpetaTemporal();
    if (!(await this.invocar('fs|exists', { path: carpeta }))) return;
    const entradas = (await this.invocar('fs|read_dir', { path: carpeta })) as { name?: unknown }[] | null;
    for (const { name } of entradas ?? []) {
      if (typeof name !== 'string' || !name.startsWith(this.tempFilePrefix)) continue;
      const marca = /^(\d+)-/.exec(name.slice(this.tempFilePrefix.length));
      const instante = marca ? Number(marca[1]) : 0;
      if (!(instante > 0) || this.ahora() - instante < DesktopFileDownloader.TEMP_TTL_MS) continue;
      await this.invocar('fs|remove', { path: `${carpeta}/${name}` }).catch(() => {});
    }
  }

  private async resolver(req: FileDownloadRequest): Promise<Fuente> {
    const { content } = req;
    if (content instanceof Blob) {
      return {
        data: new Uint8Array(await content.arrayBuffer()),
        filename: req.filename,
        mimeType: req.mimeType || content.type || undefined,
        disposition: 'unknown',
      };
    }
    if (typeof content === 'string') {
      const mimeType = req.mimeType || 'text/csv;charset=utf-8;';
      const tipo = mimeType.toLowerCase();
      const ext = req.filename ? extension(req.filename) : undefined;
      const conBom = tipo.includes('csv') || tipo.startsWith('text/') || ext === 'csv' || ext === 'txt';
      return {
        data: new TextEncoder().encode(conBom ? BOM + content : content),
        filename: req.filename,
        mimeType,
        disposition: 'unknown',
      };
    }
    if (req.url !== undefined) return this.descargar(req);
    throw new Error('FileDownloadRequest requiere content o url');
  }

  private async descargar(req: FileDownloadRequest): Promise<Fuente> {
    if (!req.url) throw new Error('Falta req.url');
    const base = this.entorno.urlBase();
    const url = new URL(req.url, base);
    const propias = req.headers && Object.keys(req.headers).length > 0;
    const respuesta =
      !propias && mismoOrigen(url, base)
        ? await this.entorno.fetchServidor(url.href, {
            method: 'GET',
            headers: req.headers,
            credentials: 'include',
          })
        : await this.entorno.fetchDirecto(url.href, { method: 'GET', headers: req.headers });
    if (respuesta.status < 200 || respuesta.status > 299)
      throw new Error(`Error al descargar el archivo. HTTP ${respuesta.status}`);
    const disposicion = respuesta.headers.get('content-disposition');
    return {
      data: new Uint8Array(await respuesta.arrayBuffer()),
      filename: req.filename || nombreDeDisposicion(disposicion) || ultimoSegmento(url) || undefined,
      mimeType: respuesta.headers.get('content-type') || req.mimeType,
      disposition: tipoDisposicion(disposicion),
    };
  }

  private async carpetaTemporal(): Promise<string> {
    const temporal = await this.invocar('path|resolve_directory', { directory: '$TEMP' });
    if (typeof temporal !== 'string')
      throw new Error('The host answered the temporary folder without a text.');
    return `${temporal}/${this.tempFolderName}`;
  }

  /** A named file keeps its name; an unnamed one gets a unique prefixed name after its type. */
  private async rutaTemporal(fuente: Fuente): Promise<string> {
    const carpeta = await this.carpetaTemporal();
    if (fuente.filename?.trim()) return `${carpeta}/${nombreSeguro(fuente.filename)}`;
    const id = this.azar().toString(36).slice(2, 10);
    return `${carpeta}/${this.tempFilePrefix}${this.ahora()}-${id}-${nombrePorTipo(fuente.mimeType)}`;
  }

  private escribir(ruta: string, datos: Uint8Array): Promise<unknown> {
    return this.invocar('fs|write_file', { path: ruta, data: bytesABase64(datos) });
  }

  private invocar(comando: string, args: object): Promise<unknown> {
    return invocar(this.entorno.puente, comando, args);
  }
}
