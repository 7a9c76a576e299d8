/**
 * Defines a custom element once. Modules of elements are imported by screens, tests and bundles alike,
 * and a page may load a module twice (a test bundle beside the shipped page): the first definition wins
 * and a later one is skipped instead of throwing. Outside a browser (unit tests in Node) it does nothing.
 */
export function defineElement(tag: string, elementClass: CustomElementConstructor): void {
  if (typeof customElements === 'undefined' || customElements.get(tag)) return;
  customElements.define(tag, elementClass);
}
