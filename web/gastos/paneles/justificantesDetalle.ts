import { capaSubidaQr } from '../../compartido/qr/QuorviaSubidaQr';
import { showDialogWindow } from '../../kelo/dialog/keloDialogWindow';
import { translate } from '../../kelo/i18n/KeloI18n';
import { getMessageBox } from '../../kelo/messagebox/KeloMessageBoxRegistry';
import { KeloMessageResult } from '../../kelo/messagebox/KeloMessageTypes';
import type { KeloWindow } from '../../kelo/window/KeloWindow';
import { textoError } from '../../server/login/textoError';
import {
  CODIGO_JUSTIFICANTE_INCOMPATIBLE,
  LIMITES_IMAGEN_JUSTIFICANTE,
  MAX_TAMANIO_JUSTIFICANTE,
  ServicioJustificantesGastos as S,
} from '../ServicioJustificantesGastos';

// The receipt of a stored line: uploaded from a file or a phone (a PDF as it is, a photograph through the
// image editor, which reduces it), opened, replaced and deleted. A refused file leaves the note as it was.

export const TIPOS_JUSTIFICANTE = '.jpg,.jpeg,.png,.pdf';
/**
 * The largest photograph handed to the image editor: it is reduced to 800 KB there, but one far larger
 * would be decoded whole in memory first.
 */
export const MAXIMO_IMAGEN_ORIGINAL = 20 * 1024 * 1024;

const esPdf = (a: Pick<File, 'name' | 'type'>) => a.type === 'application/pdf' || /\.pdf$/i.test(a.name);
export const esImagen = (a: Pick<File, 'name' | 'type'>) =>
  a.type.startsWith('image/') || /\.(jpe?g|png)$/i.test(a.name);

/** What a chosen file is: a PDF, an image, or the key and arguments of why it is refused. */
export function claseArchivoJustificante(
  a: Pick<File, 'name' | 'type' | 'size'>,
): 'pdf' | 'imagen' | { titulo: string; texto: string } {
  const grande = (de: string, limite: string) => ({
    titulo: 'ARCHIVO_DEMASIADO_GRANDE',
    texto: `${translate('NO_SE_HA_PODIDO_SUBIR_EL_ARCHIVO_JUSTIFICANTE')}.\n${translate('NO_SE_PERMITE_SUBIR_ARCHIVOS_X_SUPERIORES_A_X', de, limite)}`,
  });
  if (esPdf(a)) return a.size > MAX_TAMANIO_JUSTIFICANTE ? grande('PDF', '800 KB') : 'pdf';
  if (esImagen(a)) return a.size > MAXIMO_IMAGEN_ORIGINAL ? grande(translate('IMAGEN'), '20 MB') : 'imagen';
  return { titulo: 'ARCHIVO_NO_VALIDO', texto: translate('TIENE_QUE_SER_IMAGEN_O_PDF') };
}

/** What the receipt actions need from the notes panel. */
export interface PanelJustificantes {
  owner?: KeloWindow;
  /** The element the phone's QR layer covers. */
  elemento: Element;
  editable: boolean;
  /** Offers to save pending edits: false when not saved or cancelled. */
  guardarPendientes(): Promise<boolean>;
  /** Reads the note's lines again, so that the receipt flags show. */
  recargarDetalles(): Promise<void>;
}

const aviso = (p: PanelJustificantes, titulo: string, texto: string) =>
  getMessageBox().showWarning(translate(titulo), texto, p.owner);

/** The question before replacing a receipt, then the pending edits: false stops the upload. */
async function prepararSubida(p: PanelJustificantes, tieneJustificante: boolean): Promise<boolean> {
  if (tieneJustificante) {
    const texto = `${translate('ESTE_DETALLE_YA_TIENE_UN_JUSTIFICANTE_ASOCIADO')}.\n${translate('_ESTA_SEGURO_DE_QUERER_REEMPLAZARLO_')}`;
    const r = await getMessageBox().showQuestionYesNo(translate('REEMPLAZAR_JUSTIFICANTE'), texto, p.owner);
    if (r !== KeloMessageResult.YES) return false;
  }
  return p.guardarPendientes();
}

/** The image editor's code, fetched when a photograph is first shown. */
export const editorImagen = async () => {
  const [{ KeloImageEditorPanel }, { KeloImageEditorMode }] = await Promise.all([
    import('../../kelo/image/KeloImageEditorPanel'),
    import('../../kelo/image/KeloImageTypes'),
  ]);
  return { KeloImageEditorPanel, KeloImageEditorMode };
};

/** Sends a chosen file as the line's receipt: checked, a PDF as it is, a photograph through the editor. */
export async function subirArchivo(p: PanelJustificantes, idDetalle: number, archivo: File): Promise<void> {
  const clase = claseArchivoJustificante(archivo);
  if (typeof clase === 'object') {
    await aviso(p, clase.titulo, clase.texto);
    return;
  }
  try {
    if (clase === 'pdf') {
      const codigo = await S.subirJustificanteDetalle(idDetalle, archivo);
      if (codigo === CODIGO_JUSTIFICANTE_INCOMPATIBLE) {
        const texto = `${translate('ARCHIVO_SUBIDO_CORRECTAMENTE')}.\n\n${translate('EXISTEN_FIRMAS_DIGITALES_O_ALGUNA_OTRA_INCOMPATIBILIDAD_Y_NO_SERA_POSIBLE_ADJUNTAR_ESTE_FICHERO_EN_EL_INFORME_RESUMEN')}.`;
        await getMessageBox().showInfo(translate('ARCHIVO_SUBIDO'), texto, p.owner);
      }
    } else {
      const { KeloImageEditorPanel, KeloImageEditorMode } = await editorImagen();
      await KeloImageEditorPanel.show(
        translate('JUSTIFICANTE'),
        KeloImageEditorMode.DISPLAY_EDIT_ENABLE,
        S.destinoSubida(idDetalle),
        undefined,
        archivo,
        archivo.name,
        LIMITES_IMAGEN_JUSTIFICANTE,
        p.owner,
      );
    }
    await p.recargarDetalles();
  } catch (error) {
    await aviso(
      p,
      'GUARDAR',
      `${translate('NO_SE_HA_PODIDO_SUBIR_EL_ARCHIVO_JUSTIFICANTE')}\n${textoError(error)}`,
    );
  }
}

/** Opens the file picker for the line, after the replace question and the pending edits. */
export async function elegirArchivo(
  p: PanelJustificantes,
  idDetalle: number,
  tieneJustificante: boolean,
  selector: HTMLInputElement,
): Promise<void> {
  if (!(await prepararSubida(p, tieneJustificante))) return;
  selector.dataset.idDetalle = String(idDetalle);
  selector.click();
}

/** Waits for a photograph from a phone through the panel's QR layer, then sends it as a chosen file. */
export async function subirDesdeMovil(
  p: PanelJustificantes,
  idDetalle: number,
  tieneJustificante: boolean,
): Promise<void> {
  if (!(await prepararSubida(p, tieneJustificante))) return;
  let archivo: File | undefined;
  try {
    archivo = await capaSubidaQr(p.elemento).pedirArchivo(p.owner);
  } catch (error) {
    await aviso(
      p,
      'ATENCION',
      `${translate('NO_SE_HA_PODIDO_SUBIR_EL_ARCHIVO_JUSTIFICANTE')}\n${textoError(error)}`,
    );
    return;
  }
  if (archivo) await subirArchivo(p, idDetalle, archivo);
}

/** Downloads the receipt and shows it: a PDF in the viewer, a photograph in the editor (editable on a draft). */
export async function abrirJustificante(p: PanelJustificantes, idDetalle: number): Promise<void> {
  try {
    const info = await S.getInfoJustificanteDetalle(idDetalle);
    if (!info) return;
    const blob = await S.descargarJustificanteDetalle(idDetalle);
    const archivo = new File([blob], info.nombre, { type: blob.type || info.mime });
    if (esPdf(archivo)) {
      const { KeloPdfViewer } = await import('../../kelo/pdf/KeloPdfViewer');
      await showDialogWindow(KeloPdfViewer.getWindow(translate('JUSTIFICANTE'), undefined, archivo, p.owner));
      return;
    }
    const { KeloImageEditorPanel, KeloImageEditorMode } = await editorImagen();
    const subida = await KeloImageEditorPanel.show(
      translate('JUSTIFICANTE'),
      p.editable ? KeloImageEditorMode.DISPLAY_EDIT_ENABLE : KeloImageEditorMode.DISPLAY_ONLY,
      p.editable ? S.destinoSubida(idDetalle) : undefined,
      undefined,
      archivo,
      archivo.name,
      p.editable ? LIMITES_IMAGEN_JUSTIFICANTE : undefined,
      p.owner,
    );
    if (subida) await p.recargarDetalles();
  } catch (error) {
    await aviso(
      p,
      'ATENCION',
      `${translate('NO_SE_HA_PODIDO_DESCARGAR_EL_ARCHIVO_ADJUNTO')}\n${textoError(error)}`,
    );
  }
}

export async function eliminarJustificante(p: PanelJustificantes, idDetalle: number): Promise<void> {
  const r = await getMessageBox().showQuestionYesNo(
    translate('BORRAR_JUSTIFICANTE'),
    translate('DESEA_BORRAR_EL_JUSTIFICANTE'),
    p.owner,
  );
  if (r !== KeloMessageResult.YES) return;
  try {
    await S.eliminarJustificanteDetalle(idDetalle);
    await p.recargarDetalles();
  } catch (error) {
    await aviso(p, 'ATENCION', `${translate('NO_SE_HA_PODIDO_ELIMINAR_EL_ARCHIVO')}\n${textoError(error)}`);
  }
}
