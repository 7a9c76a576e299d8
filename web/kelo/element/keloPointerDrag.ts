/**
 * Starts dragging with the pointer: the element keeps the pointer until it is released, and no text of
 * the page is selected meanwhile. Answers the function that ends the drag.
 */
export function beginPointerDrag(element: Element, event: PointerEvent): () => void {
  element.setPointerCapture(event.pointerId);
  const pageSelect = document.body.style.userSelect;
  document.body.style.userSelect = 'none';
  return () => {
    document.body.style.userSelect = pageSelect;
  };
}
