import { KeloGateway } from '../../kelo/gateway/KeloGateway';
import { translate, translateSentence } from '../../kelo/i18n/KeloI18n';
import { KeloLogger } from '../../kelo/logger/KeloLogger';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { ResponseInterceptor } from '../../server/rest/ResponseInterceptor';
import { ResultadoRest } from '../../server/rest/ResultadoRest';
import { enlacesSesion } from '../../server/sesion/EnlacesSesion';
import { GestorAvisos } from '../../server/store/GestorAvisos';
import { SincronizacionStore } from '../../server/store/SincronizacionStore';
import { LogicaPreferencias } from '../../server/preferencias/LogicaPreferencias';
import { registrarModulosDeSesion } from '../../server/modulos/registrarModulos';
import { textoResultado } from './textoResultado';

const logger = new KeloLogger('shell.main.inicializarApp');

/**
 * How many times a failed load is tried again after the server came back. A load that fails on a server
 * that answers the probe is not a passing outage: beyond this the start stops with its warning instead of
 * waiting and loading for ever.
 */
export const MAX_REINTENTOS_CARGA = 3;

function avisarErrorCarga(error: unknown): Promise<unknown> {
  return getMessageBox().showWarning(
    translate('ERROR_EN_CARGA'),
    `${translateSentence('HA_SURGIDO_ALGUN_PROBLEMA')}\n${textoResultado(error)}`,
  );
}

/**
 * Fetches the parts the session needs, loads the store from the server and starts the notices. A failure while the server cannot be reached
 * waits for it and loads again; any other failure warns and reloads the page. True when the store is
 * loaded; false when the load kept failing and the start should stop (after the warning).
 */
export async function inicializarApp(completo = true, reintentos = 0): Promise<boolean> {
  try {
    // what the features register with the session (their services and texts) comes before the store
    await registrarModulosDeSesion();
    await SincronizacionStore.loadStore(completo);
    GestorAvisos.getInstance();
    return true;
  } catch (error) {
    await LogicaPreferencias.configurarApp();
    logger.error(`Error cargando datos iniciales. '${textoResultado(error)}'`);
    if (reintentos >= MAX_REINTENTOS_CARGA) {
      await avisarErrorCarga(error);
      return false;
    }
    if (!(await ResponseInterceptor.servidorDisponible())) {
      const status = error instanceof ResultadoRest ? error.status : undefined;
      await KeloGateway.waitForServer({ status, check: () => ResponseInterceptor.servidorDisponible() });
      return inicializarApp(completo, reintentos + 1);
    }
    await avisarErrorCarga(error);
    enlacesSesion.recargarPagina();
    return false;
  }
}
