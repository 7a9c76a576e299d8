import { despliegue } from './despliegue';
import { getPlatform } from './plataformaActual';

export const Entorno = {
  DESARROLLO: 'DESARROLLO',
  PRODUCCION: 'PRODUCCION',
  PRUEBAS: 'PRUEBAS',
} as const;
export type Entorno = (typeof Entorno)[keyof typeof Entorno];

export interface iInfoServidor {
  entorno: Entorno;
  /** The server's origin, without a trailing "/". */
  urlBase: string;
  debug: boolean;
}

const URL_DESARROLLO = 'http://localhost:8020';
const ENTORNOS: readonly string[] = Object.values(Entorno);

const esLocal = (texto: string) => texto.includes('localhost') || texto.includes('127.0.0.1');

/**
 * Which server the application talks to. Every REST call, the WebSocket and the window title read it;
 * it is kept in local storage so that a start goes back to the last server used.
 *
 * The static methods read `this` so that the settings a subclass gives (the application folders) apply
 * when they are called on the subclass, as the rest of the application does through `InfoServidorApp`.
 */
export class InfoServidor {
  static readonly CLAVE_INFO_SERVIDOR = 'infoServidor';
  static carpetaApp: string | undefined;
  static carpetaAppDev: string | undefined;

  private static cache: iInfoServidor | undefined;

  static get urlProduccion(): string {
    return despliegue.urlProduccion;
  }

  static get urlPruebas(): string {
    return despliegue.urlPruebas;
  }

  /** The stored information, or a default (production) that is neither cached nor stored. */
  static getInfoServidor(): iInfoServidor {
    if (!InfoServidor.cache && getPlatform().info.type !== 'web') {
      InfoServidor.cache = this.leerInfoServidor();
    }
    return (
      InfoServidor.cache ?? {
        entorno: Entorno.PRODUCCION,
        urlBase: this.urlProduccion,
        debug: this.esDebug(),
      }
    );
  }

  static esDebug(): boolean {
    const ubicacion = globalThis.location;
    if (!ubicacion) return false;
    return (
      (!!this.carpetaAppDev && ubicacion.pathname.includes(this.carpetaAppDev)) || esLocal(ubicacion.origin)
    );
  }

  static getEntorno(): Entorno {
    return this.getInfoServidor().entorno;
  }

  static getUrlBase(): string {
    return this.getInfoServidor().urlBase;
  }

  /** The server's short name for the window title; "!" marks a server reached without TLS. */
  static getDescripcionServidor(): string {
    let url: URL;
    try {
      url = new URL(this.getUrlBase());
    } catch {
      return '<ERR>';
    }
    const host = url.hostname;
    let etiqueta: string;
    if (host === 'localhost' || host === '127.0.0.1') etiqueta = 'LOCAL';
    else if (host.startsWith('192.168.')) etiqueta = 'TEST';
    else {
      const partes = host.split('.');
      etiqueta = partes.length > 2 ? partes[0].toUpperCase() : 'EU';
    }
    return url.protocol === 'https:' ? `(${etiqueta})` : `(${etiqueta}!)`;
  }

  static getUrlBaseRouter(): string {
    const info = this.getInfoServidor();
    const carpeta = info.entorno === Entorno.DESARROLLO || info.debug ? this.carpetaAppDev : this.carpetaApp;
    return `/${carpeta ?? ''}`;
  }

  static setEntorno(entorno: Entorno): void {
    const info = { ...this.getInfoServidor(), entorno };
    if (entorno === Entorno.DESARROLLO) info.urlBase = URL_DESARROLLO;
    else if (entorno === Entorno.PRUEBAS) info.urlBase = this.urlPruebas;
    else info.urlBase = this.urlProduccion;
    this.guardarInfoServidor(info);
  }

  /** Any local address becomes the development server, whatever port or path it was given with. */
  static setUrlBase(url: string): void {
    const sinBarra = url.replace(/\/+$/, '');
    this.guardarInfoServidor({
      ...this.getInfoServidor(),
      urlBase: esLocal(sinBarra) ? URL_DESARROLLO : sinBarra,
      entorno: this.getEntornoPorUrl(url),
    });
  }

  static getEntornoPorUrl(url: string): Entorno {
    if (esLocal(url)) return Entorno.DESARROLLO;
    if (url.includes('test')) return Entorno.PRUEBAS;
    return Entorno.PRODUCCION;
  }

  /** Stores and caches the information; invalid information changes neither. */
  static guardarInfoServidor(info: iInfoServidor): void {
    if (!this.infoServidorEsValido(info)) throw new Error('El objeto iInfoServidor no es válido.');
    getPlatform().storage.set(this.CLAVE_INFO_SERVIDOR, info);
    InfoServidor.cache = info;
  }

  static leerInfoServidor(): iInfoServidor | undefined {
    try {
      const info = getPlatform().storage.get(this.CLAVE_INFO_SERVIDOR);
      return this.infoServidorEsValido(info) ? info : undefined;
    } catch {
      return undefined;
    }
  }

  static infoServidorEsValido(o: unknown): o is iInfoServidor {
    if (typeof o !== 'object' || o === null) return false;
    const { urlBase, entorno } = o as Partial<Record<keyof iInfoServidor, unknown>>;
    return (
      typeof urlBase === 'string' &&
      urlBase.trim() !== '' &&
      typeof entorno === 'string' &&
      ENTORNOS.includes(entorno)
    );
  }
}

/** The server information with this application's folders: the class every other part uses. */
export class InfoServidorApp extends InfoServidor {
  static override carpetaApp: string | undefined = 'qvkelo';
  static override carpetaAppDev: string | undefined = 'qvkelo-dev';
}
