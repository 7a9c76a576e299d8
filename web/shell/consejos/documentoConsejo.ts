import type { DetalleConsejo, VinculoConsejo } from './Consejo';

/** The language of a document without an `idioma` attribute. */
export const IDIOMA_POR_DEFECTO = 'es';

/** Link schemes a tip may open in the system's browser. */
const ESQUEMAS_VINCULO = new Set(['http:', 'https:', 'mailto:', 'tel:']);

/** How the reading decides which pictures the user sees and where each picture is fetched from. */
export interface LecturaConsejo {
  imagenVisible(imagen: Element): boolean;
  urlImagen(codigo: string, idioma: string): string;
}

const hijos = (padre: Element, nombre: string) =>
  [...padre.children].filter((hijo) => hijo.localName === nombre);

const textoDe = (padre: Element, nombre: string) => hijos(padre, nombre)[0]?.textContent?.trim() ?? '';

/** The document's language, lower case; "es" when the root does not say. */
export function idiomaDocumento(documento: Document): string {
  return documento.documentElement?.getAttribute('idioma')?.trim().toLowerCase() || IDIOMA_POR_DEFECTO;
}

/** A document the parser could read whose root is a tip; anything else counts as no document. */
export function esDocumentoConsejo(documento: Document | undefined): documento is Document {
  return (
    documento?.documentElement?.localName === 'consejo' &&
    documento.getElementsByTagName('parsererror').length === 0
  );
}

/**
 * The link of the document: its `vinculo`, when that has a URL the system's browser may open. The texts
 * are read as text, so markup inside them is never interpreted.
 */
function leerVinculo(raiz: Element): VinculoConsejo | undefined {
  const vinculo = hijos(raiz, 'vinculo')[0];
  if (!vinculo) return undefined;
  const url = textoDe(vinculo, 'url');
  if (!url) return undefined;
  try {
    if (!ESQUEMAS_VINCULO.has(new URL(url).protocol)) return undefined;
  } catch {
    return undefined;
  }
  return { texto: textoDe(vinculo, 'texto'), url };
}

/**
 * The pages and the link of a tip document: one page per visible `imagen` with a `codigo` under
 * `imagenes`, its picture in the document's language. Without a page there is nothing to show.
 */
export function leerDetalleConsejo(documento: Document, lectura: LecturaConsejo): DetalleConsejo | undefined {
  if (!esDocumentoConsejo(documento)) return undefined;
  const raiz = documento.documentElement;
  const idioma = idiomaDocumento(documento);
  const paginas = hijos(raiz, 'imagenes')
    .flatMap((imagenes) => hijos(imagenes, 'imagen'))
    .filter((imagen) => imagen.getAttribute('codigo')?.trim() && lectura.imagenVisible(imagen))
    .map((imagen) => ({ imagen: lectura.urlImagen(imagen.getAttribute('codigo')!.trim(), idioma) }));
  if (paginas.length === 0) return undefined;
  const vinculo = leerVinculo(raiz);
  return vinculo ? { paginas, vinculo } : { paginas };
}
