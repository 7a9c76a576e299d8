import { getPlatform } from '../../boot/plataforma';

/**
 * Whether the program starts when the user signs in. Failures are logged and read as "off" or "no
 * warnings": the session options then show what is known for sure.
 */
export class ArranqueAutomatico {
  private static activo = false;

  /** Whether this platform can start the program at login at all. */
  static get Disponible(): boolean {
    return getPlatform().autostart !== undefined;
  }

  /** The state last read from the system; false until read. */
  static get Activo(): boolean {
    return ArranqueAutomatico.activo;
  }

  /** Reads the state from the system again and answers it. */
  static async actualizar(): Promise<boolean> {
    const arranque = getPlatform().autostart;
    if (!arranque) return false;
    try {
      ArranqueAutomatico.activo = await arranque.isEnabled();
    } catch (error) {
      console.warn('No se pudo comprobar si la aplicación se abre al iniciar sesión:', error);
      ArranqueAutomatico.activo = false;
    }
    return ArranqueAutomatico.activo;
  }

  /** Switches it on or off, then answers the state the system really has afterwards. */
  static async cambiar(activar: boolean): Promise<boolean> {
    const arranque = getPlatform().autostart;
    if (!arranque) return false;
    try {
      await arranque.setEnabled(activar);
    } catch (error) {
      console.warn('No se pudo cambiar si la aplicación se abre al iniciar sesión:', error);
    }
    return ArranqueAutomatico.actualizar();
  }

  /** Keys of what the system still needs before it starts the program at login. */
  static async getAvisos(): Promise<string[]> {
    const arranque = getPlatform().autostart;
    if (!arranque) return [];
    try {
      return await arranque.getWarnings();
    } catch (error) {
      console.warn(
        'No se pudo comprobar qué necesita el sistema para abrir la aplicación al iniciar sesión:',
        error,
      );
      return [];
    }
  }

  static async abrirAjustesDelSistema(): Promise<void> {
    try {
      await getPlatform().autostart?.openSettings();
    } catch (error) {
      console.warn('No se pudieron abrir los ajustes de inicio del sistema:', error);
    }
  }
}
