import { puenteAnfitrion } from './puente';
import { ServicioDeepLinks } from './ServicioDeepLinks';

/** Where time-sheet links lead, and whether this page takes links at all. */
export interface DestinoDeepLinks {
  /** A panel window leaves links to the main window. */
  readonly enVentanaPanel: boolean;
  /** The router's `abrirCamino`: a route code, "/" and its state. */
  abrirCamino(camino: string): void;
}

const RUTA_PARTES_TIEMPO = 'pts';
const PREFIJO_ESQUEMA = /^quorvia:\/*/i;

/**
 * The route of a time-sheet link ("quorvia:" and any number of "/", then "tiempos/nuevo" and maybe a
 * cost centre number), or undefined for any other link.
 */
export function caminoDeEnlace(enlace: string): string | undefined {
  const [primero, segundo, tercero] = enlace
    .replace(PREFIJO_ESQUEMA, '')
    .split(/[/?#]/)
    .filter((pieza) => pieza !== '');
  if (primero !== 'tiempos' || segundo !== 'nuevo') return undefined;
  const numero = Number.parseInt(tercero ?? '', 10);
  return Number.isFinite(numero) && numero > 0 ? `${RUTA_PARTES_TIEMPO}/${numero}` : RUTA_PARTES_TIEMPO;
}

/** Turns the time-sheet links the program receives, now and later, into routes. */
export async function escucharDeepLinks(
  destino: DestinoDeepLinks,
  enlaces: ServicioDeepLinks = new ServicioDeepLinks(puenteAnfitrion()),
): Promise<void> {
  if (destino.enVentanaPanel) return;
  const enrutar = (lista: readonly string[]) => {
    for (const enlace of lista) {
      const camino = caminoDeEnlace(enlace);
      if (camino) destino.abrirCamino(camino);
    }
  };
  try {
    enrutar(await enlaces.getCurrent());
  } catch (error) {
    console.error('[deep-link] Error en getCurrent()', error);
  }
  try {
    await enlaces.onOpenUrl(enrutar);
  } catch (error) {
    console.error('[deep-link] Error en onOpenUrl()', error);
  }
}
