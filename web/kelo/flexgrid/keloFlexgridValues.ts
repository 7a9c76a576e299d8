import type { KeloFlexgridTextMark } from './KeloFlexgridTypes';

const isEmpty = (value: unknown) => value === undefined || value === null || value === '';

/** Identical values, Dates of the same time, or an empty value (none or "") against another or false. */
export function sameValue(a: unknown, b: unknown): boolean {
  if (a === b) return true;
  if (a instanceof Date && b instanceof Date) return a.getTime() === b.getTime();
  if (isEmpty(a)) return isEmpty(b) || b === false;
  if (isEmpty(b)) return a === false;
  return false;
}

const BLOCKS = new Set([
  'P',
  'DIV',
  'H1',
  'H2',
  'H3',
  'H4',
  'H5',
  'H6',
  'LI',
  'BLOCKQUOTE',
  'PRE',
  'UL',
  'OL',
  'TR',
]);

/** Walks the text of a node as `readText` counts it, telling each text node its offset. */
function walkText(node: Node, onText?: (text: Text, from: number) => void): string {
  let text = '';
  const walk = (current: Node) => {
    for (const child of [...current.childNodes]) {
      if (child.nodeType === Node.TEXT_NODE) {
        onText?.(child as Text, text.length);
        text += child.textContent ?? '';
      } else if (child.nodeName === 'BR') text += '\n';
      else {
        if (BLOCKS.has(child.nodeName) && text !== '' && !text.endsWith('\n')) text += '\n';
        walk(child);
      }
    }
  };
  walk(node);
  return text;
}

/** The text of a node: a line break before each block element (but the first) and after each hard break. */
export function readText(node: Node): string {
  return walkText(node);
}

/** The text of a rich value, read in an inert document. */
export function plainText(html: string): string {
  return readText(new DOMParser().parseFromString(html ?? '', 'text/html').body);
}

/**
 * Wraps the stretches of the element's text (offsets as `readText` counts them) in marks of their colour;
 * the markup around them stays.
 */
export function applyTextMarks(element: Element, marks: readonly KeloFlexgridTextMark[]): void {
  if (marks.length === 0) return;
  const texts: { node: Text; from: number }[] = [];
  walkText(element, (node, from) => texts.push({ node, from }));
  const latestFirst = [...marks].sort((a, b) => b.from - a.from);
  for (const { node, from } of texts) {
    const to = from + node.length;
    for (const mark of latestFirst) {
      const start = Math.max(mark.from, from);
      const end = Math.min(mark.to, to);
      if (start >= end) continue;
      // from the end of the node backwards, so that the offsets still to come keep their place
      const piece = node.splitText(start - from);
      piece.splitText(end - start);
      const wrap = document.createElement('mark');
      wrap.className = `kelo-text_mark ${mark.mark}`;
      piece.replaceWith(wrap);
      wrap.append(piece);
    }
  }
}
