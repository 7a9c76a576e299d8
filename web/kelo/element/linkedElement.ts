/**
 * The control another one is linked to: `bind` (an element), else the element whose id is `id` in the
 * same document or shadow root as `host`.
 */
export function linkedElement(
  host: Node,
  bind: HTMLElement | undefined,
  id: string,
): HTMLElement | undefined {
  if (bind) return bind;
  if (!id) return undefined;
  const root = host.getRootNode() as Document | ShadowRoot;
  return (root.getElementById?.(id) as HTMLElement | null) ?? undefined;
}
