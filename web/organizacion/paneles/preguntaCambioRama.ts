import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';

/**
 * Whether the user goes on with a move to another branch of the department tree, which may change the
 * department cost centres are assigned to.
 */
export async function confirmarCambioRama(owner: KeloWindow | undefined): Promise<boolean> {
  const respuesta = await getMessageBox().showQuestionYesNo(
    translate('GUARDAR'),
    `${translate('HACER_ESTE_CAMBIO_PODRIA_ALTERAR_EL_DEPARTAMENTO_ASIGNADO_A_ALGUN_X', translate('CENTRO_DE_COSTE').toLowerCase())}.\n${translate('_DESEA_CONTINUAR_')}`,
    owner,
  );
  return respuesta === KeloMessageResult.YES;
}
