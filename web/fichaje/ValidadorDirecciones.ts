const HEX = /^[0-9a-fA-F]{1,4}$/;
const ESQUEMA = /^[a-zA-Z][a-zA-Z0-9+.-]*:/;
/** "host:port" at the start: a name and digits, not a scheme. */
const HOST_Y_PUERTO = /^[^/:?#]+:\d+(?:[/?#]|$)/;
const CUADRUPLE = /^\d{1,3}(?:\.\d{1,3}){3}$/;
const CONTROL_O_BLANCO = /[\s\p{Cc}]/u;
const REDIRECCION_OAUTH = /^[a-zA-Z][a-zA-Z0-9+.-]*:\/\/[A-Za-z0-9\-._~:/?#[\]@!$&'()*+,;=%]+$/;
const ESQUEMAS_CON_HOST = new Set(['http', 'https', 'ftp', 'ws', 'wss']);
/** Any valid base: relative paths are only checked to parse. */
const BASE_RELATIVA = 'http://base.invalid/';

export interface OpcionesUri {
  permitirRelativa?: boolean;
  permitirSinEsquema?: boolean;
  esquemasPermitidos?: readonly string[];
}

const ESQUEMAS_POR_DEFECTO = ['http', 'https', 'ftp', 'mailto', 'ws', 'wss', 'file', 'data'];

function leerUrl(texto: string, base?: string): URL | undefined {
  try {
    return new URL(texto, base);
  } catch {
    return undefined;
  }
}

const grupos = (texto: string) => (texto === '' ? [] : texto.split(':'));

/** Checks of the network addresses and URIs an administrator types. */
export class ValidadorDirecciones {
  /** Four parts of digits only, each from 0 to 255, joined by dots. */
  static esDireccionIP(texto: string | null | undefined): boolean {
    const partes = (texto ?? '').split('.');
    return partes.length === 4 && partes.every((p) => /^\d+$/.test(p) && Number(p) <= 255);
  }

  /** Eight groups of one to four hex digits, or a form compressed by exactly one "::". */
  static esDireccionIPv6(texto: string | null | undefined): boolean {
    const t = texto ?? '';
    const partes = t.split('::');
    if (partes.length === 1) {
      const g = grupos(t);
      return g.length === 8 && g.every((x) => HEX.test(x));
    }
    if (partes.length !== 2) return false;
    return partes.every((lado) => grupos(lado).every((x) => HEX.test(x)));
  }

  /** A dotted IPv4 address of parts 0 to 255 with at most three digits each, or an IPv6 address. */
  static esDireccionIPv4oIPv6(texto: string | null | undefined): boolean {
    const t = texto ?? '';
    const partes = t.split('.');
    const ipv4 = partes.length === 4 && partes.every((p) => /^\d{1,3}$/.test(p) && Number(p) <= 255);
    return ipv4 || ValidadorDirecciones.esDireccionIPv6(t);
  }

  /** A scheme, "://" and one or more characters a URI may hold. */
  static esUriRedireccionOAuth(texto: string | null | undefined): boolean {
    return REDIRECCION_OAUTH.test(texto ?? '');
  }

  /**
   * A URI with an allowed scheme (and a host for the schemes that need one), or, when the options allow
   * it, a relative path or a host name without scheme ("example.com:8080", "localhost").
   */
  static esUriValida(texto: string | null | undefined, opciones: OpcionesUri = {}): boolean {
    const {
      permitirRelativa = true,
      permitirSinEsquema = true,
      esquemasPermitidos = ESQUEMAS_POR_DEFECTO,
    } = opciones;
    const t = (texto ?? '').trim();
    if (!t || CONTROL_O_BLANCO.test(t)) return false;
    if (ESQUEMA.test(t) && !HOST_Y_PUERTO.test(t)) {
      const url = leerUrl(t);
      if (!url) return false;
      const esquema = url.protocol.slice(0, -1).toLowerCase();
      if (!esquemasPermitidos.map((e) => e.toLowerCase()).includes(esquema)) return false;
      return !ESQUEMAS_CON_HOST.has(esquema) || url.hostname !== '';
    }
    if (permitirRelativa && /^(?:\/|\.\/|\.\.\/)/.test(t)) return leerUrl(t, BASE_RELATIVA) !== undefined;
    if (!permitirSinEsquema) return false;
    const url = leerUrl(`http://${t}`);
    if (!url) return false;
    const host = url.hostname;
    return CUADRUPLE.test(host) || host.toLowerCase() === 'localhost' || host.includes('.');
  }

  /** A URI as a dynamic-address presence check takes it: relative forms and texts without scheme allowed. */
  static tieneFormatoURLValido(texto: string | null | undefined): boolean {
    return ValidadorDirecciones.esUriValida(texto, { permitirRelativa: true, permitirSinEsquema: true });
  }
}
