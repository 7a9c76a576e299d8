import { render, type TemplateResult } from 'lit';

/** What a tooltip shows: an element as it is, a text (a line per "\n") or a template. */
export type KeloTooltipContent = Element | string | TemplateResult | null | undefined;

const OFFSET = 12;
const MARGIN = 12;
const FADE_MS = 180;

const BOX_STYLE: Partial<CSSStyleDeclaration> = {
  position: 'fixed',
  left: '0px',
  top: '0px',
  zIndex: '9999',
  pointerEvents: 'none',
  background: 'var(--kelo-controlBackgroundReadonly)',
  color: 'var(--kelo-text)',
  fontFamily: 'var(--kelo-font-family)',
  fontSize: '1rem',
  padding: '0.5rem 0.75rem',
  borderRadius: '0.25rem',
  boxShadow: 'var(--kelo-floatingShadow, 0 4px 12px rgba(0, 0, 0, 0.2))',
  maxWidth: '40rem',
  opacity: '0',
  transform: 'translateY(4px)',
  transition: `opacity ${FADE_MS}ms ease, transform ${FADE_MS}ms ease`,
};

export function hasContent(content: KeloTooltipContent): boolean {
  return content !== null && content !== undefined && content !== '';
}

function fill(container: HTMLElement, content: KeloTooltipContent): void {
  if (content instanceof Element) {
    container.replaceChildren(content);
  } else if (typeof content === 'string') {
    const nodes: Node[] = [];
    content.split('\n').forEach((line, index) => {
      if (index > 0) nodes.push(document.createElement('br'));
      nodes.push(document.createTextNode(line));
    });
    container.replaceChildren(...nodes);
  } else if (content) {
    render(content, container);
  }
}

/** The floating box of a tooltip: shown near the pointer, kept inside the viewport, faded in and out. */
export class KeloTooltipBox {
  private box: HTMLDivElement | undefined;
  private removal: ReturnType<typeof setTimeout> | undefined;
  private owner: unknown;

  get element(): HTMLDivElement | undefined {
    return this.box;
  }

  isShownFor(owner: unknown): boolean {
    return this.owner === owner && this.box !== undefined;
  }

  /** Shows the content 12 pixels right of and below the point, for `owner`. */
  show(content: KeloTooltipContent, x: number, y: number, owner?: unknown): void {
    clearTimeout(this.removal);
    this.owner = owner;
    if (!this.box) {
      this.box = document.createElement('div');
      this.box.setAttribute('role', 'tooltip');
      Object.assign(this.box.style, BOX_STYLE);
    }
    // A fresh container per content, so a template never renders over nodes it did not create.
    const container = document.createElement('div');
    fill(container, content);
    this.box.replaceChildren(container);
    if (!this.box.isConnected) document.body.appendChild(this.box);
    this.move(x, y);
    Object.assign(this.box.style, { opacity: '1', transform: 'none' });
  }

  /** Places the box next to the point, pulled back inside the viewport with a 12-pixel margin. */
  move(x: number, y: number): void {
    if (!this.box) return;
    const { width, height } = this.box.getBoundingClientRect();
    const left = Math.max(MARGIN, Math.min(x + OFFSET, window.innerWidth - width - MARGIN));
    const top = Math.max(MARGIN, Math.min(y + OFFSET, window.innerHeight - height - MARGIN));
    Object.assign(this.box.style, { left: `${left}px`, top: `${top}px` });
  }

  /** Fades the box out and removes it 180 ms later; another owner's request leaves it alone. */
  hide(owner?: unknown): void {
    if (!this.box || (owner !== undefined && owner !== this.owner)) return;
    const box = this.box;
    this.owner = undefined;
    Object.assign(box.style, { opacity: '0', transform: 'translateY(4px)' });
    clearTimeout(this.removal);
    this.removal = setTimeout(() => {
      box.remove();
      if (this.box === box) this.box = undefined;
    }, FADE_MS);
  }
}
