import { InfoServidorApp } from '../../boot/InfoServidor';
import { getPlatform } from '../../boot/plataforma';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloString } from '../../kelo/util/KeloString';
import { storeRegistry } from '../registros/registros';
import type { DatosPersona } from '../registros/StoreCompartido';
import { descartarCuerpo } from '../rest/AbsResponseInterceptor';
import { cabecerasRest, jsonHeaders, noCacheHeaders, textHeaders } from '../rest/CabecerasRest';
import type { PropietarioRest } from '../rest/PeticionRest';
import { RemoteCommons } from '../rest/RemoteCommons';
import { ResponseFileDownloader, type ArchivoDescargado } from '../rest/ResponseFileDownloader';
import { ResponseInterceptor } from '../rest/ResponseInterceptor';
import { segmento } from '../rest/ServicioRest';
import { TipoRespuestaRest } from '../rest/TipoRespuestaRest';
import { AbsServicioCore } from './AbsServicioCore';

type P = PropietarioRest;
type L = boolean | undefined;

/** The answer of the session activation: the session user, or where to go instead. */
export interface RespuestaActivarSesion {
  personal?: DatosPersona;
  redirect?: string;
  status: number;
}

const REDIRECCION_SIN_DESTINO =
  'El backend ha indicado una redireccion pero no se ha encontrado la URL de destino.\n' +
  'Encabezado "Location" no encontrado en respuesta 3xx.';

const ABSOLUTA = /^https?:\/\//i;

/** The application's core service: the URLs of the current server, and the calls that bypass the REST layer. */
export class ServicioCore extends AbsServicioCore {
  static override get ROOT(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/restkelo/core`;
  }

  static override get URL_DOWNLOAD_PUBLICO(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/ext/gen/download`;
  }

  static override get uploadImportacionUrl(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/uploadImportacion`;
  }

  static override get uploadImgUrl(): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/uploadImg`;
  }

  static override interceptor = ResponseInterceptor;

  /** A server resource (document, template, connector), by its key in upper case. */
  /** The company's logo goes to the image servlet as a multipart form: its kind ("tipo") and the image ("file"). */
  static subirLogo(archivo: File, owner?: PropietarioRest, lanzar?: boolean) {
    const formulario = new FormData();
    formulario.append('tipo', 'LOGO_EMPRESA');
    formulario.append('file', archivo, archivo.name);
    const init = { method: 'POST', headers: cabecerasRest(), body: formulario };
    return this.callRest<boolean>(this.uploadImgUrl, init, TipoRespuestaRest.BOOL, owner, lanzar);
  }

  static delLogo(owner?: PropietarioRest, lanzar?: boolean) {
    return this.pedir<boolean>('DELETE', '/logo', TipoRespuestaRest.BOOL, owner, lanzar);
  }

  /** Where a company's logo is read, by its public id. */
  static getUrlLogo(idPublico: string): string {
    return this.getUrlEndpoint(`/logo?id=${encodeURIComponent(idPublico)}`);
  }

  static getUrlRecurso(clave: string): string {
    return `${InfoServidorApp.getUrlBase()}/QuorviaWeb/gen/downloadResource?res=${clave}`;
  }

  static override getEmailUsuarioSesion(): string {
    return storeRegistry.get()?.getState().sesion?.usuario?.email ?? '';
  }

  /** The query of a return to the web login: the current page, so the login can send the user back. */
  static parametrosURLIniciarSesion(): string {
    const pagina = KeloString.textToBase64(globalThis.location?.href ?? '');
    return `?ret=${encodeURIComponent(pagina)}&app=qvyq&dev=true`;
  }

  /**
   * Where an activation redirect leads on the desktop: for an absolute address, the folder above the one
   * it names (always ending in "/"); anything else is taken as the web login's path.
   */
  static urlRedireccionActivarSesion(url: string): string {
    if (ABSOLUTA.test(url)) {
      try {
        return new URL('..', url).href;
      } catch {
        // Not a usable address after all: treated as a path below.
      }
    }
    return url + this.parametrosURLIniciarSesion();
  }

  /**
   * Asks the server whether this program's cookies hold a session. Sent directly, not through the REST
   * layer: a network failure reaches the caller, which waits for the server itself.
   */
  static async activarSesion(owner?: P): Promise<RespuestaActivarSesion | undefined> {
    const respuesta = await getPlatform().http.fetch(this.getUrlEndpoint('/activarSesion'), {
      method: 'GET',
      headers: { ...noCacheHeaders, Accept: 'application/json' },
      credentials: 'include',
    });
    const status = respuesta.status;
    if (RemoteCommons.esRedireccion(status)) {
      descartarCuerpo(respuesta);
      const destino = respuesta.headers.get('Location');
      if (destino) return { redirect: destino, status };
      await getMessageBox().showWarning(translate('ATENCION'), REDIRECCION_SIN_DESTINO, owner);
      return undefined;
    }
    if (!respuesta.ok) {
      descartarCuerpo(respuesta);
      return { status };
    }
    const datos = (await respuesta.json()) as (DatosPersona & { redirectTo?: unknown }) | null;
    if (datos && typeof datos.redirectTo === 'string' && datos.redirectTo !== '') {
      return { redirect: this.urlRedireccionActivarSesion(datos.redirectTo), status };
    }
    return { personal: datos ?? undefined, status };
  }

  /** The keep-alive, sent directly: the session logic reads the answer's state text or error record. */
  static mantenerSesion(): Promise<Response> {
    return getPlatform().http.fetch(this.getUrlEndpoint('/mantenerSesion'), {
      method: 'POST',
      headers: cabecerasRest(jsonHeaders),
    });
  }

  /** The program's version and, when the server answers, " / " and the server's. */
  static async getVersionClienteServidor(): Promise<string> {
    const cliente = await getPlatform().appVersion.getVersion();
    const servidor = await this.getVersion(undefined, true).catch(() => undefined);
    return servidor === undefined ? cliente : `${cliente} / ${servidor}`;
  }

  /** A tip's document, or nothing when the server has none or answers something else. */
  static async getXmlConsejo(recurso: string, idioma?: string): Promise<XMLDocument | undefined> {
    const respuesta = await getPlatform().http.fetch(this.getUrlRecursoPublico(recurso, idioma), {
      method: 'GET',
      headers: { ...noCacheHeaders },
    });
    if (!respuesta.ok) {
      descartarCuerpo(respuesta);
      return undefined;
    }
    const documento = new DOMParser().parseFromString(await respuesta.text(), 'application/xml');
    return documento.documentElement?.nodeName === 'consejo' ? documento : undefined;
  }

  // Upload from a phone

  /** A one-time upload token for a phone. */
  static prepararSubidaQR(owner?: P, lanzar?: L) {
    return this.pedir<string>('POST', '/qr/preparar-subida', TipoRespuestaRest.STRING, owner, lanzar, {
      conjunto: textHeaders,
    });
  }

  /**
   * True once the phone has uploaded the file. The token is a path segment, as the service has it: it is
   * never written to a log of the program, and the REST layer's errors do not carry the address.
   */
  static estadoSubidaQR(token: string, owner?: P, lanzar?: L) {
    return this.pedir<boolean>('GET', `/qr/estado/${segmento(token)}`, TipoRespuestaRest.BOOL, owner, lanzar);
  }

  static descargarArchivoQR(token: string, owner?: P, silent?: boolean): Promise<ArchivoDescargado> {
    return ResponseFileDownloader.download(
      this.getUrlEndpoint(`/qr/download/${segmento(token)}`),
      owner,
      silent,
    );
  }
}
