import { getPlatform } from '../boot/plataforma';
import { translate } from '../kelo/i18n/KeloI18n';
import { Modulo } from '../server/acceso/Modulo';
import { AbsLogicaSesion } from '../server/sesion/AbsLogicaSesion';
import { observarStore } from '../server/store/observarStore';
import { store } from '../server/store/store';
import { AccesoFichaje } from './AccesoFichaje';
import { GuardaFinSesion, type ArmadoFinSesion } from '../server/sesion/GuardaFinSesion';
import { ServicioFichaje } from './ServicioFichaje';

/** Between the main window and the panel windows: a panel window's change asks the main one to decide again. */
const NOMBRE_CANAL = 'yq-fichaje-cierre-sesion';
const canal = typeof BroadcastChannel === 'function' ? new BroadcastChannel(NOMBRE_CANAL) : undefined;

/** The remembered login's request, when there is a remembered login with both its values. */
async function armadoConRecordado(): Promise<ArmadoFinSesion | undefined> {
  const datos = await getPlatform().rememberMeStore.getRMData();
  if (!datos?.yqid || !datos.rmt) return undefined;
  return {
    motivo: translate('QUORVIA_ESTA_REGISTRANDO_SU_SALIDA'),
    peticion: ServicioFichaje.getPeticionSalidaCierreSesion(datos.yqid, datos.rmt),
  };
}

/**
 * Decides whether the host clocks the user out when the desktop session ends, and keeps the host's copy
 * of the request current: the main window watches the clock-in settings and arms the guard with the
 * remembered login while the user's settings ask for it; any other window only asks the main one to
 * decide again. Without a remembered login the guard is never armed.
 */
export class LogicaSalidaCierreSesion {
  static get Disponible(): boolean {
    return GuardaFinSesion.Disponible;
  }

  /** In the main window once the session has started: from now on each change of the settings decides again. */
  static iniciar(): void {
    if (!LogicaSalidaCierreSesion.Disponible) return;
    if (GuardaFinSesion.Iniciada) {
      void LogicaSalidaCierreSesion.actualizar();
      return;
    }
    const alMensaje = () => void LogicaSalidaCierreSesion.preparar();
    canal?.addEventListener('message', alMensaje);
    const dejarDeObservar = observarStore(
      store,
      (estado) => estado.fichaje,
      () => void LogicaSalidaCierreSesion.actualizar(),
      true,
    );
    GuardaFinSesion.iniciada(() => {
      dejarDeObservar();
      canal?.removeEventListener('message', alMensaje);
    });
    void LogicaSalidaCierreSesion.actualizar();
  }

  static parar(): Promise<void> {
    return GuardaFinSesion.parar();
  }

  /** The started window decides again; any other asks it to. */
  static async actualizar(): Promise<void> {
    if (GuardaFinSesion.Iniciada) await LogicaSalidaCierreSesion.preparar();
    else canal?.postMessage(null);
  }

  /** Armed while the session is no support session and the user's own clocking group and settings ask for it. */
  static get Condiciones(): boolean {
    const estado = store.getState();
    const personal = AccesoFichaje.personal(estado);
    const grupo = AccesoFichaje.grupo(estado);
    return (
      !estado.sesion.modoSoporte &&
      AbsLogicaSesion.moduloActivadoUsuario(Modulo.FICHAJE, estado) &&
      !!personal &&
      !!grupo &&
      !grupo.esRegistro &&
      personal.fichajeCierreWindows === true
    );
  }

  static async preparar(): Promise<void> {
    if (!GuardaFinSesion.Iniciada) return;
    await LogicaSalidaCierreSesion.retener(LogicaSalidaCierreSesion.Condiciones);
  }

  static retener(armar: boolean): Promise<void> {
    return GuardaFinSesion.retener(armar ? armadoConRecordado : undefined);
  }
}
