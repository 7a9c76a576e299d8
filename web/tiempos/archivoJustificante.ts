/** The largest receipt the server takes, in bytes. */
export const TAMANO_MAXIMO_JUSTIFICANTE = 819200;
export const TEXTO_TAMANO_MAXIMO = '800 KB';
/** Image receipts are reduced to fit this box. */
export const LADO_MAXIMO_IMAGEN = 1024;
export const TIPOS_JUSTIFICANTE = '.jpg,.jpeg,.png,.pdf';

const esPdf = (archivo: Pick<File, 'name' | 'type'>) =>
  archivo.type === 'application/pdf' || /\.pdf$/i.test(archivo.name);

const esImagen = (archivo: Pick<File, 'name' | 'type'>) =>
  archivo.type.startsWith('image/') || /\.(jpe?g|png)$/i.test(archivo.name);

/** What a chosen file is as a receipt: a PDF, an image, or refused (not one of them, or too large). */
export type ClaseJustificante =
  { clase: 'pdf' | 'imagen' } | { rechazo: 'TIPO' } | { rechazo: 'TAMANO'; de: 'PDF' | 'IMAGEN' };

export function claseJustificante(archivo: Pick<File, 'name' | 'type' | 'size'>): ClaseJustificante {
  const clase = esPdf(archivo) ? 'pdf' : esImagen(archivo) ? 'imagen' : undefined;
  if (!clase) return { rechazo: 'TIPO' };
  if (archivo.size > TAMANO_MAXIMO_JUSTIFICANTE)
    return { rechazo: 'TAMANO', de: clase === 'pdf' ? 'PDF' : 'IMAGEN' };
  return { clase };
}

/** A downloaded receipt is shown as a PDF by its name or its type. */
export const descargaEsPdf = (nombre: string, tipo: string) =>
  tipo === 'application/pdf' || /\.pdf$/i.test(nombre);
