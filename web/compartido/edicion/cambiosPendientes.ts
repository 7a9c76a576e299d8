import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';

/** A screen that may hold edits not saved yet. */
export interface PanelConCambios {
  readonly owner: KeloWindow | undefined;
  existenCambios(): boolean;
  guardar(): Promise<boolean>;
}

/**
 * True when the edits may be left: there are none, they were saved (Yes) or dropped (No); false when the
 * question is closed or the save fails.
 */
export async function guardarCambiosPreguntando(panel: PanelConCambios): Promise<boolean> {
  if (!panel.existenCambios()) return true;
  const respuesta = await getMessageBox().showQuestionYesNo(
    translate('GUARDAR'),
    translate('_DESEA_GUARDAR_LOS_CAMBIOS_'),
    panel.owner,
  );
  if (respuesta === KeloMessageResult.YES) return panel.guardar();
  return respuesta === KeloMessageResult.NO;
}

/** The listener of the window's closing: with pending edits the window waits for the question's answer. */
export function preguntarAlCerrar(
  panel: PanelConCambios & { guardarCambiosPreguntando(): Promise<boolean> },
) {
  return (): void => {
    const ventana = panel.owner;
    if (!ventana || !panel.existenCambios()) return;
    ventana.waitToClose();
    void panel
      .guardarCambiosPreguntando()
      .then((cerrar) => (cerrar ? ventana.close() : ventana.stopClosing()));
  };
}
