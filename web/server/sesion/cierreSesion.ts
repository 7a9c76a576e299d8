import { getPlatform } from '../../boot/plataforma';
import { translate } from '../../kelo/i18n/KeloI18n';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { ConexionWebSocket } from './ConexionWebSocket';
import { enlacesSesion } from './EnlacesSesion';
import { EstadoSesion } from './EstadoSesion';
import { LogicaSesion } from './LogicaSesion';
import { ServicioCoreSinGestion } from './ServicioCoreSinGestion';

// The sign-out, asked for from the session's menu: its own module, so that the login's start does not carry it.

const logger = new KeloLogger('logic.sesion.cierreSesion');

const frase = (clave: string) => `${translate(clave)}.`;

/** The logout request: true when the server closed the session or holds none; a failure is warned about. */
async function cerrarEnServidor(owner?: KeloWindow): Promise<boolean> {
  try {
    return (await ServicioCoreSinGestion.cerrarSesion(owner, true)) === true;
  } catch (error) {
    const estado = LogicaSesion.get().interpretarEstado(error);
    if (estado === EstadoSesion.CERRADA || estado === EstadoSesion.BLOQUEADA) return true;
    logger.error('No se pudo cerrar la sesión:', error);
    await getMessageBox().showWarning(
      translate('ATENCION'),
      `${frase('NO_SE_HA_PODIDO_REALIZAR_LA_OPERACION')}\n${String(error)}`,
      owner,
    );
    return false;
  }
}

/**
 * Asks, logs out on the server and, when it did, forgets everything of the session and reloads. The
 * wait frame shows at once; while the request is under way the keep-alive and the WebSocket are held,
 * since the session is going, and both resume when the server refuses. A session error of the logout
 * itself means the server holds no session of ours: there is nothing to restore, and the logout ends
 * here as when it succeeds.
 */
export async function cerrarSesion(owner?: KeloWindow): Promise<void> {
  const respuesta = await getMessageBox().showQuestionYesNo(
    translate('CERRAR_SESION'),
    `${frase('SE_VA_A_CERRAR_LA_SESION')}\n${translate('_DESEA_CONTINUAR_')}`,
    owner,
  );
  if (respuesta !== KeloMessageResult.YES) return;
  enlacesSesion.mostrarEspera(translate('CERRANDO_SESION'));
  LogicaSesion.sesionInterrumpida(true);
  ConexionWebSocket.get().desconectar();
  if (!(await cerrarEnServidor(owner))) {
    enlacesSesion.mostrarEspera();
    LogicaSesion.sesionInterrumpida(false);
    ConexionWebSocket.get().iniciar();
    return;
  }
  enlacesSesion.removeCache();
  try {
    await getPlatform().rememberMeStore.clearRMData();
  } catch (error) {
    logger.error('No se pudo borrar el inicio de sesión recordado:', error);
  }
  try {
    await enlacesSesion.cerrarVentanasPanel();
  } catch (error) {
    logger.error('No se pudieron cerrar las ventanas de panel:', error);
  }
  enlacesSesion.recargarPagina();
}
