import { usosIA } from '../../compartido/ia/usosIA';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import { KeloProgress } from '../../kelo/progress/KeloProgress';
import { textoError } from '../../server/login/textoError';
import { DetalleNotaGastos } from '../entidades/DetalleNotaGastos';
import { detalleDesdeGastoLeido, infoLineaIA, validarArchivosIA } from '../ia/itemsIA';
import {
  LIMITES_IMAGEN_JUSTIFICANTE,
  MAX_TAMANIO_JUSTIFICANTE,
  ServicioJustificantesGastos as S,
} from '../ServicioJustificantesGastos';
import { ServicioNotaGastos } from '../ServicioNotaGastos';
import { editorImagen, esImagen, type PanelJustificantes } from './justificantesDetalle';

// Receipts handed to the AI reading become new lines of the note, each with the receipt it was read
// from. What is stored before a failure (the note, earlier lines, their receipts) stays stored.

export const TIPOS_LECTURA_IA = '.pdf,image/*';

/** What the reading needs from the notes panel besides the receipts' actions. */
export interface PanelLecturaIA extends PanelJustificantes {
  /** The stored note the lines go to; 0 for a new one. */
  idNota(): number;
  /** Stores the note being written (a blank description gets the given one): its id, or 0 when not stored. */
  guardarNota(descripcionSiVacia?: string): Promise<number>;
  /** The cost centre the new lines are charged to. */
  idCentroCoste(): number;
  costeKilometraje(): number;
}

const aviso = (p: PanelLecturaIA, titulo: string, texto: string) =>
  getMessageBox().showWarning(translate(titulo), texto, p.owner);

const pregunta = async (p: PanelLecturaIA, titulo: string, texto: string) =>
  (await getMessageBox().showQuestionYesNo(translate(titulo), texto, p.owner)) === KeloMessageResult.YES;

/** Asks the AI while a waiting box shows; a failure is told and gives nothing. */
async function leer(p: PanelLecturaIA, archivos: readonly File[]) {
  const espera = new KeloProgress(
    undefined,
    translate('SERVICIO_IA'),
    -1,
    `${translate('LEYENDO_DOCUMENTO')}...`,
  );
  void espera.show(p.owner);
  try {
    return await usosIA.leerJustificantesGastos(archivos);
  } catch (error) {
    await aviso(
      p,
      'SERVICIO_IA',
      `${translate('NO_SE_HA_PODIDO_PROCESAR_LA_SOLICITUD')}.\n${textoError(error)}`,
    );
    return undefined;
  } finally {
    espera.close();
  }
}

/**
 * Attaches the receipt a line was read from: a PDF straight away (one too large for a receipt is left
 * out), a photograph through the image editor so that the user crops it, after asking which line it is
 * when several were read.
 */
async function adjuntar(p: PanelLecturaIA, linea: DetalleNotaGastos, archivo: File, varias: boolean) {
  const info = infoLineaIA(linea);
  if (!esImagen(archivo)) {
    if (archivo.size > MAX_TAMANIO_JUSTIFICANTE) return;
    // the line stands without its receipt, which can still be uploaded by hand
    await S.subirJustificanteDetalle(linea.idDetalle, archivo).catch(() => undefined);
    return;
  }
  const texto = `${translate('IDENTIFIQUE_LA_POSICION_DEL_JUSTIFICANTE')}:\n${info}`;
  if (varias && !(await pregunta(p, 'DETALLE', texto))) return;
  const { KeloImageEditorPanel, KeloImageEditorMode } = await editorImagen();
  await KeloImageEditorPanel.show(
    `${translate('EDITAR_JUSTIFICANTE')}: ${info}`,
    KeloImageEditorMode.DISPLAY_EDIT_ENABLE,
    S.destinoSubida(linea.idDetalle),
    undefined,
    archivo,
    archivo.name,
    LIMITES_IMAGEN_JUSTIFICANTE,
    p.owner,
  );
}

/** Reads the chosen receipts into new lines of the note, with their receipts, and saves the note's totals. */
export async function leerJustificantesIA(p: PanelLecturaIA, archivos: readonly File[]): Promise<void> {
  const error = validarArchivosIA(archivos);
  if (error) {
    await aviso(p, 'ATENCION', translate(error.clave, ...error.args));
    return;
  }
  const gastos = await leer(p, archivos);
  if (!gastos) return;
  if (gastos.length === 0) {
    await aviso(p, 'SERVICIO_IA', translate('NO_SE_HA_PODIDO_PROCESAR_LA_SOLICITUD'));
    return;
  }
  const varias = gastos.length > 1;
  const seguir = `${translate('SE_HAN_ENCONTRADO_X_DETALLES', gastos.length)}.\n${translate('_DESEA_CONTINUAR_')}`;
  if (varias && !(await pregunta(p, 'ATENCION', seguir))) return;
  const idNota = p.idNota() || (await p.guardarNota(translate('_NUEVA_NOTA_CON_IA_')));
  if (!(idNota > 0)) return;
  const idCentro = p.idCentroCoste();
  try {
    for (const gasto of gastos) {
      const nueva = detalleDesdeGastoLeido(gasto, idNota, idCentro, p.costeKilometraje());
      const guardada = await ServicioNotaGastos.nuevoDetalleNotaGastos(nueva, p.owner, true);
      const linea = guardada ? new DetalleNotaGastos(guardada) : undefined;
      if (linea && linea.idDetalle > 0 && gasto.archivo) await adjuntar(p, linea, gasto.archivo, varias);
    }
  } catch (e) {
    await aviso(p, 'ATENCION', `${translate('NO_SE_HA_PODIDO_GUARDAR')}.\n${textoError(e)}`);
  } finally {
    await p.recargarDetalles();
    await p.guardarNota();
  }
}
