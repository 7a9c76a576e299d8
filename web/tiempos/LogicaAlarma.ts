import { Notificaciones } from '../boot/Notificaciones';
import { getPlatform } from '../boot/plataforma';
import { translate } from '../kelo/i18n/KeloI18n';
import { KeloClock } from '../kelo/util/KeloClock';
import { KeloDate } from '../kelo/util/KeloDate';
import { LogicaPreferencias } from '../server/preferencias/LogicaPreferencias';
import type { PropietarioRest } from '../server/rest/PeticionRest';
import { observarStore } from '../server/store/observarStore';
import { store } from '../server/store/store';

export const INTERVALO_COMPROBACION_MS = 30000;
const TITULO = 'Quorvia';

const alarma = () => store.getState().preferencias.tiempos.alarma;

/**
 * The daily reminder to log one's hours: a desktop notification once a day, at the first check from the
 * chosen minute on. Starting the program, or setting the minute, after that minute leaves today without
 * one; the day's mark lives only in memory.
 */
export class LogicaAlarma {
  private static dejarDeObservar: (() => void) | undefined;
  private static temporizador: ReturnType<typeof setInterval> | undefined;
  /** The last day counted as reminded, "yyyy-MM-dd". */
  static ultimoDiaAvisado = '';
  private static arranqueActivo = false;

  /** Follows the reminder's preferences from now on (at once, then on every change). */
  static iniciar(): void {
    if (LogicaAlarma.dejarDeObservar) return;
    void LogicaAlarma.actualizarArranque();
    LogicaAlarma.dejarDeObservar = observarStore(
      store,
      (e) => e.preferencias.tiempos.alarma,
      () => LogicaAlarma.reprogramar(),
    );
  }

  static parar(): void {
    LogicaAlarma.dejarDeObservar?.();
    LogicaAlarma.dejarDeObservar = undefined;
    LogicaAlarma.pararTemporizador();
  }

  /** The stored text, or the default one. */
  static get Mensaje(): string {
    return alarma().mensaje || translate('RECUERDE_APUNTAR_SUS_PARTES_DE_TIEMPO');
  }

  /** Start at login is not offered here, or it is on. */
  static get ArranqueConSesionCorrecto(): boolean {
    return getPlatform().autostart === undefined || LogicaAlarma.arranqueActivo;
  }

  static get ActivaEnEsteDispositivo(): boolean {
    return alarma().activada && Notificaciones.Permitidas && LogicaAlarma.ArranqueConSesionCorrecto;
  }

  /** Reads again whether the program starts at login. */
  static async actualizarArranque(): Promise<void> {
    const arranque = getPlatform().autostart;
    LogicaAlarma.arranqueActivo = arranque ? await arranque.isEnabled().catch(() => false) : false;
  }

  /** Why the reminder cannot be used on this device; nothing when it can. */
  static getMotivoNoDisponible(): string | undefined {
    if (!Notificaciones.Soportadas) return translate('ESTE_DISPOSITIVO_NO_ADMITE_AVISOS_DEL_SISTEMA');
    if (Notificaciones.Denegadas)
      return translate('LOS_AVISOS_ESTAN_BLOQUEADOS_EN_LA_CONFIGURACION_DEL_NAVEGADOR');
    if (!LogicaAlarma.ArranqueConSesionCorrecto)
      return translate('PARA_USAR_EL_RECORDATORIO_ACTIVE_ABRIR_AL_INICIAR_SESION');
    return undefined;
  }

  /** Switches the reminder; switching it on asks for the permission first, and a refusal changes nothing. */
  static async activar(activada: boolean, owner?: PropietarioRest): Promise<boolean> {
    if (activada && !(await Notificaciones.pedirPermiso())) return false;
    LogicaPreferencias.cambiarAlarmaActivada(activada, owner);
    return true;
  }

  /** The default text is stored as none. */
  static cambiarMensaje(texto: string, owner?: PropietarioRest): void {
    const limpio = texto.trim();
    const defecto = translate('RECUERDE_APUNTAR_SUS_PARTES_DE_TIEMPO');
    LogicaPreferencias.cambiarAlarmaMensaje(limpio === defecto ? '' : texto, owner);
  }

  static getMinutosAhora(): number {
    const ahora = KeloClock.now();
    return ahora.getHours() * 60 + ahora.getMinutes();
  }

  static getHoy(): string {
    return KeloDate.formatDateWS(KeloDate.today());
  }

  /**
   * On a change of the preferences: at or past the minute, today counts as reminded; before it, a mark
   * of today is cleared, so that a later minute reminds again today.
   */
  static reprogramar(): void {
    const { activada, hora } = alarma();
    if (!activada) return LogicaAlarma.pararTemporizador();
    const hoy = LogicaAlarma.getHoy();
    if (LogicaAlarma.getMinutosAhora() >= hora) LogicaAlarma.ultimoDiaAvisado = hoy;
    else if (LogicaAlarma.ultimoDiaAvisado === hoy) LogicaAlarma.ultimoDiaAvisado = '';
    LogicaAlarma.temporizador ??= setInterval(() => void LogicaAlarma.comprobar(), INTERVALO_COMPROBACION_MS);
  }

  static pararTemporizador(): void {
    if (LogicaAlarma.temporizador !== undefined) clearInterval(LogicaAlarma.temporizador);
    LogicaAlarma.temporizador = undefined;
  }

  static async comprobar(): Promise<void> {
    const { activada, hora } = alarma();
    if (!activada) return LogicaAlarma.pararTemporizador();
    const hoy = LogicaAlarma.getHoy();
    if (LogicaAlarma.ultimoDiaAvisado === hoy || LogicaAlarma.getMinutosAhora() < hora) return;
    LogicaAlarma.ultimoDiaAvisado = hoy;
    if (!LogicaAlarma.ArranqueConSesionCorrecto) return;
    await Notificaciones.mostrar(TITULO, {
      body: `${LogicaAlarma.Mensaje}\n\n${translate('RECORDATORIO_DE_PARTES_DE_TIEMPO')}`,
    });
  }
}
