import type { PeticionFinSesion } from '../../boot/Platform';
import { getPlatform } from '../../boot/plataforma';

/** What the host holds while the guard is armed: the reason it shows and the request it sends. */
export interface ArmadoFinSesion {
  motivo: string;
  peticion: PeticionFinSesion;
}

const AVISO = 'No se pudo preparar el fichaje de salida al cerrar la sesión del sistema:';
const OCULTO = '***';

/** The failure's text with the request's remembered-login values masked: it is written to the console. */
function sinSecretos(error: unknown, armado: ArmadoFinSesion | undefined): string {
  let texto = error instanceof Error ? error.message : String(error);
  const { yqid, rmt } = armado?.peticion.headers ?? {};
  for (const secreto of [rmt, yqid]) if (secreto) texto = texto.split(secreto).join(OCULTO);
  return texto;
}

/**
 * The host's session-end guard as the page keeps it: armed with a reason and a ready request, or
 * disarmed. Each call reads what it arms with asynchronously (the remembered login is in the vault) and
 * calls are not queued, so every call takes a new number and one that is no longer the latest when its
 * read ends does nothing: the last call made is the last to reach the host, and a disarm is never undone
 * by an arm that started before it. Small on purpose: the start disarms with it before anything of the
 * clock-in is loaded.
 */
export class GuardaFinSesion {
  private static llamada = 0;
  private static detenerObservacion: (() => void) | undefined;

  /** The platform's window manager can hold the request (the desktop host can). */
  static get Disponible(): boolean {
    return typeof getPlatform().windowManager?.setSessionEndGuard === 'function';
  }

  /** This window started the guard and decides it. */
  static get Iniciada(): boolean {
    return GuardaFinSesion.detenerObservacion !== undefined;
  }

  /** The window's guard is started; `detener` stops what keeps it current. */
  static iniciada(detener: () => void): void {
    GuardaFinSesion.detenerObservacion = detener;
  }

  /** Stops keeping the guard current and disarms it. */
  static async parar(): Promise<void> {
    const detener = GuardaFinSesion.detenerObservacion;
    GuardaFinSesion.detenerObservacion = undefined;
    detener?.();
    if (GuardaFinSesion.Disponible) await GuardaFinSesion.retener();
  }

  /**
   * Arms the guard with what `preparar` answers, or disarms it when there is no `preparar` or it answers
   * nothing. A failure is written as a warning, without the remembered-login values, and leaves the host
   * as it was.
   */
  static async retener(preparar?: () => Promise<ArmadoFinSesion | undefined>): Promise<void> {
    const esta = ++GuardaFinSesion.llamada;
    let armado: ArmadoFinSesion | undefined;
    try {
      armado = preparar ? await preparar() : undefined;
      if (esta !== GuardaFinSesion.llamada) return;
      const ventanas = getPlatform().windowManager;
      if (armado) await ventanas?.setSessionEndGuard(armado.motivo, armado.peticion);
      else await ventanas?.setSessionEndGuard();
    } catch (error) {
      console.warn(AVISO, sinSecretos(error, armado));
    }
  }
}
