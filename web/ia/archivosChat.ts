import { translate } from '../kelo/i18n/KeloI18n';
import { KeloString } from '../kelo/util/KeloString';
import type { ArchivosContextoIA } from './entidades/ContextoIA';

export interface ReglasArchivos {
  archivos: ArchivosContextoIA;
  maxFiles: number;
  maxFileSize: number;
  maxImageWidth: number;
  maxImageHeight: number;
}

/** The most files a question of the context may carry. */
export function maximoArchivos(archivos: ArchivosContextoIA, maxFiles: number): number {
  return archivos === 'VARIOS' ? maxFiles : archivos === 'UNO' ? 1 : 0;
}

/**
 * An image reduced to fit the largest width and height (never enlarged), re-encoded in its own type at
 * falling quality until it fits the size limit; undefined when even the lowest quality does not.
 */
async function reducirImagen(imagen: File, reglas: ReglasArchivos): Promise<File | undefined> {
  const mapa = await createImageBitmap(imagen);
  const escala = Math.min(1, reglas.maxImageWidth / mapa.width, reglas.maxImageHeight / mapa.height);
  const lienzo = document.createElement('canvas');
  lienzo.width = Math.max(1, Math.round(mapa.width * escala));
  lienzo.height = Math.max(1, Math.round(mapa.height * escala));
  const contexto = lienzo.getContext('2d');
  if (!contexto) throw new Error(translate('COULD_NOT_GET_THE_CANVAS_CONTEXT'));
  contexto.drawImage(mapa, 0, 0, lienzo.width, lienzo.height);
  mapa.close();
  for (let decimas = 9; decimas >= 1; decimas--) {
    const blob = await new Promise<Blob | null>((resolver) =>
      lienzo.toBlob(resolver, imagen.type, decimas / 10),
    );
    if (blob && blob.size <= reglas.maxFileSize)
      return new File([blob], imagen.name, { type: blob.type || imagen.type });
  }
  return undefined;
}

/**
 * The newly chosen files that may join those already selected: as many as fit the context's maximum, in
 * the chosen order; a file above the size limit is refused, unless it is an image that can be reduced.
 * Each refusal is an error text.
 */
export async function admitirArchivos(
  elegidos: readonly File[],
  yaSeleccionados: number,
  reglas: ReglasArchivos,
): Promise<{ admitidos: File[]; errores: string[] }> {
  const errores: string[] = [];
  const maximo = maximoArchivos(reglas.archivos, reglas.maxFiles);
  let candidatos = [...elegidos];
  if (yaSeleccionados + candidatos.length > maximo) {
    errores.push(translate('LA_CANTIDAD_MAXIMA_DE_ARCHIVOS_A_SUBIR_ES_X', maximo));
    candidatos = candidatos.slice(0, Math.max(0, maximo - yaSeleccionados));
  }
  const limite = KeloString.bytes2text(reglas.maxFileSize);
  const admitidos: File[] = [];
  for (const archivo of candidatos) {
    if (archivo.size <= reglas.maxFileSize) {
      admitidos.push(archivo);
    } else if (!archivo.type.startsWith('image/')) {
      errores.push(translate('EL_ARCHIVO_X_SUPERA_LOS_X_Y_NO_SE_SUBIRA', archivo.name, limite));
    } else {
      try {
        const reducida = await reducirImagen(archivo, reglas);
        if (reducida) admitidos.push(reducida);
        else errores.push(translate('LA_IMAGEN_X_NO_PUDO_REDUCIRSE_POR_DEBAJO_DE_X', archivo.name, limite));
      } catch {
        errores.push(translate('ERROR_REDIMENSIONANDO_X', archivo.name));
      }
    }
  }
  return { admitidos, errores };
}
