import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { DefinicionImportacion } from '../../organizacion/importacion/tiposImportacion';
import { tiemposSlice } from '../../server/store/slices/tiemposSlice';
import { store } from '../../server/store/store';
import { LogicaTiempos } from '../LogicaTiempos';
import { ServicioTiempos } from '../ServicioTiempos';

/**
 * The records an import creates arrive as the server's store actions, but which of them the user sees
 * is the user's own: those lists are read again.
 */
export async function recargarVisibles(owner?: KeloWindow): Promise<void> {
  const [clientes] = await Promise.all([
    ServicioTiempos.getClientesVisibles(owner),
    LogicaTiempos.update('update/tiempos/loadCentrosCosteVisibles'),
  ]);
  if (clientes) store.dispatch(tiemposSlice.actions.setClientesVisibles(clientes));
}

/** Opens the wizard (its code comes with its first opening); a finished import reads the lists again. */
export async function importarTiempos(definicion: DefinicionImportacion, owner?: KeloWindow): Promise<void> {
  const { YqWizardImportacion } = await import('../../organizacion/importacion/YqWizardImportacion');
  if ((await YqWizardImportacion.show(definicion, owner)) === KeloMessageResult.OK)
    await recargarVisibles(owner);
}
