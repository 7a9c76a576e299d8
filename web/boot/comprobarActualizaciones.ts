import { translate } from '../kelo/i18n/KeloI18n';
import type { CajasActualizacion } from './CajasActualizacion';
import type { ActualizacionDisponible, ServicioActualizador } from './ServicioActualizador';

const PLAZO_COMPROBACION_MS = 10000;

/** Notes that only name the version ("v1.2.0", "versión 1.2") tell nothing new. */
const SOLO_VERSION = /^(?:versión|version)?\s*v?[\d.]*$/;

export interface DependenciasActualizacion {
  servicio: Pick<ServicioActualizador, 'comprobar' | 'descargarEInstalar'>;
  /** Starts the program again once the update is installed. */
  reiniciar: () => Promise<unknown>;
  /** The framework's update boxes by default, fetched with the window system only when an update is there. */
  cajas?: CajasActualizacion;
}

/** The offer shown to the user: versions, what accepting does and, when they say something, the notes. */
export function mensajeActualizacion({ version, currentVersion, body }: ActualizacionDisponible): string {
  const partes = [
    translate('HAY_UNA_NUEVA_VERSION_X_TIENES_INSTALADA_LA_X', version, currentVersion),
    translate('AVISO_ACTUALIZACION_AL_ACEPTAR'),
  ];
  const notas = (body ?? '').trim();
  if (!SOLO_VERSION.test(notas)) partes.push(`${translate('NOVEDADES')}: ${notas}`);
  return partes.join('\n\n');
}

/**
 * Looks for a newer version and, when there is one, tells the user, then downloads and installs it
 * with a progress box. Answers true when an update was installed. No failure escapes: a failed check
 * is only logged, a failed installation is also shown.
 */
export async function comprobarActualizaciones({
  servicio,
  reiniciar,
  cajas: dadas,
}: DependenciasActualizacion): Promise<boolean> {
  let actualizacion: ActualizacionDisponible | null;
  let cajas: CajasActualizacion;
  try {
    actualizacion = await servicio.comprobar(PLAZO_COMPROBACION_MS);
    if (!actualizacion) return false;
    cajas = dadas ?? (await import('./CajasActualizacion')).cajasActualizacion;
  } catch (error) {
    console.warn('No se pudo comprobar actualizaciones:', error);
    return false;
  }
  await cajas.avisarNovedad(mensajeActualizacion(actualizacion));
  const progreso = cajas.mostrarProgreso();
  let total = 0;
  let descargado = 0;
  try {
    await servicio.descargarEInstalar(actualizacion.rid, (evento) => {
      if (evento.event === 'Started') {
        total = evento.data.contentLength ?? 0;
      } else if (evento.event === 'Progress') {
        descargado += evento.data.chunkLength;
        if (total > 0) progreso.porcentaje(Math.min(100, Math.round((100 * descargado) / total)));
      } else {
        progreso.instalando();
      }
    });
    await reiniciar();
    return true;
  } catch (error) {
    console.warn('No se pudo instalar la actualización:', error);
    progreso.cerrar();
    cajas.avisarFallo();
    return false;
  }
}
