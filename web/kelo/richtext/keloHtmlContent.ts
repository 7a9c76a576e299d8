import {
  DOMParser as ProseMirrorParser,
  DOMSerializer,
  type Node as ProseMirrorNode,
  type Schema,
} from 'prosemirror-model';
import { getSchema } from './keloHtmlSchema';

/** The class of the element that holds formatted content, in the editor and in static renderings. */
export const CONTENT_CLASS = 'kelo-html_content';

const ESCAPES: Record<string, string> = {
  '&': '&amp;',
  '<': '&lt;',
  '>': '&gt;',
  '"': '&quot;',
  "'": '&#39;',
};

/** The text with &, <, >, " and ' written as entities. */
export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (c) => ESCAPES[c]);
}

/**
 * The body of an HTML text parsed in an inert document: it has no window, so nothing in it runs, loads
 * or fires, and nothing of it reaches the page but what the schema's parser makes of it.
 */
export function inertBody(html: string): HTMLElement {
  return new window.DOMParser().parseFromString(html, 'text/html').body;
}

/** The document of an HTML text as the schema reads it; markup the schema does not know is dropped. */
export function parseHtml(html: string, schema: Schema = getSchema()): ProseMirrorNode {
  return ProseMirrorParser.fromSchema(schema).parse(inertBody(html));
}

/** The HTML of a document's content as the schema writes it. */
export function serializeHtml(doc: ProseMirrorNode): string {
  const detached = document.implementation.createHTMLDocument('');
  const holder = detached.createElement('div');
  holder.append(
    DOMSerializer.fromSchema(doc.type.schema).serializeFragment(doc.content, { document: detached }),
  );
  return holder.innerHTML;
}

/** The text of a document: blocks on lines of their own, hard breaks as line breaks. */
export function documentText(doc: ProseMirrorNode): string {
  return doc.textBetween(0, doc.content.size, '\n', (leaf) => (leaf.type.name === 'hard_break' ? '\n' : ''));
}

/** The HTML of one paragraph holding the text, its lines separated by hard breaks. */
export function plainTextHtml(text: string): string {
  return `<p>${text
    .split(/\r\n|\r|\n/)
    .map(escapeHtml)
    .join('<br>')}</p>`;
}

/**
 * A fragment of the page's document drawing the HTML with the schema, for showing rich values that are
 * not being edited; empty paragraphs and headings get a line break so that they keep their height.
 */
export function renderStaticContent(html: string): DocumentFragment {
  const doc = parseHtml(html);
  const fragment = DOMSerializer.fromSchema(doc.type.schema).serializeFragment(doc.content, {
    document,
  }) as DocumentFragment;
  for (const block of fragment.querySelectorAll('p, h1, h2, h3, h4, h5, h6')) {
    if (!block.hasChildNodes()) block.append(document.createElement('br'));
  }
  return fragment;
}
