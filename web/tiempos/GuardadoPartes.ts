import { translate } from '../kelo/i18n/KeloI18n';
import { getMessageBox } from '../kelo/messagebox/KeloMessageBoxRegistry';
import type { KeloWindow } from '../kelo/window/KeloWindow';
import type { Datos } from '../server/registros/organizacion/Datos';
import { textoError } from '../fichaje/textoError';
import { ParteTiempo } from './entidades/ParteTiempo';
import { operacionParte, parteVacio } from './LogicaRejillaPartes';
import { ServicioTiempos } from './ServicioTiempos';

/** A failure's text: the reason, then the server's message on its own line when there is one. */
export function textoFallo(clave: string, error?: unknown): string {
  const base = `${translate(clave)}.`;
  return error === undefined ? base : `${base}\n${textoError(error)}`;
}

/** What storing an entry gave: whether it was stored, and the entry the cell holds afterwards. */
export interface ResultadoGuardado {
  ok: boolean;
  /** False when nothing was sent (a new entry without minutes or description). */
  enviado: boolean;
  parte: ParteTiempo;
  error?: unknown;
}

/**
 * Stores one entry as the grid does: created, changed or deleted by what it holds; the answer carries the
 * entry the cell keeps (the stored one, or a new empty one after a deletion). A failure keeps `anterior`.
 */
export async function guardarParte(
  parte: ParteTiempo,
  anterior: ParteTiempo,
  owner?: KeloWindow,
): Promise<ResultadoGuardado> {
  const operacion = operacionParte(parte);
  try {
    switch (operacion) {
      case 'nada':
        return { ok: false, enviado: false, parte: anterior };
      case 'nuevo': {
        const datos = await ServicioTiempos.newParte(parte, owner, true);
        if (!datos) return { ok: false, enviado: true, parte: anterior };
        return { ok: true, enviado: true, parte: new ParteTiempo(datos as Datos<ParteTiempo>) };
      }
      case 'borrar': {
        const ok = !!(await ServicioTiempos.delParte(parte.idParteTiempo, owner, true));
        return { ok, enviado: true, parte: ok ? parteVacio(parte) : anterior };
      }
      case 'cambiar': {
        const ok = !!(await ServicioTiempos.setPartes([parte], owner, true));
        if (!ok) return { ok, enviado: true, parte: anterior };
        // the server stamps the change: read the stored copy back, so that the next change is not stale
        const leidos = await ServicioTiempos.getPartes(parte.idPersonal, parte.fecha, parte.fecha, owner);
        const guardado = leidos?.find((p) => p.idParteTiempo === parte.idParteTiempo);
        return { ok, enviado: true, parte: guardado ? new ParteTiempo(guardado) : parte };
      }
    }
  } catch (error) {
    return { ok: false, enviado: true, parte: anterior, error };
  }
}

/** The warning of a failed save of one entry. */
export function avisarFalloGuardado(error: unknown, owner?: KeloWindow): Promise<unknown> {
  return getMessageBox().showWarning(translate('ATENCION'), textoFallo('IMPOSIBLE_GUARDAR', error), owner);
}
