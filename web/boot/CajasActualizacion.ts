import { translate } from '../kelo/i18n/KeloI18n';
import { KeloMessageBox } from '../kelo/messagebox/KeloMessageBox';
import { KeloProgress } from '../kelo/progress/KeloProgress';

/** The progress box of an update being downloaded and installed. */
export interface ProgresoActualizacion {
  porcentaje(valor: number): void;
  instalando(): void;
  cerrar(): void;
}

/** What the update flow shows the user: every box is top-most, above whatever the desktop holds. */
export interface CajasActualizacion {
  /** The offer of the update; resolves once the box is closed. */
  avisarNovedad(mensaje: string): Promise<void>;
  /** Shows the progress box at 0 %, downloading. */
  mostrarProgreso(): ProgresoActualizacion;
  /** Tells that the update failed and will be tried again at the next start. */
  avisarFallo(): void;
}

const TITULO = 'ACTUALIZACION_DISPONIBLE';

/** The update boxes on the framework's desktop. */
export const cajasActualizacion: CajasActualizacion = {
  async avisarNovedad(mensaje) {
    await KeloMessageBox.showInfo(translate(TITULO), mensaje, undefined, true);
  },

  mostrarProgreso() {
    const progreso = new KeloProgress(
      undefined,
      translate(TITULO),
      0,
      translate('DESCARGANDO_ACTUALIZACION___'),
    );
    progreso.setSize({ width: '20rem', height: '8rem' });
    void progreso.show(undefined, true);
    return {
      porcentaje: (valor) => progreso.setPercent(valor),
      instalando: () => {
        progreso.setPercent(100);
        progreso.setMessage(translate('INSTALANDO_ACTUALIZACION___'));
      },
      cerrar: () => progreso.close(),
    };
  },

  avisarFallo() {
    void KeloMessageBox.showWarning(
      translate(TITULO),
      translate('NO_SE_HA_PODIDO_ACTUALIZAR_LA_APLICACION'),
      undefined,
      true,
    );
  },
};
