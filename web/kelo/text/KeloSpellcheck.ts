/** An element that decides spell checking for what it holds (a window, a panel). */
interface SpellcheckScope extends Element {
  spellcheckEnabled?: unknown;
  owner?: unknown;
}

function parentOf(element: Element): Element | null {
  if (element.parentElement) return element.parentElement;
  const root = element.parentNode;
  return root instanceof ShadowRoot ? root.host : null;
}

/** The global spell-check switch and its scopes ("kelo-spellcheck" attribute or `spellcheckEnabled`). */
export class KeloSpellcheck {
  static readonly CHANGE_EVENT = 'kelo-spellcheckChange';
  static readonly SCOPE_ATTRIBUTE = 'kelo-spellcheck';

  private static globalSwitch = false;

  static get enabled(): boolean {
    return KeloSpellcheck.globalSwitch;
  }

  static set enabled(value: boolean) {
    if (value === KeloSpellcheck.globalSwitch) return;
    KeloSpellcheck.globalSwitch = value;
    KeloSpellcheck.notifyChange();
  }

  /** Tells the controls on the page to read their spell-check setting again. */
  static notifyChange(): void {
    if (typeof document === 'undefined') return;
    document.dispatchEvent(
      new CustomEvent(KeloSpellcheck.CHANGE_EVENT, { detail: { enabled: KeloSpellcheck.enabled } }),
    );
  }

  /**
   * Walking up from the element (through shadow hosts), the nearest element with a boolean
   * `spellcheckEnabled` or the "kelo-spellcheck" attribute decides; an element with `spellcheckEnabled` and
   * an owner goes on at its owner, so a window inherits from the window that owns it.
   */
  static isEnabledFor(element: Element | null | undefined): boolean {
    const visited = new Set<Element>();
    for (let current = element ?? null; current && !visited.has(current);) {
      visited.add(current);
      const scope = current as SpellcheckScope;
      if (typeof scope.spellcheckEnabled === 'boolean') return scope.spellcheckEnabled;
      const attribute = current.getAttribute(KeloSpellcheck.SCOPE_ATTRIBUTE);
      if (attribute !== null) return attribute !== 'false';
      current =
        'spellcheckEnabled' in scope && scope.owner instanceof Element ? scope.owner : parentOf(current);
    }
    return KeloSpellcheck.enabled;
  }

  /** Whether the element holds, in its children or shadow trees, a control whose `spellcheckable` is true. */
  static hasCheckableControls(element: Element): boolean {
    const pending: Element[] = [...element.children];
    if (element.shadowRoot) pending.push(...element.shadowRoot.children);
    while (pending.length > 0) {
      const current = pending.pop()!;
      if ((current as { spellcheckable?: unknown }).spellcheckable === true) return true;
      pending.push(...current.children);
      if (current.shadowRoot) pending.push(...current.shadowRoot.children);
    }
    return false;
  }
}
