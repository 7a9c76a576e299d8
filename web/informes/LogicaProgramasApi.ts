import { despliegue } from '../boot/despliegue';
import { Entorno, InfoServidorApp } from '../boot/InfoServidor';
import { ValidadorDirecciones } from '../fichaje/ValidadorDirecciones';
import { ProgramaDetallado, type IpPrograma, type RedireccionPrograma } from './entidades/ProgramaDetallado';

export const RUTA_AUTORIZACION = '/auth/oauth';
export const RUTA_TOKEN = '/auth/token';
export const RUTA_TOKEN_MCP = '/oauth/token';
const RUTA_MCP = '/varnokia/api/mcp';
const MCP_DESARROLLO = `http://localhost:8020${RUTA_MCP}`;

/** The callback path each known outside service uses; its host names are deployment settings. */
const RUTAS_REDIRECCIONES_CONOCIDAS = {
  REDIRECCIONES_CLAUDE: '/api/mcp/auth_callback',
  REDIRECCIONES_CHATGPT: '/connector/oauth/*',
  REDIRECCIONES_COPILOT: '/redirect/*',
  REDIRECCIONES_POWER_BI: '/views/oauthredirect.html',
  REDIRECCIONES_POSTMAN: '/v1/callback',
} as const;

export type ClaveRedireccionesConocidas = keyof typeof RUTAS_REDIRECCIONES_CONOCIDAS;
export const CLAVES_REDIRECCIONES_CONOCIDAS = Object.keys(
  RUTAS_REDIRECCIONES_CONOCIDAS,
) as ClaveRedireccionesConocidas[];

/** What adding a typed address came to. */
export type ResultadoAlta<T> = { lista: T[] } | { error: 'vacio' | 'no_valido' };

/** The MCP endpoint of the server environment the program talks to. */
export function urlMcp(entorno: Entorno = InfoServidorApp.getEntorno()): string {
  if (entorno === Entorno.PRODUCCION) return `https://${despliegue.hostMcpProduccion}${RUTA_MCP}`;
  if (entorno === Entorno.PRUEBAS) return `https://${despliegue.hostMcpPruebas}${RUTA_MCP}`;
  return MCP_DESARROLLO;
}

/** The addresses of a known service: its path on each of its hosts. */
export function redireccionesConocidas(clave: ClaveRedireccionesConocidas): string[] {
  const hosts = despliegue.hostsRedireccionesConocidas[clave] ?? [];
  return hosts.map((host) => `https://${host}${RUTAS_REDIRECCIONES_CONOCIDAS[clave]}`);
}

/** A typed redirect address appended, when it has the shape an OAuth redirect must have. */
export function anadirRedireccion(
  lista: readonly RedireccionPrograma[],
  texto: string,
): ResultadoAlta<RedireccionPrograma> {
  const url = texto.trim();
  if (!url) return { error: 'vacio' };
  if (!ValidadorDirecciones.esUriRedireccionOAuth(url)) return { error: 'no_valido' };
  return { lista: [...lista, { idRedireccion: 0, url }] };
}

const normal = (url: string) => url.trim().toLowerCase();

/** The list with those of the addresses it does not hold yet (compared trimmed and in any case); `nuevas` 0 when none was. */
export function anadirRedireccionesConocidas(
  lista: readonly RedireccionPrograma[],
  urls: readonly string[],
): { lista: RedireccionPrograma[]; nuevas: number } {
  const presentes = new Set(lista.map((r) => normal(r.url)));
  const nuevas = urls.filter((url) => !presentes.has(normal(url)));
  return {
    lista: [...lista, ...nuevas.map((url) => ({ idRedireccion: 0, url }))],
    nuevas: new Set(nuevas.map(normal)).size,
  };
}

/** A typed source address appended, when it is an IPv4 or IPv6 address. */
export function anadirIp(lista: readonly IpPrograma[], texto: string): ResultadoAlta<IpPrograma> {
  const ip = texto.trim();
  if (!ip) return { error: 'vacio' };
  if (!ValidadorDirecciones.esDireccionIPv4oIPv6(ip)) return { error: 'no_valido' };
  return { lista: [...lista, { idIp: 0, ip }] };
}

/** What the form edits of a program. */
export interface FormularioPrograma {
  nombre: string;
  privado: boolean;
  redirecciones: readonly RedireccionPrograma[];
  ipPermitidas: readonly IpPrograma[];
  restringirIp: boolean;
}

/**
 * The record to send: the stored program (so that a saved one's client id and secret go back as the
 * server issued them) with the form's fields; without the IP restriction the address list goes empty.
 */
export function programaDelFormulario(
  almacenado: ProgramaDetallado,
  formulario: FormularioPrograma,
): ProgramaDetallado {
  const programa = new ProgramaDetallado(almacenado);
  programa.nombre = formulario.nombre;
  programa.privado = formulario.privado;
  programa.redirecciones = formulario.redirecciones.map((r) => ({ ...r }));
  programa.ipPermitidas = formulario.restringirIp ? formulario.ipPermitidas.map((i) => ({ ...i })) : [];
  return programa;
}
