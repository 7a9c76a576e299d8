import { html } from 'lit';

/** The glyphs of the window controls and of the system menu's check mark, drawn in the text colour. */
export const keloWindowGlyphs = {
  minimize: html`<svg viewBox="0 0 12 12" aria-hidden="true"><path d="M2 6.5h8" stroke="currentColor" stroke-width="1.4" fill="none"/></svg>`,
  maximize: html`<svg viewBox="0 0 12 12" aria-hidden="true"><rect x="2" y="2" width="8" height="8" stroke="currentColor" stroke-width="1.2" fill="none"/></svg>`,
  restore: html`<svg viewBox="0 0 12 12" aria-hidden="true"><path d="M4 4V2h6v6H8M2 4h6v6H2z" stroke="currentColor" stroke-width="1.2" fill="none"/></svg>`,
  close: html`<svg viewBox="0 0 12 12" aria-hidden="true"><path d="M2.5 2.5l7 7M9.5 2.5l-7 7" stroke="currentColor" stroke-width="1.4" fill="none"/></svg>`,
  check: html`<svg viewBox="0 0 12 12" aria-hidden="true"><path d="M2 6.5l2.5 2.5L10 3.5" stroke="currentColor" stroke-width="1.6" fill="none"/></svg>`,
}; // prettier-ignore

/** Whether the page runs on an Apple device, by its platform or its user agent. */
export function keloIsAppleDevice(): boolean {
  const nav = globalThis.navigator as (Navigator & { userAgentData?: { platform?: string } }) | undefined;
  if (!nav) return false;
  const platform = nav.userAgentData?.platform || nav.platform || '';
  if (/Mac|iPhone|iPad|iPod|iOS|iPadOS/i.test(platform)) return true;
  return /Macintosh|Mac OS X|iPad|iPhone|iPod/.test(nav.userAgent ?? '');
}
