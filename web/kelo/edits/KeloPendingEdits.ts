/** A panel shown in a container; it may say that it holds unsaved changes. */
export interface KeloPendingEditsPanel extends Element {
  hasPendingEdits?: () => boolean;
}

export type KeloContainerProvider = () => Iterable<Element>;
export type KeloPanelCheck = (panel: Element) => boolean;

/** Tells whether the open windows hold unsaved changes: typed input or what their panels say. */
export class KeloPendingEdits {
  static readonly CONTAINER_TAGS = ['kelo-window', 'kelow-widget'];
  static readonly IGNORED_TAGS = ['kelo-input_search'];

  private static readonly providers = new Set<KeloContainerProvider>();
  private static readonly checks = new Set<KeloPanelCheck>();
  private static readonly edited = new WeakSet<Element>();
  private static listening = false;

  /** Adds a source of containers (the desktop's open windows); answers a function that withdraws it. */
  static registerContainers(provider: KeloContainerProvider): () => void {
    KeloPendingEdits.listen();
    KeloPendingEdits.providers.add(provider);
    return () => KeloPendingEdits.providers.delete(provider);
  }

  /** Adds a check asked for every panel; answers a function that removes it. */
  static addPanelCheck(check: KeloPanelCheck): () => void {
    KeloPendingEdits.checks.add(check);
    return () => KeloPendingEdits.checks.delete(check);
  }

  /** Starts marking containers in which the user types (once). */
  static listen(): void {
    if (KeloPendingEdits.listening || typeof document === 'undefined') return;
    KeloPendingEdits.listening = true;
    document.addEventListener('input', (event) => KeloPendingEdits.markFrom(event), { capture: true });
  }

  static has(): boolean {
    for (const provider of KeloPendingEdits.providers) {
      for (const container of provider()) {
        if (container.isConnected && KeloPendingEdits.containerHasEdits(container)) return true;
      }
    }
    return false;
  }

  /** Typed input or a panel with edits, unless a panel's class declares `ignorePendingEdits`. */
  static containerHasEdits(container: Element): boolean {
    const panels = KeloPendingEdits.getPanels(container);
    const ignored = panels.some(
      (panel) => (panel.constructor as { ignorePendingEdits?: unknown }).ignorePendingEdits === true,
    );
    if (ignored) return false;
    return (
      KeloPendingEdits.edited.has(container) || panels.some((panel) => KeloPendingEdits.panelHasEdits(panel))
    );
  }

  /** The container's child elements and its `childPanel`. */
  static getPanels(container: Element): Element[] {
    const panels = [...container.children];
    const childPanel = (container as { childPanel?: unknown }).childPanel;
    if (childPanel instanceof Element && !panels.includes(childPanel)) panels.push(childPanel);
    return panels;
  }

  /** A panel whose own answer or a registered check fails counts as having edits, so nothing is lost. */
  static panelHasEdits(panel: Element): boolean {
    try {
      const own = (panel as KeloPendingEditsPanel).hasPendingEdits;
      if (typeof own === 'function' && own.call(panel) === true) return true;
      return [...KeloPendingEdits.checks].some((check) => check(panel) === true);
    } catch {
      return true;
    }
  }

  private static markFrom(event: Event): void {
    for (const target of event.composedPath()) {
      if (!(target instanceof Element)) continue;
      const tag = target.tagName.toLowerCase();
      if (KeloPendingEdits.IGNORED_TAGS.includes(tag)) return;
      if (KeloPendingEdits.CONTAINER_TAGS.includes(tag)) {
        KeloPendingEdits.edited.add(target);
        return;
      }
    }
  }
}
