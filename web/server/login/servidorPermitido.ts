import { despliegue } from '../../boot/despliegue';

/** The development server, over plain http: the only one the host lets the page reach without TLS. */
const SERVIDORES_DESARROLLO = new Set(['http://localhost:8020', 'http://127.0.0.1:8020']);

/** The web domain of an https deployment address: its host without the first label when it has more than two. */
function dominioDe(direccion: string): string | undefined {
  try {
    const url = new URL(direccion);
    if (url.protocol !== 'https:') return undefined;
    const etiquetas = url.hostname.split('.');
    return (etiquetas.length > 2 ? etiquetas.slice(1) : etiquetas).join('.');
  } catch {
    return undefined;
  }
}

/** The product's web domains, from the production and test servers this build was made for. */
export function dominiosWeb(
  direcciones: readonly string[] = [despliegue.urlProduccion, despliegue.urlPruebas],
) {
  return [...new Set(direcciones.map(dominioDe).filter((d): d is string => !!d))];
}

/**
 * Whether a server base URL is one the program may talk to, as the host's fetch scope has it: the
 * product's web domain or one of its sub-domains over https on the standard port, or the development
 * server. Credentials in the address are never accepted.
 */
export function servidorPermitido(
  uri: string | undefined,
  dominios: readonly string[] = dominiosWeb(),
): boolean {
  let url: URL;
  try {
    url = new URL(uri ?? '');
  } catch {
    return false;
  }
  if (url.username || url.password) return false;
  if (url.protocol === 'http:') return SERVIDORES_DESARROLLO.has(url.origin);
  if (url.protocol !== 'https:' || url.port !== '') return false;
  const host = url.hostname;
  return dominios.some((d) => host === d || host.endsWith(`.${d}`));
}
