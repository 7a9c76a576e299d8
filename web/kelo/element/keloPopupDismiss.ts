/**
 * Closes a floating pop-up on a mouse press outside it and its anchor, and on any scroll of the window or
 * of the anchor's shadow root (scrolls inside the pop-up aside). Answers the function that stops listening.
 */
export function keloPopupDismiss(popup: Element, anchor: Element, close: () => void): () => void {
  const onPress = (event: Event) => {
    const path = event.composedPath();
    if (!path.includes(popup) && !path.includes(anchor)) close();
  };
  const onScroll = (event: Event) => {
    if (!event.composedPath().includes(popup)) close();
  };
  const root = anchor.getRootNode();
  const shadow = root instanceof ShadowRoot ? root : undefined;
  document.addEventListener('mousedown', onPress, true);
  window.addEventListener('scroll', onScroll, true);
  shadow?.addEventListener('scroll', onScroll, true);
  return () => {
    document.removeEventListener('mousedown', onPress, true);
    window.removeEventListener('scroll', onScroll, true);
    shadow?.removeEventListener('scroll', onScroll, true);
  };
}
