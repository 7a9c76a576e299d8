// File names and types of downloads: what a Content-Disposition header says, safe base names, and
// the names and save-dialog filters that a type suggests.

export type Disposicion = 'inline' | 'attachment' | 'unknown';

export interface FiltroDialogo {
  name: string;
  extensions: string[];
}

export function tipoDisposicion(cabecera: string | null | undefined): Disposicion {
  const texto = (cabecera ?? '').toLowerCase();
  if (texto.includes('inline')) return 'inline';
  if (texto.includes('attachment')) return 'attachment';
  return 'unknown';
}

/** The file name of a Content-Disposition header: filename* (RFC 6266) first, then filename. */
export function nombreDeDisposicion(cabecera: string | null | undefined): string | undefined {
  if (!cabecera) return undefined;
  const extendido = /filename\*\s*=\s*([^;]+)/i.exec(cabecera);
  if (extendido) {
    const valor = extendido[1]!
      .trim()
      .replace(/^utf-8''/i, '')
      .replace(/^"(.*)"$/, '$1');
    try {
      return decodeURIComponent(valor);
    } catch {
      return valor;
    }
  }
  const entrecomillado = /filename\s*=\s*"([^"]*)"/i.exec(cabecera);
  if (entrecomillado) return entrecomillado[1];
  const simple = /filename\s*=\s*([^;]*)/i.exec(cabecera);
  return simple ? simple[1]!.trim() : undefined;
}

/**
 * A name that is only a base name: the characters that separate folders or that file systems refuse
 * become "_". A name of dots alone would name a folder, so it becomes "archivo" like an empty one.
 */
export function nombreSeguro(nombre: string): string {
  // eslint-disable-next-line no-control-regex
  const limpio = nombre.replace(/[<>:"/\\|?*\u0000-\u001f]/g, '_').trim();
  return limpio === '' || /^\.+$/.test(limpio) ? 'archivo' : limpio;
}

export function extension(nombre: string): string | undefined {
  const punto = nombre.lastIndexOf('.');
  if (punto < 0 || punto === nombre.length - 1) return undefined;
  return nombre.slice(punto + 1).toLowerCase();
}

const NOMBRES_POR_TIPO: [string, string][] = [
  ['pdf', 'archivo.pdf'],
  ['json', 'archivo.json'],
  ['csv', 'archivo.csv'],
  ['wordprocessingml', 'archivo.docx'],
  ['spreadsheetml', 'archivo.xlsx'],
  ['presentationml', 'archivo.pptx'],
  ['xml', 'archivo.xml'],
  ['zip', 'archivo.zip'],
];

export function nombrePorTipo(tipo: string | undefined): string {
  const t = (tipo ?? '').toLowerCase();
  return NOMBRES_POR_TIPO.find(([parte]) => t.includes(parte))?.[1] ?? 'archivo';
}

export function filtrosDialogo(tipo: string | undefined, nombre: string): FiltroDialogo[] {
  const ext = extension(nombre);
  if (!ext) return [];
  const t = (tipo ?? '').toLowerCase();
  const es = (partes: string[], extensiones: string[]) =>
    partes.some((p) => t.includes(p)) || extensiones.includes(ext);
  if (es(['pdf'], ['pdf'])) return [{ name: 'PDF', extensions: ['pdf'] }];
  if (es(['wordprocessingml', 'msword'], ['docx', 'doc']))
    return [{ name: 'Word', extensions: ['docx', 'doc'] }];
  if (es(['spreadsheetml', 'excel'], ['xlsx', 'xls', 'csv']))
    return [{ name: 'Hoja de cálculo', extensions: ['xlsx', 'xls', 'csv'] }];
  if (es(['presentationml', 'powerpoint'], ['pptx', 'ppt']))
    return [{ name: 'Presentación', extensions: ['pptx', 'ppt'] }];
  return [{ name: 'Archivo', extensions: [ext] }];
}
