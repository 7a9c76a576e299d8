/**
 * The tab index of a control while disabled: negative, so the control leaves the Tab order but keeps its
 * place to come back to (0 becomes −1, n becomes −n). A negative index is kept as it is.
 */
export function disabledTabIndex(tabIndex: number): number {
  if (tabIndex < 0) return tabIndex;
  return tabIndex === 0 ? -1 : -tabIndex;
}

/** The tab index of a control enabled again: −1 becomes 0, −n becomes n. */
export function enabledTabIndex(tabIndex: number): number {
  if (tabIndex >= 0) return tabIndex;
  return tabIndex === -1 ? 0 : -tabIndex;
}

/** Moves an element's "tabindex" attribute to the disabled or the enabled form (0 when it has none). */
export function applyDisabledTabIndex(element: Element, disabled: boolean): void {
  const current = Number(element.getAttribute('tabindex') ?? '0') || 0;
  const wanted = disabled ? disabledTabIndex(current) : enabledTabIndex(current);
  element.setAttribute('tabindex', String(wanted));
}

/** Whether the focus is on the element or inside it (its shadow tree included). */
export function holdsFocus(element: Element): boolean {
  return element.matches(':focus-within');
}

/** Takes the focus away from an element that has just been disabled or made read-only. */
export function giveUpFocus(element: HTMLElement): void {
  if (!holdsFocus(element)) return;
  let active: Element | null = document.activeElement;
  while (active?.shadowRoot?.activeElement) active = active.shadowRoot.activeElement;
  (active as HTMLElement | null)?.blur();
  if (holdsFocus(element)) element.blur();
}
