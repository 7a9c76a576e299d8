import type { NotificationPermissionState, PlatformNotifications } from './Platform';
import { getPlatform } from './plataforma';

/** The application's access to desktop notifications, over the platform's. */
export class Notificaciones {
  private static get servicio(): PlatformNotifications {
    return getPlatform().notifications;
  }

  static get Soportadas(): boolean {
    return Notificaciones.servicio.supported;
  }

  static get Permiso(): NotificationPermissionState {
    return Notificaciones.Soportadas ? Notificaciones.servicio.permission : 'denied';
  }

  static get Permitidas(): boolean {
    return Notificaciones.Permiso === 'granted';
  }

  static get Denegadas(): boolean {
    return Notificaciones.Soportadas && Notificaciones.Permiso === 'denied';
  }

  /** True when notifications may be shown, asking for it when that has not been decided yet. */
  static async pedirPermiso(): Promise<boolean> {
    if (!Notificaciones.Soportadas || Notificaciones.Denegadas) return false;
    if (Notificaciones.Permitidas) return true;
    return (await Notificaciones.servicio.requestPermission()) === 'granted';
  }

  /** Shows a notification; false when it could not be shown (not allowed, or the host failed). */
  static mostrar(titulo: string, opciones: { body?: string } = {}): Promise<boolean> {
    return Notificaciones.servicio.show({ title: titulo, ...opciones });
  }
}
