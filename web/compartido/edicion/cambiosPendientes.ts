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

/** What a change of a multiple-selection list needs of its panel. */
interface PanelQuePregunta {
  guardarCambiosPreguntando(): Promise<boolean>;
}

/** The list of a panel whose selection may hold several records. */
interface ListaSeleccionable {
  selected: unknown[];
  setSelectedValues(valores: unknown[], silent?: boolean): void;
  focus(): void;
}

/**
 * A change of a list's selection that first asks about the panel's pending edits: when they may be left,
 * `alCambiar` gets the new selection, which is answered; otherwise the previous selection comes back
 * without events and is answered. The list keeps the focus either way.
 */
export async function cambiarSeleccionListaPreguntandoCambios(
  panel: PanelQuePregunta,
  lista: ListaSeleccionable,
  seleccionAnterior: readonly unknown[],
  alCambiar: (seleccion: unknown[]) => unknown,
): Promise<unknown[]> {
  const nueva = [...lista.selected];
  if (await panel.guardarCambiosPreguntando()) {
    await alCambiar(nueva);
    lista.focus();
    return nueva;
  }
  lista.setSelectedValues([...seleccionAnterior], true);
  lista.focus();
  return [...seleccionAnterior];
}
