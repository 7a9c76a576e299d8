import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { textoError } from '../../server/login/textoError';

/** The warning of a failed operation: its text, a period, and the server's reason on the next line. */
export async function avisarErrorEdicion(
  clave: string,
  error: unknown,
  owner: KeloWindow | undefined,
  ...args: unknown[]
): Promise<void> {
  await getMessageBox().showWarning(
    translate('ATENCION'),
    `${translate(clave, ...args)}.\n${textoError(error)}`,
    owner,
  );
}

/**
 * The question before deleting `cuantos` selected records; with none selected, a warning instead.
 * True only when the user said Yes.
 */
export async function confirmarEliminar(cuantos: number, owner: KeloWindow | undefined): Promise<boolean> {
  if (cuantos === 0) {
    await getMessageBox().showWarning(
      translate('ELIMINAR'),
      translate('NINGUN_ELEMENTO_SELECCIONADO'),
      owner,
    );
    return false;
  }
  const pregunta =
    cuantos > 1
      ? translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_LOS_X_REGISTROS_', cuantos)
      : translate('_ESTA_SEGURO_DE_QUERER_ELIMINAR_EL_REGISTRO_');
  const respuesta = await getMessageBox().showQuestionYesNo(translate('ELIMINAR'), pregunta, owner);
  return respuesta === KeloMessageResult.YES;
}
