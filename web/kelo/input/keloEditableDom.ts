/**
 * Text and character offsets of an editable element (a text box's box), whatever nodes the browser's
 * editing left in it: text nodes, line breaks (`br`) and, from some engines, block elements for lines.
 */

/** A piece of the element's text: a text node, or one line feed standing for a `br` or a new block. */
interface Piece {
  node: Node;
  text: string;
}

const BLOCKS = new Set(['DIV', 'P']);

function collect(parent: Node, pieces: Piece[]): void {
  for (const node of parent.childNodes) {
    if (node.nodeType === Node.TEXT_NODE) {
      pieces.push({ node, text: (node as Text).data });
    } else if (node.nodeName === 'BR') {
      pieces.push({ node, text: '\n' });
    } else if (node.nodeType === Node.ELEMENT_NODE) {
      const endsLine = pieces.length === 0 || pieces[pieces.length - 1].text.endsWith('\n');
      if (BLOCKS.has(node.nodeName) && !endsLine) pieces.push({ node, text: '\n' });
      collect(node, pieces);
    }
  }
}

function piecesOf(element: HTMLElement): Piece[] {
  const pieces: Piece[] = [];
  collect(element, pieces);
  return pieces;
}

/** The element's text as the user sees it, with a line feed for each line break. */
export function readEditableText(element: HTMLElement): string {
  return piecesOf(element)
    .map((piece) => piece.text)
    .join('');
}

/** The character offset of a DOM position (node and offset) inside the element. */
export function characterOffset(element: HTMLElement, node: Node, offset: number): number {
  const point = document.createRange();
  point.setStart(node, offset);
  let count = 0;
  for (const piece of piecesOf(element)) {
    if (piece.node.nodeType === Node.TEXT_NODE) {
      const text = piece.node as Text;
      if (text === node) return count + Math.min(offset, text.length);
      if (point.comparePoint(text, text.length) <= 0) count += text.length;
    } else {
      // A line break counts once the position is past the point before its element.
      const parent = piece.node.parentNode!;
      const index = [...parent.childNodes].indexOf(piece.node as ChildNode);
      if (point.comparePoint(parent, index) < 0) count += 1;
    }
  }
  return count;
}

/** The DOM position of a character offset (clamped to the text). */
export function positionAt(element: HTMLElement, offset: number): { node: Node; offset: number } {
  let count = 0;
  for (const piece of piecesOf(element)) {
    const end = count + piece.text.length;
    if (offset <= end && piece.node.nodeType === Node.TEXT_NODE) {
      return { node: piece.node, offset: offset - count };
    }
    if (offset < end) {
      const parent = piece.node.parentNode!;
      return { node: parent, offset: [...parent.childNodes].indexOf(piece.node as ChildNode) };
    }
    count = end;
  }
  return { node: element, offset: element.childNodes.length };
}

/** The selection's range when both its ends are inside the element (its shadow root included). */
export function selectedRange(element: HTMLElement): StaticRange | Range | undefined {
  const root = element.getRootNode();
  const selection = document.getSelection();
  if (!selection || selection.rangeCount === 0) return undefined;
  let range: StaticRange | Range | undefined;
  if (root instanceof ShadowRoot && typeof selection.getComposedRanges === 'function') {
    range = selection.getComposedRanges({ shadowRoots: [root] })[0];
  } else {
    const shadowSelection = (root as { getSelection?: () => Selection | null }).getSelection?.();
    range = (shadowSelection ?? selection).rangeCount
      ? (shadowSelection ?? selection).getRangeAt(0)
      : undefined;
  }
  if (!range) return undefined;
  const inside = (node: Node) => node === element || element.contains(node);
  return inside(range.startContainer) && inside(range.endContainer) ? range : undefined;
}

/** The selected characters [start, end] inside the element, or nothing when the selection is elsewhere. */
export function selectedOffsets(element: HTMLElement): { start: number; end: number } | undefined {
  const range = selectedRange(element);
  if (!range) return undefined;
  const start = characterOffset(element, range.startContainer, range.startOffset);
  const end = characterOffset(element, range.endContainer, range.endOffset);
  return { start: Math.min(start, end), end: Math.max(start, end) };
}

/** Selects the characters from `start` to `end` inside the element. */
export function selectOffsets(element: HTMLElement, start: number, end: number): void {
  const from = positionAt(element, start);
  const to = positionAt(element, end);
  document.getSelection()?.setBaseAndExtent(from.node, from.offset, to.node, to.offset);
}
