import { keloFloatingPlace, type KeloFloatingAnchor } from './keloFloatingPlace';

export interface KeloFloatingOptions {
  /** One panel of each kind is open in the page at a time. */
  kind: string;
  anchor: KeloFloatingAnchor;
  /** Presses and scrolls on these paths do not close the panel (its owner, its own pop-ups). */
  keepsOpen?: (path: EventTarget[], event: Event) => boolean;
  onClose?: () => void;
}

const open = new Map<string, () => void>();

/**
 * Shows a panel on the page body by its anchor and closes it on Escape, on a mouse press outside it, on
 * a scroll outside it (and outside what `keepsOpen` names) and when the page is resized. Answers the
 * function that closes it.
 */
export function showFloatingPanel(panel: HTMLElement, options: KeloFloatingOptions): () => void {
  open.get(options.kind)?.();
  const keeps = (event: Event) => {
    const path = event.composedPath();
    return path.includes(panel) || (options.keepsOpen?.(path, event) ?? false);
  };
  const onPress = (event: Event) => !keeps(event) && close();
  const onScroll = (event: Event) => !keeps(event) && close();
  const onKey = (event: KeyboardEvent) => {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    close();
  };
  let closed = false;
  const close = () => {
    if (closed) return;
    closed = true;
    if (open.get(options.kind) === close) open.delete(options.kind);
    document.removeEventListener('mousedown', onPress, true);
    document.removeEventListener('keydown', onKey, true);
    window.removeEventListener('scroll', onScroll, true);
    window.removeEventListener('resize', close);
    panel.remove();
    options.onClose?.();
  };
  open.set(options.kind, close);
  Object.assign(panel.style, {
    position: 'fixed',
    left: '0px',
    top: '0px',
    visibility: 'hidden',
    zIndex: '10000',
  });
  document.body.append(panel);
  void Promise.resolve((panel as { updateComplete?: Promise<unknown> }).updateComplete).then(() => {
    if (closed) return;
    const root = document.documentElement;
    const place = keloFloatingPlace(
      options.anchor,
      { width: panel.offsetWidth, height: panel.offsetHeight },
      { width: root.clientWidth || window.innerWidth, height: root.clientHeight || window.innerHeight },
    );
    Object.assign(panel.style, { left: `${place.left}px`, top: `${place.top}px`, visibility: '' });
  });
  document.addEventListener('mousedown', onPress, true);
  document.addEventListener('keydown', onKey, true);
  window.addEventListener('scroll', onScroll, true);
  window.addEventListener('resize', close);
  return close;
}
