import DOMPurify from 'dompurify';
import { Marked } from 'marked';
import { KeloLogger } from '../kelo/logger/KeloLogger';

/** The markup an answer may carry: text structure, lists, tables, code and links; nothing that runs or overlays. */
const ETIQUETAS = [
  'p',
  'br',
  'hr',
  'strong',
  'b',
  'em',
  'i',
  'del',
  's',
  'code',
  'pre',
  'blockquote',
  'ul',
  'ol',
  'li',
  'h1',
  'h2',
  'h3',
  'h4',
  'h5',
  'h6',
  'table',
  'thead',
  'tbody',
  'tr',
  'th',
  'td',
  'a',
  'img',
];
const ATRIBUTOS = ['href', 'title', 'align', 'start', 'src', 'alt'];
/** Addresses a link may have: web pages and mail. */
export const ENLACE_PERMITIDO = /^(?:https?:|mailto:)/i;

const marked = new Marked({ gfm: true, breaks: false });
const logger = new KeloLogger('ia.markdownSeguro');

let purificador: ReturnType<typeof DOMPurify> | undefined;

function instancia(): ReturnType<typeof DOMPurify> {
  if (purificador) return purificador;
  purificador = DOMPurify(window);
  purificador.addHook('afterSanitizeAttributes', (nodo) => {
    if (nodo instanceof HTMLAnchorElement) {
      if (!ENLACE_PERMITIDO.test(nodo.getAttribute('href') ?? '')) nodo.removeAttribute('href');
      nodo.setAttribute('target', '_blank');
      nodo.setAttribute('rel', 'noopener noreferrer');
    }
  });
  return purificador;
}

/** An image in place of which its address is shown as a link, so that nothing is fetched from outside. */
function imagenComoEnlace(imagen: HTMLImageElement): Node {
  const src = imagen.getAttribute('src') ?? '';
  const texto = imagen.getAttribute('alt')?.trim() || src;
  if (!ENLACE_PERMITIDO.test(src)) return document.createTextNode(texto);
  const enlace = document.createElement('a');
  enlace.setAttribute('href', src);
  enlace.setAttribute('target', '_blank');
  enlace.setAttribute('rel', 'noopener noreferrer');
  enlace.textContent = texto;
  return enlace;
}

/**
 * An answer's Markdown as HTML safe to show: every tag and attribute outside an allow-list is dropped
 * (scripts, event handlers, styles, frames, forms), links keep only web and mail addresses and open
 * outside the page, and images become links to their address.
 */
export function markdownSeguro(markdown: string): string {
  let html: string;
  try {
    html = marked.parse(markdown, { async: false });
  } catch (error) {
    // Text the Markdown parser cannot take (it overflows on some very large answers) is shown as it came.
    logger.error('No se ha podido interpretar el Markdown de la respuesta; se muestra como texto.', error);
    const parrafo = document.createElement('p');
    parrafo.textContent = markdown;
    return parrafo.outerHTML;
  }
  const fragmento = instancia().sanitize(html, {
    ALLOWED_TAGS: ETIQUETAS,
    ALLOWED_ATTR: ATRIBUTOS,
    ALLOWED_URI_REGEXP: ENLACE_PERMITIDO,
    // The address rule applies to every attribute not named here: these hold no address.
    ADD_URI_SAFE_ATTR: ['align', 'start'],
    ALLOW_DATA_ATTR: false,
    ALLOW_ARIA_ATTR: false,
    RETURN_DOM_FRAGMENT: true,
  });
  if (!fragmento) return '';
  for (const imagen of fragmento.querySelectorAll('img')) imagen.replaceWith(imagenComoEnlace(imagen));
  const contenedor = document.createElement('div');
  contenedor.append(fragmento);
  return contenedor.innerHTML;
}
