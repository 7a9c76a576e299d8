/** What a text box tells of its text and selection. */
export interface KeloCaretBox {
  readonly value: string;
  readonly selectionStart: number;
  readonly selectionEnd: number;
}

/**
 * Whether an arrow key may leave the box that way rather than move its caret: the box is empty, all its
 * text is selected, or the caret stands at that end of the text. No box lets the key through.
 */
export function caretAllowsExit(box: KeloCaretBox | null | undefined, direction: 'left' | 'right'): boolean {
  if (!box) return true;
  const length = box.value.length;
  const { selectionStart: start, selectionEnd: end } = box;
  if (length === 0 || (start === 0 && end === length)) return true;
  return start === end && (direction === 'left' ? start === 0 : start === length);
}
