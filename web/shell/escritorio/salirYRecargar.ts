import { getPlatform } from '../../boot/plataforma';
import { KeloCurrentDesktop } from '../../kelo/desktop/KeloCurrentDesktop';
import { enlacesSesion } from '../../server/sesion/EnlacesSesion';
import { guardarCambiosVentanas } from '../ventanas/guardarCambiosVentanas';

/** Whether the platform can end the program (the desktop host can; a plain browser cannot). */
export function puedeSalir(): boolean {
  return typeof getPlatform().windowManager?.exitApp === 'function';
}

/**
 * Ends the program through the host once every open window has saved or dropped its changes; a cancel
 * keeps the program running and answers false.
 */
export async function salirDeQuorvia(): Promise<boolean> {
  if (!(await guardarCambiosVentanas(KeloCurrentDesktop.current))) return false;
  try {
    await getPlatform().windowManager?.exitApp();
  } catch (error) {
    console.warn('No se pudo cerrar la aplicación:', error);
    return false;
  }
  return true;
}

/** Reloads the page once every open window has saved or dropped its changes; false after a cancel. */
export async function recargarTrasGuardar(): Promise<boolean> {
  if (!(await guardarCambiosVentanas(KeloCurrentDesktop.current))) return false;
  enlacesSesion.recargarPagina();
  return true;
}
