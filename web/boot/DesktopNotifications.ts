import type { NotificationPermissionState, PlatformNotifications } from './Platform';
import { invocar, type PuenteAnfitrion } from './puente';

const ESTADOS: readonly NotificationPermissionState[] = ['default', 'granted', 'denied'];

/**
 * Desktop notifications through the host. There is no permission to ask for on this desktop: the host
 * answers "granted" while a notification server is there to show them, "default" otherwise.
 */
export class DesktopNotifications implements PlatformNotifications {
  readonly supported = true;
  private estado: NotificationPermissionState = 'default';

  constructor(private readonly puente: PuenteAnfitrion) {
    void this.refrescar();
  }

  get permission(): NotificationPermissionState {
    return this.estado;
  }

  async refrescar(): Promise<NotificationPermissionState> {
    try {
      const estado = await invocar(this.puente, 'notification|permission_state');
      this.estado = estado === 'granted' ? 'granted' : 'default';
    } catch {
      this.estado = 'default';
    }
    return this.estado;
  }

  async requestPermission(): Promise<NotificationPermissionState> {
    try {
      const estado = await invocar(this.puente, 'notification|permission_state');
      if (!ESTADOS.includes(estado as NotificationPermissionState)) {
        throw new Error(`The host answered the permission request with ${JSON.stringify(estado)}.`);
      }
      this.estado = estado as NotificationPermissionState;
    } catch (error) {
      console.warn('No se pudo pedir el permiso de notificaciones:', error);
      this.estado = 'denied';
    }
    return this.estado;
  }

  async show({ title, body }: { title: string; body?: string }): Promise<boolean> {
    if (this.estado !== 'granted' && (await this.refrescar()) !== 'granted') return false;
    try {
      await invocar(this.puente, 'notification|show', { title, body });
      return true;
    } catch (error) {
      console.warn('No se pudo mostrar la notificación:', error);
      return false;
    }
  }
}
