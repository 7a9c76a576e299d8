/** The parent of a node, crossing from a shadow root to its host. */
function composedParent(node: Node): Node | null {
  if (node.parentNode instanceof ShadowRoot) return node.parentNode.host;
  return node.parentNode;
}

export interface KeloOffset {
  left: number;
  top: number;
  width: number;
  height: number;
}

export class KeloHtml {
  static isElement(value: unknown): value is Element {
    return typeof Element !== 'undefined' && value instanceof Element;
  }

  /** The node itself or its nearest ancestor with the tag name (any case), leaving shadow roots for their hosts. */
  static findParentByNodeName(node: Node | null | undefined, name: string): Element | undefined {
    const wanted = name.toLowerCase();
    for (let current = node ?? null; current; current = composedParent(current)) {
      if (KeloHtml.isElement(current) && current.nodeName.toLowerCase() === wanted) return current;
    }
    return undefined;
  }

  /** The nearest ancestor (the node itself excluded) that has the class. */
  static findParentByClass(node: Node | null | undefined, className: string): Element | undefined {
    for (let current = node?.parentElement ?? null; current; current = current.parentElement) {
      if (current.classList.contains(className)) return current;
    }
    return undefined;
  }

  /** The nearest ancestor (the node itself excluded) that has the id. */
  static findParentById(node: Node | null | undefined, id: string): Element | undefined {
    for (let current = node?.parentElement ?? null; current; current = current.parentElement) {
      if (current.id === id) return current;
    }
    return undefined;
  }

  /** Whether `child` lies inside `parent`, through shadow roots too (a node is not its own child). */
  static isChild(parent: Node | null | undefined, child: Node | null | undefined): boolean {
    if (!parent || !child) return false;
    for (let current = composedParent(child); current; current = composedParent(current)) {
      if (current === parent) return true;
    }
    return false;
  }

  /** The nearest ancestor positioned relative or absolute, else the document's body. */
  static findFirstPositionedParent(element: Element): HTMLElement {
    for (let current = element.parentElement; current; current = current.parentElement) {
      const position = getComputedStyle(current).position;
      if (position === 'relative' || position === 'absolute') return current;
    }
    return document.body;
  }

  /** The element's box relative to the parent's top-left corner. */
  static getOffsetWithParent(element: Element, parent: Element): KeloOffset {
    const box = element.getBoundingClientRect();
    const origin = parent.getBoundingClientRect();
    return { left: box.left - origin.left, top: box.top - origin.top, width: box.width, height: box.height };
  }
}
