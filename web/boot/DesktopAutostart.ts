import type { Autostart } from './Platform';
import { invocar, type PuenteAnfitrion } from './puente';

/** Start at login through the host; every operation rejects when the host fails or answers nonsense. */
export class DesktopAutostart implements Autostart {
  constructor(private readonly puente: PuenteAnfitrion) {}

  async isEnabled(): Promise<boolean> {
    const activo = await invocar(this.puente, 'is_autostart_enabled');
    if (typeof activo !== 'boolean') {
      throw new Error(`The host answered the start-at-login query with ${JSON.stringify(activo)}.`);
    }
    return activo;
  }

  async setEnabled(enabled: boolean): Promise<void> {
    await invocar(this.puente, 'set_autostart_enabled', { enabled });
  }

  /** Keys of what the system needs before it starts the program at login ("policy-blocked"). */
  async getWarnings(): Promise<string[]> {
    const avisos = await invocar(this.puente, 'get_autostart_warnings');
    if (!Array.isArray(avisos) || !avisos.every((aviso) => typeof aviso === 'string')) {
      throw new Error(`The host answered the start-at-login warnings with ${JSON.stringify(avisos)}.`);
    }
    return avisos;
  }

  /** Opens the system's own start-up settings. */
  async openSettings(): Promise<void> {
    await invocar(this.puente, 'open_autostart_settings');
  }
}
