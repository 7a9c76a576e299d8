import { fichajeSlice } from '../server/store/slices/fichajeSlice';
import { store } from '../server/store/store';
import { AccesoFichaje } from './AccesoFichaje';
import { ConfiguracionPersonalFichaje } from './entidades/ConfiguracionPersonalFichaje';
import { ServicioFichaje } from './ServicioFichaje';

/** The two automatic clock-in switches of the user options. */
export type CampoFichajeAutomatico = 'fichajeConInicio' | 'fichajeCierreWindows';

/**
 * Changes one automatic clock-in switch of the user's own settings: the store has it at once (the
 * session-end guard follows the store), then the server is told. When the server refuses, the settings as
 * they were go back into the store and the failure is passed on.
 */
export async function cambiarFichajeAutomatico(campo: CampoFichajeAutomatico, valor: boolean): Promise<void> {
  const anterior = AccesoFichaje.personal();
  if (!anterior) return;
  const nueva = new ConfiguracionPersonalFichaje({ ...anterior, [campo]: valor });
  store.dispatch(fichajeSlice.actions.setConfiguracionPersonalFichaje({ ...nueva }));
  try {
    await ServicioFichaje.setConfiguracionPersonalFichaje(nueva, undefined, true);
  } catch (error) {
    store.dispatch(fichajeSlice.actions.setConfiguracionPersonalFichaje({ ...anterior }));
    throw error;
  }
}
