import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloProgress } from '../../kelo/progress/KeloProgress';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { textoError } from '../../server/login/textoError';
import type { ResultadoRest } from '../../server/rest/ResultadoRest';
import { esExitoCambioMasivo } from '../movimientoPartes';

/** A mass change's window: its title for the progress box, and where its messages belong. */
interface VentanaCambio {
  readonly owner: KeloWindow | undefined;
  getTitle(): string;
}

type Llamada = () => Promise<ResultadoRest | undefined>;

async function conProgreso(ventana: VentanaCambio, mensaje: string, llamada: Llamada) {
  const progreso = new KeloProgress(undefined, ventana.getTitle(), -1, translate(mensaje));
  void progreso.show(ventana.owner);
  try {
    return await llamada();
  } finally {
    progreso.close();
  }
}

/** The dry run: true when it succeeded, after its message (ready, or ready with the server's warnings). */
export async function comprobarCambio(ventana: VentanaCambio, claveListo: string, llamada: Llamada) {
  const caja = getMessageBox();
  const listo = translate(claveListo);
  try {
    const r = await conProgreso(ventana, 'COMPROBAR', llamada);
    const codigo = r?.codigo ?? 0;
    if (!r || !esExitoCambioMasivo(codigo)) {
      await caja.showWarning(translate('ATENCION'), r?.mensaje ?? '', ventana.owner);
      return false;
    }
    if (codigo === 100) await caja.showInfo(translate('ATENCION'), listo, ventana.owner);
    else
      await caja.showWarning(
        translate('ATENCION'),
        `${translate('SE_HAN_ENCONTRADO_AVISOS')}:\n${r.mensaje}\n\n${listo}`,
        ventana.owner,
      );
    return true;
  } catch (error) {
    await caja.showWarning(translate('ATENCION'), textoError(error), ventana.owner);
    return false;
  }
}

/**
 * The change itself, once the user confirms that it cannot be undone: true when the server made it, after
 * its message; a refusal or failure shows why.
 */
export async function ejecutarCambio(ventana: VentanaCambio, mensajeProgreso: string, llamada: Llamada) {
  const caja = getMessageBox();
  const pregunta = `${translate('ESTA_OPERACION_NO_SE_PUEDE_DESHACER')}.\n${translate('_ESTA_SEGURO_DE_QUERER_CONTINUAR_')}`;
  if (
    (await caja.showQuestionYesNo(translate('ATENCION'), pregunta, ventana.owner)) !== KeloMessageResult.YES
  )
    return false;
  try {
    const r = await conProgreso(ventana, mensajeProgreso, llamada);
    const codigo = r?.codigo ?? 0;
    if (!r || !esExitoCambioMasivo(codigo)) throw new Error(r?.mensaje ?? '');
    if (codigo === 100)
      await caja.showInfo(translate('ATENCION'), translate('PARTES_DE_TIEMPO_CORREGIDOS'), ventana.owner);
    else
      await caja.showWarning(
        translate('ATENCION'),
        `${translate('PARTES_DE_TIEMPO_CORREGIDOS')}.\n\n${r.mensaje}`,
        ventana.owner,
      );
    return true;
  } catch (error) {
    await caja.showWarning(
      translate('ATENCION'),
      `${translate('NO_SE_HAN_PODIDO_REALIZAR_LOS_CAMBIOS')}.\n${textoError(error)}`,
      ventana.owner,
    );
    return false;
  }
}
