/** Whether the page runs on an Apple device, by its platform or its user agent. */
export function keloIsAppleDevice(): boolean {
  const nav = globalThis.navigator as (Navigator & { userAgentData?: { platform?: string } }) | undefined;
  if (!nav) return false;
  const platform = nav.userAgentData?.platform || nav.platform || '';
  if (/Mac|iPhone|iPad|iPod|iOS|iPadOS/i.test(platform)) return true;
  return /Macintosh|Mac OS X|iPad|iPhone|iPod/.test(nav.userAgent ?? '');
}
