import { Schema, type DOMOutputSpec, type MarkSpec, type NodeSpec } from 'prosemirror-model';
import { marks as basicMarks, nodes as basicNodes } from 'prosemirror-schema-basic';
import { addListNodes } from 'prosemirror-schema-list';
import { isAllowedImageUrl, isAllowedLinkUrl } from './keloLinkUrl';

/** Paragraph alignments; "left" is the default and is not written. */
export type KeloTextAlign = 'left' | 'center' | 'right' | 'justify';
const ALIGNMENTS: readonly string[] = ['left', 'center', 'right', 'justify'];

// Style values a mark keeps, as the engine writes them back: a value outside these forms is dropped,
// so nothing but a colour, a family list or a length is ever written into a style attribute.
const COLOR = /^(#[0-9a-f]{3,8}|[a-z]+|(rgb|rgba|hsl|hsla)\([\d\s.,%/+-]+\))$/i;
const FONT_FAMILY = /^[\p{L}\p{N}\s,"'_-]+$/u;
const FONT_SIZE = /^\d+(\.\d+)?(px|pt|em|rem|%)$/;

const cleanValue = (value: string, form: RegExp): string | undefined => {
  const trimmed = value.trim();
  return trimmed !== '' && form.test(trimmed) ? trimmed : undefined;
};

/** The alignment of an element's text-align style, "left" when it has none the schema knows. */
function alignOf(element: HTMLElement): KeloTextAlign {
  const value = element.style.textAlign.trim().toLowerCase();
  return (ALIGNMENTS.includes(value) ? value : 'left') as KeloTextAlign;
}

/** An underline mark's colour read from an element, or false when the element draws no underline. */
function underlineOf(element: HTMLElement): { color: string } | false {
  const line = `${element.style.textDecorationLine} ${element.style.textDecoration}`;
  if (element.localName !== 'u' && !line.includes('underline')) return false;
  return { color: cleanValue(element.style.textDecorationColor, COLOR) ?? '' };
}

const styleMark = (property: string, attribute: string, form: RegExp, write: string): MarkSpec => ({
  attrs: { [attribute]: { default: '' } },
  parseDOM: [
    {
      style: property,
      getAttrs: (value: string) => {
        const clean = cleanValue(value, form);
        return clean === undefined ? false : { [attribute]: clean };
      },
    },
  ],
  toDOM: (mark): DOMOutputSpec => {
    const value = cleanValue(String(mark.attrs[attribute] ?? ''), form);
    return ['span', value === undefined ? {} : { style: `${write}: ${value};` }, 0];
  },
});

const paragraph: NodeSpec = {
  ...basicNodes.paragraph,
  attrs: { align: { default: 'left' } },
  parseDOM: [{ tag: 'p', getAttrs: (element: HTMLElement) => ({ align: alignOf(element) }) }],
  toDOM: (node): DOMOutputSpec => {
    const align = String(node.attrs.align);
    return align === 'left' || !ALIGNMENTS.includes(align)
      ? ['p', 0]
      : ['p', { style: `text-align: ${align}` }, 0];
  },
};

const image: NodeSpec = {
  ...basicNodes.image,
  parseDOM: [
    {
      tag: 'img[src]',
      getAttrs: (element: HTMLElement) => {
        const src = element.getAttribute('src');
        if (!isAllowedImageUrl(src)) return false;
        return { src: src.trim(), title: element.getAttribute('title'), alt: element.getAttribute('alt') };
      },
    },
  ],
  toDOM: (node): DOMOutputSpec => {
    const { src, alt, title } = node.attrs;
    return ['img', isAllowedImageUrl(src) ? { src, alt, title } : { alt, title }];
  },
};

const link: MarkSpec = {
  ...basicMarks.link,
  parseDOM: [
    {
      tag: 'a[href]',
      getAttrs: (element: HTMLElement) => {
        const href = element.getAttribute('href');
        // A link to anything but the web or mail keeps its text and loses the link.
        return isAllowedLinkUrl(href) ? { href: href.trim(), title: element.getAttribute('title') } : false;
      },
    },
  ],
  toDOM: (mark): DOMOutputSpec => {
    const { href, title } = mark.attrs;
    return isAllowedLinkUrl(href) ? ['a', { href, title }, 0] : ['span', 0];
  },
};

const underline: MarkSpec = {
  attrs: { color: { default: '' } },
  parseDOM: [
    { tag: 'u', getAttrs: (element: HTMLElement) => underlineOf(element) },
    { tag: 'span', getAttrs: (element: HTMLElement) => underlineOf(element) },
  ],
  toDOM: (mark): DOMOutputSpec => {
    const color = cleanValue(String(mark.attrs.color ?? ''), COLOR);
    const style = `text-decoration: underline;${color ? ` text-decoration-color: ${color};` : ''}`;
    return ['span', { style }, 0];
  },
};

const highlight = styleMark('background-color', 'color', COLOR, 'background-color');
highlight.attrs = { color: { default: 'yellow' } };

/** Builds the editor's schema: the basic nodes with lists and aligned paragraphs, and the text marks. */
export function buildSchema(): Schema {
  // The list helpers extend the ordered node map a schema keeps, so the basic nodes go through one first.
  const basic = new Schema({ nodes: { ...basicNodes, paragraph, image }, marks: {} });
  const nodes = addListNodes(basic.spec.nodes, 'paragraph block*', 'block');
  return new Schema({
    nodes,
    marks: {
      link,
      em: basicMarks.em,
      strong: basicMarks.strong,
      code: basicMarks.code,
      underline,
      textColor: styleMark('color', 'color', COLOR, 'color'),
      highlight,
      fontFamily: styleMark('font-family', 'font', FONT_FAMILY, 'font-family'),
      fontSize: styleMark('font-size', 'size', FONT_SIZE, 'font-size'),
    },
  });
}

let shared: Schema | undefined;

/** The schema every editor and static rendering shares, built once. */
export function getSchema(): Schema {
  shared ??= buildSchema();
  return shared;
}
